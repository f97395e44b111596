// The delivery note of a cash sale and the receipt note, drawn on the recorder.
#include <algorithm>

#include "goods_fixture.h"
#include "print/layout.h"
#include "print/recorder.h"
#include "sales/goods_print.h"
#include "support/print_checks.h"

namespace kelmo::test {
namespace {

using print::Call;
using print::Recording;

class GoodsNoteTest : public GoodsTest {
  protected:
    std::shared_ptr<Recording> rec = std::make_shared<Recording>();

    // Converts centimetres to the recorder's pixel coordinates with the same page width every
    // position check uses, so expected edges are in the units of the recorded text calls.
    int x(float cm) { return print::cm_to_pixels(cm, 4960, print::kPageWidthCm); }

    // Puts one recording target on the scripted operator's printer list; it records into whatever
    // `rec` points to at the time of the call, so a test that replaces `rec` must queue again
    // afterwards.
    void queue_printer() {
        op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    }

    // The texts of one page, top to bottom and left to right.
    std::vector<std::string> words(int page) {
        // Sorts by y, then x, so the words read line by line; the stable sort keeps recording
        // order for two texts drawn at the same point.
        std::vector<Call> calls = rec->texts_on_page(page);
        std::stable_sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.text);
        return out;
    }
    // Searches every recorded call on any page and returns the first text equal to `text`; the
    // pointer is into `rec->calls` and goes stale once `rec` is replaced.
    const Call* find(const std::string& text) {
        for (const Call& c : rec->calls)
            if (c.kind == Call::Text && c.text == text) return &c;
        return nullptr;
    }
    // Matches a whole drawn text only, so "600.00" is not found inside "123 456 600.00".
    bool has(int page, const std::string& text) {
        const auto w = words(page);
        return std::find(w.begin(), w.end(), text) != w.end();
    }

