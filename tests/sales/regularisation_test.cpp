// The regularisation tab's logic: one quantity only, the stock check against the stock by
// sums, revalidation, deletion, the document the tab owns, and the stock landing with the
// regularisation.
#include <functional>

#include "report_fixture.h"
#include "sales/regularisation.h"
#include "util/text.h"

namespace kelmo::test {
namespace {

// Each test starts with product 1 holding 10 units and product 2 holding 5, with stocks kept in
// hundredths.
class RegularisationTest : public GoodsTest {
  protected:
    // The regularisation tab under test shares the fixture's store, message sink and number
    // allocator.
    RegularisationTest() : brs(db(), op(), numbers) {
        product("1", "TELEVISEUR", 1000);  // 10 units
        product("2", "TABLE", 500);
    }

    // A new regularisation of `product` typed and validated.
    bool enter(const std::string& prod, const std::string& in, const std::string& out,
               const std::string& obs = "INVENTAIRE") {
        // Starting a new regularisation each time makes every call a new document with its own
        // number.
        brs.new_regularisation();
        brs.form.product = prod;
        brs.form.quantity_in = in;
        brs.form.quantity_out = out;
        brs.form.obs = obs;
        return brs.validate_regularisation();
    }
    void load(long long n) {
        brs.form.number = std::to_string(n);
        brs.load_regularisation();
    }

    sales::Regularisation brs;
};

TEST_F(RegularisationTest, EntryLandsWithTheStockAndShowsTheStockBeforeAndAfter) {
    EXPECT_TRUE(enter("TELEVISEUR", "5", ""));
    EXPECT_EQ(op().shown.back(), (Shown{"message", "Confirmation", "BRS validé !"}));
    // The row keeps the number, the date, the day number, the product code, the quantities in and
    // out in hundredths, and the observations: 5 units in are 500, with none out.
    const store::Rows rows = db().query(store::kBrs, "select * from FBrs");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text(0), "1");
    EXPECT_EQ(rows[0].text(1), "10/03/2025");
    EXPECT_EQ(rows[0].text(2), day_number_text("10/03/2025"));
    EXPECT_EQ(rows[0].text(3), "1");
    EXPECT_EQ(rows[0].text(4), "500");
    EXPECT_EQ(rows[0].text(5), "0");
    EXPECT_EQ(rows[0].text(6), "INVENTAIRE");
    // Both the stock recomputed from the movements and the stock column moved from 10 to 15 units.
    EXPECT_EQ(by_sums("1"), 1500);
    EXPECT_EQ(stored_stock("1"), 1500);
    // The form is emptied; the stock before and after stay on show.
    EXPECT_EQ(brs.form.number, "");
    EXPECT_EQ(brs.form.product, "");
    EXPECT_EQ(brs.form.old_stock, "10");
    EXPECT_EQ(brs.form.new_stock, "15");
    // After a successful validation the tab no longer owns a document, so the next action cannot
    // touch regularisation 1.
    EXPECT_EQ(brs.cursor().owned(), 0);

    // A removal of half a unit is a quantity like any other.
    EXPECT_TRUE(enter("TELEVISEUR", "", "0.50"));
    // Removing 0.50 takes away 50 hundredths: 1 500 - 50 = 1 450.
    EXPECT_EQ(by_sums("1"), 1450);
    EXPECT_EQ(stored_stock("1"), 1450);
}

TEST_F(RegularisationTest, ChecksInOrderWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(sales::RegularisationForm&)> spoil;
        const char* message;
    } cases[] = {
        {"date", [](auto& f) { f.date = "32/01/2025"; }, "Date incorrecte !"},
        {"impossible date", [](auto& f) { f.date = "31/02/2025"; }, "Date incorrecte !"},
        {"product", [](auto& f) { f.product = "  "; }, "Nom de produit incorrect !"},
        {"negative", [](auto& f) { f.quantity_out = "-5"; }, "Quantité incorrecte !"},
        {"negative in", [](auto& f) { f.quantity_out = ""; f.quantity_in = "-5"; },
         "Quantité incorrecte !"},
        {"not a number", [](auto& f) { f.quantity_out = "3x"; }, "Quantité incorrecte !"},
        {"too large", [](auto& f) { f.quantity_out = "12345678901234"; }, "Quantité incorrecte !"},
        {"none", [](auto& f) { f.quantity_out = "0"; }, "Quantité incorrecte !"},
        {"both", [](auto& f) { f.quantity_in = "0.5"; },
         "Quantités incorrectes ! Il faut saisir une seule quantité (soit entrée soit sortie)"},
        {"observations", [](auto& f) { f.obs = " "; }, "Observations incorrecte !"},
        {"unknown product", [](auto& f) { f.product = "TELE"; },
         "Ce produit n'existe pas dans la table !"},
        {"above stock", [](auto& f) { f.quantity_out = "10.01"; },
         "Cette quantité dépasse le stock disponible !"},
    };
    // Each case starts from a form that passes, removing 3 of the 10 units, and spoils one thing;
    // the table follows the order of the checks, and an unknown name is refused even when it
    // begins a product's name, while 10.01 exceeds the 10 units in stock.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op().clear();
        brs.new_regularisation();
        brs.form.product = "TELEVISEUR";
        brs.form.quantity_out = "3";
        brs.form.obs = "CASSE";
        c.spoil(brs.form);
        EXPECT_FALSE(brs.validate_regularisation());
        EXPECT_EQ(op().texts(), std::vector<std::string>{c.message});
        // A refused check writes neither the regularisation nor the stock.
        EXPECT_EQ(count(store::kBrs, "FBrs"), 0u);
        EXPECT_EQ(stored_stock("1"), 1000);
    }
    // The whole stock may go.
    EXPECT_TRUE(enter("TELEVISEUR", "", "10"));
    EXPECT_EQ(stored_stock("1"), 0);
}

