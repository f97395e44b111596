// Search as you type, the chooser, the client fields with the balance, the product panel
// and the tab-change initialisation.
#include "sales_fixture.h"

namespace kelmo::test {
namespace {

using sales::LookupKind;
using sales::make_row;

TEST_F(SalesTest, SearchAsYouTypeContainsInOrderAndCase) {
    client("1", "BRAHIMI", "0661", "111");
    client("2", "ABDERAHIM", "0550", "222");
    client("3", "Brahim", "0770", "333");
    client("4", "KACI", "0661 22", "444");
    // Matching is by case: "Brahim" holds only "ra" and is left out, while ABDERAHIM and BRAHIMI
    // both contain "RA". The matches come sorted by name, ABDERAHIM before BRAHIMI, not by client
    // code (2 before 1).
    sale.form.client = "RA";
    sale.search_by_name();
    EXPECT_EQ(sale.form.chooser.entries, (std::vector<std::string>{"ABDERAHIM", "BRAHIMI"}));
    EXPECT_EQ(sale.lookup_kind(), LookupKind::Name);

    sale.form.tel = "0661";
    sale.search_by_tel();
    // Telephone search also matches anywhere in the number, so "0661 22" is offered next to the
    // exact "0661".
    EXPECT_EQ(sale.form.chooser.entries, (std::vector<std::string>{"0661", "0661 22"}));
    EXPECT_EQ(sale.lookup_kind(), LookupKind::Tel);

    sale.form.ccp = "33";
    sale.search_by_ccp();
    // Of the CCPs 111, 222, 333 and 444, only "333" contains "33".
    EXPECT_EQ(sale.form.chooser.entries, (std::vector<std::string>{"333"}));

    sale.form.client = "";  // an empty field leaves the chooser as it was
    sale.search_by_name();
    EXPECT_EQ(sale.form.chooser.entries, (std::vector<std::string>{"333"}));
    // The lookup kind also stays Ccp, so the search on the empty name changed neither the entries
    // nor the kind that a later choose() works from.
    EXPECT_EQ(sale.lookup_kind(), LookupKind::Ccp);
}

// Return in "Désignation :" or "Code P.:" shows the product as a click in the chooser does,
// its instalment price in "Pu:".
TEST_F(SalesTest, ReturnInDesignationOrCodeProposesTheInstalmentPrice) {
    // The figures are in hundredths, as the expectations below show. Stock 300 is shown as "3",
    // the instalment price 450000 as "4 500.00" in "Pu:", and 400000 as the cash price "4 000.00".
    // The argument order is code, designation, stock, instalment price, purchase price, cash
    // price.
    product("1", "TABLE BASSE", 300, 450000, 300000, 400000);
    db().update(store::kProd, "update FProd set Ref=? where codeprod=?", {"TB-01", "1"});
    // The same product is reached three ways: a lower-case designation, the reference typed in
    // "Code P.:", and the product code itself. take_typed_product gets true exactly when the code
    // field was the one typed in.
    const std::pair<std::string, std::string> typed[] = {
        {"", "table basse"}, {"TB-01", ""}, {"1", ""}};
    for (const auto& [code, designation] : typed) {
        sale.form = {};
        sale.form.code = code;
        sale.form.designation = designation;
        EXPECT_TRUE(sale.take_typed_product(!code.empty()));
        EXPECT_EQ(sale.form.designation, "TABLE BASSE");
        EXPECT_EQ(sale.form.stock, "3");
        EXPECT_EQ(sale.form.cash_price, "4 000.00");
        EXPECT_EQ(sale.form.unit_price, "4 500.00") << code << designation;
    }
    // A designation that names no product returns false and leaves "Pu:" empty.
    sale.form = {};
    sale.form.designation = "CHAISE";
    EXPECT_FALSE(sale.take_typed_product(false));
    EXPECT_TRUE(sale.form.unit_price.empty());
}

// Nothing stale: the balance after "Valider le bon", the product panel once its line moved
// the stock, the chooser of the document shown before.
TEST_F(SalesTest, BalanceStockAndChooserFollowTheDocument) {
    // The client's balance of 100000 hundredths shows as "1 000.00". After the sale is validated
    // it becomes 1 000.00 + 24 000.00 (the example's net) = 25 000.00.
    client("1", "BENALI", "0661", "123456", 100000);  // owes 1 000.00 before this sale
    example_document();
    sale.search_by_name();
    sale.choose(0);
    EXPECT_EQ(sale.form.balance, "1 000.00");
    sale.form.file_number = "77";
    ASSERT_TRUE(sale.save_instalment_sale()) << data.op().last();
    EXPECT_EQ(sale.form.balance, "25 000.00");

    sale.form.designation = "TELEVISEUR";
    ASSERT_TRUE(sale.take_typed_product(false));
    EXPECT_EQ(sale.form.stock, "9");
    sale.form.quantity = "2";
    sale.add_instalment_sale_line();
    // Once a line has moved the stock, the panel's stock is cleared rather than left at 9.
    EXPECT_TRUE(sale.form.stock.empty());  // 9 before this line

    sale.form.designation = "TAB";
    sale.search_by_designation();
    ASSERT_FALSE(sale.form.chooser.entries.empty());
    // NOUVEAU BON empties the chooser filled for the previous document.
    sale.new_instalment_sale();
    EXPECT_TRUE(sale.form.chooser.entries.empty());
}

TEST_F(SalesTest, DesignationSearchOffersOnlyProductsInStock) {
    product("1", "TABLE BASSE", 100);
    product("2", "TABLE RONDE", 0);
    product("3", "PORTABLE", 50);
    // The spaces around " table " are ignored and the match ignores case. PORTABLE matches because
    // it contains "TABLE". TABLE RONDE, with stock 0, is not offered.
    sale.form.designation = " table ";
    sale.search_by_designation();
    EXPECT_EQ(sale.form.chooser.entries, (std::vector<std::string>{"PORTABLE", "TABLE BASSE"}));
    EXPECT_EQ(sale.lookup_kind(), LookupKind::Prod);

    // Entry 1 of the sorted list is TABLE BASSE, and its stock of 100 hundredths shows as "1".
    sale.choose(1);
    EXPECT_EQ(sale.form.designation, "TABLE BASSE");
    EXPECT_EQ(sale.form.stock, "1");
    // "Code P.:" searches the references of the products in stock.
    db().update(store::kProd, "update FProd set Ref=? where codeprod=?", {"TB-01", "1"});
    db().update(store::kProd, "update FProd set Ref=? where codeprod=?", {"TB-02", "2"});
    // "tb" matches both references TB-01 and TB-02. Only TABLE BASSE is offered because product 2
    // has no stock.
    sale.form.code = "tb";
    sale.code_changed();
    EXPECT_EQ(sale.lookup_kind(), LookupKind::Ref);
    EXPECT_EQ(sale.form.chooser.entries, (std::vector<std::string>{"TABLE BASSE"}));
    // The designation is cleared first, so the check shows that choosing from the reference list
    // is what fills it.
    sale.form.designation.clear();
    sale.choose(0);
    EXPECT_EQ(sale.form.designation, "TABLE BASSE");
    // A code matching no reference empties the chooser. An empty name field, by contrast, left the
    // chooser untouched.
    sale.form.code = "X";
    sale.code_changed();
    EXPECT_TRUE(sale.form.chooser.entries.empty());
}

TEST_F(SalesTest, ChoosingAClientByTelFillsEverythingAndTheBalance) {
    client("1", "SAIDI", "0550", "111", 100000, "ENSEIGNANT");
    // The balance comes from the client's own figure plus their documents minus their payments.
    // Here 100000 + 2400000 − 480000 = 2020000, shown as "20 200.00".
    db().update(store::kBlf, "insert into fBLf (numdoc,codeclient,netApayer) values (?,?,?)",
                {"1", "1", "2400000"});
    db().update(store::kBlfVer,
                "insert into fBlfVer (NumDoc,codeclient,DateV,MntV) values (?,?,?,?)",
                {"1", "1", "01/01/2025", "480000"});
    // The typed file number is overwritten by the chosen client's code. "55" finds the client
    // through "0550".
    sale.form.file_number = "typed";
    sale.form.tel = "55";
    sale.search_by_tel();
    sale.choose(0);
    EXPECT_EQ(sale.form.client, "SAIDI");
    EXPECT_EQ(sale.form.client_id, "1");
    EXPECT_EQ(sale.client_code(), "1");
    EXPECT_EQ(sale.form.file_number, "1");
    EXPECT_EQ(sale.form.address, "ADR SAIDI");
    EXPECT_EQ(sale.form.occupation, "ENSEIGNANT");
    EXPECT_EQ(sale.form.ccp, "111");
    EXPECT_EQ(sale.form.balance, "20 200.00");
}

// Of two clients of one name, the one picked in the chooser is the one taken.
TEST_F(SalesTest, ClientChosenByTelOrCcpIsTheOneTakenWhenItsNameIsShared) {
    // Both clients are named HADJ, so a lookup by name could not tell them apart. The id must come
    // from the tel or CCP row picked.
    client("5", "HADJ", "01", "A");
    client("6", "HADJ", "02", "B");
    sale.form.ccp = "B";
    sale.search_by_ccp();
    sale.choose(0);
    EXPECT_EQ(sale.form.client_id, "6");
    EXPECT_EQ(sale.form.ccp, "B");
    sale.form.tel = "01";
    sale.search_by_tel();
    sale.choose(0);
    EXPECT_EQ(sale.form.client_id, "5");
    EXPECT_EQ(sale.form.tel, "01");
}

TEST_F(SalesTest, LineAndPaymentClicks) {
    // The product has a stock of 1000 (10.00), an instalment price of 123456, a purchase price of
    // 1000 and a cash price of 2000. After a line of quantity 2 the panel shows 10 − 2 = 8.
    product("1", "CHAISE", 1000, 123456, 1000, 2000);
    sale.new_instalment_sale();
    add("CHAISE", "2", "5");
    sale.pick_line(0);
    EXPECT_EQ(sale.form.code, "1");
    EXPECT_EQ(sale.form.quantity, "2.00");
    EXPECT_EQ(sale.form.instalment_price, "1 234.56");
    EXPECT_EQ(sale.form.purchase_price, "10.00");
    EXPECT_EQ(sale.form.cash_price, "20.00");
    EXPECT_EQ(sale.form.stock, "8");
    // take_instalment_price copies the picked line's instalment price into "Pu:".
    sale.take_instalment_price();
    EXPECT_EQ(sale.form.unit_price, "1 234.56");

    sale.form.payments = {make_row({"01/02/2025", "3", "10.00", "x"}),
                          make_row({"   TOTAUX", "", "10.00", ""})};
    // Picking the totals row copies its date and empty TR, but "Obs" keeps "kept" even though the
    // row's fourth cell is empty.
    sale.form.obs = "kept";
    sale.pick_payment(1);
    EXPECT_EQ(sale.form.paid_date, "   TOTAUX");
    EXPECT_EQ(sale.form.tr, "");
    EXPECT_EQ(sale.form.obs, "kept");
    // Index 7 is past the two rows. The call must simply return without touching the form or
    // failing.
    sale.pick_payment(7);  // no such row: nothing
}

TEST_F(SalesTest, TabChosenFillsTheBoxesAndTheNumberOnce) {
    client("1", "A", "", "", 0, "medecin");
    client("2", "B", "", "", 0, "AVOCAT");
    client("3", "C", "", "", 0, "MEDECIN");
    client("4", "D", "", "", 0, "");
    db().update(store::kBlf, "insert into fBLf (numdoc) values (?)", {"8"});
    // Modes are padded with 28 spaces. Occupations are upper-cased, de-duplicated ("medecin" and
    // "MEDECIN" give one entry), sorted, and empty ones are dropped. The number proposed is the
    // highest stored numdoc, 8, plus one.
    sale.tab_chosen();
    std::string pad(28, ' ');
    EXPECT_EQ(sale.form.modes,
              (std::vector<std::string>{pad + "ESPECE", pad + "CHEQUE", pad + "VO"}));
    EXPECT_EQ(sale.form.occupations, (std::vector<std::string>{"AVOCAT", "MEDECIN"}));
    EXPECT_EQ(sale.form.number, "9");
    sale.form.number = "3";
    // A second tab change keeps the number already in the form and does not append the modes
    // again: still three.
    sale.tab_chosen();
    EXPECT_EQ(sale.form.number, "3");
    EXPECT_EQ(sale.form.modes.size(), 3u);
}

}  // namespace
}  // namespace kelmo::test
