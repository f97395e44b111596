// Codes and document numbers: the largest number in use plus one. A number is in use while
// any row carries it, not only the document's own row: a cancelled instalment sale whose
// payments or calendar remain keeps its number, so a new sale never inherits them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelmo::store {

class Store;

enum class Numbered {
    Product,
    Client,
    Supplier,
    InstalmentSale,
    CashSale,
    Receipt,
    Regularisation,
    CashOperation,
    ClientPayment,
    SupplierPayment,
    Invoice,
};

// The files whose rows carry numbers of `kind`. A number allocated and then inserted in
// one transaction over these files can't be taken by another program in between.
const std::vector<int>& numbering_files(Numbered kind);

// The next free number of `kind`; nothing when a query failed (reported), so that no number
// is ever guessed. Product codes skip 999 and 9999, which mark header rows.
std::optional<long long> next_free_number(Store& store, Numbered kind);
std::optional<std::string> next_free_text(Store& store, Numbered kind);
// Whether a row carries `number` of `kind`; nothing when a query failed (reported).
std::optional<bool> number_in_use(Store& store, Numbered kind, long long number);

// The last number handed out per kind since the program started: it bounds the
// next-number buttons of every window. Held by the session.
class NumberBook {
public:
    long long last(Numbered kind) const;
    void note(Numbered kind, long long number) { last_[kind] = number; }

private:
    std::map<Numbered, long long> last_;
};

}  // namespace kelmo::store