TEST_F(RegularisationTest, RevalidationChecksTheStockWithoutItsOwnQuantities) {
    // Regularisation 1 removes 3, leaving 7.
    ASSERT_TRUE(enter("TELEVISEUR", "", "3"));  // 10 -> 7
    load(1);
    EXPECT_EQ(brs.form.product, "TELEVISEUR");
    // Quantities load with two decimals, and the stock before and after is shown for the loaded
    // document.
    EXPECT_EQ(brs.form.quantity_out, "3.00");
    EXPECT_EQ(brs.form.quantity_in, "0.00");
    EXPECT_EQ(brs.form.obs, "INVENTAIRE");
    EXPECT_EQ(brs.form.date, "10/03/2025");
    EXPECT_EQ(brs.form.old_stock, "10");
    EXPECT_EQ(brs.form.new_stock, "7");

    // Ten are there once this document's three are given back.
    brs.form.quantity_out = "10";
    brs.form.date = "05/03/2025";
    // The stock available is the 7 left plus this document's own 3, so removing 10 passes; the row
    // is rewritten rather than added, and the new date is stored.
    EXPECT_TRUE(brs.validate_regularisation());
    EXPECT_EQ(count(store::kBrs, "FBrs"), 1u);
    EXPECT_EQ(by_sums("1"), 0);
    EXPECT_EQ(stored_stock("1"), 0);
    // The stock before stays 10, the stock without this document's own movement.
    EXPECT_EQ(brs.form.old_stock, "10");

    load(1);
    EXPECT_EQ(brs.form.date, "05/03/2025");
    // 10.01 is one hundredth past the 10 available.
    brs.form.quantity_out = "10.01";
    op().clear();
    EXPECT_FALSE(brs.validate_regularisation());
    EXPECT_EQ(op().last(), "Cette quantité dépasse le stock disponible !");

    // An entry stored, changed to a removal: its own entry is not counted as available.
    ASSERT_TRUE(enter("TABLE", "4", ""));  // 5 -> 9
    // Regularisation 2 put in 4, giving 9; turned into a removal, the 4 it put in are not there to
    // take, so only 9 - 4 = 5 are available: 6 is refused and 5 leaves 0.
    load(2);
    brs.form.quantity_in = "";
    brs.form.quantity_out = "6";
    op().clear();
    EXPECT_FALSE(brs.validate_regularisation());
    EXPECT_EQ(op().last(), "Cette quantité dépasse le stock disponible !");
    brs.form.quantity_out = "5";
    EXPECT_TRUE(brs.validate_regularisation());
    EXPECT_EQ(stored_stock("2"), 0);
}

TEST_F(RegularisationTest, ProductOfAStoredRegularisationCannotChange) {
    ASSERT_TRUE(enter("TELEVISEUR", "", "3"));
    load(1);
    // Changing the product of a stored document is refused without touching the row or either
    // stock.
    brs.form.product = "TABLE";
    op().clear();
    EXPECT_FALSE(brs.validate_regularisation());
    EXPECT_EQ(op().texts(),
              std::vector<std::string>{"Le produit d'un BRS validé ne peut pas être changé ! "
                                       "Supprimez ce BRS puis saisissez-en un nouveau."});
    EXPECT_EQ(db().query(store::kBrs, "select CodeProd from FBrs")[0].text(0), "1");
    EXPECT_EQ(stored_stock("1"), 700);
    EXPECT_EQ(stored_stock("2"), 500);
}

