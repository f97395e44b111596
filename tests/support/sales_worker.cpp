/*
 * Sets up and drives the instalment-sale worker used to test interruption. add_worker_products
 * stocks a folder with the products, and sell_until_killed runs the sale screen's steps in an
 * endless random loop. expect_whole_sales reopens the folder afterwards and checks stocks, sale
 * lines and calendars. Each function opens its own Store with a YesOperator, so every confirmation
 * the sale asks for is accepted.
 */
#include "support/sales_worker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "masters/stock.h"
#include "sales/instalment_sale.h"
#include "store/store.h"

namespace kelmo::test {

void add_worker_products(const std::string& folder) {
    YesOperator op;
    auto store = store::Store::open(op, folder);
    ASSERT_TRUE(store);
    // Product codes run from 1 to 6 while the names run from P0 to P5, so code p + 1 is the
    // product named Pp.
    for (int p = 0; p < kWorkerProducts; ++p)
        ASSERT_TRUE(store->update(
            store::kProd,
            "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock) values (?,?,?,?,?,?,?)",
            {std::to_string(p + 1), "P" + std::to_string(p), "10000000", "100", "200", "150",
             "10000000"}));
}

void sell_until_killed(const std::string& folder, unsigned seed) {
    YesOperator op;
    auto store = store::Store::open(op, folder);
    // This is a child process with no test to fail: it ends with status 2 through _exit, which
    // runs no exit handlers.
    if (!store) _exit(2);
    store::NumberBook numbers;
    sales::InstalmentSale sale(*store, op, numbers);
    // Seeded by the caller, so a given seed replays the same sequence of products, prices, clients
    // and choices.
    std::mt19937 random(seed);
    for (;;) {
        sale.new_instalment_sale();
        // Three products, so that deleting one line (all of its product) leaves two.
        const unsigned first = random() % kWorkerProducts;
        // Products are taken consecutively modulo 6, so first = 5 gives P5, P0 and P1: the three
        // lines are always different products.
        for (unsigned i = 0; i < 3; ++i) {
            sale.form.designation = "P" + std::to_string((first + i) % kWorkerProducts);
            sale.form.quantity = "1";
            // Unit prices range from 100 to 999.
            sale.form.unit_price = std::to_string(100 + random() % 900);
            sale.add_instalment_sale_line();
        }
        sale.form.months = "12";
        sale.form.per_month = "2";
        // 12 months of 2 instalments make the 24 calendar rows that expect_whole_sales requires.
        sale.recompute_instalment_schedule();
        sale.form.file_number = "7";
        sale.form.client = "CLIENT " + std::to_string(random() % 4);
        sale.form.ccp = "1234";
        sale.form.first_payment = "0";
        // A refused validation starts the next sale, without writing a calendar.
        if (!sale.save_instalment_sale()) continue;
        sale.generate_instalment_calendar();
        // About half of the validated sales lose a line, and about a third are then cancelled.
        if (random() % 2) {
            sale.delete_instalment_sale_line();  // the line band is empty: nothing
            sale.pick_line(0);
            sale.delete_instalment_sale_line();
        }
        if (random() % 3 == 0) sale.cancel_instalment_sale();
    }
}

void expect_whole_sales(const std::string& folder, const std::string& when) {
    YesOperator op;
    auto store = store::Store::open(op, folder);  // rolls back what a kill left half-done
    ASSERT_TRUE(store) << when;
    for (int p = 0; p < kWorkerProducts; ++p) {
        const std::string code = std::to_string(p + 1);
        // The stock rebuilt from the movements must equal the stored stock column, both read as
        // integers in hundredths.
        const auto sums = masters::product_stock_by_sums(*store, code);
        ASSERT_TRUE(sums);
        EXPECT_EQ(store->query(store::kProd, "select stock from FProd where codeprod=?", {code})[0]
                      .integer(0),
                  sums->hundredths)
            << "product " << code << " " << when;
    }
    // A validated sale has its lines; a calendar is whole: 12 months of 2 instalments.
    for (const store::Row& r : store->query(store::kBlf, "select numdoc from fBLf")) {
        // A missing sum becomes -1, so it fails the check just as a count of 0 would.
        EXPECT_GT(
            store->sum(store::kBlfProd, "select count(*) from FblfProd where numdoc=?", {r.text(0)})
                .value_or(-1),
            0)
            << "sale " << r.text(0) << " " << when;
    }
    // Counting is grouped by document, so each calendar is checked on its own.
    for (const store::Row& r :
         store->query(store::kCal, "select count(*) from Fcal group by numdoc"))
        EXPECT_EQ(r.integer(0), 24) << "calendar " << when;
}

}  // namespace kelmo::test
