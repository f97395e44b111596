// The purchase receipt: suppliers and products created by a line, purchase prices, the
// modes of payment, the header row and its blocking of lines without designation.
#include <sqlite3.h>

#include "goods_fixture.h"
#include "sales/quick_product.h"

namespace kelmo::test {
namespace {

using sales::PayOption;

// Every test starts with the receipt tab chosen; receive adds one line for a supplier, SONELEC
// unless another is named.
class ReceiptTest : public GoodsTest {
  protected:
    void SetUp() override { receipt.tab_chosen(); }
    void receive(const std::string& designation, const std::string& qty, const std::string& pu,
                 const std::string& supplier_name = "SONELEC") {
        add(receipt, supplier_name, designation, qty, pu);
    }
};

TEST_F(ReceiptTest, LineCreatesSupplierAndProductWithItsPrices) {
    receipt.form.address = "ZONE ";
    // The designation and the address are trimmed of blanks before they are stored.
    receive(" CHAISE ", "4", "25.50");
    EXPECT_EQ(op().shown.back(), (Shown{"message", "Confirmation", "Bon d'achat validé ! "}));
    store::Rows s = db().query(store::kFour, "select CodeFour, nom, ad, si from Ffour");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].text(1), "SONELEC");
    EXPECT_EQ(s[0].text(2), "ZONE");
    // A product made by a receipt line starts with no initial quantity, with its purchase price
    // and both selling prices at the line's 25.50 (2550 hundredths) and with a stock of 4 units
    // stored as 400.
    store::Rows p =
        db().query(store::kProd, "select Codeprod, Prod, Qi, Pa, Pvf, Pvc, stock from FProd");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].text(1), "CHAISE");
    EXPECT_EQ(p[0].text(2), "0");
    for (int c : {3, 4, 5}) EXPECT_EQ(p[0].text(c), "2550");
    EXPECT_EQ(p[0].text(6), "400");
    // Kept as the price its initial quantity entered at, as the Tables window keeps it.
    EXPECT_EQ(db().query(store::kProd, "select Pai from FProd").first(), "2550");
    // The line shows code, designation, quantity, unit price and amount: 4 × 25.50 = 102.00.
    EXPECT_EQ(receipt.form.lines[0].cells,
              (std::vector<std::string>{"1", "CHAISE", "4.00", "25.50", "102.00"}));
    // The header keeps the total 102.00 as 10200, no discount, a cash payment equal to the total,
    // and the mode.
    EXPECT_EQ(receipt_header("1"),
              (std::vector<std::string>{"10200", "0", "10200", "ESPECE", "1"}));
    // The same product at the same price is one line, with the last quantity.
    receive("CHAISE", "6", "25.50");
    // The second line replaced the first, so the stock is the last quantity of 6, not 4 + 6.
    EXPECT_EQ(rows(store::kBr, "FBr", "1"), 1u);
    EXPECT_EQ(stored_stock("1"), 600);
}

TEST_F(ReceiptTest, PricesFromZeroAndThePurchasePriceOfAProductWithout) {
    product("5", "LAMPE", 0, 0);
    // A zero price is accepted and gives a zero amount, while a negative price or a fractional
    // quantity is refused.
    receive("LAMPE", "2", "0");
    EXPECT_EQ(receipt.form.lines[0].cell(4), "0.00");
    receive("LAMPE", "2", "-1");
    EXPECT_EQ(op().last(), "Prix unitaire incorrect !");
    receive("LAMPE", "0.5", "10");
    EXPECT_EQ(op().last(), "Quantité incorrecte !");

    product("6", "BUREAU", 0, 0);
    // A product with no purchase price takes the first receipt's 100.00; the second receipt at
    // 200.00 averages one unit at each price, (100 + 200) / 2 = 150.00.
    receive("BUREAU", "1", "100");
    EXPECT_EQ(db().query(store::kProd, "select pa from FProd where codeprod=6").first(), "10000");
    receive("BUREAU", "1", "200");  // the average replaces it
    EXPECT_EQ(db().query(store::kProd, "select pa from FProd where codeprod=6").first(), "15000");
    // Selling prices of an existing product are left as they were.
    EXPECT_EQ(db().query(store::kProd, "select pvf from FProd where codeprod=6").first(), "0");
}