TEST_F(RegularisationTest, ActsOnlyOnTheDocumentItOwns) {
    ASSERT_TRUE(enter("TELEVISEUR", "", "3"));
    brs.new_regularisation();
    // The new regularisation holds number 2; typing 1 over it does not make the tab own document
    // 1.
    EXPECT_EQ(brs.form.number, "2");
    brs.form.number = "1";  // typed over the new number
    brs.form.product = "TELEVISEUR";
    brs.form.quantity_in = "9";
    brs.form.obs = "X";
    op().clear();
    EXPECT_FALSE(brs.validate_regularisation());
    EXPECT_EQ(op().last(), "Appuyez sur Entrée dans N° BRS pour afficher le bon 1 !");
    // Deletion is refused as well, with its own message, and document 1 keeps its 3 units out.
    brs.delete_regularisation();
    EXPECT_EQ(op().texts().size(), 2u);
    EXPECT_EQ(db().query(store::kBrs, "select Qs from FBrs where numdoc=1").first(), "300");

    // An empty number field is a new document: a number is allocated for it.
    brs.form.number = "";
    // With an empty number, validation allocates number 2 and writes a new document.
    EXPECT_TRUE(brs.validate_regularisation());
    EXPECT_EQ(db().query(store::kBrs, "select max(numdoc) from FBrs").first(), "2");
}

// The number field reads a document number as every tab does: "1 2" or "1.5" is not
// regularisation 1, neither to show nor to write over the one shown.
TEST_F(RegularisationTest, TypedNumbersAreReadAsInEveryTab) {
    ASSERT_TRUE(enter("TELEVISEUR", "", "3"));
    // None of these texts is read as number 1: nothing loads and the tab owns nothing.
    for (const char* typed : {"1 2", "1.5", "1,", "+1"}) {
        brs.form.number = typed;
        brs.load_regularisation();
        EXPECT_EQ(brs.form.product, "") << typed;
        EXPECT_EQ(brs.cursor().owned(), 0) << typed;
    }
    load(1);
    ASSERT_EQ(brs.form.product, "TELEVISEUR");
    // The loaded document 1 cannot be written over under the retyped "1 2", and its row keeps its
    // 3 units out.
    brs.form.number = "1 2";
    brs.form.quantity_out = "4";
    op().clear();
    EXPECT_FALSE(brs.validate_regularisation());
    EXPECT_EQ(op().last(), "Appuyez sur Entrée dans N° BRS pour afficher le bon 1 2 !");
    EXPECT_EQ(db().query(store::kBrs, "select Qs from FBrs where numdoc=1").first(), "300");
}

TEST_F(RegularisationTest, NumberTakenMeanwhileIsNeverWrittenOver) {
    // new_regularisation hands out number 1, then another program stores its own row 1 before
    // validation.
    brs.new_regularisation();
    ASSERT_EQ(brs.form.number, "1");
    regularisation_row(1, "01/03/2025", "2", 100, 0, "AUTRE PROGRAMME");
    brs.form.product = "TELEVISEUR";
    brs.form.quantity_in = "1";
    brs.form.obs = "X";
    op().clear();
    // Validation finds the number taken and moves this document to number 2, showing a notice
    // before the confirmation and leaving the other row as it was.
    EXPECT_TRUE(brs.validate_regularisation());
    EXPECT_EQ(db().query(store::kBrs, "select Obs from FBrs where numdoc=1").first(),
              "AUTRE PROGRAMME");
    EXPECT_EQ(db().query(store::kBrs, "select CodeProd from FBrs where numdoc=2").first(), "1");
    EXPECT_EQ(op().texts(),
              (std::vector<std::string>{
                  "Le N° 1 vient d'être pris par un autre poste : ce bon prend le N° 2 !",
                  "BRS validé !"}));
}

// Deleting before validating gives the form up: what another program stored meanwhile
// under the number shown is not this one's.
TEST_F(RegularisationTest, NumberTakenMeanwhileIsNotDeleted) {
    brs.new_regularisation();
    ASSERT_EQ(brs.form.number, "1");
    regularisation_row(1, "01/03/2025", "2", 100, 0, "AUTRE PROGRAMME");
    op().clear();
    // Nothing is asked because the form held no stored document of its own; the number is released
    // and the other program's row stays.
    brs.delete_regularisation();
    EXPECT_TRUE(op().shown.empty());
    EXPECT_EQ(brs.form.number, "");
    EXPECT_EQ(db().query(store::kBrs, "select Obs from FBrs where numdoc=1").first(),
              "AUTRE PROGRAMME");
}

