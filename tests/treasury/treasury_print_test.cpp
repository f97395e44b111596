// The receipt, the cards and the global statements, drawn on the recorder.
#include "print/layout.h"
#include "print/recorder.h"
#include "support/print_checks.h"
#include "treasury/account_cards.h"
#include "treasury/payments.h"
#include "treasury/treasury_print.h"
#include "treasury_fixture.h"

namespace kelmo::test {
namespace {

using print::Call;
using print::Recording;
using treasury::Partner;

// Each test installs a printer that records into `rec`, runs one print function, then checks the
// recorded calls' texts, fonts and pixel positions against sums of centimetre offsets.
class TreasuryPrintTest : public TreasuryTest {
  protected:
    // Shared with every RecordingTarget that printer() hands to op(), so the calls stay readable
    // here after the target has been given away.
    std::shared_ptr<Recording> rec = std::make_shared<Recording>();

    // Converts centimetres across a page 4960 pixels wide; expectations add separately converted
    // pieces, as in x(5) + x(2.5f), so each piece is rounded on its own before the sum.
    int x(float cm) { return print::cm_to_pixels(cm, 4960, print::kPageWidthCm); }
    // The same conversion down a page 7014 pixels tall.
    int y(float cm) { return print::cm_to_pixels(cm, 7014, print::kPageHeightCm); }
    // Until this is called op() has no printer; tests call it just before the print whose drawing
    // they check.
    void printer() { op().printers.push_back(std::make_unique<print::RecordingTarget>(rec)); }

    // Only an exact text match counts, and a text drawn twice is found at its first drawing; null
    // when absent.
    const Call* find_text(const std::string& text) {
        for (const Call& c : rec->calls)
            if (c.kind == Call::Text && c.text == text) return &c;
        return nullptr;
    }
    // The right-aligned text of height `at` against `right_edge`: whole, 1 mm inside it.
    std::string right_aligned_at(int at, int right_edge) {
        return text_ending_at(*rec, at, right_edge - x(0.1f));
    }
};

// An empty form is refused with a message; the filled form then prints on one page.
TEST_F(TreasuryPrintTest, ClientReceiptPrintsTheFieldsAsShown) {
    treasury::PaymentTab tab(db(), op(), numbers, Partner::Client);
    EXPECT_EQ(treasury::print_payment_receipt(op(), tab, "admin"), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "Il n'y a rien à imprimer ! ");
    auto& f = tab.form;
    f.number = "12";
    f.date = "10/03/2025";
    f.name = "BENALI";
    f.address = "ORAN";
    f.tel = "0550";
    f.amount = "4 000.00";
    f.mode = "ESPECE";
    f.obs = "AVANCE";
    f.old_balance = "10 000.00";
    f.new_balance = "6 000.00";
    printer();
    ASSERT_EQ(treasury::print_payment_receipt(op(), tab, "admin"), print::PrintOutcome::Printed);
    EXPECT_EQ(rec->job_name, "Print-Doc");
    const Call* title = find_text("RECU DE VERSEMENT N° 12");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, x(5) + x(2.5f));
    EXPECT_EQ(title->y, y(4));
    EXPECT_EQ(title->font, 88);
    // The title line sits at 4 cm, and the field lines start 0.8 cm + 0.5 cm below it; they then
    // step 1 cm apart, so the client label is one step down and the new balance eight steps down.
    const int first = y(4) + y(0.8f) + y(0.5f);
    const Call* label = find_text("C L I E N T : ");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->y, first + y(1));
    EXPECT_EQ(label->x, x(5) + x(0.4f));
    EXPECT_EQ(label->font, 68);
    const Call* balance = find_text("6 000.00");
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->y, first + 8 * y(1));
    EXPECT_EQ(balance->x, x(9) + x(0.4f));
    EXPECT_EQ(balance->font, 54);
    // Four frames are drawn, and the first is filled grey (128, 128, 128).
    EXPECT_EQ(rec->of_kind(Call::Box).size(), 4u);
    EXPECT_EQ(rec->of_kind(Call::Box)[0].front, (Rgb{128, 128, 128}));
    // The footer is the last text on page 0; rfind(..., 0) == 0 tests only the prefix, so anything
    // after the agent's name is allowed.
    const Call* footer = rec->texts_on_page(0).back().text.rfind("Agent: admin", 0) == 0
                             ? &rec->texts_on_page(0).back()
                             : nullptr;
    ASSERT_TRUE(footer);
    EXPECT_EQ(rec->pages, 1);
}

// The partner kind changes the label printed before the name.
TEST_F(TreasuryPrintTest, SupplierReceiptNamesTheSupplier) {
    treasury::PaymentTab tab(db(), op(), numbers, Partner::Supplier);
    tab.form.name = "SARL F";
    tab.form.number = "3";
    printer();
    ASSERT_EQ(treasury::print_payment_receipt(op(), tab, "admin"), print::PrintOutcome::Printed);
    EXPECT_TRUE(find_text("F O U R N I S S E U R : "));
    EXPECT_TRUE(find_text("SARL F"));
}

