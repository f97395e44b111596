// The "Nouveau produit" window's save.
#include "sales/quick_product.h"

#include <sqlite3.h>

#include "sales_fixture.h"

namespace kelmo::test {
namespace {

// A designation made only of blanks is refused before anything is written.
TEST_F(SalesTest, QuickProductSavesUnderTheNextCodeWithoutStock) {
    sales::QuickProduct empty{"  "};
    EXPECT_FALSE(sales::save_quick_product(db(), data.op(), empty));
    EXPECT_EQ(data.op().last(), "La désignation du Produit est incorrecte !");

    product("998", "AUTRE", 0);
    // The fields are designation, initial quantity, purchase price, wholesale price, then two
    // selling prices; the row below holds 3 as 300, 12.5 as 1250, the fifth field 20 in column 5
    // and the sixth 25 in column 4, all in hundredths.
    sales::QuickProduct p{"LAMPE", "3", "12.5", "", "20", "25"};
    ASSERT_TRUE(sales::save_quick_product(db(), data.op(), p));
    EXPECT_EQ(data.op().last(), "Le nouveau produit a été ajouté dans la table ! ");
    // The empty wholesale price is rewritten on the struct itself.
    EXPECT_EQ(p.wholesale, "0");
    // 999 marks header rows: the next code skips it.
    store::Rows r = db().query(store::kProd, "select * from FProd where prod=?", {"LAMPE"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), "1000");
    EXPECT_EQ(r[0].text(2), "300");
    EXPECT_EQ(r[0].text(3), "1250");
    EXPECT_EQ(r[0].text(4), "2500");
    EXPECT_EQ(r[0].text(5), "2000");
    // The stock column is left unset and reads back as empty text.
    EXPECT_EQ(r[0].text(6), "");
}

TEST(QuickProduct, RefusesWhatTheFilesCannotHoldAndKeepsThePurchasePrice) {
    TempData data;
    // Each refusal reports only its own message; a quantity of 10 000 000 000 000 is refused while
    // 9 999 999 999 999.99 below is accepted, and a selling price one hundredth past the largest
    // signed 64-bit count of hundredths is refused.
    const std::pair<sales::QuickProduct, const char*> refused[] = {
        {{"A", "12abc"}, "Quantité initiale incorrecte !"},
        {{"A", "10000000000000"}, "Quantité initiale incorrecte !"},
        {{"A", "1", "1,5,0"}, "Prix d'achat incorrect !"},
        {{"A", "1", "1", "", "92233720368547758.08"}, "Prix de vente incorrect !"},
        {{"A", "1", "1", "", "1", "9OOO"}, "Prix de vente incorrect !"},
    };
    for (auto [product, message] : refused) {
        data.op().clear();
        EXPECT_FALSE(sales::save_quick_product(data.store(), data.op(), product)) << message;
        EXPECT_EQ(data.op().texts(), std::vector<std::string>{message});
    }
    // None of the refused products reached FProd.
    EXPECT_EQ(data.store().query(store::kProd, "select count(*) from FProd").first(), "0");

    // The wholesale price is not stored, so it is not checked.
    data.op().clear();
    sales::QuickProduct p{"A", "9999999999999.99", "12.5", "n/a", "1", "1"};
    ASSERT_TRUE(sales::save_quick_product(data.store(), data.op(), p));
    const store::Rows r =
        data.store().query(store::kProd, "select typeof(qi), qi, pai, typeof(stock) from FProd");
    // The quantity lands as an SQL integer of hundredths and the stock stays NULL.
    EXPECT_EQ(r[0].text(0), "integer");
    EXPECT_EQ(r[0].text(1), "999999999999999");
    EXPECT_EQ(r[0].text(2), "1250");  // values the initial quantity in every recompute
    EXPECT_EQ(r[0].text(3), "null");
}

TEST(QuickProduct, NothingWrittenNorConfirmedWhenTheFileFails) {
    TempData data(150);
    const std::string path = data.folder() + "/dbProd.db";
    sqlite3* other = nullptr;
    // A second connection to the product file lets the test hold locks and add triggers from
    // outside the store.
    sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sales::QuickProduct p{"LAMPE"};

    // Held by another program: one report, nothing written; the same save lands afterwards.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // While the other connection holds the write lock, the store's own BEGIN IMMEDIATE fails, and
    // the failure is reported once with the query that could not run.
    EXPECT_FALSE(sales::save_quick_product(data.store(), data.op(), p));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_EQ(data.op().texts(),
              std::vector<std::string>{"database is locked    Db=10 query$= BEGIN IMMEDIATE"});
    EXPECT_EQ(data.store().query(store::kProd, "select count(*) from FProd").first(), "0");

    // The insert fails: no confirmation.
    data.op().clear();
    // The trigger makes every insert into FProd fail, so the save gets past its lock and fails at
    // the insert itself.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER fault BEFORE INSERT ON FProd BEGIN SELECT "
                           "RAISE(FAIL, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(sales::save_quick_product(data.store(), data.op(), p));
    // Only the error is shown; the confirmation never follows a failed insert.
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].title, "Erreur");
    sqlite3_exec(other, "DROP TRIGGER fault", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other);

    data.op().clear();
    // With the trigger dropped and the connection closed, the same product saves and takes code 1
    // in the empty table.
    EXPECT_TRUE(sales::save_quick_product(data.store(), data.op(), p));
    EXPECT_EQ(data.op().texts(),
              std::vector<std::string>{"Le nouveau produit a été ajouté dans la table ! "});
    EXPECT_EQ(data.store().query(store::kProd, "select codeprod from FProd").first(), "1");
}

}  // namespace
}  // namespace kelmo::test
