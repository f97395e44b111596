/*
 * Fills the tabs' chooser from SQLite: each lookup kind maps to one query, whose rows (value
 * shown, record code) are capped, put in French alphabetical order and stored as parallel entry
 * and key lists. search() sets the kind and clears the list before querying, so a failed query
 * leaves the chooser empty but with the new kind; key() and rows() then read those lists.
 */
#include "kit/chooser.h"

#include <algorithm>
#include <numeric>

#include "store/store.h"
#include "util/collate.h"
#include "util/text.h"

namespace kelmo::kit {

namespace {

// The database handle a lookup queries and its SQL; a null sql means the kind has no search.
struct Search {
    int db;
    const char* sql;  // value shown, code; one '?' for the typed text
};

// SQLite filters on the indexed column and reads only the first screenfuls, so that a
// keystroke stays instant on a quarter of a million clients.
Search search_of(LookupKind kind) {
    switch (kind) {
        case LookupKind::Name:
            return {store::kClient,
                    "select nom, CodeClient from fclient where instr(nom,?)>0 order by nom"};
        case LookupKind::Tel:
            return {store::kClient,
                    "select tel, CodeClient from fclient where instr(tel,?)>0 order by tel"};
        case LookupKind::Ccp:
            return {store::kClient,
                    "select ccp, CodeClient from fclient where instr(ccp,?)>0 order by CCP"};
        // Product lookups by designation or by reference keep only rows whose stock, cast to an
        // integer, is above zero; Ref matches on the reference but still shows the designation.
        case LookupKind::Prod:
            return {store::kProd,
                    "select prod, codeprod from fProd where instr(prod,?)>0 and "
                    "CAST(stock AS INTEGER)>0 order by prod"};
        case LookupKind::Ref:
            return {store::kProd,
                    "select prod, codeprod from fProd where instr(Ref,?)>0 and "
                    "CAST(stock AS INTEGER)>0 order by prod"};
        case LookupKind::AnyProd:
            return {store::kProd,
                    "select prod, codeprod from fProd where instr(prod,?)>0 order by prod"};
        case LookupKind::Supplier:
            return {store::kFour,
                    "select nom, CodeFour from Ffour where instr(nom,?)>0 order by nom"};
        case LookupKind::SupplierTel:
            return {store::kFour,
                    "select tel, CodeFour from Ffour where instr(tel,?)>0 order by tel"};
        // None, or any value outside the cases, falls through to an empty search, which search()
        // treats as "nothing to find".
        case LookupKind::None:
            break;
    }
    return {0, nullptr};
}

}  // namespace

// Any negative or past-the-end row gives nothing, so a click on an empty part of the list picks no
// record.
std::optional<std::string> Chooser::key(int row) const {
    if (row < 0 || row >= static_cast<int>(keys.size())) return std::nullopt;
    return keys[row];
}

std::vector<ListRow> Chooser::rows() const {
    std::vector<ListRow> out;
    out.reserve(entries.size());
    for (const std::string& e : entries) {
        ListRow row;
        row.cells = {e, ""};
        out.push_back(std::move(row));
    }
    return out;
}

bool search(store::Store& store, Chooser& chooser, LookupKind kind, const std::string& typed) {
    const std::string text = to_upper_ascii(typed);
    // Returns before touching the chooser, so its entries and kind from the last search stay as
    // they were.
    if (text.empty()) return true;
    chooser.kind = kind;
    const Search s = search_of(kind);
    // Cleared before the query runs, so the false return below leaves no entries behind.
    chooser.clear();
    if (!s.sql) return true;
    struct Found {
        std::string sort_key, entry, code;
    };
    std::vector<Found> found;
    // The cap is applied in SQL, so the rows kept are the first ones in the column's SQL order;
    // French ordering below only rearranges those.
    const std::string limited = std::string(s.sql) + " limit " + to_text(kChooserLimit);
    const bool ok = store.for_each(s.db, limited, {text}, [&found](const store::Row& r) {
        found.push_back({french_sort_key(r.text(0)), r.text(0), r.text(1)});
        return true;
    });
    if (!ok) return false;
    // A stable sort keeps SQLite's order among entries whose French sort keys are equal, so the
    // same search lists duplicates the same way each time.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.sort_key < b.sort_key; });
    for (Found& f : found) {
        chooser.entries.push_back(std::move(f.entry));
        chooser.keys.push_back(std::move(f.code));
    }
    return true;
}

}  // namespace kelmo::kit
