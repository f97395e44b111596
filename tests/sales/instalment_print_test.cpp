// The delivery note of the instalment tab, drawn on the recorder.
#include <map>

#include "print/layout.h"
#include "print/recorder.h"
#include "sales/instalment_print.h"
#include "sales_fixture.h"
#include "support/print_checks.h"

namespace kelmo::test {
namespace {

using print::Call;
using print::Recording;

class DeliveryNoteTest : public SalesTest {
  protected:
    // Each test draws onto a fresh recording. HeaderValuesNeverHideTheirLabels replaces it for
    // each printer it queues.
    std::shared_ptr<Recording> rec = std::make_shared<Recording>();

    // These convert centimetres to pixels on a 4960 × 7014 page, the size WideLettersTarget
    // reports. The expected positions are therefore in the printout's own pixels.
    int x(float cm) { return print::cm_to_pixels(cm, 4960, print::kPageWidthCm); }
    int y(float cm) { return print::cm_to_pixels(cm, 7014, print::kPageHeightCm); }

    print::PrintOutcome print_note() {
        // Queuing a recording printer means the print dialog, when asked, hands back this target.
        data.op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
        return sales::print_instalment_delivery_note(data.op(), sale);
    }

    // The texts drawn at height `at` on `page`, left to right.
    std::vector<std::string> line_at(int page, int at) {
        // Texts with exactly the same y form one printed line. A stable sort by x keeps the
        // drawing order between texts that share an x.
        std::vector<Call> calls;
        for (const Call& c : rec->texts_on_page(page))
            if (c.y == at) calls.push_back(c);
        std::stable_sort(calls.begin(), calls.end(),
                         [](const Call& a, const Call& b) { return a.x < b.x; });
        std::vector<std::string> out;
        for (const Call& c : calls) out.push_back(c.text);
        return out;
    }

    // Returns the first text drawn with that string, on any page when page is negative, and null
    // when none was drawn.
    const Call* find_text(const std::string& text, int page = -1) {
        for (const Call& c : rec->calls)
            if (c.kind == Call::Text && c.text == text && (page < 0 || c.page == page)) return &c;
        return nullptr;
    }

    void fill(int line_count) {
        sale.form.number = "7";
        sale.form.date = "10/03/2025";
        // The current client code is the one last chosen.
        client("12", "BENALI", "0550", "777");
        sale.form.client = "BENALI";
        // The client is chosen from the chooser rather than typed, so the client code printed in
        // the header is 12.
        sale.search_by_name();
        sale.choose(0);
        sale.form.client = "BENALI";
        sale.form.address = "ORAN";
        sale.form.tel = "0550";
        sale.form.occupation = "MEDECIN";
        sale.form.ccp = "777";
        // Every line carries seven-digit amounts, which the right-alignment and overlap checks
        // need.
        for (int i = 1; i <= line_count; ++i)
            sale.form.lines.push_back(
                sales::make_row({std::to_string(i), "ARTICLE " + std::to_string(i), "1.00",
                                 "1 234 567.89", "1 234 567.89"}));
        sale.form.total = "30 000.00";
        sale.form.discount = "1 000.00";
        sale.form.first_payment = "5 000.00";
        sale.form.net = "24 000.00";
        sale.form.monthly = "4 800.00";
        sale.form.months = "5";
        sale.form.per_month = "2";
        sale.form.instalment = "2 400.00";
        // The remaining amount is left empty, so "RESTE A REMBOURSER:" prints alone.
        sale.form.remaining = "";
    }
};

TEST_F(DeliveryNoteTest, Refusals) {
    sale.form.lines.push_back(sales::make_row({"1", "A", "1.00", "1.00", "1.00"}));
    // A note without a number is refused before anything else is looked at. With a number but no
    // lines it is refused as empty. Neither refusal opens the printer dialog.
    EXPECT_EQ(sales::print_instalment_delivery_note(data.op(), sale), print::PrintOutcome::Refused);
    EXPECT_EQ(data.op().last(), "N° de BL incorrect !");
    sale.form.number = "3";
    sale.form.lines.clear();
    EXPECT_EQ(sales::print_instalment_delivery_note(data.op(), sale), print::PrintOutcome::Refused);
    EXPECT_EQ(data.op().last(), "Il n'y a rien à imprimer ! ");
    for (const auto& s : data.op().shown) EXPECT_NE(s.kind, "printer");
}

TEST_F(DeliveryNoteTest, HeaderRowsAndFigures) {
    fill(2);
    ASSERT_EQ(print_note(), print::PrintOutcome::Printed);
    EXPECT_EQ(rec->job_name, "Print-Doc");
    // The document name ends with the note's number, 7.
    EXPECT_EQ(rec->document, "Bon-de-livraison-VF-7");
    EXPECT_EQ(rec->pages, 1);
    EXPECT_TRUE(rec->ended);

    const Call* title = find_text("BON DE LIVRAISON N° 7");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, x(1.2f));
    EXPECT_EQ(title->y, y(4));
    EXPECT_EQ(title->font, 80);
    EXPECT_EQ(find_text("(VENTE PAR FACILITE)")->font, 74);
    // The title, the date label and the date share the title's height, 4 cm from the top.
    EXPECT_EQ(line_at(0, y(4)),
              (std::vector<std::string>{"BON DE LIVRAISON N° 7", "DATE : ", "10/03/2025"}));
    EXPECT_EQ(line_at(0, y(4) + y(1)),
              (std::vector<std::string>{"(VENTE PAR FACILITE)", "Code Client:", "12"}));
    int client_y = y(4) + y(2) + y(0.5f);
    EXPECT_EQ(line_at(0, client_y),
              (std::vector<std::string>{"CLIENT:", "BENALI", "ADR.:", "ORAN", "N° TEL.:", "0550"}));
    EXPECT_EQ(line_at(0, client_y + y(0.6f)),
              (std::vector<std::string>{"FONC.:", "MEDECIN", "N° CCP :", "777"}));

