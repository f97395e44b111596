// The stock card, the product movement and the sales journal: their rows, order, totals
// and colours, their checks, and their printouts through the recorder.
#include <memory>

#include "report_fixture.h"
#include "print/recorder.h"
#include "sales/report_common.h"
#include "sales/product_movement.h"
#include "sales/sales_journal.h"
#include "sales/stock_card.h"

namespace kelmo::test {
namespace {

using sales::PickedDocument;

// Copies the row's cell texts so that the whole row compares as a plain vector.
std::vector<std::string> cells(const ListRow& row) {
    return row.cells;
}

// Movements of TELEVISEUR (1) before, in and after the period 08/09/2001 - 12/09/2001, which
// runs across the day numbers that gain a digit (09/09/2001 - 10/09/2001).
class GoodsReportsTest : public GoodsTest {
  protected:
    // TELEVISEUR starts at 1000 hundredths (10.00) with a price of 10000, which is what gives the
    // PMP of 100.00 expected below. The quantities are in hundredths: 500 is 5.00 and 200 is 2.00.
    GoodsReportsTest() {
        product("1", "TELEVISEUR", 1000, 10000);
        product("2", "TABLE", 500);
        product("3", "CHAISE", 0);
        supplier("1", "SONELEC");
        client("1", "BENALI");
        // Before the period: 10 + 5 - 2 - 1 = 12.
        receipt(1, "01/09/2001", "1", "1", 500, 20000);
        regularisation_row(1, "02/09/2001", "1", 0, 200);
        cash_line(1, "03/09/2001", "1", "1", 100, 40000);
        // In the period, entered out of order.
        cash_header(5, "10/09/2001", "9");
        // Client 9 has no record, so the reports must name it "inconnu" instead of dropping the
        // line.
        cash_line(5, "10/09/2001", "9", "1", 100, 40000);  // client 9 was deleted
        receipt(7, "10/09/2001", "1", "1", 300, 21000);
        instalment_line(2, "10/09/2001", "1", "1", 100, 50000);
        instalment_line(1, "10/09/2001", "1", "1", 200, 50000);
        // Entered last but dated 09/09, so it has to be sorted ahead of the 10/09 movements.
        regularisation_row(2, "09/09/2001", "1", 100, 0, "RETOUR");
        // After it.
        cash_line(8, "13/09/2001", "1", "1", 100, 40000);
        // A product that only ever had a regularisation.
        regularisation_row(3, "10/09/2001", "3", 100, 0);
    }

