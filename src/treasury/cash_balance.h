// The cash balance: the opening cash balance plus every cash movement recorded anywhere in
// the system (sales, first payments, purchases, partner payments, the cash register). Only
// the payment mode "ESPECE" is cash. Computed, never stored.
#pragma once

#include <optional>
#include <string>

namespace kelmo::store {
class Store;
}

namespace kelmo::treasury {

// The only payment mode that counts as cash.
inline constexpr const char* kCashMode = "ESPECE";

struct CashBalance {
    long long opening = 0;   // FCpte.si, hundredths
    long long receipts = 0;  // every cash receipt
    long long expenses = 0;  // every cash expense
    long long balance() const { return opening + receipts - expenses; }
};

// The four sums; nothing when a query failed (reported), so that no partial figure shows.
std::optional<CashBalance> compute_cash_balance(store::Store& store);

// The opening cash balance as stored: nothing when FCpte has no row (or the query failed).
std::optional<long long> stored_opening_balance(store::Store& store, bool* failed = nullptr);

}  // namespace kelmo::treasury
