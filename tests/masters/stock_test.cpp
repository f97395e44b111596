/*
 * Checks how the stock and the weighted average purchase price of a product are rebuilt from its
 * movements, all in hundredths: the initial quantity, receipts, cash and instalment sales, and
 * regularisations. recompute_product_stock replays them in date order and writes FProd.stock and
 * Pa, starting each time from the initial price in Pai, so running it again gives the same values.
 * product_stock_by_sums only adds and subtracts quantities, and replay_movements is tested
 * directly on plain movement lists.
 */
#include "masters/stock.h"

#include <gtest/gtest.h>

#include "support/temp_data.h"

namespace kelmo::masters {
namespace {

using store::Store;

class StockTest : public ::testing::Test {
  protected:
    Store& s() { return data.store(); }

    // Sets Pai to the same price as Pa, so the initial price is known before any recompute.
    void product(const std::string& code, const std::string& qi, const std::string& pa) {
        s().update(store::kProd,
                   "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock,Pai) "
                   "values (?,'P',?,?,'0','0','0',?)",
                   {code, qi, pa, pa});
    }
    void receipt(const std::string& code, long long day, const std::string& qte,
                 const std::string& pu) {
        s().update(store::kBr,
                   "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
                   "values ('1','',?,'1',?,?,?,'0')",
                   {std::to_string(day), code, qte, pu});
    }
    void cash_sale(const std::string& code, long long day, const std::string& qte) {
        s().update(store::kBlc,
                   "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
                   "values ('1','',?,'1',?,?,'0','0')",
                   {std::to_string(day), code, qte});
    }
    void instalment_sale(const std::string& code, long long day, const std::string& qte) {
        s().update(store::kBlfProd,
                   "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,pu,mnt) "
                   "values ('1','',?,'1',?,?,'0','0')",
                   {std::to_string(day), code, qte});
    }
    void regularisation(const std::string& code, long long day, const std::string& qe,
                        const std::string& qs) {
        s().update(store::kBrs,
                   "insert into FBrs (Numdoc,DateDoc,DateNum,CodeProd,Qe,Qs,Obs) "
                   "values ('1','',?,?,?,?,'')",
                   {std::to_string(day), code, qe, qs});
    }
    // Indexes the first row directly, so call it only for a code that was inserted.
    std::string column(const std::string& code, int col) {
        return s().query(store::kProd, "select * from FProd where codeprod=?", {code})[0].text(col);
    }
    std::string stock(const std::string& code) { return column(code, 6); }
    std::string pa(const std::string& code) { return column(code, 3); }

