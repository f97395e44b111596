/*
 * Drives ProductsTab through its form, its list rows and the store it shares with a scripted
 * operator. Saving validates the form, stores prices and quantities in hundredths, and appends or
 * replaces a list row; choosing a row copies it back into the form. Deleting is refused while any
 * receipt, delivery or invoice names the product. A save that edits a product recomputes its
 * stock, and the stored initial price changes only when the operator changes the purchase price.
 * The export writes the shown list as Windows-1252 bytes.
 */
#include "masters/products.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "masters/stock.h"
#include "support/temp_data.h"

namespace kelmo::masters {
namespace {

using store::Store;

class ProductsTest : public ::testing::Test {
  protected:
    Store& s() { return data.store(); }
    test::ScriptedOperator& op() { return data.op(); }

    // Yields an empty Row when no product has the code, so tests can read a missing product
    // without indexing an empty result.
    store::Row product(const std::string& code) {
        const store::Rows rows =
            s().query(store::kProd, "select * from FProd where codeprod=?", {code});
        return rows.empty() ? store::Row({}) : rows[0];
    }
    long long product_count() { return s().sum(store::kProd, "select count(*) from FProd").value(); }
    // Adds one receipt line with a fixed date number and supplier '1'. qte and pu are hundredths,
    // so "300" is 3.00 units.
    void receipt(const std::string& numdoc, const std::string& code, const std::string& qte,
                 const std::string& pu) {
        s().update(store::kBr,
                   "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
                   "values (?,'',86400,'1',?,?,?,'0')",
                   {numdoc, code, qte, pu});
    }

