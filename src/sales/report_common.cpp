/*
 * Shared helpers for the sales reports and tabs: sorted lists of product designations and client
 * names, a date-period check, and a NameBook that caches code-to-name lookups. NameBook can be
 * filled in bulk with one json_each query per table, or one code at a time on first use. Typed
 * quantities are parsed here, and list rows get their alternating and totals colours.
 */
#include "sales/report_common.h"

#include "kit/rows.h"
#include "kit/typed_amount.h"
#include "masters/partners.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

namespace {

// Collects column 0 of every row. nullopt means the query failed, while an empty vector means the
// table was empty.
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

// Each message ends with tail. A period of one day (from equal to to) is accepted; 05/03/2024 to
// 04/03/2024 gives "Dates incorrectes !".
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

namespace {

// The codes as a JSON array of strings, for json_each.
std::string json_array(const std::set<std::string>& codes) {
    // The set is sorted and holds no duplicates. Quotes and backslashes are escaped, and control
    // characters below 0x20 are dropped, so a"b becomes "a\"b" and {A1,B2} becomes ["A1","B2"].
    std::string out = "[";
    for (const std::string& code : codes) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (char c : code) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
        out += '"';
    }
    return out + "]";
}

// Reads the names of `codes` into `names` with one statement; a code without a record
// gets `missing`. The first record of a code wins, as a lookup by code would find it.
bool read_names(store::Store& store, int db, const char* sql, const std::set<std::string>& codes,
                const std::string& missing,
                std::unordered_map<std::string, std::string>& names) {
    // An empty set runs no query and leaves names unchanged.
    if (codes.empty()) return true;
    // emplace keeps the first name per code, and the queries order by rowid, so the earliest
    // stored record wins.
    std::map<std::string, std::string> found;
    const bool ok = store.for_each(db, sql, {json_array(codes)}, [&found](const store::Row& r) {
        found.emplace(r.text(0), r.text(1));
        return true;
    });
    if (!ok) return false;
    // Every requested code gets an entry. emplace does not overwrite a name already cached by an
    // earlier read or lookup.
    for (const std::string& code : codes) {
        const auto it = found.find(code);
        names.emplace(code, it == found.end() ? missing : it->second);
    }
    return true;
}

}  // namespace

bool NameBook::read_clients(const std::set<std::string>& codes) {
    return read_names(store_, store::kClient,
                      "SELECT CodeClient, nom FROM fclient WHERE CodeClient IN "
                      "(SELECT value FROM json_each(?)) order by rowid",
                      codes, "inconnu", clients_);
}

bool NameBook::read_suppliers(const std::set<std::string>& codes) {
    return read_names(store_, store::kFour,
                      "SELECT CodeFour, nom FROM Ffour WHERE CodeFour IN "
                      "(SELECT value FROM json_each(?)) order by rowid",
                      codes, "inconnu", suppliers_);
}

// A product without a record gets "", while the client and supplier reads use "inconnu".
bool NameBook::read_products(const std::set<std::string>& codes) {
    return read_names(store_, store::kProd,
                      "SELECT Codeprod, prod FROM FProd WHERE Codeprod IN "
                      "(SELECT value FROM json_each(?)) order by rowid",
                      codes, "", products_);
}

// Looked up on first use and cached. The returned reference stays valid, because insertions into
// an unordered_map never invalidate references to its elements.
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

// Whatever the query returns is cached, so each code is queried at most once per NameBook.
const std::string& NameBook::product(const std::string& code) {
    auto it = products_.find(code);
    if (it == products_.end()) {
        const store::Rows rows =
            store_.query(store::kProd, "SELECT prod from FProd where codeprod=?", {code});
        it = products_.emplace(code, rows.first()).first;
    }
    return it->second;
}

// A blank field counts as 0, so an empty quantity means none. Text that is not an amount, or a
// negative amount, gives nullopt: "  " gives 0 and "-2" gives nullopt.
std::optional<long long> typed_quantity(const std::string& typed) {
    const std::string t = trim(typed);
    if (t.empty()) return 0;
    const std::optional<long long> q = kit::typed_amount(t);
    if (!q || *q < 0) return std::nullopt;
    return q;
}

// Row 0 is pale yellow, row 1 pale blue, and so on.
void alternate(ListRow& row, size_t index) {
    row.background = index % 2 == 0 ? kPaleYellow : kPaleBlue;
}

// Every cell is light blue except the first split, which are dark grey; with 5 cells and split 2,
// cells 0 and 1 are grey. A split larger than the row is clamped.
ListRow report_totals_row(std::vector<std::string> cells, size_t split) {
    ListRow row = kit::totals_row(std::move(cells));
    row.cell_backgrounds.assign(row.cells.size(), kLightBlue);
    for (size_t i = 0; i < split && i < row.cells.size(); ++i) row.cell_backgrounds[i] = kDarkGrey;
    return row;
}

}  // namespace kelmo::sales