    test::TempData data;
};

// The average is (10 x 100.00 + 10 x 200.00) / 20 = 150.00. Each pass starts again from the
// initial 100.00, so the result does not drift.
TEST_F(StockTest, AverageOfInitialQuantityAndReceiptIsStableAcrossRecomputes) {
    product("1", "1000", "10000");
    receipt("1", 86400, "1000", "20000");
    for (int i = 0; i < 3; ++i) {
        recompute_product_stock(s(), "1");
        EXPECT_EQ(stock("1"), "2000");
        EXPECT_EQ(pa("1"), "15000") << "recompute " << i + 1;
    }
}

// The stock is 500 + 1000 - 300 - 200 + 100 + 700 = 1800 hundredths; the price is only compared
// between passes.
TEST_F(StockTest, RecomputeIsIdempotentWithEverySource) {
    product("1", "500", "1000");
    receipt("1", 100, "1000", "1300");
    instalment_sale("1", 200, "300");
    cash_sale("1", 200, "200");
    regularisation("1", 300, "100", "0");
    receipt("1", 400, "700", "1700");
    recompute_product_stock(s(), "1");
    const std::string first_pa = pa("1");
    EXPECT_EQ(stock("1"), "1800");
    for (int i = 0; i < 2; ++i) {
        recompute_product_stock(s(), "1");
        EXPECT_EQ(pa("1"), first_pa);
        EXPECT_EQ(stock("1"), "1800");
    }
}

TEST_F(StockTest, FileWithoutInitialPriceColumnValuesInitialQuantityAtPa) {
    // A products file made before the column was added.
    s().update(store::kProd, "DROP TABLE FProd");
    s().update(store::kProd,
               "CREATE TABLE FProd (Codeprod INTEGER, Prod TEXT, Qi INTEGER, Pa INTEGER, "
               "Pvf INTEGER, Pvc INTEGER, stock INTEGER, Ref TEXT)");
    s().update(store::kProd,
               "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock) "
               "values ('1','P','1000','10000','0','0','0')");
    receipt("1", 86400, "1000", "20000");
    // Without Pai, each pass averages from the last stored Pa: 150.00, then (10 x 150 + 10 x 200)
    // / 20 = 175.00, then (10 x 175 + 10 x 200) / 20 = 187.50.
    for (const char* expected : {"15000", "17500", "18750"}) {
        recompute_product_stock(s(), "1");
        EXPECT_EQ(pa("1"), expected);
        EXPECT_EQ(stock("1"), "2000");
    }
    EXPECT_TRUE(data.op().shown.empty());
}

TEST_F(StockTest, EmptyInitialPriceTakesPaOnceAndKeepsIt) {
    // This insert leaves Pai empty. The first pass copies Pa 10000 into it, so the second pass
    // still starts from 100.00.
    s().update(store::kProd,
               "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock) "
               "values ('1','P','1000','10000','0','0','0')");
    receipt("1", 86400, "1000", "20000");
    recompute_product_stock(s(), "1");
    recompute_product_stock(s(), "1");
    EXPECT_EQ(pa("1"), "15000");
    EXPECT_EQ(column("1", 8), "10000");
}

TEST_F(StockTest, ReceiptsOfADayAreReplayedBeforeItsSales) {
    product("1", "1000", "5000");
    cash_sale("1", 86400, "1500");  // stored first, same day
    receipt("1", 86400, "1000", "20000");
    // The receipt is replayed first although the sale was stored first. In the other order the
    // receipt would land on a negative stock, which keeps the average unchanged.
    recompute_product_stock(s(), "1");
    // Receipt first: (1000 x 50.00 + 1000 x 200.00) / 2000, then the sale.
    EXPECT_EQ(pa("1"), "12500");
    EXPECT_EQ(stock("1"), "500");
}

// A regularisation entry is valued at the price of the last receipt entered, whatever order
// the index on (product, quantity) would give the receipts.
TEST_F(StockTest, RegularisationTakesThePriceOfTheLastReceiptEntered) {
    product("1", "0", "0");
    receipt("1", 86400, "1000", "10000");  // 10 at 100.00, entered first
    receipt("1", 86400, "500", "20000");   // 5 at 200.00, entered second
    regularisation("1", 2 * 86400, "500", "0");
    recompute_product_stock(s(), "1");
    // (15 x 133.33 + 5 x 200.00) / 20
    EXPECT_EQ(pa("1"), "14999");
    EXPECT_EQ(stock("1"), "2000");
}

TEST_F(StockTest, ReceiptWhileStockIsNegativeLeavesTheAverage) {
    product("1", "1000", "5000");
    // The sale leaves -5.00. A receipt landing on a negative stock does not change the 50.00
    // average, and the stock ends at -5.00 + 10.00 = 5.00.
    cash_sale("1", 86400, "1500");
    receipt("1", 2 * 86400, "1000", "20000");
    recompute_product_stock(s(), "1");
    EXPECT_EQ(pa("1"), "5000");
    EXPECT_EQ(stock("1"), "500");
}

TEST_F(StockTest, RegularisationLeavingNothingToAverageOverKeepsTheAverage) {
    product("1", "100", "1000");
    regularisation("1", 86400, "50", "150");  // divisor 100 + 50 - 150 = 0
    recompute_product_stock(s(), "1");
    EXPECT_EQ(stock("1"), "0");
    // A zero divisor keeps the previous average instead of dividing.
    EXPECT_EQ(pa("1"), "1000");
}

TEST_F(StockTest, NegativeStockIsStoredWithItsSign) {
    product("1", "0", "1000");
    instalment_sale("1", 86400, "300");
    recompute_product_stock(s(), "1");
    EXPECT_EQ(stock("1"), "-300");
    // The sums give the same signed figure, and the units cut the hundredths, turning -300 into
    // "-3".
    const StockBySums sums = product_stock_by_sums(s(), "1").value();
    EXPECT_EQ(sums.hundredths, -300);
    EXPECT_EQ(sums.text, "-300");
    EXPECT_EQ(sums.units, "-3");
}

// An initial quantity without a purchase price enters at the price of the first receipt
// entered with one, in every recompute.
TEST_F(StockTest, InitialQuantityWithoutPriceTakesTheFirstPricedReceipts) {
    struct Case {
        const char* what;
        std::vector<std::pair<long long, const char*>> receipts;  // day, unit price
        const char* average;
    };
    // In case 2, a receipt at zero cost does not count as priced, so the initial quantity takes
    // the second receipt's 3 000. In case 3, the date-order replay gives 2 000 after the first
    // dated receipt, then (10 x 2 000 + 5 x 1 000) / 15 = 1 666.66, truncated to 166666.
    const Case cases[] = {
        {"one receipt", {{86400, "250000"}}, "250000"},
        // (5 x 3 000 + 5 x 0 + 5 x 3 000) / 15
        {"first at no cost", {{86400, "0"}, {2 * 86400, "300000"}}, "200000"},
        // The first entered, though dated after the other: (5 x 1 000 + 5 x 3 000) / 10,
        // then with 5 at 1 000.
        {"entry order", {{2 * 86400, "100000"}, {86400, "300000"}}, "166666"},
    };
    // Each case gets its own product code, so movements of earlier cases never mix in.
    int code = 0;
    for (const Case& c : cases) {
        const std::string p = std::to_string(++code);
        product(p, "500", "0");
        for (const auto& [day, pu] : c.receipts) receipt(p, day, "500", pu);
        for (int i = 0; i < 2; ++i) {
            recompute_product_stock(s(), p);
            EXPECT_EQ(pa(p), c.average) << c.what;
        }
    }
}

TEST_F(StockTest, NoReceiptAndNoPriceLeavesPa) {
    product("1", "500", "0");
    recompute_product_stock(s(), "1");
    // With nothing to price the initial quantity, Pa stays at its stored 0 while the stock is
    // still rebuilt.
    EXPECT_EQ(pa("1"), "0");
    EXPECT_EQ(stock("1"), "500");
}

TEST_F(StockTest, UnknownProductIsLeftAlone) {
    product("1", "500", "100");
    recompute_product_stock(s(), "2");
    // Product 1's stock stays at its inserted 0, so a recompute for the missing code 2 wrote
    // nothing.
    EXPECT_EQ(stock("1"), "0");
    EXPECT_TRUE(data.op().shown.empty());
    EXPECT_EQ(product_stock_by_sums(s(), "2")->hundredths, 0);
}

TEST_F(StockTest, StockBySumsAddsEverySourceAndIgnoresHeaderRows) {
    product("1", "1000", "100");
    receipt("1", 1, "250", "100");
    // The 9999 receipt stands for a header row, and product 2's sale belongs to another product;
    // neither counts.
    receipt("9999", 1, "0", "0");
    regularisation("1", 2, "100", "50");
    instalment_sale("1", 3, "200");
    cash_sale("1", 4, "75");
    cash_sale("2", 4, "5000");
    const StockBySums sums = product_stock_by_sums(s(), "1").value();
    EXPECT_EQ(sums.hundredths, 1000 + 250 + 100 - 50 - 200 - 75);
    // 1025 hundredths is 10 whole units once the 25 is cut.
    EXPECT_EQ(sums.text, "1025");
    EXPECT_EQ(sums.units, "10");
}

TEST(WholeUnits, CutsTheHundredths) {
    const std::pair<long long, const char*> cases[] = {
        {1250, "12"}, {50, ""}, {0, ""}, {-300, "-3"}, {-50, ""}, {100, "1"}, {-12345, "-123"}};
    for (auto [h, units] : cases) EXPECT_EQ(whole_units_text(h), units) << h;
}

TEST(Replay, RegularisationTakingMoreThanThereIsKeepsTheAverage) {
    // 2 units at 10.00, then a regularisation of 0.50 in and 3.00 out: nothing left to
    // spread the entry over, and the stock goes below zero.
    const Replayed r = replay_movements({{0, 200, 0, 1000}, {1, 50, 300, 4000}});
    EXPECT_EQ(r.stock, -50);
    EXPECT_EQ(r.average, 1000);
}

TEST(Replay, LargeQuantitiesDoNotOverflow) {
    // A quantity of 10^10 hundredths times a price of 1.1 x 10^10 is 1.1 x 10^20, beyond a 64-bit
    // signed integer. The expected average over the equal quantities is (9 x 10^9 + 11 x 10^9) / 2
    // = 10^10.
    const Replayed r = replay_movements(
        {{0, 100'000'000'00LL, 0, 90'000'000'00LL}, {1, 100'000'000'00LL, 0, 110'000'000'00LL}});
    EXPECT_EQ(r.average, 100'000'000'00LL);
    EXPECT_EQ(r.stock, 200'000'000'00LL);
}

}  // namespace
}  // namespace kelmo::masters
