// Numbering, browsing, loading and the product lines of an instalment sale.
#include <sqlite3.h>

#include "sales_fixture.h"

namespace kelmo::test {
namespace {

using sales::InstalmentSale;

TEST_F(SalesTest, NewDocumentTakesTheNextNumberAndDropsLeftOverLines) {
    product("1", "FRIGO", 500);
    db().update(store::kBlf, "insert into fBLf (numdoc) values (?)", {"4"});
    db().update(store::kBlfProd, "insert into FblfProd (numdoc,codeprod,qte) values (?,?,?)",
                {"5", "1", "100"});
    masters::recompute_product_stock(db(), "1");
    // 400 is Qi 500 less the leftover line's quantity of 100, both in hundredths.
    ASSERT_EQ(stored_stock("1"), 400);
    sale.new_instalment_sale();
    EXPECT_EQ(sale.form.number, "5");
    EXPECT_EQ(sale.form.date, "10/03/2025");
    // Nothing is saved under 5 yet, so the shown number is still the next free one.
    EXPECT_EQ(sale.next_free_number(), 5);
    EXPECT_TRUE(db().query(store::kBlfProd, "select * from FblfProd").empty());
    // The dropped line's goods are available again.
    EXPECT_EQ(stored_stock("1"), 500);
}

TEST_F(SalesTest, SamePriceReplacesAnotherPriceAddsDeleteRemovesBoth) {
    product("7", "FRIGO", 1000);  // 10 units
    sale.new_instalment_sale();
    add("FRIGO", "2", "100");
    // The same product at the same price replaces the line rather than adding to it, so the
    // quantity becomes 3, not 5.
    add("FRIGO", "3", "100");
    ASSERT_EQ(sale.form.lines.size(), 1u);
    EXPECT_EQ(sale.form.lines[0].cells,
              (std::vector<std::string>{"7", "FRIGO", "3.00", "100.00", "300.00"}));
    // 1000 − 300 = 700: the stock follows the line's quantity, not the sum of the two entries.
    EXPECT_EQ(stored_stock("7"), 700);

    add("FRIGO", "1", "120");
    ASSERT_EQ(sale.form.lines.size(), 2u);
    EXPECT_EQ(db().query(store::kBlfProd, "select * from FblfProd").size(), 2u);
    // A different price adds a second row: 300.00 + 1 × 120.00 = 420.00, and the stock drops by
    // 100 more to 600.
    EXPECT_EQ(sale.form.total, "420.00");
    EXPECT_EQ(stored_stock("7"), 600);
    EXPECT_TRUE(sale.form.designation.empty() && sale.form.quantity.empty());

    // pick_line loads row 1 back into the form fields.
    sale.pick_line(1);
    EXPECT_EQ(sale.form.code, "7");
    EXPECT_EQ(sale.form.unit_price, "120.00");
    // Deleting the picked line removes both rows of product 7, as the assertions show, and the
    // stock is back to 1000.
    sale.delete_instalment_sale_line();
    EXPECT_TRUE(sale.form.lines.empty());
    EXPECT_TRUE(db().query(store::kBlfProd, "select * from FblfProd").empty());
    EXPECT_EQ(stored_stock("7"), 1000);
    EXPECT_EQ(sale.form.total, "0.00");
}

TEST_F(SalesTest, AvailabilityAtAndAboveTheStoredStock) {
    product("1", "LAMPE", 250);  // 2.50 units
    sale.new_instalment_sale();
    // 2.51 is more than the 2.50 units in stock, so it is refused and no line is made.
    add("LAMPE", "2.51", "10");
    EXPECT_EQ(data.op().last(), "Cette quantité n'est pas disponible !");
    EXPECT_TRUE(sale.form.lines.empty());
    add("LAMPE", "2.50", "10");
    ASSERT_EQ(sale.form.lines.size(), 1u);
    EXPECT_EQ(stored_stock("1"), 0);
    // Changing the line may use its own quantity again, and no more.
    data.op().clear();
    // Replacing the same line may use its own 2.50 again, so no message is shown. 2.51 needs more
    // than that line frees.
    add("LAMPE", "2.50", "10");
    EXPECT_TRUE(data.op().shown.empty());
    add("LAMPE", "2.51", "10");
    EXPECT_EQ(data.op().last(), "Cette quantité n'est pas disponible !");
}

TEST_F(SalesTest, LineAmountIsTruncatedAndZeroesAreAccepted) {
    product("1", "VIS", 100000);
    sale.new_instalment_sale();
    add("VIS", "1.5", "1.33");
    add("VIS", "0", "2");
    add("VIS", "3", "0");
    ASSERT_EQ(sale.form.lines.size(), 3u);
    // 1.5 × 1.33 = 1.995, which is cut to 1.99 rather than rounded to 2.00.
    EXPECT_EQ(sale.form.lines[0].cell(4), "1.99");
    EXPECT_EQ(sale.form.lines[1].cell(4), "0.00");
    EXPECT_EQ(sale.form.lines[2].cell(4), "0.00");
    EXPECT_TRUE(data.op().shown.empty());
}

TEST_F(SalesTest, LineChecksInOrder) {
    product("1", "VIS", 1000);
    sale.new_instalment_sale();  // owns number 1
    const std::string not_shown = "Appuyez sur Entrée dans BON N° pour afficher le bon 2 !";
    // Each case expects exactly one message. The case where x and y both fail reports the price,
    // so the price is checked before the quantity. The last case is 2 × 9999999999999 =
    // 19999999999998, which has 14 digits.
    struct Case {
        std::string number, designation, qty, pu, message;
    } cases[] = {
        {"", "VIS", "1", "1", "N° BLF incorrect !"},
        {"0", "VIS", "1", "1", "N° BLF incorrect !"},
        {"1", "VIS", "x", "y", "Prix unitaire incorrect !"},
        {"1", "VIS", "1", "-1", "Prix unitaire incorrect !"},
        {"1", "VIS", "-1", "1", "Quantité incorrecte !"},
        {"1", "VIS", "a", "1", "Quantité incorrecte !"},
        {"1", "  ", "1", "1", "Désignation du produit incorrecte !"},
        // Lines go only to the document shown.
        {"2", "VIS", "1", "1", not_shown},
        // Beyond 13 digits before the point: a REAL or an overflow would be stored.
        {"1", "VIS", "1", "12345678901234567890", "Prix unitaire incorrect !"},
        {"1", "VIS", "92233720368547758.08", "1", "Quantité incorrecte !"},
        {"1", "VIS", "1", "9OOO", "Prix unitaire incorrect !"},
        // Within the digits, but the document's total would not be.
        {"1", "VIS", "2", "9999999999999", "Montant de la ligne trop élevé !"},
    };
    for (const Case& c : cases) {
        data.op().clear();
        sale.form.number = c.number;
        add(c.designation, c.qty, c.pu);
        EXPECT_EQ(data.op().texts(), std::vector<std::string>{c.message}) << c.message;
    }
    // None of the refused lines reached FblfProd.
    EXPECT_TRUE(db().query(store::kBlfProd, "select * from FblfProd").empty());
}

TEST_F(SalesTest, UnknownProductIsOfferedForCreation) {
    sale.new_instalment_sale();
    // Answering No to the creation offer ends with the message that the product does not exist.
    data.op().answers = {Answer::No};
    add("INCONNU", "1", "1");
    EXPECT_EQ(data.op().shown[0].title, "Nouveau produit");
    EXPECT_EQ(data.op().shown[0].text,
              "Ce produit n'existe pas dans la table, voulez-vous le créer?");
    EXPECT_EQ(data.op().last(), "Ce produit n'existe pas !");

    // Created, but without stock until recomputed: a quantity is not available.
    data.op().clear();
    std::string seen;
    // The hook receives the typed designation and inserts the product without calling
    // recompute_product_stock.
    sale.create_product_quickly = [&](const std::string& designation) {
        seen = designation;
        db().update(store::kProd, "insert into FProd (Codeprod,Prod,Qi) values (?,?,?)",
                    {"9", designation, "500"});
    };
    data.op().answers = {Answer::Yes};
    add("INCONNU", "1", "1");
    EXPECT_EQ(seen, "INCONNU");
    EXPECT_EQ(data.op().last(), "Cette quantité n'est pas disponible !");
}

TEST_F(SalesTest, LoadShowsTheStoredDocument) {
    example_document();
    // The debit day is emptied before saving, so the 15 seen after loading must come from the
    // first-payment date.
    sale.form.debit_day = "";
    ASSERT_TRUE(sale.save_instalment_sale());
    sale.new_instalment_sale();
    sale.form.number = "1";
    sale.load_instalment_sale();
    EXPECT_EQ(sale.form.client, "BENALI");
    EXPECT_EQ(sale.form.client_id, "1");
    EXPECT_EQ(sale.form.file_number, "77");
    EXPECT_EQ(sale.form.debit_day, "15");  // from the first-payment date
    // Amounts come back with a space grouping the thousands, and the mode is padded with 25 spaces
    // before ESPECE.
    EXPECT_EQ(sale.form.total, "30 000.00");
    EXPECT_EQ(sale.form.net, "24 000.00");
    EXPECT_EQ(sale.form.mode, std::string(25, ' ') + "ESPECE");
    EXPECT_EQ(sale.form.count_text, "2 X");
    EXPECT_EQ(sale.form.date, "10/03/2025");
    EXPECT_EQ(sale.form.lines.size(), 2u);
    EXPECT_EQ(sale.form.balance, "");

    // Read as every tab reads a number: "1 2" or "1.5" is not document 1.
    for (const char* typed : {"1 2", "1.5", "+1"}) {
        sale.form.number = typed;
        sale.load_instalment_sale();
        EXPECT_EQ(sale.form.client, "") << typed;
        EXPECT_TRUE(sale.form.lines.empty()) << typed;
        // None of these forms counts as number 1, so nothing loads and no number is owned.
        EXPECT_EQ(sale.owned_number(), 0) << typed;
    }
}

TEST_F(SalesTest, NavigationAtBothEnds) {
    for (const char* n : {"1", "2", "3"})
        db().update(store::kBlf, "insert into fBLf (numdoc,netApayer) values (?,?)", {n, "100"});
    sale.new_instalment_sale();  // 4, the next free number
    sale.form.number = "2";
    sale.previous_instalment_sale();
    EXPECT_EQ(sale.form.number, "1");
    EXPECT_EQ(sale.form.net, "1.00");
    // Document 1 has nothing before it, so stepping back empties the form.
    sale.previous_instalment_sale();  // on document 1: everything empty
    EXPECT_EQ(sale.form.number, "");
    EXPECT_EQ(sale.form.net, "");

    sale.form.number = "2";
    sale.next_instalment_sale();
    EXPECT_EQ(sale.form.number, "3");
    sale.next_instalment_sale();  // reaches the next free number: shown, nothing loaded
    EXPECT_EQ(sale.form.number, "4");
    EXPECT_EQ(sale.form.net, "");
    sale.form.number = "9";  // beyond: the form empties, no number shown over it
    sale.form.client = "X";
    // From 9, past the free number 4, the form is cleared, including the client typed into it, and
    // no number stays owned.
    sale.next_instalment_sale();
    EXPECT_EQ(sale.form.client, "");
    EXPECT_EQ(sale.form.number, "");
    EXPECT_EQ(sale.owned_number(), 0);
}

TEST_F(SalesTest, CancelDeletesTheDocumentButKeepsItsPayments) {
    example_document();
    ASSERT_TRUE(sale.save_instalment_sale());
    EXPECT_EQ(stored_stock("1"), 900);
    sale.form.tr = "1";
    sale.form.paid_date = "15/04/2025";
    sale.form.paid = "4800";
    // A payment of 4 800.00 is recorded against the saved sale before it is cancelled.
    sale.record_instalment_payment();

    data.op().answers = {Answer::No};
    // Answering No to the confirmation leaves the header in fBLf.
    sale.cancel_instalment_sale();
    EXPECT_FALSE(db().query(store::kBlf, "select * from fBLf").empty());

    data.op().answers = {Answer::Yes};
    sale.cancel_instalment_sale();
    EXPECT_EQ(data.op().last(), "Etes-vous sûr de vouloir annuler ce bon de livraison ?");
    EXPECT_TRUE(db().query(store::kBlf, "select * from fBLf").empty());
    EXPECT_TRUE(db().query(store::kBlfProd, "select * from FblfProd").empty());
    // Cancelling returns the goods of both products: product 1 goes from 900 back to 1000.
    EXPECT_EQ(stored_stock("1"), 1000);
    EXPECT_EQ(stored_stock("2"), 1000);
    EXPECT_TRUE(sale.form.number.empty() && sale.form.lines.empty());
    // The payment still counts in the client's balance: 0 - 4 800.00.
    sale.show_instalment_client();
    EXPECT_EQ(sale.form.balance, "-4 800.00");
    // Its number stays out of use while the payment carries it.
    sale.new_instalment_sale();
    // Number 1 stays in use while the payment carries it, so the next sale is 2.
    EXPECT_EQ(sale.form.number, "2");
}

TEST_F(SalesTest, CancelThatFailsHalfWayKeepsTheWholeDocument) {
    example_document();
    ASSERT_TRUE(sale.save_instalment_sale());
    // Renaming FblfProd makes the line deletion fail after the confirmation has been given.
    sqlite3_exec(db().handle(store::kBlfProd), "ALTER TABLE FblfProd RENAME TO gone", nullptr,
                 nullptr, nullptr);
    data.op().answers = {Answer::Yes};
    sale.cancel_instalment_sale();
    // The header and the form's lines are both kept, so the cancellation is not left half done.
    EXPECT_FALSE(db().query(store::kBlf, "select * from fBLf").empty());
    EXPECT_FALSE(sale.form.lines.empty());
}

}  // namespace
}  // namespace kelmo::test