    // Each line is 2 × 150.00 = 300.00, so the total 600.00 only adds up for two lines; with 0.50
    // discounted and nothing paid the remaining is 600.00 − 0.50 − 0.00 = 599.50. The figures are
    // plain text and are not recomputed for other line counts.
    void fill(sales::GoodsForm& f, int lines) {
        f.number = "12";
        f.date = "10/03/2025";
        f.partner = "DUPONT";
        f.address = "ORAN";
        f.mode = "CHEQUE N°55";
        for (int i = 1; i <= lines; ++i)
            f.lines.push_back(kit::make_row({std::to_string(i), "ARTICLE " + std::to_string(i),
                                             "2.00", "150.00", "300.00"}));
        f.total = "600.00";
        f.discount = "0.50";
        f.paid = "0.00";
        f.remaining = "599.50";
    }
};

TEST_F(GoodsNoteTest, DeliveryNoteTitleLinesAndTotals) {
    fill(sale.form, 2);
    queue_printer();
    ASSERT_EQ(sales::print_cash_delivery_note(op(), sale), print::PrintOutcome::Printed);
    EXPECT_EQ(rec->job_name, "Print-Doc");
    EXPECT_EQ(rec->document, "Bon-de-livraison-VC-12");
    EXPECT_EQ(rec->pages, 1);
    for (const char* t : {"BON DE LIVRAISON N° 12", "DATE : ", "10/03/2025", "CLIENT:",
                          "DUPONT (ORAN)", "(BLC)", "REF.", "DESIGNATION", "QTE", "P. U.",
                          "MONTANT", "ARTICLE 2", "300.00", "MODE DE PAYEMENT:", "CHEQUE N°55",
                          "TOTAL HT:", "600.00", "NET A PAYER :", "599.50"})
        EXPECT_TRUE(has(0, t)) << t;
    // A discount below one dinar is printed so that the block adds up; no payment, no line.
    EXPECT_TRUE(has(0, "REMISE :"));
    EXPECT_TRUE(has(0, "0.50"));
    EXPECT_FALSE(has(0, "VERSEMENT :"));
}

// Both notes are drawn with the same oversized figures; `rec` is renewed each pass so that lookups
// see only the note of that pass.
TEST_F(GoodsNoteTest, AmountsEndAtTheirEdgesAndLabelsStayInTheirColumn) {
    for (bool sale_note : {true, false}) {
        SCOPED_TRACE(sale_note ? "delivery note" : "receipt note");
        rec = std::make_shared<Recording>();
        sales::GoodsForm& f = sale_note ? sale.form : receipt.form;
        fill(f, 2);
        // Thousands-separated amounts this wide test that each column's text still fits before the
        // next column.
        f.lines[0] = kit::make_row({"1", "ARTICLE 1", "1 000.00", "123 456.00", "123 456 000.00"});
        f.total = "123 456 300.00";
        f.discount = "1 000.00";
        f.paid = "20 000.00";
        queue_printer();
        ASSERT_EQ(sale_note ? sales::print_cash_delivery_note(op(), sale)
                            : sales::print_receipt_note(op(), receipt),
                  print::PrintOutcome::Printed);
        // Quantity, unit price and amount whole, each ending one pitch (0.18 cm) past its
        // inset from its boundary, none over another.
        const int row = find("ARTICLE 1")->y;
        // For the quantity: boundary 15 cm, inset 0.3 cm and one 0.18 cm pitch give an expected
        // right edge of 14.88 cm, converted term by term with `x`.
        EXPECT_EQ(test::text_ending_at(*rec, row, x(15) - x(0.3f) + x(0.18f)), "1 000.00");
        EXPECT_EQ(test::text_ending_at(*rec, row, x(17.5f) - x(0.4f) + x(0.18f)), "123 456.00");
        EXPECT_EQ(test::text_ending_at(*rec, row, x(20) - x(0.4f) + x(0.18f)), "123 456 000.00");
        EXPECT_EQ(test::overlapping_texts(*rec), std::vector<std::string>{});
        // The totals' labels end before the boundary at 17.5 cm.
        for (const char* label : {"TOTAL HT:", "REMISE :", "VERSEMENT :", "NET A PAYER :"}) {
            const Call* c = find(label);
            ASSERT_TRUE(c) << label;
            // A label's right end is its start x plus the width the recorder measured; it must
            // stay left of the 17.5 cm boundary where the amounts column begins.
            EXPECT_LT(c->x + test::recorded_width(*rec, *c), x(17.5f)) << label;
        }
        EXPECT_EQ(test::text_ending_at(*rec, find("VERSEMENT :")->y, x(20) - x(0.4f) + x(0.18f)),
                  "20 000.00");
        // Clears the operator's shown messages so the second pass starts without the first one's.
        op().clear();
    }
}

// Discount 0.00 and paid 600.00 turn the lines round from the delivery note: no REMISE line, a
// VERSEMENT line, and no "(BLC)" beside the supplier.
TEST_F(GoodsNoteTest, ReceiptNoteNamesTheSupplierAlone) {
    fill(receipt.form, 1);
    receipt.form.partner = "SONELEC";
    receipt.form.discount = "0.00";
    receipt.form.paid = "600.00";
    receipt.form.remaining = "0.00";
    queue_printer();
    ASSERT_EQ(sales::print_receipt_note(op(), receipt), print::PrintOutcome::Printed);
    EXPECT_TRUE(has(0, "BON DE RECEPTION N° 12"));
    EXPECT_TRUE(has(0, "FOURNISSEUR:"));
    EXPECT_TRUE(has(0, "SONELEC"));
    EXPECT_FALSE(has(0, "(BLC)"));
    EXPECT_FALSE(has(0, "REMISE :"));
    EXPECT_TRUE(has(0, "VERSEMENT :"));
}

// Number "3" with no line gives "nothing to print"; an empty number with one line gives "incorrect
// number". Neither case may reach the printer dialog, which the last loop checks from the kinds of
// what was shown.
TEST_F(GoodsNoteTest, RefusalsBeforeThePrinterDialog) {
    queue_printer();
    sale.form.number = "3";
    EXPECT_EQ(sales::print_cash_delivery_note(op(), sale), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "Il n'y a rien à imprimer ! ");
    sale.form.number = "";
    sale.form.lines.push_back(kit::make_row({"1", "A", "1.00", "1.00", "1.00"}));
    EXPECT_EQ(sales::print_cash_delivery_note(op(), sale), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "N° de Bon incorrect !");
    for (const auto& s : op().shown) EXPECT_NE(s.kind, "printer");
}

// Seventy lines cannot fit on one page. The column header must repeat on page 1 while the title
// does not, and the totals must appear on the last page only.
TEST_F(GoodsNoteTest, LongNoteContinuesUnderItsHeaderAndEndsWithTheTotals) {
    fill(sale.form, 70);
    queue_printer();
    ASSERT_EQ(sales::print_cash_delivery_note(op(), sale), print::PrintOutcome::Printed);
    ASSERT_GE(rec->pages, 2);
    const int last = rec->pages - 1;
    EXPECT_TRUE(has(1, "DESIGNATION"));  // the column header again
    EXPECT_FALSE(has(1, "BON DE LIVRAISON N° 12"));
    EXPECT_TRUE(has(last, "ARTICLE 70"));
    EXPECT_TRUE(has(last, "NET A PAYER :"));
    EXPECT_FALSE(has(0, "NET A PAYER :"));
    // Every line printed once.
    int printed = 0;
    for (int p = 0; p < rec->pages; ++p)
        for (const std::string& w : words(p)) printed += w.starts_with("ARTICLE ");
    EXPECT_EQ(printed, 70);
}

// The tab saves the document before printing: the note shows what the file holds.
TEST_F(GoodsNoteTest, PrintingSavesTheFiguresShownFirst) {
    // 2 × 100 makes a total of 200. The discount 15 is typed but not validated, and
    // `prepare_print` must still save it: it is stored as 1500 hundredths, and the paid field
    // becomes 200 − 15 = 185.00. "9OOO" is typed with letters O, so it is refused.
    product("1", "TABLE", 1000);
    sale.tab_chosen();
    add(sale, "DUPONT", "TABLE", "2", "100");
    sale.form.discount = "15";  // typed without Return
    ASSERT_TRUE(sale.prepare_print());
    EXPECT_EQ(sale_header("1")[1], "1500");
    EXPECT_EQ(sale.form.paid, "185.00");
    sale.form.discount = "9OOO";
    EXPECT_FALSE(sale.prepare_print());
    EXPECT_EQ(op().last(), "Remise incorrecte !");
}

}  // namespace
}  // namespace kelmo::test