TEST_F(TreasuryPrintTest, ClientCardPrintsItsRowsUnderItsHeader) {
    client("1", "BENALI");
    // Amounts are in hundredths: a 10 000.00 delivery and a 4 000.00 payment leave 6 000.00 as the
    // new balance.
    blf("1", "05/03/2025", "1", 1000000);
    received("1", "06/03/2025", "1", 400000);
    treasury::AccountCard card(db(), op(), Partner::Client);
    // Refused while the card has not been shown.
    EXPECT_EQ(treasury::print_account_card(op(), card, "admin"), print::PrintOutcome::Refused);
    card.form.name = "BENALI";
    card.form.from = "01/03/2025";
    card.form.to = "31/03/2025";
    ASSERT_TRUE(card.show_card());
    printer();
    ASSERT_EQ(treasury::print_account_card(op(), card, "admin"), print::PrintOutcome::Printed);
    const Call* title = find_text("FICHE CLIENT (VF)");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, x(1.2f));
    const int sub = y(4) + y(0.8f);
    EXPECT_EQ(find_text("BENALI")->y, sub);
    const Call* period = find_text("Période du 01/03/2025 au 31/03/2025");
    ASSERT_TRUE(period);
    EXPECT_EQ(period->x, x(14));
    EXPECT_EQ(period->font, 67);
    // The table header starts 1 cm under the name line, with the column captions 0.3 cm lower.
    const int top = sub + y(1);
    EXPECT_EQ(find_text("Libellé de l'opération")->x, x(3.2f) + x(0.5f));
    EXPECT_EQ(find_text("Libellé de l'opération")->y, top + y(0.3f));
    // Rows start 1.4 cm under the header top and follow 0.4 cm apart; row1 holds the delivery
    // total, whose amount ends at the 16 cm column.
    const int row0 = top + y(1) + y(0.4f);
    const int row1 = row0 + y(0.4f);
    const Call* line = find_text("Total BON VF N° 1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->y, row1);
    EXPECT_EQ(line->x, x(3.2f) + x(0.2f));
    EXPECT_EQ(find_text("05/03/2025")->x, x(1.2f) + x(0.1f));
    EXPECT_EQ(right_aligned_at(row1, x(16)), "10 000.00");
    // The last row: the new balance.
    const int last = row0 + 3 * y(0.4f);
    EXPECT_EQ(right_aligned_at(last, x(20)), "6 000.00");
    // No two recorded texts may cover each other.
    EXPECT_EQ(overlapping_texts(*rec), std::vector<std::string>{});
    // The frame goes one more step down; the footer is at 1.2 cm.
    const auto lines = rec->of_kind(Call::Line);
    ASSERT_FALSE(lines.empty());
    // The last frame line lies two 0.4 cm steps below the last row.
    EXPECT_EQ(lines.back().y, last + y(0.4f) + y(0.4f));
    const Call& footer = rec->texts_on_page(0).back();
    EXPECT_EQ(footer.x, x(1.2f));
    EXPECT_EQ(footer.y, y(29));
}

TEST_F(TreasuryPrintTest, GlobalStatementsPrintNameAndAmounts) {
    supplier("1", "SARL F");
    // A 3 000.00 purchase with nothing paid leaves the supplier at -3 000.00.
    br("1", "03/03/2025", "1", 300000, 0, 0);
    treasury::GlobalBalances balances(db(), op(), Partner::Supplier);
    balances.form.from = "01/03/2025";
    balances.form.to = "31/03/2025";
    ASSERT_TRUE(balances.show_balances());
    printer();
    ASSERT_EQ(treasury::print_global_balances(op(), balances, "admin"),
              print::PrintOutcome::Printed);
    const Call* title = find_text("FICHE GLOBALE DES SOLDES FOURNISSEURS");
    ASSERT_TRUE(title);
    EXPECT_EQ(find_text("Période du 01/03/2025 au 31/03/2025")->y, title->y);
    // At 15 cm it would run past the table's last boundary (17.5 cm): it ends there.
    const Call* period = find_text("Période du 01/03/2025 au 31/03/2025");
    EXPECT_LT(period->x, x(15));
    EXPECT_EQ(period->x + recorded_width(*rec, *period), x(17.5f));
    EXPECT_TRUE(find_text("Achat"));
    // The first row sits at 4 cm, plus two 1 cm steps, plus 0.4 cm.
    const int row0 = y(4) + y(1) + y(1) + y(0.4f);
    const Call* name = find_text("SARL F");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->y, row0);
    EXPECT_EQ(name->x, x(1.3f));
    EXPECT_EQ(right_aligned_at(row0, x(10)), "3 000.00");
    EXPECT_EQ(right_aligned_at(row0, x(17.5f)), "-3 000.00");
    // The supplier's code "1" must not appear as a text of its own.
    EXPECT_FALSE(find_text("1"));  // the counter column is not printed
    EXPECT_EQ(overlapping_texts(*rec), std::vector<std::string>{});
}

}  // namespace
}  // namespace kelmo::test
