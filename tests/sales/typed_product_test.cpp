// A product named by typing its designation or code and pressing Return, a payment mode
// without its number, and a number typed over the document shown.
#include "goods_fixture.h"

namespace kelmo::test {
namespace {

using sales::PayOption;

class TypedProductTest : public GoodsTest {
  protected:
    void SetUp() override {
        // 2 units, bought 1 500.00 on average, VF 2 400.00, VC 2 000.00.
        db().update(store::kProd,
                    "insert into FProd (Codeprod,Prod,Ref,Qi,Pa,Pvf,Pvc) values (?,?,?,?,?,?,?)",
                    {"7", "RADIATEUR", "RD-9", "200", "150000", "240000", "200000"});
        masters::recompute_product_stock(db(), "7");
        product("8", "RADIO", 100);
        sale.tab_chosen();
        receipt.tab_chosen();
    }
};

// Return in either field shows the panel of a chooser click, and the tab's price.
TEST_F(TypedProductTest, ReturnShowsTheProductAndTheTabsPrice) {
    struct Case {
        bool receipt;
        std::string code, designation;
        bool by_code;
        std::string price;
    };
    const Case cases[] = {
        {false, "", "radiateur", false, "2 000.00"},  // a cash sale: VC
        {false, "RD-9", "", true, "2 000.00"},        // by reference
        {false, "7", "", true, "2 000.00"},           // by product code
        {false, "", "RADIAT", false, "2 000.00"},     // the chooser's only entry
        {true, "", "RADIATEUR", false, "1 500.00"},   // a receipt: the purchase price
        {true, "RD-9", "", true, "1 500.00"},
    };
    for (const Case& c : cases) {
        sales::GoodsDocument& doc = c.receipt ? static_cast<sales::GoodsDocument&>(receipt)
                                              : static_cast<sales::GoodsDocument&>(sale);
        doc.clear_line_fields();
        doc.form.chooser.clear();
        doc.form.code = c.code;
        doc.form.designation = c.designation;
        if (!c.by_code) doc.search_designation();
        EXPECT_TRUE(doc.take_typed_product(c.by_code)) << c.code << c.designation;
        EXPECT_EQ(doc.form.code, "7");
        EXPECT_EQ(doc.form.designation, "RADIATEUR");
        EXPECT_EQ(doc.form.purchase_price, "1 500.00");
        EXPECT_EQ(doc.form.instalment_price, "2 400.00");
        EXPECT_EQ(doc.form.cash_price, "2 000.00");
        EXPECT_EQ(doc.form.stock, "2");
        EXPECT_EQ(doc.form.unit_price, c.price) << c.code << c.designation;
    }
    // The price proposed may be changed before the line is added.
    sale.form.partner = "DUPONT";
    sale.form.quantity = "1";
    sale.form.unit_price = "1900";
    sale.add_line();
    EXPECT_EQ(sale.form.lines.at(0).cell(3), "1 900.00");

    // Nothing named: the fields stay as typed.
    sale.form.designation = "RAD";
    sale.form.unit_price = "5";
    sale.search_designation();  // two products hold "RAD"
    EXPECT_FALSE(sale.take_typed_product(false));
    EXPECT_EQ(sale.form.unit_price, "5");
    sale.form.code = "ZZ";
    EXPECT_FALSE(sale.take_typed_product(true));
}

// A cheque or transfer without its number is refused; the option alone writes nothing.
TEST_F(TypedProductTest, ModeWithoutItsNumberIsRefused) {
    add(sale, "DUPONT", "RADIATEUR", "1", "2000");
    ASSERT_EQ(sale_header("1")[3], "ESPECE");
    for (PayOption option : {PayOption::Cheque, PayOption::Transfer}) {
        op().clear();
        sale.option_chosen(option);
        EXPECT_TRUE(op().texts().empty());
        EXPECT_EQ(sale_header("1")[3], "ESPECE");
        sale.form.mode += "  ";
        EXPECT_FALSE(sale.save_header(false));
        EXPECT_EQ(op().texts(), std::vector<std::string>{
                                    "Indiquez le numéro du chèque ou du virement après N° !"});
        add(sale, "DUPONT", "RADIO", "1", "10");
        EXPECT_EQ(rows(store::kBlc, "Fblc", "1"), 1u);
    }
    sale.form.mode = "VIRT N° 88";
    EXPECT_TRUE(sale.save_header(false));
    EXPECT_EQ(sale_header("1")[3], "VIRT N° 88");

    supplier("1", "SARL X");
    add(receipt, "SARL X", "RADIO", "1", "10");
    receipt.option_chosen(PayOption::Cheque);
    op().clear();
    EXPECT_FALSE(receipt.save_header(false));
    EXPECT_EQ(op().last(), "Indiquez le numéro du chèque ou du virement après N° !");
}

TEST_F(TypedProductTest, NumberTypedOverTheOneShownSaysHowToShowIt) {
    add(sale, "DUPONT", "RADIO", "1", "10");
    sale.form.number = " 12 ";
    op().clear();
    EXPECT_FALSE(sale.save_header(false));
    EXPECT_EQ(op().last(), "Appuyez sur Entrée dans N° BON pour afficher le bon 12 !");
    // What is no number keeps its own refusal.
    sale.form.number = "1x";
    EXPECT_FALSE(sale.save_header(false));
    EXPECT_EQ(op().last(), "Le n° de bon est incorrect !");
}

}  // namespace
}  // namespace kelmo::test