    // Each call gives a fresh recording, already queued as the next printer target, so a test
    // reads only its own printout.
    std::shared_ptr<print::Recording> printer() {
        auto rec = std::make_shared<print::Recording>();
        op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
        return rec;
    }
};

// Trace over the period: old stock 12.00, then +1 → 13, +3 → 16, −2 → 14, −1 → 13, −1 → 12. That
// gives 4.00 in, 4.00 out and a final 12.00. On the same day the expected order is BR, then BLF by
// number, then BLc.
TEST_F(GoodsReportsTest, StockCardCountsEveryMovementAndEndsAtTheStock) {
    sales::StockCard card(db(), op());
    card.form.product = "TELEVISEUR";
    card.form.from = "08/09/2001";
    card.form.to = "12/09/2001";
    card.show_stock_card();
    using V = std::vector<std::string>;
    const std::vector<V> expected = {
        {"", "", "", " ANCIEN STOCK ...", "", "", "12.00"},
        {"09/09/2001", "BRS", "2", "Régularisation  ( RETOUR )", "1.00", "0.00", "13.00"},
        {"10/09/2001", "BR", "7", "Achat ( SONELEC )", "3.00", "0.00", "16.00"},
        {"10/09/2001", "BLF", "1", "Vente (Facilité)  ( BENALI )", "0.00", "2.00", "14.00"},
        {"10/09/2001", "BLF", "2", "Vente (Facilité)  ( BENALI )", "0.00", "1.00", "13.00"},
        {"10/09/2001", "BLc", "5", "Vente (cash)  ( inconnu )", "0.00", "1.00", "12.00"},
        {"", "", "", "TOTAUX...", "4.00", "4.00", "12.00"}};
    ASSERT_EQ(card.form.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(cells(card.form.rows[i]), expected[i]);
    EXPECT_EQ(card.form.rows[0].background, sales::kPaleYellow);
    EXPECT_EQ(card.form.rows[1].background, sales::kPaleBlue);
    const ListRow& totals = card.form.rows.back();
    EXPECT_EQ(totals.cell_backgrounds[2], sales::kDarkGrey);
    EXPECT_EQ(totals.cell_backgrounds[3], sales::kLightBlue);
    EXPECT_EQ(card.form.pmp, "100.00");
    EXPECT_EQ(sales::StockCard::columns()[0].align, Align::Center);
    EXPECT_EQ(sales::StockCard::columns()[6].align, Align::Right);

    // Over everything, the card ends at the stock by sums.
    card.form.from = "01/01/2001";
    card.form.to = "31/12/2001";
    // Over the whole year the card starts at the initial 10.00. It ends at 10 + 5 − 2 − 1 + 1 + 3
    // − 2 − 1 − 1 − 1 = 11.00, which must equal `by_sums` (1100 hundredths).
    card.show_stock_card();
    EXPECT_EQ(card.form.rows.front().cell(6), "10.00");
    EXPECT_EQ(card.form.rows.back().cell(6), "11.00");
    EXPECT_EQ(by_sums("1"), 1100);

    // A product with its initial quantity only.
    card.form.product = "TABLE";
    card.show_stock_card();
    // With no movement at all the card holds only the old-stock row and the totals row.
    ASSERT_EQ(card.form.rows.size(), 2u);
    EXPECT_EQ(cells(card.form.rows[1]), (V{"", "", "", "TOTAUX...", "0.00", "0.00", "5.00"}));
}

// Cases: an empty start, month 13, 31 February, and a start after the end. Every report must show
// the same message and leave its list empty.
TEST_F(GoodsReportsTest, PeriodAndProductChecksEmptyTheLists) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {{"", "12/09/2001", "Date début incorrecte !"},
                 {"08/13/2001", "12/09/2001", "Date début incorrecte !"},
                 {"08/09/2001", "31/02/2001", "Date fin incorrecte !"},
                 {"12/09/2001", "08/09/2001", "Dates incorrectes !"}};
    sales::StockCard card(db(), op());
    sales::ProductMovement movement(db(), op());
    sales::SalesJournal journal(db(), op());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        card.form.rows = {ListRow{}};
        movement.form.receipts = {ListRow{}};
        journal.form.rows = {ListRow{}};
        // The lists are given one row up front, so emptiness afterwards proves the failed check
        // cleared them.
        card.form = {.product = "TELEVISEUR", .from = c.from, .to = c.to, .rows = {ListRow{}}};
        movement.form = {.product = "TELEVISEUR", .from = c.from, .to = c.to};
        journal.form = {.from = c.from, .to = c.to, .rows = {ListRow{}}};
        op().clear();
        card.show_stock_card();
        movement.show_product_movement();
        journal.show_sales_journal();
        // The sales journal's texts end with a space.
        EXPECT_EQ(op().texts(), (std::vector<std::string>{c.message, c.message,
                                                          std::string(c.message) + " "}));
        EXPECT_TRUE(card.form.rows.empty());
        EXPECT_TRUE(movement.form.receipts.empty());
        EXPECT_TRUE(journal.form.rows.empty());
    }
    op().clear();
    // "TELE" is only a prefix of a product name and must not be accepted; an empty product gets
    // its own message.
    card.form = {.product = "TELE", .from = "08/09/2001", .to = "12/09/2001"};
    card.show_stock_card();
    movement.form = {.product = "", .from = "08/09/2001", .to = "12/09/2001"};
    movement.show_product_movement();
    movement.form.product = "TELE";
    movement.show_product_movement();
    EXPECT_EQ(op().texts(), (std::vector<std::string>{"Ce produit n'existe pas dans la table !",
                                                      "Produit incorrect !",
                                                      "Ce produit n'existe pas dans la table !"}));
}

TEST_F(GoodsReportsTest, ProductMovementListsBothSidesAndNamesTheDocuments) {
    sales::ProductMovement movement(db(), op());
    movement.tab_chosen();
    // Only TELEVISEUR is expected in the choice list, not TABLE or CHAISE, even though both have a
    // product record.
    EXPECT_EQ(movement.form.products, std::vector<std::string>{"TELEVISEUR"});
    movement.form.product = "TELEVISEUR";
    movement.form.from = "08/09/2001";
    movement.form.to = "12/09/2001";
    movement.show_product_movement();
    using V = std::vector<std::string>;
    ASSERT_EQ(movement.form.receipts.size(), 2u);
    // 3.00 at 210.00 (21000 hundredths) makes 630.00. On the sales side 2 × 500 + 1 × 500 + 1 ×
    // 400 = 1 900.00.
    EXPECT_EQ(cells(movement.form.receipts[0]),
              (V{"SONELEC", "7", "10/09/2001", "3.00", "210.00", "630.00"}));
    EXPECT_EQ(cells(movement.form.receipts[1]), (V{"", "", "TOTAUX", "3.00", "", "630.00"}));
    EXPECT_EQ(movement.form.receipts[1].cell_backgrounds[1], sales::kDarkGrey);
    EXPECT_EQ(movement.form.receipts[1].cell_backgrounds[2], sales::kLightBlue);
    const std::vector<V> sales_rows = {
        {"BENALI", "blf 1", "10/09/2001", "2.00", "500.00", "1 000.00"},
        {"BENALI", "blf 2", "10/09/2001", "1.00", "500.00", "500.00"},
        {"inconnu", "blc 5", "10/09/2001", "1.00", "400.00", "400.00"},
        {"", "", "TOTAUX", "4.00", "", "1 900.00"}};
    ASSERT_EQ(movement.form.sales.size(), sales_rows.size());
    for (size_t i = 0; i < sales_rows.size(); ++i)
        EXPECT_EQ(cells(movement.form.sales[i]), sales_rows[i]);
    // The stock shown is the product's 11 units, including the sale dated after the period.
    EXPECT_EQ(movement.form.stock, "11");

    // Row indexes map back to the document kind in capitals and its number. The totals row and an
    // out-of-range index give no document.
    EXPECT_EQ(movement.receipt_at(0), (PickedDocument{"BR", 7}));
    EXPECT_EQ(movement.receipt_at(1), std::nullopt);  // totals
    EXPECT_EQ(movement.sale_at(0), (PickedDocument{"BLF", 1}));
    EXPECT_EQ(movement.sale_at(2), (PickedDocument{"BLC", 5}));
    EXPECT_EQ(movement.sale_at(3), std::nullopt);
    EXPECT_EQ(movement.sale_at(-1), std::nullopt);

    // Printed: both lists under their captions, with the product and its stock.
    auto rec = printer();
    movement.print_product_movement();
    const std::string page = rec->text_of_page(0);
    for (const char* text : {"MOUVEMENT PRODUIT", "Période du 08/09/2001 au 12/09/2001",
                             "PRODUIT : TELEVISEUR", "STOCK : 11", "A C H A T", "SONELEC",
                             "V E N T E", "blc 5"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

TEST_F(GoodsReportsTest, SalesJournalKeepsSaleLinesInAFixedOrder) {
    // Instalment 3 is TABLE 1 × 300.00 on 11/09. Cash 6 has a zero amount and must not appear.
    // Cash 4 is TABLE 2 × 100.00. The total is 1000 + 500 + 200 + 400 + 300 = 2 400.00.
    instalment_line(3, "11/09/2001", "1", "2", 100, 30000);
    cash_line(6, "10/09/2001", "1", "2", 100, 0);  // a line of no amount
    cash_line(4, "10/09/2001", "1", "2", 200, 10000);
    sales::SalesJournal journal(db(), op());
    journal.tab_chosen();
    EXPECT_EQ(journal.form.products, (std::vector<std::string>{"CHAISE", "TABLE", "TELEVISEUR"}));
    EXPECT_EQ(journal.form.clients, std::vector<std::string>{"BENALI"});
    journal.form.from = "08/09/2001";
    journal.form.to = "12/09/2001";
    journal.show_sales_journal();
    using V = std::vector<std::string>;
    const std::vector<V> expected = {
        {"10/09/2001", "BLF N° 1", "TELEVISEUR", "2.00", "500.00", "1 000.00", "BENALI"},
        {"10/09/2001", "BLF N° 2", "TELEVISEUR", "1.00", "500.00", "500.00", "BENALI"},
        {"10/09/2001", "BLC N° 4", "TABLE", "2.00", "100.00", "200.00", "BENALI"},
        {"10/09/2001", "BLC N° 5", "TELEVISEUR", "1.00", "400.00", "400.00", "inconnu"},
        {"11/09/2001", "BLF N° 3", "TABLE", "1.00", "300.00", "300.00", "BENALI"},
        {"", "", "", "", "T O T A L", "2 400.00", ""}};
    ASSERT_EQ(journal.form.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(cells(journal.form.rows[i]), expected[i]);
    EXPECT_EQ(journal.form.rows[0].background, std::nullopt);
    // Data rows alternate backgrounds: the first has none and the second is grey.
    EXPECT_EQ(journal.form.rows[1].background, sales::kJournalGrey);
    const ListRow& total = journal.form.rows.back();
    EXPECT_EQ(total.background, sales::kJournalTotalBack);
    EXPECT_EQ(total.foreground, (Rgb{255, 255, 255}));
    EXPECT_EQ(total.cell_backgrounds[3], sales::kJournalTotalGrey);
    EXPECT_EQ(total.cell_backgrounds[4], std::nullopt);

    // The client filter is case-sensitive, since "benali" finds nothing, and "inconnu" selects the
    // deleted client's sale. Each expected count excludes the totals row, which is always added.
    struct Filter {
        const char* client;
        const char* product;
        size_t lines;
    } filters[] = {{"BENALI", "", 4}, {"benali", "", 0}, {"", "TABLE", 2},
                   {"BENALI", "TELEVISEUR", 2}, {"inconnu", "", 1}};
    for (const Filter& f : filters) {
        journal.form.client = f.client;
        journal.form.product = f.product;
        journal.show_sales_journal();
        EXPECT_EQ(journal.form.rows.size(), f.lines + 1) << f.client << "/" << f.product;
    }
}

TEST_F(GoodsReportsTest, SalesJournalPrintsWhatItShowsWithItsFilters) {
    sales::SalesJournal journal(db(), op());
    journal.form.from = "08/09/2001";
    journal.form.to = "12/09/2001";
    journal.form.client = "BENALI";
    journal.show_sales_journal();
    // The printout must keep the period the rows were built from, not the one typed after the
    // display.
    journal.form.from = "01/01/2000";  // changed after the display: not what the rows show
    auto rec = printer();
    journal.print_sales_journal();
    ASSERT_TRUE(rec->ended);
    const std::vector<print::Call> texts = rec->texts_on_page(0);
    auto find = [&](const std::string& text) -> const print::Call* {
        for (const print::Call& c : texts)
            if (c.text == text) return &c;
        return nullptr;
    };
    const print::Call* title = find("JOURNAL DE VENTE");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font, 88);
    const print::Call* period = find("Période du 08/09/2001 au 12/09/2001");
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->y, title->y);
    ASSERT_NE(find("CLIENT : BENALI"), nullptr);
    EXPECT_GT(find("CLIENT : BENALI")->y, title->y);
    ASSERT_NE(find("BLF N° 1"), nullptr);
    EXPECT_EQ(find("BLF N° 1")->font, 54);
    for (const char* t : {" DATE", "N° BON", "     P R O D U I T", "QTE", "   P. U.  ", " MONTANT "})
        EXPECT_NE(find(t), nullptr) << t;
    // Right-aligned cells are drawn a character at a time: the quantity in whole units.
    const std::string page = rec->text_of_page(0);
    // Right-aligned cells are drawn one character at a time, so a whole "2.00" never appears as a
    // single text.
    EXPECT_EQ(page.find("2.00"), std::string::npos);
    EXPECT_EQ(find("BENALI"), nullptr) << "the client column is not printed";

    // Nothing but the totals row: nothing to print.
    journal.form.client = "PERSONNE";
    journal.show_sales_journal();
    op().clear();
    journal.print_sales_journal();
    EXPECT_EQ(op().texts(), std::vector<std::string>{"Il n'y a rien à imprimer ! "});
}

TEST_F(GoodsReportsTest, StockCardPrintsTheCardWithItsProductAndAveragePrice) {
    sales::StockCard card(db(), op());
    op().clear();
    // A card never displayed has no rows, so printing it is refused.
    card.print_stock_card();
    EXPECT_EQ(op().texts(), std::vector<std::string>{"Il n'y a rien à imprimer ! "});
    card.form = {.product = "TELEVISEUR", .from = "08/09/2001", .to = "12/09/2001"};
    card.show_stock_card();
    auto rec = printer();
    card.print_stock_card();
    const std::string page = rec->text_of_page(0);
    for (const char* text : {"FICHE DE STOCK", "PRODUIT : TELEVISEUR", "PMP : 100.00",
                             " ANCIEN STOCK ...", "Achat ( SONELEC )", "TOTAUX..."})
        EXPECT_NE(page.find(text), std::string::npos) << text;
}

// The names of a report's codes read in one statement per table are those a lookup per
// code finds: the first record of a code, "inconnu" (or no designation) for none.
TEST_F(GoodsReportsTest, NamesReadTogetherMatchLookupsOneByOne) {
    // Code 4 has two client records and the first must win. The quotes in a name and in a code
    // check that the combined read handles them the same way per-code lookups do.
    client("4", "PREMIER");
    client("4", "SECOND");
    supplier("2", "SUD \"ELEC\"");
    // Includes the empty code and code 9, which have no record, so that the fallbacks are compared
    // too.
    const std::set<std::string> codes = {"1", "2", "4", "9", "", "x\"y"};
    sales::NameBook together(db());
    ASSERT_TRUE(together.read_clients(codes));
    ASSERT_TRUE(together.read_suppliers(codes));
    ASSERT_TRUE(together.read_products(codes));
    for (const std::string& code : codes) {
        sales::NameBook one_by_one(db());
        EXPECT_EQ(together.client(code), one_by_one.client(code)) << code;
        EXPECT_EQ(together.supplier(code), one_by_one.supplier(code)) << code;
        EXPECT_EQ(together.product(code), one_by_one.product(code)) << code;
    }
    EXPECT_EQ(together.client("4"), "PREMIER");
    EXPECT_EQ(together.supplier("2"), "SUD \"ELEC\"");
    EXPECT_EQ(together.client("9"), "inconnu");
    EXPECT_EQ(together.product("2"), "TABLE");
}

// The expected values are in hundredths. Surrounding and thousands spaces are ignored and a comma
// acts as the decimal point. Negative, multi-point and lettered entries are refused, and 13 nines
// are accepted while 10000000000000 is refused.
TEST(GoodsCommon, TypedQuantities) {
    struct Case {
        const char* typed;
        std::optional<long long> hundredths;
    } cases[] = {{"", 0},          {" 3 ", 300},       {"0.5", 50},     {"1 234,25", 123425},
                 {"-1", {}},       {"1.2.3", {}},      {"abc", {}},     {"9999999999999", 999999999999900},
                 {"10000000000000", {}}};
    for (const Case& c : cases) EXPECT_EQ(sales::typed_quantity(c.typed), c.hundredths) << c.typed;
}

}  // namespace
}  // namespace kelmo::test
