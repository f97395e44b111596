/*
 * Pure arithmetic in hundredths for the invoice totals and line amounts, plus parsing of the VAT
 * rate field and its caption. Products are formed in 128 bits and checked against kMaxAmount
 * before being narrowed back to long long.
 */
#include "invoice/invoice_totals.h"

#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::invoice {

std::optional<InvoiceTotals> invoice_totals(long long ht, long long rate, bool cash) {
    // 128 bits: a product of two amounts never wraps before the bound is checked.
    const __int128 tva = static_cast<__int128>(ht) * rate / 100;
    const __int128 with_vat = ht + tva;
    __int128 timbre = 0;
    if (cash) {
        timbre = with_vat / 100;
        // Any amount with VAT above 250 000 000 hundredths gets the ceiling.
        if (timbre > kStampCeiling) timbre = kStampCeiling;
    }
    const __int128 ttc = with_vat + timbre;
    // Checked after computing, so the narrowing casts below only run when the TTC is within
    // bounds.
    if (ht < 0 || ttc > kMaxAmount) return std::nullopt;
    return InvoiceTotals{ht, static_cast<long long>(tva), static_cast<long long>(timbre),
                         static_cast<long long>(ttc)};
}

std::optional<long long> invoice_line_amount(long long quantity, long long unit_price) {
    // 250 (2.50) × 1999 (19.99) = 499750, divided by 100 gives 4997 (49.97): the trailing 50 is
    // cut.
    const __int128 amount = static_cast<__int128>(quantity) * unit_price / 100;
    // Negative amounts are allowed down to -kMaxAmount.
    if (amount > kMaxAmount || amount < -kMaxAmount) return std::nullopt;
    return static_cast<long long>(amount);
}

std::optional<long long> vat_rate(std::string_view typed) {
    const std::string t = trim(typed);
    if (t.empty()) return 0;
    // Checked after trimming, so inner spaces, signs and decimal points are refused.
    if (t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const long long rate = whole_value(t);
    if (rate > 100) return std::nullopt;
    return rate;
}

std::string vat_label(long long rate) {
    return "TVA (" + to_text(rate) + "%): ";
}

}  // namespace kelmo::invoice
