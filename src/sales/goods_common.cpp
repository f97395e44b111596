/*
 * Gathers helpers shared by the goods documents: lists for the name pickers, a check of a date
 * period, cached name lookups, parsing of a typed quantity and the colours of report rows. The
 * lists and the period check report failure as nullopt, so callers can tell a failed read or a
 * refused date from an empty result. NameBook queries the master tables once per code and reuses
 * the answer afterwards.
 */
#include "sales/goods_common.h"

#include "kit/rows.h"
#include "masters/partners.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

namespace {

// Collects column 0 of every row; the callback returns true to go on. A failed query gives nullopt
// rather than an empty list.
std::optional<std::vector<std::string>> first_column(store::Store& store, int db,
                                                     const char* sql) {
    std::vector<std::string> out;
    const bool ok = store.for_each(db, sql, {}, [&out](const store::Row& r) {
        out.push_back(r.text(0));
        return true;
    });
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> product_designations(store::Store& store) {
    return first_column(store, store::kProd, "SELECT prod FROM FProd order by fr_key(prod)");
}

std::optional<std::vector<std::string>> client_names(store::Store& store) {
    return first_column(store, store::kClient, "SELECT nom FROM Fclient order by fr_key(nom)");
}

// Checks the start, then the end, then their order, and reports only the first fault, with `tail`
// appended. Equal dates pass, since only e < s is refused.
std::optional<Period> check_period(Operator& op, const std::string& from, const std::string& to,
                                   const char* tail) {
    const std::string t = tail;
    // A date the pickers cannot hold (31/02) has no day number: it is refused as well.
    const long long s = is_valid_date(from) ? day_number(from) : -1;
    if (s < 0) {
        op.message("Erreur", "Date début incorrecte !" + t);
        return std::nullopt;
    }
    const long long e = is_valid_date(to) ? day_number(to) : -1;
    if (e < 0) {
        op.message("Erreur", "Date fin incorrecte !" + t);
        return std::nullopt;
    }
    if (e < s) {
        op.message("Erreur", "Dates incorrectes !" + t);
        return std::nullopt;
    }
    return Period{s, e};
}

// The first lookup of a code reads the master table; whatever it returned is kept and reused for
// later calls with that code.
const std::string& NameBook::client(const std::string& code) {
    auto it = clients_.find(code);
    if (it == clients_.end())
        it = clients_.emplace(code, masters::client_name_by_code(store_, code)).first;
    return it->second;
}

const std::string& NameBook::supplier(const std::string& code) {
    auto it = suppliers_.find(code);
    if (it == suppliers_.end())
        it = suppliers_.emplace(code, masters::supplier_name_by_code(store_, code)).first;
    return it->second;
}

// The designation read for the code is cached, whatever the query returned.
const std::string& NameBook::product(const std::string& code) {
    auto it = products_.find(code);
    if (it == products_.end()) {
        const store::Rows rows =
            store_.query(store::kProd, "SELECT prod from FProd where codeprod=?", {code});
        it = products_.emplace(code, rows.first()).first;
    }
    return it->second;
}

// A blank entry counts as 0, and any minus sign is refused. The whole part, before the first "."
// or ",", must have at most 13 digits once spaces are removed: "1 234,5" gives the whole part
// "1234", which is kept. Accepted text goes through hundredths to its whole value.
std::optional<long long> typed_quantity(const std::string& typed) {
    const std::string t = trim(typed);
    if (t.empty()) return 0;
    if (!is_number(t) || t.find('-') != std::string::npos) return std::nullopt;
    const std::string whole = remove_spaces(t.substr(0, t.find_first_of(".,")));
    if (whole.size() > 13) return std::nullopt;
    return whole_value(to_hundredths(t));
}

// Rows 0, 1 and 2 are coloured pale yellow, pale blue and pale yellow.
void alternate(ListRow& row, size_t index) {
    row.background = index % 2 == 0 ? kPaleYellow : kPaleBlue;
}

// With 4 cells and split 2 the cells are dark grey, dark grey, light blue, light blue; a split
// past the cell count stops at the last cell.
ListRow report_totals_row(std::vector<std::string> cells, size_t split) {
    ListRow row = kit::totals_row(std::move(cells));
    row.cell_backgrounds.assign(row.cells.size(), kLightBlue);
    for (size_t i = 0; i < split && i < row.cells.size(); ++i) row.cell_backgrounds[i] = kDarkGrey;
    return row;
}

}  // namespace kelmo::sales
