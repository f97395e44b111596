/*
 * Checks the stock journal from start to finish against the shared journals fixture. It covers the
 * per-product figures from grouped sums, the on-screen rows with their filters, colours and total,
 * the value cut from stock times price, the printed page and the tab-separated export. Most tests
 * first seed four products and their movements through movements(), then call show_stock_journal()
 * to fill the rows that the print and export methods draw or write. The fixture fixes the
 * journal's date so headers and exports compare exactly.
 */
#include "print/journals/stock_journal.h"

#include "print/journals/journal_common.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "journals_fixture.h"
#include "masters/stock.h"
#include "print/layout.h"
#include "store/store.h"

namespace kelmo::journals {
namespace {

using test::cells;

// Pixels of the recorder's page (4960 pixels across 21 cm).
int x_cm(float cm) {
    // Converts centimetres the same way the layout code does for the recorder's page, so the test
    // can compare positions pixel for pixel with what was drawn.
    return print::cm_to_pixels(cm, 4960, print::kPageWidthCm);
}

class StockJournalTest : public test::JournalsTest {
  protected:
    StockJournalTest() : journal(db(), op()) { journal.date = "10/03/2025"; }

    // Four products with movements in every table, header rows included.
    void movements() {
        // The expected rows follow from this data. TELEVISEUR gets 5.00 in by receipt and 0.50 by
        // regularisation, and sends 3.00 + 1.00 + 0.20 out, so it ends at 10.00 + 5.50 - 4.20 =
        // 11.30. ARMOIRE gets 2.50 in and sends 5.00 out, so it ends at -2.50. CHAISE sells its
        // 2.00. BUFFET has no movement at all.
        product("1", "TELEVISEUR", "1000", "20000");  // 10 units at 200.00
        product("2", "ARMOIRE", "0", "15050");
        product("3", "CHAISE", "200", "1000");
        product("4", "BUFFET", "0", "0");
        receipt_line("1", "02/01/2025", "1", "500", "19000", "95000");
        receipt_line("1", "02/01/2025", "2", "250", "15050", "37625");
        receipt_header("1", "02/01/2025", "132625", "0", "0", "A TERME");
        cash_line("1", "03/01/2025", "1", "300", "25000", "75000");
        cash_line("1", "03/01/2025", "3", "200", "1500", "3000");
        cash_header("1", "03/01/2025", "78000", "78000", "ESPECE");
        instalment_line("1", "04/01/2025", "1", "100", "30000");
        instalment_line("2", "05/01/2025", "2", "500", "60000");
        regularisation("1", "06/01/2025", "1", "50", "0");
        regularisation("2", "07/01/2025", "3", "0", "0");
        regularisation("3", "07/01/2025", "1", "0", "20");
    }

