/*
 * Computes a partner's balance over all dates. It reads the opening balance column from the
 * partner's row, then adds or subtracts the result of each SUM query according to that query's
 * sign. client_balance and supplier_payment_balance differ only in the partner table, the column
 * and the list of terms.
 */
#include "treasury/partner_balances.h"

#include "store/store.h"
#include "util/numbers.h"

namespace kelmo::treasury {

using store::Store;

namespace {

// One summed query: the database it runs on, SQL bound to the partner code, and +1 or −1 for how
// it moves the balance.
struct Term {
    int db;
    const char* sql;  // one '?' for the partner's code
    int sign;
};

std::optional<long long> balance(Store& store, int partner_db, const char* partner_sql,
                                 int si_column, const std::string& code,
                                 std::initializer_list<Term> terms) {
    const store::Rows partner = store.query(partner_db, partner_sql, {code});
    // When no row matches the code, there is no balance.
    if (partner.empty()) return std::nullopt;
    long long b = whole_value(partner[0].text(si_column));
    for (const Term& t : terms) {
        const std::optional<long long> s = store.sum(t.db, t.sql, {code});
        // A single failed sum cancels the whole figure, so a partial balance is never returned.
        if (!s) return std::nullopt;
        // For example, a client with opening 10000, instalment sales 50000 (+1) and instalments
        // paid 20000 (−1) gives 40000.
        b += t.sign * *s;
    }
    return b;
}

}  // namespace

std::optional<long long> client_balance(Store& store, const std::string& code) {
    return balance(
        store, store::kClient, "SELECT * FROM fclient where codeClient=?", 7, code,
        {{store::kBlf, "SELECT sum(NetApayer) FROM Fblf where codeClient=?", +1},
         {store::kBlfVer, "SELECT sum(MntV) FROM FBlfVer where codeClient=?", -1},
         {store::kBlc, "SELECT sum(ht-remise-ver) FROM FBlc where ht>'0' and codeClient=?", +1},
         {store::kVer, "SELECT sum(mnt) FROM FVerR where codeClient=?", -1}});
}

std::optional<long long> supplier_payment_balance(Store& store, const std::string& code) {
    return balance(store, store::kFour, "SELECT * FROM Ffour where codeFour=?", 4, code,
                   {{store::kBr, "SELECT SUM(ht-ver-remise) FROM Fbr where codeFour=? and ht>'0'",
                     -1},
                    {store::kVer, "SELECT SUM(mnt) FROM FverE where codeFour=?", +1}});
}

}  // namespace kelmo::treasury
