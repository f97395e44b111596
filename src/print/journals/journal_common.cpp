/*
 * Shared helpers for the journals: checking a period's dates, choosing between index and scan for
 * day ranges and shaping the SQL conditions for it, building and colouring list rows, and caching
 * code-to-name lookups and repeated texts. check_period turns two date texts into day numbers and
 * reports the first fault to the operator. worth_a_scan gives the scan flag that days_within and
 * days_before turn into conditions. CodeNames fills its map through load, load_keys or load_all
 * before name and name_of_key read it.
 */
#include "print/journals/journal_common.h"

#include <algorithm>
#include <unordered_set>

#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"

namespace kelmo::journals {

namespace {

// Beyond this many codes one scan of the table costs less than a query per code.
constexpr size_t kScanFrom = 300;

// The database and the two statements for one kind of coded record.
struct NameTable {
    int db;
    const char* one;  // the name of one code
    const char* all;  // every code and name, in the order the rows were entered
};

// Clients and suppliers get their own tables; Products falls out of the switch to the product
// table, as does any other value.
NameTable table_of(CodeNames::Kind kind) {
    switch (kind) {
        case CodeNames::Clients:
            return {store::kClient,
                    "SELECT CodeClient, nom from fclient where codeClient=? order by rowid limit 1",
                    "SELECT CodeClient, nom from fclient order by rowid"};
        case CodeNames::Suppliers:
            return {store::kFour,
                    "SELECT CodeFour, nom from Ffour where codeFour=? order by rowid limit 1",
                    "SELECT CodeFour, nom from Ffour order by rowid"};
        case CodeNames::Products:
            break;
    }
    return {store::kProd,
            "SELECT Codeprod, Prod from FProd where codeprod=? order by rowid limit 1",
            "SELECT Codeprod, Prod from FProd order by rowid"};
}

}  // namespace

// The first failing check sends its message and returns nothing. Equal dates pass as a one-day
// period, and the Period carries both day numbers and their texts for binding.
std::optional<Period> check_period(Operator& op, const std::string& from, const std::string& to,
                                   const PeriodMessages& messages) {
    const long long start = is_valid_date(from) ? day_number(from) : -1;
    if (start < 0) {
        op.message("Erreur", messages.bad_start);
        return std::nullopt;
    }
    const long long end = is_valid_date(to) ? day_number(to) : -1;
    if (end < 0) {
        op.message("Erreur", messages.bad_end);
        return std::nullopt;
    }
    if (end < start) {
        op.message("Erreur", messages.reversed);
        return std::nullopt;
    }
    return Period{start, end, std::to_string(start), std::to_string(end)};
}

// Nothing when a statement fails; false when the table is empty, its ends are not numbers or the
// period misses them. Example: a column spanning days 0 to 99 in seconds and a period over days 10
// to 14 give overlap 4 days, (4+1)/(99+1) = 0.05 > 0.04, so scan.
std::optional<bool> worth_a_scan(store::Store& store, int db, const std::string& table,
                                 const std::string& column, long long from, long long to) {
    // Measured on a shop of 1.3 million instalments paid: the index wins below about 4 %
    // of the rows, the scan above.
    constexpr double kScanAbove = 0.04;
    // Two statements: SQLite answers a lone min() or max() from the index's ends.
    const store::Rows first = store.query(db, "SELECT min(" + column + ") FROM " + table);
    if (!first.ok()) return std::nullopt;
    const store::Rows last = store.query(db, "SELECT max(" + column + ") FROM " + table);
    if (!last.ok()) return std::nullopt;
    if (first.first().empty() || !is_number(first.first()) || !is_number(last.first()))
        return false;
    const long long low = whole_value(first.first()), high = whole_value(last.first());
    const long long overlap = std::min(to, high) - std::max(from, low);
    if (overlap < 0) return false;
    return static_cast<double>(overlap + kSecondsPerDay) /
               static_cast<double>(high - low + kSecondsPerDay) >
           kScanAbove;
}

// The two placeholders take the start, then the end.
std::string days_within(const std::string& column, bool scan) {
    // "+" keeps SQLite off the index; the bound texts then need the column's integer kind.
    return scan ? "+" + column + ">=CAST(? AS INTEGER) And +" + column + "<=CAST(? AS INTEGER)"
                : column + ">=? And " + column + "<=?";
}

std::string days_before(const std::string& column, bool scan) {
    return scan ? "+" + column + "<CAST(? AS INTEGER)" : column + "<?";
}

ListRow row_of(std::vector<std::string> cells) {
    ListRow row;
    row.cells = std::move(cells);
    return row;
}

void colour_cells(ListRow& row, size_t first, size_t last, std::optional<Rgb> back,
                  std::optional<Rgb> front) {
    // Each colour vector given grows to cover every cell and index `last`, so the writes below
    // stay in bounds; a colour not given leaves its vector untouched.
    const size_t n = std::max(row.cells.size(), last + 1);
    if (back) row.cell_backgrounds.resize(std::max(row.cell_backgrounds.size(), n));
    if (front) row.cell_foregrounds.resize(std::max(row.cell_foregrounds.size(), n));
    for (size_t i = first; i <= last; ++i) {
        if (back) row.cell_backgrounds[i] = back;
        if (front) row.cell_foregrounds[i] = front;
    }
}

bool CodeNames::load(const std::vector<std::string>& codes) {
    // Codes are whole numbers: "12" and "012" name one record, as the statements see them.
    std::unordered_set<long long> keys;
    for (const std::string& code : codes) keys.insert(whole_value(code));
    return load_keys(std::move(keys));
}

// Codes already known are dropped first, so a repeated load queries only new ones. A statement
// failing returns false, keeping the names found so far. emplace keeps the first row of a code,
// the earliest entered.
bool CodeNames::load_keys(std::unordered_set<long long> missing) {
    const NameTable table = table_of(kind_);
    std::erase_if(missing, [this](long long key) { return names_.count(key) > 0; });
    if (missing.empty()) return true;
    auto keep = [&](const store::Row& r) {
        const long long key = r.integer(0);
        if (missing.count(key)) names_.emplace(key, r.text(1));
        return true;
    };
    if (missing.size() >= kScanFrom) {
        if (!store_.for_each(table.db, table.all, {}, keep)) return false;
    } else {
        for (long long code : missing)
            if (!store_.for_each(table.db, table.one, {std::to_string(code)}, keep)) return false;
    }
    // Codes nobody has are remembered too, so that they are not looked up again.
    for (long long code : missing) names_.emplace(code, kind_ == Products ? "" : "inconnu");
    return true;
}

// The same text always gets the same index; last_ answers a run of one text without hashing, and
// UINT32_MAX there means no text yet.
uint32_t TextPool::index(const std::string& text) {
    if (last_ != UINT32_MAX && texts_[last_] == text) return last_;
    auto [it, added] = indexes_.try_emplace(text, static_cast<uint32_t>(texts_.size()));
    if (added) texts_.push_back(text);
    return last_ = it->second;
}

// False when the scan fails; a code met twice keeps its first name.
bool CodeNames::load_all() {
    return store_.for_each(table_of(kind_).db, table_of(kind_).all, {}, [this](const store::Row& r) {
        names_.emplace(r.integer(0), r.text(1));
        return true;
    });
}

const std::string& CodeNames::name(const std::string& code) const {
    return name_of_key(whole_value(code));
}

// A code not loaded answers a static string, so the reference outlives the call: "inconnu", or
// empty for products.
const std::string& CodeNames::name_of_key(long long key) const {
    static const std::string unknown = "inconnu", none;
    auto it = names_.find(key);
    if (it != names_.end()) return it->second;
    return kind_ == Products ? none : unknown;
}

}  // namespace kelmo::journals
