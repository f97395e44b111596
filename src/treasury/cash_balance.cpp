/*
 * Works out the cash balance from stored tables: an opening balance from the first row of fcpte,
 * receipts from cash-mode amounts in fblc, fblf and fverR plus the register's rec column, and
 * expenses from cash-mode amounts in fbr and fverE plus the register's dep column. Any query that
 * fails makes compute_cash_balance return no value, while a missing opening row counts as zero.
 */
#include "treasury/cash_balance.h"

#include "store/store.h"
#include "util/numbers.h"

namespace kelmo::treasury {

using store::Store;

namespace {

struct Source {
    int db;
    const char* sql;
};

const Source kReceipts[] = {
    {store::kBlc, "SELECT sum(ver) FROM fblc where ver>'0' and ModeP='ESPECE'"},
    {store::kBlf, "SELECT sum(firstver) FROM fblf where firstver>'0' and ModeP='ESPECE'"},
    {store::kVer, "SELECT sum(mnt) FROM fverR where modep='ESPECE'"},
};
const Source kExpenses[] = {
    {store::kBr, "SELECT sum(ver) FROM fbr where ver>0 and modep='ESPECE'"},
    {store::kVer, "SELECT sum(mnt) FROM fverE where modep='ESPECE'"},
};

// Adds the sums in array order and stops at the first source whose sum fails, so a partial total
// is never returned; sums of 100 and 250 give 350.
template <size_t N>
std::optional<long long> total(Store& store, const Source (&sources)[N]) {
    long long sum = 0;
    for (const Source& s : sources) {
        const std::optional<long long> part = store.sum(s.db, s.sql);
        if (!part) return std::nullopt;
        sum += *part;
    }
    return sum;
}

}  // namespace

// Only the first column of the first row is read; an empty table gives no value with *failed left
// false, which lets callers tell an absent balance from a failed read.
std::optional<long long> stored_opening_balance(Store& store, bool* failed) {
    const store::Rows rows = store.query(store::kCpte, "SELECT * FROM fcpte");
    if (failed) *failed = !rows.ok();
    if (rows.empty()) return std::nullopt;
    return whole_value(rows[0].text(0));
}

std::optional<CashBalance> compute_cash_balance(Store& store) {
    bool failed = false;
    const std::optional<long long> si = stored_opening_balance(store, &failed);
    // A failed read stops here, but an absent opening balance goes on and becomes 0 in the result.
    if (failed) return std::nullopt;
    const std::optional<long long> receipts = total(store, kReceipts);
    if (!receipts) return std::nullopt;
    const std::optional<long long> expenses = total(store, kExpenses);
    if (!expenses) return std::nullopt;
    // The cash register's receipts and expenses in one reading of its rows. They count
    // whatever their sign, as the cash journal counts them: a negative amount stored before
    // negatives were refused moves the balance the same way there.
    const store::Rows register_rows =
        store.query(store::kCaisse, "SELECT sum(rec), sum(dep) FROM fcaisse");
    if (!register_rows.ok()) return std::nullopt;
    // An empty result counts both columns as 0.
    const long long rec = register_rows.empty() ? 0 : whole_value(register_rows[0].text(0));
    const long long dep = register_rows.empty() ? 0 : whole_value(register_rows[0].text(1));
    // With an opening balance of 1000, source receipts of 500, rec 200, source expenses of 300 and
    // dep 100, the result holds 1000, 700 and 400.
    return CashBalance{si.value_or(0), *receipts + rec, *expenses + dep};
}

}  // namespace kelmo::treasury