TEST_F(RegularisationTest, DeletionAsksAndRestoresBothStocks) {
    ASSERT_TRUE(enter("TELEVISEUR", "", "3"));
    load(1);
    // Answering No leaves the document, its row and its number as they were.
    op().answers.push_back(Answer::No);
    brs.delete_regularisation();
    EXPECT_EQ(op().shown.back(),
              (Shown{"yes_no", "Confirmation", "Voulez-vous vraiment supprimer ce BRS ?"}));
    EXPECT_EQ(count(store::kBrs, "FBrs"), 1u);
    EXPECT_EQ(brs.form.number, "1");

    op().answers.push_back(Answer::Yes);
    brs.delete_regularisation();
    EXPECT_EQ(count(store::kBrs, "FBrs"), 0u);
    // Yes removes the row and gives the 3 units back to both stocks, so the stock shown goes from
    // 7 before to 10 after.
    EXPECT_EQ(by_sums("1"), 1000);
    EXPECT_EQ(stored_stock("1"), 1000);
    EXPECT_EQ(brs.form.number, "");
    EXPECT_EQ(brs.form.old_stock, "7");
    EXPECT_EQ(brs.form.new_stock, "10");
}

TEST_F(RegularisationTest, StockThatCannotBeStoredKeepsTheRegularisationOut) {
    // A trigger that refuses every stock update makes the stock write fail during validation.
    db().update(store::kProd,
                "CREATE TRIGGER refuse BEFORE UPDATE OF stock ON FProd "
                "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    op().clear();
    EXPECT_FALSE(enter("TELEVISEUR", "2", ""));
    // The regularisation row is not kept when its stock cannot be stored, and only the error is
    // shown.
    EXPECT_EQ(count(store::kBrs, "FBrs"), 0u);
    ASSERT_EQ(op().shown.size(), 1u);  // the failure, reported once; no confirmation
    EXPECT_EQ(op().shown[0].title, "Erreur");
    EXPECT_NE(op().shown[0].text.find("refusé"), std::string::npos);
    EXPECT_EQ(brs.form.product, "TELEVISEUR");  // the form stays for another try

    // A deletion that cannot store the stock keeps the regularisation.
    db().update(store::kProd, "DROP TRIGGER refuse");
    ASSERT_TRUE(enter("TELEVISEUR", "2", ""));
    // The trigger is back before the deletion, so the stock cannot be restored, and the row and
    // the form's number both stay.
    db().update(store::kProd,
                "CREATE TRIGGER refuse BEFORE UPDATE OF stock ON FProd "
                "BEGIN SELECT RAISE(ABORT, 'refusé'); END");
    load(1);
    op().answers.push_back(Answer::Yes);
    brs.delete_regularisation();
    EXPECT_EQ(count(store::kBrs, "FBrs"), 1u);
    EXPECT_EQ(brs.form.number, "1");
}

TEST_F(RegularisationTest, BrowsingStopsAtBothEndsAndShowsGaps) {
    ASSERT_TRUE(enter("TELEVISEUR", "1", ""));
    ASSERT_TRUE(enter("TABLE", "1", ""));
    ASSERT_TRUE(enter("TABLE", "2", ""));
    // Removing document 2 leaves a gap between 1 and 3.
    db().update(store::kBrs, "delete from FBrs where numdoc=2");
    brs.new_regularisation();  // 4, the last number handed out
    EXPECT_EQ(brs.form.number, "4");
    brs.previous_regularisation();
    EXPECT_EQ(brs.form.number, "3");
    EXPECT_EQ(brs.form.quantity_in, "2.00");
    brs.previous_regularisation();  // a gap: the number stays, the form is empty
    EXPECT_EQ(brs.form.number, "2");
    EXPECT_EQ(brs.form.product, "");
    EXPECT_EQ(brs.cursor().owned(), 0);
    brs.previous_regularisation();
    EXPECT_EQ(brs.form.product, "TELEVISEUR");
    // At number 1, previous stays on 1.
    brs.previous_regularisation();
    EXPECT_EQ(brs.form.number, "1");
    // Three steps forward pass 2 and 3 and reach 4, and one more step stays on 4.
    brs.next_regularisation();
    brs.next_regularisation();
    brs.next_regularisation();
    EXPECT_EQ(brs.form.number, "4");
    brs.next_regularisation();
    EXPECT_EQ(brs.form.number, "4");
}

TEST_F(RegularisationTest, ReturnInQuantityEnteredGoesOnByTheQuantity) {
    // Only a positive number counts as an entry quantity, fractions included; zero, empty,
    // negative and non-numeric text do not.
    for (auto [typed, given] : {std::pair{"2", true}, {"0.5", true}, {"0", false}, {"", false},
                                {"-1", false}, {"x", false}}) {
        brs.form.quantity_in = typed;
        EXPECT_EQ(brs.quantity_in_given(), given) << typed;
    }
}

}  // namespace
}  // namespace kelmo::test
