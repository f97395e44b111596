// The figures of an invoice: VAT and stamp duty cut, never rounded; the stamp's ceiling;
// the rate field; the bound of every amount.
#include <gtest/gtest.h>

#include "invoice/invoice_totals.h"

namespace kelmo::invoice {
namespace {

// Amounts are in hundredths; InvoiceTotals holds HT, VAT, stamp and TTC. For 250000 at 19 %: VAT
// 47500, cash stamp 1 % of 297500 = 2975, TTC 300475.
TEST(InvoiceTotals, WorkedCases) {
    struct Case {
        const char* what;
        long long ht, rate;
        bool cash;
        InvoiceTotals expected;
    } cases[] = {
        {"2 500.00 at 19 % in cash", 250000, 19, true, {250000, 47500, 2975, 300475}},
        {"2 500.00 at 19 % on account", 250000, 19, false, {250000, 47500, 0, 297500}},
        {"300 000.00 with VAT in cash: the ceiling",
         30000000,
         0,
         true,
         {30000000, 0, 250000, 30250000}},
        {"just under the ceiling", 24999999, 0, true, {24999999, 0, 249999, 25249998}},
        {"far above the ceiling at 19 %",
         100000000,
         19,
         true,
         {100000000, 19000000, 250000, 119250000}},
        {"0.65 at 19 %: 12.35 hundredths cut to 12", 65, 19, false, {65, 12, 0, 77}},
        {"a stamp of 0.47", 4700, 0, true, {4700, 0, 47, 4747}},
        {"a stamp below a hundredth", 99, 0, true, {99, 0, 0, 99}},
        {"rate 100", 1000, 100, false, {1000, 1000, 0, 2000}},
        {"nothing", 0, 19, true, {0, 0, 0, 0}},
    };
    // The case text is streamed after the assertion so a failure names the case.
    for (const Case& c : cases)
        EXPECT_EQ(invoice_totals(c.ht, c.rate, c.cash), c.expected) << c.what;
}

TEST(InvoiceTotals, AmountsPastThirteenDigitsAreRefused) {
    // Totals that would go past the largest allowed amount come back as nullopt instead of
    // overflowing.
    EXPECT_EQ(invoice_totals(kMaxAmount, 19, false), std::nullopt);
    EXPECT_EQ(invoice_line_amount(150, 133), 199);  // 1.5 x 1.33 = 1.995, cut
    // Line amounts multiply two hundredths figures and divide by 100, cutting; a product past the
    // bound is refused.
    EXPECT_EQ(invoice_line_amount(999999999999999LL, 999999999999999LL), std::nullopt);
}

TEST(InvoiceTotals, RateFieldTakesWholePerCentFromZeroToHundred) {
    struct Case {
        const char* typed;
        std::optional<long long> rate;
    } cases[] = {{"19", 19},
                 {"", 0},
                 {" 7 ", 7},
                 {"0", 0},
                 {"100", 100},
                 {"101", std::nullopt},
                 {"-1", std::nullopt},
                 {"7.5", std::nullopt},
                 {"abc", std::nullopt},
                 {"99999999999999999999", std::nullopt}};
    // Surrounding spaces are dropped, empty text means 0, and only whole numbers from 0 to 100 are
    // accepted, including a digit string too long for a 64-bit integer.
    for (const Case& c : cases) EXPECT_EQ(vat_rate(c.typed), c.rate) << c.typed;
    EXPECT_EQ(vat_label(7), "TVA (7%): ");
}

}  // namespace
}  // namespace kelmo::invoice