// A product with an initial quantity and no purchase price, whether entered with 0 or left
// empty in the quick-product window: the receipt's price values the initial quantity too,
// and later recomputes keep that average.
TEST_F(ReceiptTest, InitialQuantityWithoutPurchasePriceTakesTheReceiptsPrice) {
    // Both products hold 5 units with no purchase price, one entered with 0 and one left empty.
    product("7", "ARMOIRE", 500, 0);
    sales::QuickProduct quick{"BUFFET", "5", "", "", "3000", "3500"};
    ASSERT_TRUE(sales::save_quick_product(db(), op(), quick));
    for (const std::string name : {"ARMOIRE", "BUFFET"}) {
        const std::string code =
            db().query(store::kProd, "select codeprod from FProd where prod=?", {name}).first();
        auto pa = [&] {
            return db()
                .query(store::kProd, "select pa from FProd where codeprod=?", {code})
                .first();
        };
        // Each product gets its own receipt, so the lines of the first receipt do not weigh on the
        // second.
        receipt.new_receipt();
        receive(name, "5", "2500");
        // The initial 5 units are valued at the receipt's 2 500.00 too, so the average over 10
        // units is 2 500.00.
        EXPECT_EQ(pa(), "250000") << name;
        for (int i = 0; i < 2; ++i) {
            // Recomputing the stock twice leaves the average unchanged, so repeated runs do not
            // make it drift.
            ASSERT_TRUE(masters::recompute_product_stock(db(), code));
            EXPECT_EQ(pa(), "250000") << name;
        }
        EXPECT_EQ(stored_stock(code), 1000);
        // A second receipt averages over the ten held at 2 500.00.
        receive(name, "5", "3100");
        // (10 × 2 500.00 + 5 × 3 100.00) / 15 = 40 500.00 / 15 = 2 700.00.
        EXPECT_EQ(pa(), "270000") << name;
    }
}

TEST_F(ReceiptTest, PaymentFollowsTheMode) {
    receive("CHAISE", "1", "100");
    // With the 10.00 discount, the net of the 100.00 line is 90.00, that is 9000 hundredths.
    receipt.form.discount = "10";
    struct Case {
        std::string mode, typed, paid;
    };
    // A TERME pays nothing, ESPECE and the cheque and transfer modes pay the whole net whatever
    // was typed, and only TRAITE keeps the typed 50.00.
    for (const Case& c : {Case{"A TERME", "50", "0"}, Case{"ESPECE", "50", "9000"},
                          Case{"CHEQUE N°77", "50", "9000"}, Case{"VIRT N°8", "50", "9000"},
                          Case{"TRAITE", "50", "5000"}}) {
        receipt.form.mode = c.mode;
        receipt.form.paid = c.typed;
        ASSERT_TRUE(receipt.save_receipt_header()) << c.mode;
        EXPECT_EQ(receipt_header("1")[2], c.paid) << c.mode;
        EXPECT_EQ(receipt_header("1")[3], c.mode);
    }
    // Choosing the credit option stores a zero payment and leaves the full 90.00 remaining.
    receipt.option_chosen(PayOption::OnCredit);
    EXPECT_EQ(receipt_header("1")[2], "0");
    EXPECT_EQ(receipt.form.remaining, "90.00");
}

TEST_F(ReceiptTest, ALineWithoutDesignationBlocksTheHeaderAndIsHighlighted) {
    receive("CHAISE", "1", "100");
    receive("TABLE", "1", "100");
    // Deleting the product behind the second line leaves that line without a designation once the
    // receipt is reloaded.
    db().update(store::kProd, "delete from FProd where Prod=?", {"TABLE"});
    receipt.form.number = "1";
    receipt.load_receipt();
    ASSERT_EQ(receipt.form.lines.size(), 2u);
    EXPECT_EQ(receipt.form.lines[1].cell(1), "");
    receipt.form.discount = "5";
    op().clear();
    // The header save is refused because of the bad line: the discount typed above is not stored,
    // and only the bad line is coloured.
    EXPECT_FALSE(receipt.save_receipt_header());
    EXPECT_EQ(op().texts(), std::vector<std::string>{"La ligne sélectionnée est incorrecte! "
                                                     "Veuillez corriger avant de valider le "
                                                     "document!"});
    EXPECT_EQ(receipt.form.lines[1].background, sales::kBadLineBack);
    EXPECT_EQ(receipt.form.lines[1].foreground, sales::kBadLineFront);
    EXPECT_FALSE(receipt.form.lines[0].background);
    EXPECT_EQ(receipt_header("1")[1], "0");
}

