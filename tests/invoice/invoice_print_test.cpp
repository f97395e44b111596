// The printed invoice, through the recorder: what the tab shows, the figures that add up to
// the TTC, the amount in words, and lines that go on over further pages.
#include "invoice/invoice_print.h"
#include "invoice_fixture.h"
#include "kit/rows.h"
#include "print/layout.h"
#include "print/recorder.h"
#include "support/print_checks.h"

namespace kelmo::test {
namespace {

using invoice::PaymentOption;
using print::Call;

// Each print() registers one more recording target on the operator's printers and runs the print
// with the invoice's current state; the outcome is kept for the assertions.
class InvoicePrintTest : public InvoiceTest {
  protected:
    std::shared_ptr<print::Recording> print() {
        auto rec = std::make_shared<print::Recording>();
        data.op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
        outcome = invoice::print_invoice(data.op(), invoice);
        return rec;
    }
    // A page of -1 matches any page; pages count from 0, so the last is pages - 1.
    static bool has(const print::Recording& rec, const std::string& text, int page = -1) {
        for (const Call& c : rec.of_kind(Call::Text))
            if (c.text == text && (page < 0 || c.page == page)) return true;
        return false;
    }
    print::PrintOutcome outcome{};
};

// The example gives HT 2 x 1 000.00 + 500.00 = 2 500.00, VAT 475.00 at 19 %, and in cash a stamp
// of 29.75 (1 % of 2 975.00), so TTC 3 004.75, which the amount in words spells out.
TEST_F(InvoicePrintTest, WorkedExampleInCash) {
    example();
    invoice.choose_option(PaymentOption::Cash);
    auto rec = print();
    ASSERT_EQ(outcome, print::PrintOutcome::Printed);
    EXPECT_EQ(rec->job_name, "Print-Doc");
    EXPECT_EQ(rec->document, "Facture-1");  // the file name the preview proposes
    EXPECT_EQ(rec->pages, 1);
    const auto pictures = rec->of_kind(Call::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image, print::kInvoiceLetterheadImage);
    for (const char* text : {"FACTURE N° 1",
                             "DATE : 10/03/2025",
                             "CLIENT:",
                             "BENALI",
                             "Ref.",
                             "Désignation",
                             "Prix unitaire",
                             "1",
                             "TELEVISEUR",
                             "2",
                             "TABLE",
                             "MODE DE PAYEMENT:",
                             "ESPECE",
                             "Total HT:",
                             "TVA (19%): ",
                             "Timbre :",
                             "Total TTC :",
                             "ARRETE LA PRESENTE FACTURE A LA SOMME DE",
                             "Trois Mille Quatre Dinars 75 Cts",
                             "CACHET ET SIGNATURE"})
        EXPECT_TRUE(has(*rec, text)) << text;

    // The amounts whole, each ending one pitch (0.18 cm) past its inset from its boundary;
    // nothing on a row over anything else.
    auto x = [&](float cm) { return print::cm_to_pixels(cm, rec->width, print::kPageWidthCm); };
    // Returns the y of the first text drawn with that label, or -1 when it is absent.
    auto y_of = [&](const std::string& text) {
        for (const Call& c : rec->of_kind(Call::Text))
            if (c.text == text) return c.y;
        return -1;
    };
    EXPECT_EQ(text_ending_at(*rec, y_of("Total TTC :"), x(20) - x(0.4f) + x(0.18f)), "3 004.75");
    const int row = y_of("TELEVISEUR");
    // The TELEVISEUR row's unit quantity prints as 2.00 and must end at its column boundary, 14.5
    // cm less a 0.8 cm inset, plus one pitch.
    EXPECT_EQ(text_ending_at(*rec, row, x(14.5f) - x(0.8f) + x(0.18f)), "2.00");
    EXPECT_EQ(overlapping_texts(*rec), std::vector<std::string>{});
}

// The cases run on one open invoice, each changing the rate and payment option, adding a line and
// printing again; the VAT label is looked up with its rate, so a stale rate would not match.
TEST_F(InvoicePrintTest, FiguresPrintedWheneverAboveZero) {
    product("1", "VIS");
    invoice.open_invoice_window();
    invoice.form.client = "BENALI";
    struct Case {
        const char* what;
        const char* rate;
        PaymentOption option;
        const char* price;
        bool vat, stamp;
        const char* label;
    } cases[] = {
        {"0.47 of stamp, no VAT", "0", PaymentOption::Cash, "47", false, true, "TVA (0%): "},
        {"7 %, on account", "7", PaymentOption::OnAccount, "47", true, false, "TVA (7%): "},
        {"0.19 of VAT on 1.00 (whole value 0) is printed", "19", PaymentOption::OnAccount, "1",
         true, false, "TVA (19%): "},
    };
    for (const Case& c : cases) {
        invoice.form.rate = c.rate;
        invoice.choose_option(c.option);
        line("VIS", "1", c.price);
        auto rec = print();
        EXPECT_EQ(has(*rec, c.label), c.vat) << c.what;
        EXPECT_EQ(has(*rec, "Timbre :"), c.stamp) << c.what;
        EXPECT_TRUE(has(*rec, "Total TTC :")) << c.what;
    }
    // Every message shown across all the cases must be of the printer kind, so no error or warning
    // was raised along the way.
    for (const Shown& s : data.op().shown) EXPECT_EQ(s.kind, "printer") << s.text;
}

TEST_F(InvoicePrintTest, ALongInvoiceGoesOnOverPagesWithTheTotalsAfterItsLastLine) {
    example();
    // The 90 extra rows go straight into the form's lines without passing through
    // save_invoice_line; they are named LIGNE 3 to LIGNE 92 so they continue the example's two
    // rows.
    for (int i = 0; i < 90; ++i)
        invoice.form.lines.push_back(
            kit::make_row({"1", "LIGNE " + std::to_string(i + 3), "U", "1.00", "10.00", "10.00"}));
    auto rec = print();
    ASSERT_EQ(outcome, print::PrintOutcome::Printed);
    ASSERT_GE(rec->pages, 2);
    const int last = rec->pages - 1;
    EXPECT_TRUE(has(*rec, "LIGNE 92", last));
    EXPECT_TRUE(has(*rec, "92", last));  // rows numbered on
    // Page 1 is the second page, which must repeat the heading marked as a continuation together
    // with the column titles.
    EXPECT_TRUE(has(*rec, "FACTURE N° 1 (suite)", 1));
    EXPECT_TRUE(has(*rec, "Ref.", 1));
    EXPECT_TRUE(has(*rec, "Total TTC :", last));
    EXPECT_FALSE(has(*rec, "Total TTC :", 0));
    // Nothing is drawn past the bottom of any page; the totals come below the last line.
    int last_line_y = 0, ttc_y = 0;
    for (const Call& c : rec->of_kind(Call::Text)) {
        // Every text must start above the bottom margin, on every page.
        EXPECT_LT(c.y, rec->height - print::kBottomMarginPixels) << c.text;
        if (c.page == last && c.text == "LIGNE 92") last_line_y = c.y;
        if (c.text == "Total TTC :") ttc_y = c.y;
    }
    EXPECT_GT(ttc_y, last_line_y);
}

// An empty invoice is refused with a message; clearing the number is refused with another message
// under an error title.
TEST_F(InvoicePrintTest, Refusals) {
    invoice.open_invoice_window();
    print();
    EXPECT_EQ(outcome, print::PrintOutcome::Refused);
    EXPECT_EQ(data.op().last(), "Il n'y a rien à imprimer ! ");
    invoice.form.number = "";
    print();
    EXPECT_EQ(data.op().last(), "N° de facture incorrect !");
    EXPECT_EQ(data.op().shown.back().title, "Erreur");
    // The recording targets added by the two print calls are dropped from the shared operator.
    data.op().printers.clear();
}

}  // namespace
}  // namespace kelmo::test