    StockJournal journal;
};

TEST_F(StockJournalTest, GroupedSumsGiveEveryProductsStockBySumsAndTheSpecifiedSums) {
    movements();
    const auto lines = stock_lines(db());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 4u);
    for (const StockLine& l : *lines) {
        SCOPED_TRACE(l.code);
        // The five sums per product, as the journal was first written.
        auto sum = [&](int file, const char* sql) { return *db().sum(file, sql, {l.code}); };
        // fBrs carries both directions: its qe column counts as incoming and its qs column as
        // outgoing.
        const long long in = sum(store::kBr, "select SUM(qte) from fbr where codeprod=?") +
                             sum(store::kBrs, "select SUM(qe) from fBrs where codeprod=?");
        const long long out =
            sum(store::kBlfProd, "select SUM(qte) from FblfProd where codeprod=?") +
            sum(store::kBlc, "select SUM(qte) from fblc where codeprod=?") +
            sum(store::kBrs, "select SUM(qs) from fBrs where codeprod=?");
        EXPECT_EQ(l.in, in);
        EXPECT_EQ(l.out, out);
        EXPECT_EQ(l.final, l.initial + in - out);
        // The journal's final stock must also agree with the stock worked out product by product.
        EXPECT_EQ(l.final, masters::product_stock_by_sums(db(), l.code)->hundredths);
    }
    // Designation order.
    EXPECT_EQ((*lines)[0].designation, "ARMOIRE");
    EXPECT_EQ((*lines)[3].designation, "TELEVISEUR");
}

TEST_F(StockJournalTest, RowsFiltersColoursAndTotal) {
    movements();
    journal.show_stock_journal();
    const auto& rows = journal.rows();
    ASSERT_EQ(rows.size(), 5u);
    // ARMOIRE's value is its final stock times its price: -2.50 x 150.50 = -376.25.
    EXPECT_EQ(cells(rows[0]), "2|ARMOIRE|0.00|2.50|5.00|-2.50|150.50|-376.25");
    EXPECT_EQ(cells(rows[1]), "4|BUFFET|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(cells(rows[2]), "3|CHAISE|2.00|0.00|2.00|0.00|10.00|0.00");
    EXPECT_EQ(cells(rows[3]), "1|TELEVISEUR|10.00|5.50|4.20|11.30|200.00|2 260.00");
    // A negative stock lowers the total value.
    EXPECT_EQ(cells(rows[4]), "||||||T O T A L|1 883.75");
    EXPECT_FALSE(rows[0].background);
    EXPECT_EQ(rows[1].background, kGreyRow);
    EXPECT_EQ(rows[3].cell_backgrounds[7], kValueBack);
    EXPECT_EQ(rows[3].cell_foregrounds[7], kValueText);
    EXPECT_EQ(rows[4].cell_backgrounds[0], kStockTotalBack);

    struct Case {
        bool positive, zero, negative;
        std::vector<std::string> codes;
        std::string total;
    };
    // Each case keeps only the products whose final stock has the chosen sign, in designation
    // order, and the total adds up only those rows. With no sign chosen, just the total row
    // remains, at 0.00.
    const Case cases[] = {{false, true, false, {"4", "3"}, "0.00"},
                          {true, false, false, {"1"}, "2 260.00"},
                          {false, false, true, {"2"}, "-376.25"},
                          {false, false, false, {}, "0.00"}};
    for (const Case& c : cases) {
        journal.show_positive = c.positive;
        journal.show_zero = c.zero;
        journal.show_negative = c.negative;
        journal.show_stock_journal();
        std::vector<std::string> codes;
        // The last row is the total, so it is left out of the collected codes.
        for (size_t i = 0; i + 1 < journal.rows().size(); ++i)
            codes.push_back(journal.rows()[i].cell(0));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(journal.rows().back().cell(7), c.total);
    }
}

TEST_F(StockJournalTest, ValueIsCutNotRounded) {
    // The value is truncated toward zero, so a negative value is cut upward rather than rounded
    // away.
    EXPECT_EQ(value_of(15050, -3), -451);  // -4.515 -> -4.51
    EXPECT_EQ(value_of(333, 333), 1108);   // 11.0889 -> 11.08
    // 0.99 x 0.01 = 0.0099, which is cut to 0.
    EXPECT_EQ(value_of(99, 1), 0);
}

TEST_F(StockJournalTest, PrintoutNumbersProductsAndCutsTheStockFraction) {
    movements();
    journal.show_stock_journal();
    auto rec = printer();
    EXPECT_EQ(journal.print_stock_journal("ADMIN"), print::PrintOutcome::Printed);
    const std::string page = rec->text_of_page(0);
    // Column titles, then the first product row: number, designation, "-2" (stock -2.50),
    // price and value drawn one character at a time.
    const auto texts = rec->texts_on_page(0);
    std::vector<std::string> all;
    for (const auto& t : texts) all.push_back(t.text);
    auto at = [&](const std::string& text) {
        return std::find(all.begin(), all.end(), text) - all.begin();
    };
    // at() gives the index of a text's first drawing, so these checks fix the order in which texts
    // are drawn.
    EXPECT_LT(at("JOURNAL DE STOCK"), at("ARRETE AU"));
    EXPECT_LT(at("ARRETE AU"), at("10/03/2025"));
    // The first printed column numbers the rows in printed order, so ARMOIRE is 1 and TELEVISEUR
    // is 4, whatever their product codes.
    EXPECT_LT(at("1"), at("ARMOIRE"));
    EXPECT_LT(at("4"), at("TELEVISEUR"));
    // The total row is written in font 81 with "T O T A L" left-aligned at 15.2 cm.
    const auto total = std::find_if(texts.begin(), texts.end(),
                                    [](const print::Call& c) { return c.text == "T O T A L"; });
    ASSERT_NE(total, texts.end());
    EXPECT_EQ(total->font, 81);
    EXPECT_EQ(total->x, x_cm(15.2f));
    EXPECT_NE(page.find("Agent: ADMIN"), std::string::npos);
    // A rule under each product row, besides the frame's three horizontal lines.
    int rules = 0;
    for (const print::Call& line : rec->of_kind(print::Call::Line))
        if (line.y == line.y2 && line.x == x_cm(1.2f) && line.x2 == x_cm(20)) ++rules;
    EXPECT_EQ(rules, 4 + 3);

    // Stock 2.50 prints as "2": the characters right-aligned from 15 cm are "2" only.
    product("9", "ZZ", "250", "100");
    journal.show_stock_journal();
    auto rec2 = printer();
    journal.print_stock_journal("ADMIN");
    const auto texts2 = rec2->texts_on_page(0);
    const auto zz = std::find_if(texts2.begin(), texts2.end(),
                                 [](const print::Call& c) { return c.text == "ZZ"; });
    ASSERT_NE(zz, texts2.end());
    std::string stock_column;
    for (const auto& t : texts2)
        if (t.y == zz->y && t.x > x_cm(13.5f) && t.x < x_cm(15)) stock_column += t.text;
    EXPECT_EQ(stock_column, "2");

    // A journal that was never shown has no rows, so printing is refused with the shared message.
    StockJournal empty(db(), op());
    EXPECT_EQ(empty.print_stock_journal("ADMIN"), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "Il n'y a rien à imprimer ! ");
}

TEST_F(StockJournalTest, ExportWritesTheJournalAsShownToItsOwnFile) {
    product("1", "ÉCRAN", "150", "1000");
    journal.show_stock_journal();
    const std::filesystem::path folder = std::filesystem::path(data.folder()).parent_path();
    // Opening before any export says there is nothing to open.
    std::string opened;
    journal.open_stock_export(folder.string(), [&](const std::string& p) { opened = p; });
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(op().last().find("n'existe pas"), std::string::npos);

    const std::string path = journal.export_stock_journal(folder.string());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), kStockExportFile);
    // The export is written only under its own file name; no other file name in the folder is
    // written.
    EXPECT_FALSE(std::filesystem::exists(folder / "inventaire.xls"));
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    // Cells are separated by tabs and lines end in CR LF. Accented letters are written as single
    // bytes. The total row keeps six empty cells before its label. 1.50 in stock at 10.00 gives a
    // value of 15.00.
    EXPECT_EQ(content.str(),
              "JOURNAL DE STOCK\tARRETE AU\t10/03/2025\r\n"
              "Code P.\tD\xE9signation du produit\tQ. initiale\tQ. entr\xE9"
              "e\tQ. sortie\tStock final\tP. M. P.\tValeur\r\n"
              "1\t\xC9"
              "CRAN\t1.50\t0.00\t0.00\t1.50\t10.00\t15.00\r\n"
              "\t\t\t\t\t\tT O T A L\t15.00\r\n");
    // Once the file exists, opening it passes the file's full path to the callback.
    journal.open_stock_export(folder.string(), [&](const std::string& p) { opened = p; });
    EXPECT_EQ(opened, path);
}

}  // namespace
}  // namespace kelmo::journals
