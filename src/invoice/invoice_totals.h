// The figures of a sales invoice, in hundredths: the line amount, the VAT, the stamp duty
// due on cash payment and the total including tax. Pure computations, no store.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/numbers.h"

namespace kelmo::invoice {

// The stamp duty is 1 % of the amount including VAT, never more than 2 500.00.
inline constexpr long long kStampCeiling = 250000;

// The largest amount an invoice holds is kMaxAmount, as for every amount field.
using kelmo::kMaxAmount;

struct InvoiceTotals {
    long long ht = 0;
    long long tva = 0;
    long long timbre = 0;
    long long ttc = 0;
    bool operator==(const InvoiceTotals&) const = default;
};

// HT x rate / 100 and (HT + TVA) / 100, each cut toward zero; the stamp only when paid in
// cash, and at most the ceiling. Nothing when the TTC would pass kMaxAmount.
std::optional<InvoiceTotals> invoice_totals(long long ht, long long rate, bool cash);

// Quantity times unit price, both in hundredths, with the last two digits cut. Nothing when
// the amount would pass kMaxAmount.
std::optional<long long> invoice_line_amount(long long quantity, long long unit_price);

// The VAT rate field: whole per cent from 0 to 100, digits only; empty counts as 0.
// Nothing for anything else.
std::optional<long long> vat_rate(std::string_view typed);

// The caption of the VAT total for a rate: "TVA (19%): ".
std::string vat_label(long long rate);

}  // namespace kelmo::invoice