TEST_F(ReceiptTest, ChooserOffersSuppliersByNameAndTelephoneAndEveryProduct) {
    supplier("3", "SONELEC", "0770");
    supplier("4", "SONELEC", "0880");
    product("9", "TAPIS", 0, 4500);
    receipt.form.tel = "088";
    // Two suppliers share the name; the telephone 088 narrows the choice to code 4, whose address
    // then fills the form.
    receipt.search_tel();
    receipt.choose(0);
    EXPECT_EQ(receipt.form.partner, "SONELEC");
    EXPECT_EQ(receipt.form.address, "ADR 4");
    // The lowercase "tap" still finds TAPIS, and choosing it fills in the code and turns the
    // stored price 4500 into 45.00.
    receipt.form.designation = "tap";
    receipt.search_designation();
    ASSERT_EQ(receipt.form.chooser.entries, std::vector<std::string>{"TAPIS"});
    receipt.choose(0);
    EXPECT_EQ(receipt.form.code, "9");
    EXPECT_EQ(receipt.form.unit_price, "45.00");
    receipt.form.quantity = "2";
    receipt.add_receipt_line();
    // The header then carries the chosen supplier's code 4.
    EXPECT_EQ(receipt_header("1")[4], "4");
}

TEST_F(ReceiptTest, CancelAndLastLineDeletionRemoveTheWholeReceipt) {
    receive("CHAISE", "3", "10");
    receive("TABLE", "2", "10");
    op().answers.push_back(Answer::Yes);
    // Answering Yes to the question removes every row of receipt 1 and takes the 3 CHAISE back out
    // of the stock.
    receipt.cancel_receipt();
    EXPECT_EQ(op().shown.back().text,
              "Etes-vous sûr de vouloir annuler le bon de réception N° 1 ?");
    EXPECT_TRUE(db().query(store::kBr, "select * from FBr").empty());
    EXPECT_EQ(stored_stock("1"), 0);
    // Products created by the receipt stay.
    EXPECT_EQ(db().query(store::kProd, "select * from FProd").size(), 2u);

    receipt.new_receipt();
    receive("CHAISE", "3", "10");
    // Deleting the only line removes the receipt too, after which the tab owns no document and its
    // number is cleared.
    receipt.pick_line(0);
    receipt.delete_receipt_line();
    EXPECT_TRUE(db().query(store::kBr, "select * from FBr").empty());
    EXPECT_EQ(receipt.owned(), 0);
    EXPECT_TRUE(receipt.form.number.empty());
}

// The header row lands with its line, or neither does, nor the supplier or the product
// the line would have created.
TEST_F(ReceiptTest, HeaderThatCannotBeWrittenTakesTheLineAndWhatItCreatedAlong) {
    // Only FBr rows with CodeProd 9999 are refused, so the line's own row could be written; the
    // header's failure must undo that row together with the supplier and the product it created.
    sqlite3_exec(db().handle(store::kBr),
                 "CREATE TRIGGER refuse BEFORE INSERT ON FBr WHEN NEW.CodeProd=9999 BEGIN "
                 "SELECT RAISE(ABORT, 'plein'); END",
                 nullptr, nullptr, nullptr);
    receive("CHAISE", "3", "10");
    for (const auto& s : op().shown) EXPECT_NE(s.text, "Bon d'achat validé ! ");
    EXPECT_TRUE(db().query(store::kBr, "select * from FBr").empty());
    EXPECT_TRUE(db().query(store::kFour, "select * from Ffour").empty());
    EXPECT_TRUE(db().query(store::kProd, "select * from FProd").empty());
    // Nothing is left on the form either, and no confirmation was shown.
    EXPECT_TRUE(receipt.form.lines.empty());
}

}  // namespace
}  // namespace kelmo::test
