/*
 * Checks the receptions, margin and regularisations journals without a window. Each fixture writes
 * rows through the JournalsTest helpers and sets the journal's period and filters as plain fields;
 * a show_ call then builds rows(), whose cells, colours and messages are compared. Printouts go to
 * a Recording queued by printer() before each print call, and drawn_between reads texts back by
 * their x on the line of an anchor text. Amounts and quantities are stored in hundredths and shown
 * with two decimals, so a stored 20000 reads 200.00.
 */
#include "print/journals/purchase_journals.h"

#include <algorithm>

#include "journals_fixture.h"
#include "print/layout.h"
#include "store/store.h"
#include "support/print_checks.h"

namespace kelmo::journals {
namespace {

using test::cells;

// Converts a position in centimetres from the page's left edge into the recorder's x for the page
// width used in these printouts, so bounds can be written in layout centimetres.
int x_cm(float cm) {
    return print::cm_to_pixels(cm, 4960, print::kPageWidthCm);
}

// One joined string per row, so a whole list compares in one EXPECT_EQ and a failure shows which
// row differs.
std::vector<std::string> all_cells(const std::vector<ListRow>& rows) {
    std::vector<std::string> out;
    for (const ListRow& r : rows) out.push_back(cells(r));
    return out;
}

// The characters a printout drew on the line of `anchor`, between two x, left to right.
std::string drawn_between(const print::Recording& rec, const std::string& anchor, int left,
                          int right, int occurrence = 0) {
    // Only page 0 is searched. If the anchor is missing, y stays -1 and, unless a text sits at -1,
    // the result is empty.
    const auto texts = rec.texts_on_page(0);
    int y = -1;
    // occurrence counts matches of the anchor from 0: with 1, the first match is skipped and the
    // second gives the line.
    for (const auto& t : texts)
        if (t.text == anchor && occurrence-- == 0) {
            y = t.y;
            break;
        }
    std::vector<print::Call> line;
    for (const auto& t : texts)
        if (t.y == y && t.x > left && t.x <= right) line.push_back(t);
    // A stable sort keeps drawing order for texts at the same x.
    std::stable_sort(line.begin(), line.end(),
                     [](const print::Call& a, const print::Call& b) { return a.x < b.x; });
    std::string out;
    for (const auto& t : line) out += t.text;
    return out;
}

// Receipts 2 and 1 fall on 05/03 and receipt 3 on 04/03. Receipt 4 has only a line, on 01/02,
// outside the period, and supplier 3 has no receipt.
class ReceptionsTest : public test::JournalsTest {
  protected:
    ReceptionsTest() : journal(db(), op()) {
        supplier("1", "ETS CONDOR");
        supplier("2", "SARL IRIS");
        supplier("3", "SANS ACHAT");
        product("1", "TELEVISEUR");
        product("2", "ARMOIRE");
        receipt_line("2", "05/03/2025", "1", "200", "10000", "20000");
        receipt_line("2", "05/03/2025", "2", "100", "0", "0");  // given, worth nothing
        // The 1000 remise of receipt 2 becomes its own discount row of 10.00.
        receipt_header("2", "05/03/2025", "20000", "1000", "0", "A TERME");
        receipt_line("1", "05/03/2025", "2", "100", "5000", "5000", "2");
        receipt_header("1", "05/03/2025", "5000", "0", "5000", "ESPECE", "2");
        receipt_line("3", "04/03/2025", "1", "100", "9000", "9000");
        receipt_header("3", "04/03/2025", "9000", "0", "0", "A TERME");
        receipt_line("4", "01/02/2025", "1", "100", "9000", "9000");
        journal.from = "01/03/2025";
        journal.to = "31/03/2025";
    }
    ReceptionsJournal journal;
};

TEST_F(ReceptionsTest, LinesAndDiscountsByDayAndReceiptNumber) {
    journal.show_receptions_journal();
    // Rows sort by day, then by receipt number. Receipt 2's zero-valued ARMOIRE line is not
    // listed, and the totals are 90 + 50 + 200 = 340.00 gross and 10.00 discount.
    EXPECT_EQ(all_cells(journal.rows()),
              (std::vector<std::string>{
                  "04/03/2025|BR N° 3|TELEVISEUR|1.00|90.00|90.00|0.00|ETS CONDOR",
                  "05/03/2025|BR N° 1|ARMOIRE|1.00|50.00|50.00|0.00|SARL IRIS",
                  "05/03/2025|BR N° 2|TELEVISEUR|2.00|100.00|200.00|0.00|ETS CONDOR",
                  "05/03/2025|BR N° 2|Remise accordée sur achat|0.00|0.00|0.00|10.00|ETS CONDOR",
                  "||||TOTAUX|340.00|10.00"}));
    EXPECT_EQ(journal.rows()[1].background, kGreyRow);
    EXPECT_FALSE(journal.rows()[2].background);
    EXPECT_EQ(journal.rows().back().cell_backgrounds[0], kReceptionsTotalsGrey);
    EXPECT_EQ(journal.rows().back().cell_backgrounds[5], kReceptionsTotalsBack);
    EXPECT_EQ(journal.rows().back().cell_foregrounds[6], kReceptionsTotalsText);

    // The supplier filter matches the stored name exactly.
    journal.supplier = "ETS CONDOR";
    journal.show_receptions_journal();
    EXPECT_EQ(journal.rows().size(), 4u);
    // Only ETS CONDOR's three rows and the totals remain; 290.00 is 90.00 + 200.00.
    EXPECT_EQ(journal.rows().back().cell(5), "290.00");
    // A near name matches nothing, leaving just a zero totals row.
    journal.supplier = "ETS CONDO";
    journal.show_receptions_journal();
    EXPECT_EQ(all_cells(journal.rows()), (std::vector<std::string>{"||||TOTAUX|0.00|0.00"}));

    // SANS ACHAT is left out because it has no receipt.
    journal.fill_receipt_suppliers();
    EXPECT_EQ(journal.suppliers, (std::vector<std::string>{"ETS CONDOR", "SARL IRIS"}));
}

TEST_F(ReceptionsTest, PrintoutShowsGrossDiscountAndNet) {
    journal.show_receptions_journal();
    auto rec = printer();
    EXPECT_EQ(journal.print_receptions_journal(), print::PrintOutcome::Printed);
    const int gross_left = x_cm(12.5f), gross_right = x_cm(14.5f);
    const int discount_left = x_cm(16), discount_right = x_cm(17.5f), net_right = x_cm(20);
    // Occurrence 1 skips the first TELEVISEUR text drawn, so the line checked carries the 200.00
    // gross of receipt 2.
    EXPECT_EQ(drawn_between(*rec, "TELEVISEUR", gross_left, gross_right, 1), "200.00");
    EXPECT_EQ(drawn_between(*rec, "TELEVISEUR", discount_right, net_right, 1), "200.00");
    const std::string discount = kDiscountDesignation;
    // The discount row prints its 10.00 in the discount column and -10.00 as its net.
    EXPECT_EQ(drawn_between(*rec, discount, discount_left, discount_right), "10.00");
    EXPECT_EQ(drawn_between(*rec, discount, discount_right, net_right), "-10.00");
    // Quantities are printed without their fraction.
    EXPECT_EQ(drawn_between(*rec, "TELEVISEUR", x_cm(10), x_cm(11), 1), "2");
    // The totals row: its net whole, ending one pitch (0.14 cm) past its inset (0.3 cm)
    // from 20 cm; no two texts of a row overlap.
    const auto texts = rec->texts_on_page(0);
    const auto totals = std::find_if(texts.begin(), texts.end(),
                                     [](const print::Call& c) { return c.text == "TOTAUX"; });
    ASSERT_NE(totals, texts.end());
    // 330.00 is the 340.00 gross minus the 10.00 discount.
    EXPECT_EQ(test::text_ending_at(*rec, totals->y, net_right - x_cm(0.3f) + x_cm(0.14f)),
              "330.00");
    EXPECT_EQ(test::overlapping_texts(*rec), std::vector<std::string>{});
    EXPECT_EQ(rec->text_of_page(0).find("Agent"), std::string::npos);
}

// TELEVISEUR costs 15000, ARMOIRE 0, CHAISE 1000 and BUFFET 333. Cash sale 2 has a line but no
// header, and instalment 2, on 01/02, is outside the period.
class MarginTest : public test::JournalsTest {
  protected:
    MarginTest() : journal(db(), op()) {
        product("1", "TELEVISEUR", "0", "15000");
        product("2", "ARMOIRE", "0", "0");
        product("3", "CHAISE", "0", "1000");
        product("10", "BUFFET", "0", "333");
        cash_line("1", "05/03/2025", "1", "200", "20000", "40000");
        cash_line("1", "05/03/2025", "2", "100", "8000", "8000");
        cash_header("1", "05/03/2025", "48000", "48000", "ESPECE");
        cash_line("2", "06/03/2025", "10", "333", "1502", "5000");
        instalment_line("1", "07/03/2025", "1", "100", "25000");
        instalment_line("2", "01/02/2025", "1", "500", "125000");
        journal.from = "01/03/2025";
        journal.to = "31/03/2025";
    }
    MarginJournal journal;
};

TEST_F(MarginTest, ProductsSoldByCodeWithTheirMarginAtTheCurrentPrice) {
    journal.show_margin();
    // Codes sort as numbers, so 10 follows 2. TELEVISEUR: 2.00 + 1.00 sold for 400.00 + 250.00,
    // cost 3 × 150.00 = 450.00, margin 200.00. BUFFET: 3.33 × 3.33 = 11.0889, shown as 11.08,
    // margin 38.92. CHAISE sold nothing and has no row; the total is 200.00 + 80.00 + 38.92 =
    // 318.92.
    EXPECT_EQ(all_cells(journal.rows()),
              (std::vector<std::string>{"1|TELEVISEUR|3.00|450.00|650.00|200.00",
                                        "2|ARMOIRE|1.00|0.00|80.00|80.00",
                                        "10|BUFFET|3.33|11.08|50.00|38.92", "||||TOTAL|318.92"}));
    EXPECT_EQ(journal.rows().back().cell_backgrounds[0], kMarginTotalGrey);
    EXPECT_EQ(journal.rows().back().cell_backgrounds[4], kMarginTotalBack);
    EXPECT_EQ(journal.progress, kMarginProgressEnd);

    journal.instalments = journal.cash = false;
    journal.show_margin();
    EXPECT_EQ(all_cells(journal.rows()), (std::vector<std::string>{"||||TOTAL|0.00"}));

    journal.instalments = journal.cash = true;
    journal.product = "ARMOIRE";
    journal.show_margin();
    EXPECT_EQ(journal.rows().size(), 2u);
    EXPECT_EQ(journal.rows()[0].cell(0), "2");
}

TEST_F(MarginTest, GroupedSumsEqualTheSumsPerProduct) {
    // Sales on the period's first and last days and just outside it.
    cash_line("3", "01/03/2025", "3", "200", "1000", "2000");
    instalment_line("3", "31/03/2025", "10", "100", "700");
    cash_line("4", "01/04/2025", "2", "100", "9000", "9000");
    instalment_line("4", "28/02/2025", "3", "100", "1100");
    const Period period{day_number("01/03/2025"), day_number("31/03/2025"), day("01/03/2025"),
                        day("31/03/2025")};
    // Also on a data folder whose product index on cash sales lacks the amount.
    for (int flags = 0; flags < 8; ++flags) {
        const bool vf = flags & 1, vc = flags & 2;
        // The index is replaced once, when flags reaches 4. Flags 0 to 3 run the four
        // cash/instalment combinations on the folder's own index, and 4 to 7 repeat them on the
        // replaced one.
        if (flags == 4) {
            ASSERT_TRUE(db().update(store::kBlc, "DROP INDEX Fblc_prod"));
            ASSERT_TRUE(
                db().update(store::kBlc, "CREATE INDEX Fblc_prod ON Fblc(CodeProd, Qte, DateNum)"));
        }
        const auto lines = margin_lines(db(), period, vf, vc, "");
        ASSERT_TRUE(lines);
        std::vector<MarginLine> expected;
        // Codes are listed in numeric order, the order margin_lines is expected to return; a
        // product with no quantity in the chosen sources gets no expected line.
        for (const char* code : {"1", "2", "3", "10"}) {
            const store::Params p = {code, period.from_text, period.to_text};
            long long q = 0, m = 0;
            if (vc) {
                q += *db().sum(store::kBlc,
                               "select sum(qte) from fblc where codeprod=? and datenum>=? and "
                               "datenum<=?",
                               p);
                m += *db().sum(store::kBlc,
                               "select sum(mnt) from fblc where codeprod=? and datenum>=? and "
                               "datenum<=?",
                               p);
            }
            if (vf) {
                q += *db().sum(store::kBlfProd,
                               "select sum(qte) from FblfProd where codeprod=? and datenum>=? and "
                               "datenum<=?",
                               p);
                m += *db().sum(store::kBlfProd,
                               "select sum(mnt) from FblfProd where codeprod=? and datenum>=? and "
                               "datenum<=?",
                               p);
            }
            // Only code, quantity and sales are compared below, so the zeros and empty name here
            // are never checked.
            if (q > 0) expected.push_back({std::stoll(code), "", q, 0, m, 0});
        }
        ASSERT_EQ(lines->size(), expected.size()) << flags;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ((*lines)[i].code, expected[i].code);
            EXPECT_EQ((*lines)[i].quantity, expected[i].quantity);
            EXPECT_EQ((*lines)[i].sales, expected[i].sales);
        }
    }
}

TEST_F(MarginTest, PrintoutPrintsTheList) {
    journal.show_margin();
    auto rec = printer();
    EXPECT_EQ(journal.print_margin(), print::PrintOutcome::Printed);
    const std::string page = rec->text_of_page(0);
    EXPECT_NE(page.find("MARGE BENEFICIAIRE"), std::string::npos);
    EXPECT_NE(page.find("Période du 01/03/2025 au 31/03/2025"), std::string::npos);
    EXPECT_EQ(drawn_between(*rec, "TELEVISEUR", x_cm(17.1f), x_cm(20)), "200.00");
    // A journal that was never shown has no rows, so printing is refused with the scripted
    // message.
    MarginJournal empty(db(), op());
    EXPECT_EQ(empty.print_margin(), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "Il n'y a rien à imprimer ! ");
}

class RegularisationsTest : public test::JournalsTest {
  protected:
    // Regularisations 1 and 2 fall on 05/03, 3 on 06/03 and 4 on 01/02, before the March period
    // used below.
    RegularisationsTest() : journal(db(), op()) {
        product("1", "TELEVISEUR");
        product("2", "ARMOIRE");
        regularisation("2", "05/03/2025", "1", "100", "0", "INVENTAIRE");
        regularisation("1", "05/03/2025", "2", "0", "50", "CASSE");
        regularisation("3", "06/03/2025", "1", "0", "100", "CASSE");
        regularisation("4", "01/02/2025", "1", "200", "0", "INVENTAIRE");
    }
    RegularisationsJournal journal;
};

TEST_F(RegularisationsTest, OneDayByNumberAndTheProductFilter) {
    journal.from = journal.to = "05/03/2025";
    journal.show_regularisations_journal();
    // Within the day, rows sort by number, and ARMOIRE's qs of 50 shows as 0.50.
    EXPECT_EQ(all_cells(journal.rows()),
              (std::vector<std::string>{"05/03/2025|1|ARMOIRE|0.00|0.50|CASSE",
                                        "05/03/2025|2|TELEVISEUR|1.00|0.00|INVENTAIRE"}));
    EXPECT_EQ(journal.rows()[1].background, kGreyRow);

    journal.from = "01/03/2025";
    journal.to = "31/03/2025";
    journal.product = "TELEVISEUR";
    journal.show_regularisations_journal();
    // TELEVISEUR in March leaves regularisations 2 and 3; number 4 is in February.
    EXPECT_EQ(journal.rows().size(), 2u);
    EXPECT_EQ(journal.rows()[1].cell(1), "3");

    // An end before the start empties the list and puts up the dates message.
    journal.to = "28/02/2025";
    journal.show_regularisations_journal();
    EXPECT_TRUE(journal.rows().empty());
    EXPECT_EQ(op().last(), "Dates incorrectes ! ");

    journal.fill_regularisation_products();
    EXPECT_EQ(journal.products, (std::vector<std::string>{"ARMOIRE", "TELEVISEUR"}));
}

TEST_F(RegularisationsTest, PrintoutPrintsTheList) {
    journal.from = "01/03/2025";
    journal.to = "31/03/2025";
    journal.show_regularisations_journal();
    auto rec = printer();
    EXPECT_EQ(journal.print_regularisations_journal(), print::PrintOutcome::Printed);
    EXPECT_NE(rec->text_of_page(0).find("JOURNAL DES BRS"), std::string::npos);
    EXPECT_EQ(drawn_between(*rec, "ARMOIRE", x_cm(13), x_cm(15)), "0.50");
}

}  // namespace
}  // namespace kelmo::journals