    // The column heads sit 0.3 cm inside a table that starts 1 cm below the occupation row. They
    // are drawn in dark grey on light grey.
    int table_top = client_y + y(0.6f) + y(1);
    const Call* ref = find_text("REF.");
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->y, table_top + y(0.3f));
    EXPECT_EQ(ref->front, (Rgb{69, 69, 69}));
    EXPECT_EQ(ref->back, (Rgb{211, 211, 211}));
    EXPECT_EQ(line_at(0, ref->y),
              (std::vector<std::string>{"REF.", "DESIGNATION", "QTE", "P. U", "MONTANT"}));

    // The first row is 0.8 + 0.4 cm below the table top. Later rows follow every 0.6 cm, in the
    // smaller font 54.
    int row_y = table_top + y(0.8f) + y(0.4f);
    EXPECT_EQ(line_at(0, row_y),
              (std::vector<std::string>{"1", "ARTICLE 1", "1.00", "1 234 567.89", "1 234 567.89"}));
    const Call* code = find_text("ARTICLE 2");
    EXPECT_EQ(code->y, row_y + y(0.6f));
    EXPECT_EQ(code->font, 54);
    // Each amount whole, ending where its last pitch ends: 0.4 cm inside its boundary, one
    // pitch of 0.18 cm further right; nothing on the row overlaps.
    const int end = x(0.18f) - x(0.4f);
    EXPECT_EQ(text_ending_at(*rec, row_y, x(15.3f) + end), "1.00");
    EXPECT_EQ(text_ending_at(*rec, row_y, x(17.5f) + end), "1 234 567.89");
    EXPECT_EQ(text_ending_at(*rec, row_y, x(20) + end), "1 234 567.89");
    EXPECT_EQ(overlapping_texts(*rec), std::vector<std::string>{});

    // Two rows were printed, so "T O T A L" comes 0.1 cm below the end of the second row.
    int after_rows = row_y + 2 * y(0.6f);
    int total_y = after_rows + y(0.1f);
    EXPECT_EQ(line_at(0, total_y), (std::vector<std::string>{"T O T A L", "30 000.00"}));
    int fy = total_y + y(1);
    const std::vector<std::pair<std::string, std::string>> figures = {
        {"REMISE", "1 000.00"},
        {"1er Versement", "5 000.00"},
        {"Net à payer", "24 000.00"},
        {"Mensualité", "4 800.00"},
        {"Nombre de mois", "5"},
        {"Nbre de tranche/mois:", "2"},
        {"Montant par tranche:", "2 400.00"}};
    // The figures start 1 cm below the total. Each takes the next 0.5 cm step, and the value must
    // be the only other text on its line.
    for (const auto& [label, value] : figures) {
        fy += y(0.5f);
        EXPECT_EQ(line_at(0, fy), (std::vector<std::string>{label, value})) << label;
    }
    // An extra 0.5 cm gap separates the figures from the payment totals. The payments total is
    // "0.00" because the form holds no payments.
    fy += y(0.5f) + y(0.5f);
    EXPECT_EQ(line_at(0, fy), (std::vector<std::string>{"TOTAL VERSEMENTS:", "0.00"}));
    EXPECT_EQ(line_at(0, fy + y(0.5f)), (std::vector<std::string>{"RESTE A REMBOURSER:"}));
    EXPECT_EQ(find_text("Nombre de mois")->font, 69);
}

// A printer whose fonts are `factor` times as wide as the recorder's.
class WideLettersTarget : public PrintTarget {
  public:
    // start_job reports a one-page 4960 × 7014 sheet like the recorder's. Only the measured text
    // widths differ.
    WideLettersTarget(std::shared_ptr<Recording> rec, int factor) : rec_(rec), factor_(factor) {}
    std::unique_ptr<print::Page> start_job(const std::string& job_name) override {
        rec_->job_name = job_name;
        rec_->width = 4960;
        rec_->height = 7014;
        rec_->pages = 1;
        return std::make_unique<Page>(rec_, factor_);
    }

