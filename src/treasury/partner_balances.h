// The balances of a client and of a supplier over all dates, as the account cards and the
// global statements define them.
//
// Client balance: what the client owes. Its opening balance, plus its instalment sales (net
// to pay) and the unpaid remainders of its cash sales, less the instalments it paid and its
// payments on the client payment tab.
//
// Supplier balance: its opening balance less what the business owes it on its purchase
// receipts (total less discount less payment), plus the payments made to it. Negative is a
// debt of the business.
#pragma once

#include <optional>
#include <string>

namespace kelmo::store {
class Store;
}

namespace kelmo::treasury {

// Nothing when a query failed (reported) or when no partner has `code`.
std::optional<long long> client_balance(store::Store& store, const std::string& code);
std::optional<long long> supplier_payment_balance(store::Store& store, const std::string& code);

}  // namespace kelmo::treasury
