// The cash sale: lines with their header row, stock and client, totals, browsing,
// deletion and cancellation, and the document the tab owns.
#include <sqlite3.h>

#include <functional>

#include "goods_fixture.h"

namespace kelmo::test {
namespace {

using sales::PayOption;

// Stock quantities and amounts are stored in hundredths: 500 is 5 units, and 600.00 is stored as
// 60000.
class CashSaleTest : public GoodsTest {
  protected:
    void SetUp() override {
        product("1", "TELEVISEUR", 500);  // 5 units
        product("2", "TABLE", 1000);
        // Entering the tab proposes sale number "1" and the mode "ESPECE", as the first test
        // checks.
        sale.tab_chosen();
    }
    // Forwards to the fixture's add, with DUPONT as the client unless another is given.
    void sell(const std::string& designation, const std::string& qty, const std::string& pu,
              const std::string& client = "DUPONT") {
        add(sale, client, designation, qty, pu);
    }
};

// The header fields checked are the total, discount and amount paid in cents, then the mode and
// the client's code: 2 × 300 gives 60000, and stock 500 − 200 leaves 300.
TEST_F(CashSaleTest, FirstLineNumbersTheSaleCreatesItsClientAndWritesHeaderAndStock) {
    EXPECT_EQ(sale.form.number, "1");
    EXPECT_EQ(sale.form.mode, "ESPECE");
    sale.form.address = " RUE 5 ";
    sell("TELEVISEUR", "2", "300");
    EXPECT_EQ(op().shown.back(), (Shown{"message", "Confirmation", "Bon validé !"}));
    store::Rows c = db().query(store::kClient, "select CodeClient, nom, ad, si, Vf from fclient");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text(1), "DUPONT");
    // The typed address " RUE 5 " is stored trimmed.
    EXPECT_EQ(c[0].text(2), "RUE 5");
    EXPECT_EQ(c[0].text(4), "0");  // a cash-sale client
    EXPECT_EQ(rows(store::kBlc, "Fblc", "1"), 1u);
    EXPECT_EQ(sale_header("1"), (std::vector<std::string>{"60000", "0", "60000", "ESPECE", "1"}));
    EXPECT_EQ(stored_stock("1"), 300);
    ASSERT_EQ(sale.form.lines.size(), 1u);
    EXPECT_EQ(sale.form.lines[0].cells,
              (std::vector<std::string>{"1", "TELEVISEUR", "2.00", "300.00", "600.00"}));
    EXPECT_EQ(sale.form.total, "600.00");
    EXPECT_EQ(sale.form.paid, "600.00");
    EXPECT_EQ(sale.form.remaining, "0.00");
    EXPECT_TRUE(sale.form.designation.empty() && sale.form.quantity.empty() &&
                sale.form.unit_price.empty());
    // owned() is 1 once the first line has given the tab its sale.
    EXPECT_EQ(sale.owned(), 1);
}

// A second line with the same product and price replaces the first line's quantity (3.00, not
// 5.00); price 120 makes a second line. The header is 3 × 100 + 1 × 120 = 420.00, stored as 42000,
// and stock is 1000 − 300 − 100 = 600.
TEST_F(CashSaleTest, SameProductAndPriceIsOneLineAnotherPriceAnother) {
    sell("TABLE", "2", "100");
    sell("TABLE", "3", "100");
    ASSERT_EQ(sale.form.lines.size(), 1u);
    EXPECT_EQ(sale.form.lines[0].cell(2), "3.00");
    sell("TABLE", "1", "120");
    EXPECT_EQ(sale.form.lines.size(), 2u);
    EXPECT_EQ(rows(store::kBlc, "Fblc", "1"), 2u);
    EXPECT_EQ(rows(store::kBlc, "Fblc", "1", true), 1u);
    EXPECT_EQ(sale_header("1")[0], "42000");
    EXPECT_EQ(stored_stock("2"), 600);
}

// 5.01 exceeds the 5.00 in stock. Replacing the 5-unit line with 3 counts the 5 already taken as
// available, leaving 500 − 300 = 200; 6 is then refused against 2 in stock plus the 3 on the line,
// shown as stock=5.00.
TEST_F(CashSaleTest, AvailabilityCountsTheReplacedLineAsAvailable) {
    sell("TELEVISEUR", "5.01", "10");
    EXPECT_EQ(op().last(), "Cette quantité n'est pas disponible ! stock=5.00");
    sell("TELEVISEUR", "5", "10");  // the whole stock
    ASSERT_EQ(sale.form.lines.size(), 1u);
    sell("TELEVISEUR", "3", "10");  // the customer takes 3 instead
    EXPECT_EQ(op().last(), "Bon validé !");
    EXPECT_EQ(sale.form.lines[0].cell(2), "3.00");
    EXPECT_EQ(stored_stock("1"), 200);
    sell("TELEVISEUR", "6", "10");
    EXPECT_EQ(op().last(), "Cette quantité n'est pas disponible ! stock=5.00");

    // 50 hundredths is shown as 0.50; a product with no stock shows 0.00.
    product("3", "VIS", 50);  // half a unit
    sell("VIS", "1", "10");
    EXPECT_EQ(op().last(), "Cette quantité n'est pas disponible ! stock=0.50");
    product("4", "ECROU", 0);
    sell("ECROU", "1", "10");
    EXPECT_EQ(op().last(), "Cette quantité n'est pas disponible ! stock=0.00");
}

// 1.335 becomes 1.33 and so merges with the first line, whose amount becomes 1 × 1.33. Then 1.5 ×
// 1.33 = 1.995 is truncated, not rounded, to 1.99, stored as 199.
TEST_F(CashSaleTest, AmountIsTruncatedAndPricesKeepTwoDecimals) {
    sell("TABLE", "1.5", "1.33");
    sell("TABLE", "1", "1.335");
    ASSERT_EQ(sale.form.lines.size(), 1u);  // 1.335 is 1.33: the same line
    EXPECT_EQ(sale.form.lines[0].cell(4), "1.33");
    sell("TABLE", "1.5", "1.33");
    EXPECT_EQ(sale.form.lines[0].cell(4), "1.99");
    EXPECT_EQ(db().query(store::kBlc, "select mnt, pu from Fblc where codeprod=2")[0].text(0),
              "199");
}

// Each check refuses with its message and writes nothing: no line, no header, no client.
TEST_F(CashSaleTest, LineChecksInOrder) {
    // spoil breaks one field of an otherwise valid form; message is the one refusal expected.
    struct Case {
        std::function<void(sales::CashSale&)> spoil;
        std::string message;
    };
    // Each case spoils one field, and the cases follow the order of the checks. "1O" and "9OOO"
    // hold a letter O. 31/02 is no real date. 700 exceeds the 2 × 300 line amount. Number "7"
    // differs from the sale on show.
    const Case cases[] = {
        {[](auto& s) { s.form.unit_price = "1O"; }, "Prix unitaire incorrect !"},
        {[](auto& s) { s.form.unit_price = "0.50"; }, "Prix unitaire incorrect !"},
        {[](auto& s) { s.form.unit_price = "12345678901234"; }, "Prix unitaire incorrect !"},
        {[](auto& s) { s.form.number = "7"; },
         "Appuyez sur Entrée dans N° BON pour afficher le bon 7 !"},
        {[](auto& s) { s.form.date = "32/01/2025"; }, "Date incorrecte !"},
        {[](auto& s) { s.form.date = "31/02/2025"; }, "Date incorrecte !"},
        {[](auto& s) { s.form.partner = "  "; }, "Nom de client incorrect !"},
        {[](auto& s) { s.form.designation = ""; }, "Désignation du produit incorrecte !"},
        {[](auto& s) { s.form.quantity = "x"; }, "Quantité incorrecte !"},
        {[](auto& s) { s.form.quantity = "0.50"; }, "Quantité incorrecte !"},
        {[](auto& s) { s.form.quantity = "-1"; }, "Quantité incorrecte !"},
        {[](auto& s) { s.form.mode = " "; }, "Indiquez le mode de paiement !"},
        {[](auto& s) { s.form.designation = "TELE"; }, "Ce produit n'existe pas !"},
        {[](auto& s) { s.form.discount = "9OOO"; }, "Remise incorrecte !"},
        {[](auto& s) { s.form.discount = "-5"; }, "Remise incorrecte !"},
        {[](auto& s) { s.form.discount = "700"; }, "Remise incorrecte !"},
    };
    // Every field is reset before each case so that one case's spoiled field cannot leak into the
    // next.
    for (const Case& c : cases) {
        sale.form.partner = "DUPONT";
        sale.form.designation = "TABLE";
        sale.form.quantity = "2";
        sale.form.unit_price = "300";
        sale.form.date = "10/03/2025";
        sale.form.mode = "ESPECE";
        sale.form.discount.clear();
        sale.form.number = "1";
        c.spoil(sale);
        // Cleared so that texts() holds only this case's message.
        op().clear();
        sale.add_cash_sale_line();
        EXPECT_EQ(op().texts(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_TRUE(db().query(store::kBlc, "select * from Fblc").empty()) << c.message;
        EXPECT_TRUE(db().query(store::kClient, "select * from fclient").empty()) << c.message;
        // The TABLE stock of 10 units must stay untouched after each refusal.
        EXPECT_EQ(stored_stock("2"), 1000);
    }
}

TEST_F(CashSaleTest, PaymentByMode) {
    sell("TABLE", "2", "100.50");  // 201.00
    // In cash the payment is the net amount, whatever was typed.
    sale.form.discount = "1";
    sale.form.paid = "50";
    // In cash the 50 typed is replaced by 201.00 − 1.00 = 200.00; the header stores 20100, 100 and
    // 20000.
    ASSERT_TRUE(sale.save_cash_sale_header());
    EXPECT_EQ(sale.form.paid, "200.00");
    EXPECT_EQ(sale_header("1"), (std::vector<std::string>{"20100", "100", "20000", "ESPECE", "1"}));

    // A cheque with nothing paid pays the net amount.
    sale.form.option = PayOption::Cheque;
    // The mode text carries the cheque's number and is stored as typed.
    sale.form.mode = "CHEQUE N°123";
    sale.form.paid = "0";
    sale.form.discount = "1.50";
    // Paid 0 on a cheque becomes the net 201.00 − 1.50 = 199.50, so nothing remains.
    ASSERT_TRUE(sale.save_cash_sale_header());
    EXPECT_EQ(sale.form.paid, "199.50");
    EXPECT_EQ(sale.form.remaining, "0.00");
    EXPECT_EQ(sale_header("1")[3], "CHEQUE N°123");

    // Choosing "A TERME" recomputes and stores: nothing paid, the whole net owed.
    sale.option_chosen(PayOption::OnCredit);
    EXPECT_EQ(sale_header("1"), (std::vector<std::string>{"20100", "150", "0", "A TERME", "1"}));
    EXPECT_EQ(sale.form.remaining, "199.50");
    // A down payment typed on credit is kept.
    sale.form.paid = "20";
    // On credit the 20 typed is kept and stored as 2000.
    ASSERT_TRUE(sale.save_cash_sale_header());
    EXPECT_EQ(sale_header("1")[2], "2000");

    // Refused figures write nothing.
    for (auto [discount, paid, message] :
         {std::tuple{"9OOO", "20", "Remise incorrecte !"},
          std::tuple{"-1", "20", "Remise incorrecte !"},
          std::tuple{"201.01", "20", "Remise incorrecte !"},
          std::tuple{"0", "-20", "Versement incorrect !"},
          std::tuple{"0", "2O", "Versement incorrect !"}}) {
        // 201.01 exceeds the 201.00 total. Each refusal leaves the header as the credit state
        // above left it.
        sale.form.discount = discount;
        sale.form.paid = paid;
        op().clear();
        EXPECT_FALSE(sale.save_cash_sale_header());
        EXPECT_EQ(op().texts(), std::vector<std::string>{message});
        EXPECT_EQ(sale_header("1"), (std::vector<std::string>{"20100", "150", "2000", "A TERME", "1"}));
    }
}

// A TERME then a cheque or a transfer: the payment is the net amount, nothing is left to
// pay and nothing is overpaid. A negative payment typed is refused, not replaced.
TEST_F(CashSaleTest, ChequeOrTransferAfterOnCreditPaysTheNet) {
    product("3", "SALON", 100);
    // One unit at 11 000.00 with a 1000 discount makes a net of 10 000.00, or 1000000 cents.
    sell("SALON", "1", "11000");
    sale.form.discount = "1000";
    ASSERT_TRUE(sale.save_cash_sale_header());
    for (PayOption option : {PayOption::Cheque, PayOption::Transfer}) {
        // Going back on credit each round resets paid to 0, so the cheque and the transfer start
        // alike.
        sale.option_chosen(PayOption::OnCredit);
        EXPECT_EQ(sale_header("1")[2], "0");
        sale.option_chosen(option);
        // The header waits for the cheque's or transfer's number.
        EXPECT_EQ(sale_header("1")[2], "0");
        // Appending a number to the mode lets the save go through.
        sale.form.mode += " 12";
        ASSERT_TRUE(sale.save_cash_sale_header());
        // Amounts are shown with a space between the thousands.
        EXPECT_EQ(sale.form.paid, "10 000.00");
        EXPECT_EQ(sale.form.remaining, "0.00");
        EXPECT_EQ(sale_header("1")[2], "1000000");

        // A negative payment is refused, and the stored 1000000 stays.
        sale.form.paid = "-50";
        op().clear();
        EXPECT_FALSE(sale.save_cash_sale_header());
        EXPECT_EQ(op().texts(), std::vector<std::string>{"Versement incorrect !"});
        EXPECT_EQ(sale_header("1")[2], "1000000");
        // A part payment typed is kept.
        sale.form.paid = "4000";
        ASSERT_TRUE(sale.save_cash_sale_header());
        // 10 000.00 − 4 000.00 leaves 6 000.00 to pay.
        EXPECT_EQ(sale.form.remaining, "6 000.00");
    }
}

TEST_F(CashSaleTest, DiscountTypedBeforeTheLineIsSavedWithItsPayment) {
    // The discount typed before any line is stored with the first line's header: 100.00 − 10.00
    // leaves 90.00 paid in cash.
    sale.form.discount = "10";
    sell("TABLE", "1", "100");
    EXPECT_EQ(sale_header("1"), (std::vector<std::string>{"10000", "1000", "9000", "ESPECE", "1"}));
}

TEST_F(CashSaleTest, ModeOnTabEntryAndAfterClearing) {
    sell("TABLE", "1", "100");
    sale.option_chosen(PayOption::OnCredit);
    // The mode survives both tab_chosen and load_cash_sale; only new_cash_sale returns to cash,
    // with the next number.
    sale.tab_chosen();  // back to the tab: the document keeps its mode
    EXPECT_EQ(sale.form.mode, "A TERME");
    EXPECT_EQ(sale.form.option, PayOption::OnCredit);
    sale.form.number = "1";
    sale.load_cash_sale();
    EXPECT_EQ(sale.form.option, PayOption::OnCredit);
    sale.new_cash_sale();
    EXPECT_EQ(sale.form.number, "2");
    EXPECT_EQ(sale.form.mode, "ESPECE");
    EXPECT_EQ(sale.form.option, PayOption::Cash);
}

TEST_F(CashSaleTest, NamesAreTrimmedAndAChosenClientKeepsItsCode) {
    // Two stored clients share the name DUPONT, with codes 1 and 2.
    client("1", "DUPONT", "0550");
    client("2", "DUPONT", "0661");
    // "DUPONT " is trimmed and matches a stored client, so no client row is added and the header
    // takes code 1.
    sell("TABLE", "1", "100", "DUPONT ");
    EXPECT_EQ(db().query(store::kClient, "select * from fclient").size(), 2u);
    EXPECT_EQ(sale_header("1")[4], "1");

    sale.new_cash_sale();
    sale.form.tel = "0661";
    // The phone search finds the one client with "0661"; choosing it keeps code 2 for the line and
    // for the saved header.
    sale.search_tel();
    ASSERT_EQ(sale.form.chooser.entries, std::vector<std::string>{"0661"});
    sale.choose(0);
    EXPECT_EQ(sale.form.partner, "DUPONT");
    sell("TABLE", "1", "100", "DUPONT");
    EXPECT_EQ(sale_header("2")[4], "2");
    ASSERT_TRUE(sale.save_cash_sale_header());
    EXPECT_EQ(sale_header("2")[4], "2");
    // Another name typed is looked up afresh.
    sell("TABLE", "1", "100", "MARTIN");
    EXPECT_EQ(sale_header("2")[4], "3");
}

TEST_F(CashSaleTest, ChooserOffersClientsAndProductsInStock) {
    product("3", "TELEPHONE", 0);
    client("4", "BENALI", "021");
    sale.form.designation = "tele";
    // The search ignores case and leaves out TELEPHONE, which has no stock; the stock is then
    // shown in units.
    sale.search_designation();
    EXPECT_EQ(sale.form.chooser.entries, std::vector<std::string>{"TELEVISEUR"});
    sale.choose(0);
    EXPECT_EQ(sale.form.designation, "TELEVISEUR");
    EXPECT_EQ(sale.form.stock, "5");
    // The cash price is proposed.
    EXPECT_EQ(sale.form.unit_price, sale.form.cash_price);
    // The partner search matches "BEN" against BENALI and fills the address and phone from the
    // stored client.
    sale.form.partner = "BEN";
    sale.search_partner();
    sale.choose(0);
    EXPECT_EQ(sale.form.partner, "BENALI");
    EXPECT_EQ(sale.form.address, "ADR 4");
    EXPECT_EQ(sale.form.tel, "021");
}

TEST_F(CashSaleTest, DeletingLinesKeepsTheHeaderInStepAndTheLastOneEmptiesTheTab) {
    sell("TABLE", "2", "100");
    sell("TELEVISEUR", "1", "300");
    // pick_line copies the line's product and price into the form, which tells delete which line
    // to remove.
    sale.pick_line(0);
    EXPECT_EQ(sale.form.designation, "TABLE");
    EXPECT_EQ(sale.form.unit_price, "100.00");
    // Deleting TABLE restores its stock to 1000 and brings the header down to the TELEVISEUR's
    // 300.00.
    sale.delete_cash_sale_line();
    EXPECT_EQ(op().last(), "Bon validé !");
    EXPECT_EQ(stored_stock("2"), 1000);
    EXPECT_EQ(sale_header("1")[0], "30000");
    ASSERT_EQ(sale.form.lines.size(), 1u);
    EXPECT_EQ(sale.form.total, "300.00");

    // TABLE at 100 is no longer among the lines, so nothing is found to delete.
    sale.form.designation = "TABLE";
    sale.form.unit_price = "100";
    sale.delete_cash_sale_line();
    EXPECT_EQ(op().shown.back(), (Shown{"message", "Erreur inattendue",
                                        "La ligne à supprimer n'a pas pu être localisée !"}));

    // Deleting the last line removes the sale: the number is cleared, the tab owns nothing and the
    // TELEVISEUR stock is back to 500.
    sale.pick_line(0);
    sale.delete_cash_sale_line();
    EXPECT_TRUE(db().query(store::kBlc, "select * from Fblc").empty());
    EXPECT_TRUE(sale.form.number.empty());
    EXPECT_TRUE(sale.form.lines.empty());
    EXPECT_EQ(sale.owned(), 0);
    EXPECT_EQ(stored_stock("1"), 500);
}

TEST_F(CashSaleTest, BrowsingStopsAtBothEndsAndNeverEmptiesAStoredNumber) {
    sell("TABLE", "1", "100", "A");
    sale.new_cash_sale();
    sell("TABLE", "1", "200", "B");
    EXPECT_EQ(sale.form.number, "2");
    // At the newest number nothing happens: the sale stays on show.
    sale.next_cash_sale();
    EXPECT_EQ(sale.form.number, "2");
    EXPECT_EQ(sale.form.partner, "B");
    EXPECT_EQ(sale.form.lines.size(), 1u);
    sale.previous_cash_sale();
    EXPECT_EQ(sale.form.number, "1");
    EXPECT_EQ(sale.form.partner, "A");
    EXPECT_EQ(sale.form.total, "100.00");
    sale.previous_cash_sale();
    EXPECT_EQ(sale.form.number, "1");
    sale.next_cash_sale();
    EXPECT_EQ(sale.form.number, "2");
    // The next customer's line on the newest sale can't go into it unnoticed: it goes in
    // only after "Nouveau bon".
    sale.new_cash_sale();
    sell("TABLE", "1", "300", "C");
    EXPECT_EQ(sale.form.number, "3");
    EXPECT_EQ(sale_header("2")[4], "2");
}

// The number field reads a number as every tab does: "1 2" and "1.5" are not sale 1.
TEST_F(CashSaleTest, TypedNumbersAreReadAsInEveryTab) {
    sell("TABLE", "1", "100", "A");
    sale.new_cash_sale();
    // None of these texts is read as 1, so nothing loads and the cleared form stays empty.
    for (const char* typed : {"1 2", "1.5", "+1"}) {
        sale.form.number = typed;
        sale.load_cash_sale();
        EXPECT_EQ(sale.form.partner, "") << typed;
        EXPECT_TRUE(sale.form.lines.empty()) << typed;
    }
}

TEST_F(CashSaleTest, AnotherNumberTypedIsLoadedBeforeAnythingIsWritten) {
    sell("TABLE", "1", "100", "A");
    sale.new_cash_sale();
    sell("TELEVISEUR", "1", "300", "B");
    const auto first = sale_header("1");
    // Typed without Enter, the number refuses the line, the header save, the cancel and the delete
    // with the same message, four in all.
    sale.form.number = "1";  // typed over sale 2
    op().clear();
    sell("TABLE", "1", "999", "B");
    EXPECT_FALSE(sale.save_cash_sale_header());
    sale.cancel_cash_sale();
    sale.form.designation = "TELEVISEUR";
    sale.form.unit_price = "300";
    sale.delete_cash_sale_line();
    EXPECT_EQ(op().texts(), std::vector<std::string>(
                                4, "Appuyez sur Entrée dans N° BON pour afficher le bon 1 !"));
    // An option chosen meanwhile stores nothing and shows no other sale's figures.
    sale.option_chosen(PayOption::OnCredit);
    // The option stores nothing in either header, and the form keeps sale 2's total.
    EXPECT_EQ(sale.form.total, "300.00");
    EXPECT_EQ(sale_header("2")[3], "ESPECE");
    EXPECT_EQ(sale_header("1"), first);
    EXPECT_EQ(rows(store::kBlc, "Fblc", "1"), 1u);
    EXPECT_EQ(rows(store::kBlc, "Fblc", "2"), 1u);
    // Return in the number field loads it; then it may change.
    sale.form.number = "1";
    sale.load_cash_sale();
    EXPECT_EQ(sale.form.partner, "A");
    sell("TABLE", "2", "100", "A");
    EXPECT_EQ(op().last(), "Bon validé !");
    EXPECT_EQ(sale_header("1")[0], "20000");
}

TEST_F(CashSaleTest, CancelNamesTheSaleAndRestoresTheStockOfItsStoredLines) {
    sell("TABLE", "2", "100");
    sell("TELEVISEUR", "1", "300");
    // Dropping a line from the list shows that cancelling restores stock from the stored lines,
    // not from the form.
    sale.form.lines.pop_back();  // a list that no longer shows every line
    // A No answer keeps both stored lines.
    op().answers.push_back(Answer::No);
    sale.cancel_cash_sale();
    EXPECT_EQ(op().shown.back(),
              (Shown{"yes_no", "Confirmation", "Etes-vous sûr de vouloir annuler la livraison N° 1 ?"}));
    EXPECT_EQ(rows(store::kBlc, "Fblc", "1"), 2u);
    op().answers.push_back(Answer::Yes);
    sale.cancel_cash_sale();
    EXPECT_TRUE(db().query(store::kBlc, "select * from Fblc").empty());
    EXPECT_EQ(stored_stock("1"), 500);
    EXPECT_EQ(stored_stock("2"), 1000);
    EXPECT_TRUE(sale.form.number.empty());
    // The cancelled sale is gone, so entering the tab proposes number 1 again.
    sale.tab_chosen();
    EXPECT_EQ(sale.form.number, "1");
}

TEST_F(CashSaleTest, AFailureHalfWayLeavesNeitherLineNorClientNorHeader) {
    // The trigger aborts every update of FProd, so the stock write fails after the line and client
    // writes; none of them may stay.
    sqlite3_exec(db().handle(store::kProd),
                 "CREATE TRIGGER refuse BEFORE UPDATE ON FProd BEGIN SELECT RAISE(ABORT, 'plein'); "
                 "END",
                 nullptr, nullptr, nullptr);
    sell("TABLE", "1", "100");
    ASSERT_FALSE(op().shown.empty());
    EXPECT_EQ(op().shown.back().title, "Erreur");
    for (const auto& s : op().shown) EXPECT_NE(s.text, "Bon validé !");
    EXPECT_TRUE(db().query(store::kBlc, "select * from Fblc").empty());
    EXPECT_TRUE(db().query(store::kClient, "select * from fclient").empty());
    EXPECT_TRUE(sale.form.lines.empty());
    // The typed fields stay in the form so the same line can be tried again.
    EXPECT_EQ(sale.form.designation, "TABLE");  // what was typed stays to be tried again
}

}  // namespace
}  // namespace kelmo::test