  private:
    struct Page : print::RecordingPage {
        Page(std::shared_ptr<Recording> rec, int factor)
            : RecordingPage(std::move(rec), 96), factor(factor) {}
        // Widths are multiplied, but drawing still goes through the recording page. The recorded x
        // positions therefore show where the layout placed each value after measuring.
        int text_width(const std::string& text) override {
            return factor * RecordingPage::text_width(text);
        }
        int factor;
    };
    std::shared_ptr<Recording> rec_;
    int factor_;
};

// Each header value stands at its place, or just after its label when the label (drawn on
// an opaque background) runs past that place, so that neither hides the other.
TEST_F(DeliveryNoteTest, HeaderValuesNeverHideTheirLabels) {
    // value_cm is where each value stands when its label ends before that place.
    const struct {
        std::string label, value;
        float value_cm;
    } pairs[] = {{"DATE : ", "10/03/2025", 16.8f}, {"Code Client:", "12", 17.6f},
                 {"CLIENT:", "BENALI", 2.5f},      {"ADR.:", "ORAN", 10.3f},
                 {"N° TEL.:", "0550", 17},         {"FONC.:", "MEDECIN", 3.5f},
                 {"N° CCP :", "777", 17.4f}};
    fill(1);
    // With factor 1 every label fits and each value sits at its place. With factor 3 at least one
    // label must run past its value's place and push the value after it.
    for (int factor : {1, 3}) {
        rec = std::make_shared<Recording>();
        data.op().printers.push_back(std::make_unique<WideLettersTarget>(rec, factor));
        ASSERT_EQ(sales::print_instalment_delivery_note(data.op(), sale),
                  print::PrintOutcome::Printed);
        int moved = 0;
        for (const auto& p : pairs) {
            const Call* label = find_text(p.label);
            const Call* value = find_text(p.value);
            ASSERT_TRUE(label && value) << p.label;
            // A label's end is estimated as half an em per character, times the factor. Characters
            // are counted as UTF-8 characters, so "°" counts once.
            const int label_end =
                label->x + factor * rec->font(label->font)->em_height / 2 *
                               static_cast<int>(print::utf8_characters(p.label).size());
            EXPECT_EQ(value->y, label->y) << p.label;
            EXPECT_GT(value->x, label_end) << p.label << " x" << factor;
            if (label_end < x(p.value_cm))
                EXPECT_EQ(value->x, x(p.value_cm)) << p.label << " x" << factor;
            else
                ++moved;
        }
        if (factor == 3) {
            EXPECT_GE(moved, 1);
        }
    }
}

TEST_F(DeliveryNoteTest, FortyLinesGoOnASecondPage) {
    fill(40);
    ASSERT_EQ(print_note(), print::PrintOutcome::Printed);
    EXPECT_EQ(rec->pages, 2);
    std::map<std::string, int> printed;  // designation -> page
    for (const Call& c : rec->of_kind(Call::Text))
        if (c.text.rfind("ARTICLE ", 0) == 0) printed[c.text] = c.page + 1;
    ASSERT_EQ(printed.size(), 40u);
    EXPECT_EQ(printed["ARTICLE 1"], 1);
    EXPECT_EQ(printed["ARTICLE 40"], 2);
    // Every row above the bottom limit, the header again on page 2, the figures after the
    // last row.
    for (const Call& c : rec->of_kind(Call::Text)) EXPECT_LT(c.y, 7014 - 200) << c.text;
    ASSERT_TRUE(find_text("REF.", 1));
    const Call* last = find_text("ARTICLE 40");
    const Call* total = find_text("T O T A L");
    // The figures follow the last row on the second page and not on the first, with the remaining
    // line below the total.
    EXPECT_EQ(total->page, 1);
    EXPECT_GT(total->y, last->y);
    EXPECT_GT(find_text("RESTE A REMBOURSER:")->y, total->y);
    EXPECT_LT(find_text("REF.", 1)->y, find_text("ARTICLE 40")->y);
}

TEST_F(DeliveryNoteTest, CancelledDialogPrintsNothing) {
    fill(1);
    // The operator cancels the dialog; a printer waits behind in case the printout asked
    // again or went on regardless.
    data.op().printers.push_back(nullptr);
    data.op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    EXPECT_EQ(sales::print_instalment_delivery_note(data.op(), sale),
              print::PrintOutcome::Cancelled);
    // The only thing shown is the single printer dialog. No report follows the cancellation.
    EXPECT_EQ(data.op().shown, (std::vector<Shown>{{"printer", "", ""}}));
    EXPECT_EQ(data.op().printers.size(), 1u);
    EXPECT_EQ(rec->pages, 0);
    EXPECT_TRUE(rec->calls.empty());
}

}  // namespace
}  // namespace kelmo::test