    test::TempData data;
    // Members are built in declaration order, so data exists before tab takes its store and
    // operator; swapping these two declarations would hand tab references to an object not yet
    // built.
    ProductsTab tab{data.store(), data.op()};
};

TEST_F(ProductsTest, ListIsInFrenchAlphabeticalOrder) {
    int code = 1;
    // The expected order compares accented letters as their base letter: ÉCRAN sorts before ECRAN
    // PLAT as the shorter word, and TÉLÉVISEUR falls between ECRAN PLAT and ZIP.
    for (const char* prod : {"TÉLÉVISEUR", "ZIP", "ÉCRAN", "ECRAN PLAT", "ARMOIRE"})
        s().update(store::kProd, "insert into FProd (Codeprod,Prod) values (?,?)",
                   {std::to_string(code++), prod});
    tab.fill_product_list();
    std::vector<std::string> order;
    for (const ListRow& r : tab.rows()) order.push_back(r.cell(1));
    EXPECT_EQ(order, (std::vector<std::string>{"ARMOIRE", "ÉCRAN", "ECRAN PLAT", "TÉLÉVISEUR",
                                               "ZIP"}));
}

TEST_F(ProductsTest, NewProductWithDesignationOnly) {
    tab.form.prod = "  CAFE  ";
    const RowChange change = tab.save_product();
    EXPECT_TRUE(op().shown.empty());
    EXPECT_EQ(change.kind, RowChange::Appended);
    const store::Row p = product("1");
    EXPECT_EQ(p.text(1), "CAFE");
    // Column 7 is left out; the others, including the initial price in column 8, are stored as "0"
    // when the form leaves them empty.
    for (int col : {2, 3, 4, 5, 6, 8}) EXPECT_EQ(p.text(col), "0") << col;
    ASSERT_EQ(tab.rows().size(), 1u);
    EXPECT_EQ(tab.rows()[0].cells,
              (std::vector<std::string>{"1", "CAFE", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    // A successful save resets the form to its defaults.
    EXPECT_EQ(tab.form, ProductForm{});
}

TEST_F(ProductsTest, RefusalsWriteNothing) {
    struct Case {
        ProductForm form;
        const char* message;
    };
    // The cases follow the check order. The designation comes first, then the purchase price,
    // which is required only when the initial quantity is not zero, then the two sale prices.
    const Case cases[] = {
        {{"", "", "1", "1", "1", "1", ""}, "La désignation du produit est incorrecte !"},
        {{"", "   ", "1", "1", "1", "1", ""}, "La désignation du produit est incorrecte !"},
        {{"", "A", "5", "", "1", "1", ""}, "Le prix d'achat est obligatoire !"},
        {{"", "A", "5", "abc", "1", "1", ""}, "Le prix d'achat est obligatoire !"},
        {{"", "A", "0", "", "x", "y", ""}, "Prix de vente incorrect !"},
        // A price that is not a number is refused even when the other one is valid.
        {{"", "A", "0", "", "12", "1O", ""}, "Prix de vente incorrect !"},
    };
    for (const Case& c : cases) {
        // Clearing the operator log lets each case count exactly its own message.
        op().clear();
        tab.form = c.form;
        EXPECT_EQ(tab.save_product().kind, RowChange::None);
        ASSERT_EQ(op().shown.size(), 1u) << c.message;
        EXPECT_EQ(op().shown[0], (test::Shown{"message", "Erreur", c.message}));
    }
    // No case wrote a row, however far its checks got.
    EXPECT_EQ(product_count(), 0);
}

TEST_F(ProductsTest, NoPurchasePriceIsAcceptedWithoutInitialQuantity) {
    tab.form = {"", "A", "0", "", "10", "", ""};
    tab.save_product();
    EXPECT_TRUE(op().shown.empty());
    // A sale price of "10" is stored as 1000 hundredths.
    EXPECT_EQ(product("1").text(4), "1000");
}

TEST_F(ProductsTest, EditingAChosenRowKeepsItsCodeAndRefreshesItsStock) {
    tab.form = {"", "A", "2", "10", "15", "12", ""};
    tab.save_product();
    tab.form = {"", "B", "0", "", "1", "1", ""};
    tab.save_product();
    // Receives 3.00 units of product 1 at 10.00, the same as its purchase price, so only the stock
    // moves.
    receipt("1", "1", "300", "1000");
    tab.fill_product_list();
    ASSERT_EQ(tab.rows().size(), 2u);
    // Rows alternate their background, and B is second in name order.
    EXPECT_EQ(tab.rows()[1].background, kAlternateRow);
    tab.choose_row(0);
    // Choosing a row copies it into the form with two decimals. The stock still reads 2.00 because
    // filling the list does not recompute it.
    EXPECT_EQ(tab.form, (ProductForm{"1", "A", "2.00", "10.00", "15.00", "12.00", "2.00"}));
    tab.form.prod = "AA";
    tab.form.pvc = "13";
    const RowChange change = tab.save_product();
    EXPECT_EQ(change.kind, RowChange::Replaced);
    EXPECT_EQ(change.index, 0);
    ASSERT_EQ(tab.rows().size(), 2u);
    EXPECT_EQ(tab.rows()[0].cells,
              (std::vector<std::string>{"1", "AA", "2.00", "10.00", "15.00", "13.00", "5.00"}));
    EXPECT_EQ(product("1").text(6), "500");
    EXPECT_EQ(product_count(), 2);
}

// Starts with 10 units at 100.00, then a receipt of 10 at 200.00: the average is (10 x 100 + 10 x
// 200) / 20 = 150.00. Re-saving with the shown 150.00 must keep the initial price at 100.00, or
// the next recompute would give (10 x 150 + 10 x 200) / 20 = 175.00.
TEST_F(ProductsTest, SavingAgainDoesNotTurnTheAverageIntoTheInitialPrice) {
    tab.form = {"", "A", "10", "100", "1", "1", ""};
    tab.save_product();
    receipt("1", "1", "1000", "20000");
    recompute_product_stock(s(), "1");
    EXPECT_EQ(product("1").text(3), "15000");
    tab.fill_product_list();
    tab.choose_row(0);
    EXPECT_EQ(tab.form.pa, "150.00");
    tab.form.prod = "B";
    tab.save_product();
    recompute_product_stock(s(), "1");
    EXPECT_EQ(product("1").text(3), "15000");
    EXPECT_EQ(product("1").text(8), "10000");

    // A purchase price the operator changes is the new initial price.
    tab.choose_row(0);
    // The new initial price of 120.00 gives (10 x 120 + 10 x 200) / 20 = 160.00.
    tab.form.pa = "120";
    tab.save_product();
    recompute_product_stock(s(), "1");
    EXPECT_EQ(product("1").text(8), "12000");
    EXPECT_EQ(product("1").text(3), "16000");
}

TEST_F(ProductsTest, FileWithoutInitialPriceColumnSavesWithoutError) {
    // A products file made before FProd.Pai existed.
    s().update(store::kProd, "DROP TABLE FProd");
    // Same columns as FProd without the trailing Pai, so column 8 does not exist here.
    s().update(store::kProd,
               "CREATE TABLE FProd (Codeprod INTEGER, Prod TEXT, Qi INTEGER, Pa INTEGER, "
               "Pvf INTEGER, Pvc INTEGER, stock INTEGER, Ref TEXT)");
    tab.form = {"", "A", "2", "10", "15", "12", ""};
    tab.save_product();
    receipt("1", "1", "300", "2000");
    tab.fill_product_list();
    tab.choose_row(0);
    tab.form.pa = "11";
    EXPECT_EQ(tab.save_product().kind, RowChange::Replaced);
    EXPECT_TRUE(op().shown.empty());
    // The typed price 11 is stored as 1100, and the stock reads 2.00 + 3.00, stored as 500
    // hundredths.
    EXPECT_EQ(product("1").text(3), "1100");
    EXPECT_EQ(product("1").text(6), "500");
}

TEST_F(ProductsTest, NumberingSkipsTheHeaderRowMarkers) {
    EXPECT_EQ(next_product_code(s()), "1");
    // Codes 999 and 9999 are skipped: after 998 comes 1000, and after 9998 comes 10000.
    for (auto [last, next] : {std::pair{"998", "1000"}, std::pair{"9998", "10000"}}) {
        s().update(store::kProd, "insert into FProd (Codeprod,Prod) values (?,'X')", {last});
        EXPECT_EQ(next_product_code(s()), next);
    }
    tab.new_product();
    // new_product puts the next code in the form and clears every other field.
    EXPECT_EQ(tab.form, (ProductForm{"10000", "", "", "", "", "", ""}));
}

TEST_F(ProductsTest, DeleteRefusesTheFirstUseFoundNamingItsDocument) {
    tab.form = {"", "A", "0", "", "1", "1", ""};
    tab.save_product();
    receipt("4", "1", "100", "100");
    s().update(store::kBlfProd, "insert into FblfProd (numdoc,codeprod,qte) values ('7','1','1')");
    s().update(store::kBlc, "insert into Fblc (Numdoc,CodeProd,Qte) values ('8','1','1')");
    s().update(store::kFac, "insert into facv (numdoc,codeprod,qte) values ('9','1','1')");
    s().update(store::kBrs, "insert into FBrs (Numdoc,CodeProd,Qe) values ('5','1','100')");
    // Each step pairs the cleanup of one table with the message expected while that table still
    // holds a use. The steps follow the order the guard looks: receipts, instalment deliveries,
    // cash deliveries, invoices.
    const std::pair<std::pair<int, const char*>, const char*> steps[] = {
        {{store::kBr, "delete from FBr"},
         "Ce produit est utilisé au niveau des réceptions. Impossible de le supprimer de la "
         "table. Voir bon de réception N°: 4"},
        {{store::kBlfProd, "delete from FblfProd"},
         "Ce produit est utilisé au niveau des livraisons. Impossible de le supprimer de la "
         "table. Voir bon de livraison (f) N°: 7"},
        {{store::kBlc, "delete from Fblc"},
         "Ce produit est utilisé au niveau des livraisons. Impossible de le supprimer de la "
         "table. Voir bon de livraison (c) N°: 8"},
        {{store::kFac, "delete from facv"},
         "Ce produit est utilisé au niveau des factures. Impossible de le supprimer de la "
         "table. Voir facture N°: 9"},
    };
    for (const auto& [cleanup, message] : steps) {
        op().clear();
        tab.form.code = "1";
        EXPECT_EQ(tab.delete_product().kind, RowChange::None);
        EXPECT_EQ(op().shown, (std::vector<test::Shown>{{"message", "Produit utilisé", message}}));
        // Removing the reported use only after the check lets the next pass reveal the next table.
        s().update(cleanup.first, cleanup.second);
    }
    // Regularisations alone do not keep a product.
    op().clear();
    // The FBrs row remains, yet the delete reaches the confirmation; answering No keeps the
    // product.
    op().answers = {Answer::No};
    tab.form.code = "1";
    tab.delete_product();
    EXPECT_EQ(product_count(), 1);
    EXPECT_EQ(op().last(), "Etes-vous sûr de vouloir supprimer ce produit?");
    EXPECT_EQ(op().shown.back().title, "Suppression d'un produit");
    // Choosing row 0 gives the delete a list row, so its change can report Removed at index 0.
    tab.fill_product_list();
    tab.choose_row(0);
    op().answers = {Answer::Yes};
    const RowChange change = tab.delete_product();
    EXPECT_EQ(change.kind, RowChange::Removed);
    EXPECT_EQ(change.index, 0);
    EXPECT_EQ(product_count(), 0);
    EXPECT_TRUE(tab.rows().empty());
    EXPECT_EQ(tab.form, ProductForm{});
}

TEST_F(ProductsTest, DeleteOfAnUnknownCode) {
    // No row has code 3, so the delete stops with an error and asks nothing.
    tab.form.code = "3";
    tab.delete_product();
    EXPECT_EQ(op().shown,
              (std::vector<test::Shown>{{"message", "Erreur inattendue",
                                         "Code produit introuvable dans la table des produits!"}}));
}

std::string file_bytes(const std::string& path) {
    // Binary mode keeps the CR LF line ends and single-byte characters as written, so the
    // comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(ProductsTest, ExportWritesTheListInWindows1252) {
    test::TempDir dir;
    std::vector<std::string> opened;
    // Records each path instead of opening it, so the test can check that the export hands over
    // the written file once.
    auto opener = [&opened](const std::string& path) { opened.push_back(path); };
    // Adjacent literals end each hex escape. In a single literal, a hex-digit letter after an
    // escape, such as the f after the first one, would be read into the escape.
    const std::string title =
        "Code\tMarque\tR\xE9"
        "f\xE9"
        "rence\tD\xE9"
        "signation du produit\tQt\xE9 INV.\r\n";

    // Nothing shown yet: the title line only.
    const std::string path = tab.export_products(dir.path().string(), opener);
    EXPECT_EQ(file_bytes(path), title);
    EXPECT_EQ(opened, std::vector<std::string>{path});
    EXPECT_EQ(path, (dir.path() / "inventaire.xls").string());

    // The quantity 1234.5 comes out as "1 234.50", and the tab inside the second designation as a
    // space, so it cannot split a column. Rows follow the list's name order.
    tab.form = {"", "CAFÉ MOULU", "1234.5", "1", "1", "1", ""};
    tab.save_product();
    tab.form = {"", "BOÎTE\tA", "", "", "1", "1", ""};
    tab.save_product();
    tab.fill_product_list();
    tab.export_products(dir.path().string(), opener);
    EXPECT_EQ(file_bytes(path),
              title + "2\tBO\xCETE A\t0.00\r\n" + "1\tCAF\xC9 MOULU\t1 234.50\r\n");
}

TEST(Cp1252, MapsWhatItHasAndMarksTheRest) {
    // A character outside the table and a UTF-8 sequence cut short each come out as one "?".
    EXPECT_EQ(to_cp1252("é€œ…«»"), "\xE9\x80\x9C\x85\xAB\xBB");
    EXPECT_EQ(to_cp1252("a中b"), "a?b");
    EXPECT_EQ(to_cp1252(std::string("x\xC3")), "x?");
}

}  // namespace
}  // namespace kelmo::masters
