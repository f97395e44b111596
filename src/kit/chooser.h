// The chooser of the document tabs: search as you type over clients, products and
// suppliers, and the record a click picks. Every entry keeps the code of its record, so that
// of two clients of one name the one chosen (by telephone, by CCP) is the one used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/list_rows.h"

namespace kelmo::store {
class Store;
}

namespace kelmo::kit {

enum class LookupKind {
    None,
    Name,         // clients by name
    Tel,          // clients by telephone
    Ccp,          // clients by postal account
    Prod,         // products in stock, by designation
    Ref,          // products in stock, by reference
    AnyProd,      // every product, by designation (receipts take goods not yet in stock)
    Supplier,     // suppliers by name
    SupplierTel,  // suppliers by telephone
};

// At most this many entries: enough to pick from, few enough to refill at every keystroke.
inline constexpr int kChooserLimit = 300;

struct Chooser {
    LookupKind kind = LookupKind::None;
    std::vector<std::string> entries;  // as shown
    std::vector<std::string> keys;     // client, product or supplier code of each entry

    void clear() {
        entries.clear();
        keys.clear();
    }
    // The code of entry `row`; nothing outside the list.
    std::optional<std::string> key(int row) const;
    // The rows the chooser list shows: the entry and an empty narrow column.
    std::vector<ListRow> rows() const;
};

// Refills `chooser` with the records of `kind` whose searched value holds `typed` in
// capitals (a case-sensitive substring test), in French alphabetical order, and sets its
// kind. An empty `typed` leaves the chooser as it was, kind included. False when the query
// failed (reported): the entries are then empty.
bool search(store::Store& store, Chooser& chooser, LookupKind kind, const std::string& typed);

}  // namespace kelmo::kit
