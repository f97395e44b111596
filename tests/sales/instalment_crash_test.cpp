// The program killed at any instant while it adds lines, validates, writes a calendar or
// cancels: afterwards every sale is whole or absent and every stored stock is the stock by
// sums. A child process works on the Data folder and is killed at a random instant.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "masters/stock.h"
#include "sales/instalment_sale.h"
#include "store/store.h"
#include "support/temp_data.h"
#include "util/operator.h"

namespace kelmo::test {
namespace {

// The child's operator: says yes and keeps quiet.
class YesOperator : public Operator {
  public:
    void message(const std::string&, const std::string&) override {}
    bool ask_yes_no(const std::string&, const std::string&) override { return true; }
    Answer ask_yes_no_cancel(const std::string&, const std::string&) override {
        return Answer::Yes;
    }
    std::optional<std::string> choose_file(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> choose_folder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

constexpr int kProducts = 6;

// Sells, validates, writes calendars and cancels until it is killed.
[[noreturn]] void work(const std::string& folder, unsigned seed) {
    YesOperator op;
    auto store = store::Store::open(op, folder);
    if (!store) _exit(2);
    store::NumberBook numbers;
    sales::InstalmentSale sale(*store, op, numbers);
    std::mt19937 random(seed);
    for (;;) {
        sale.new_instalment_sale();
        // Three products, so that deleting one line (all of its product) leaves two.
        const unsigned first = random() % kProducts;
        for (unsigned i = 0; i < 3; ++i) {
            sale.form.designation = "P" + std::to_string((first + i) % kProducts);
            sale.form.quantity = "1";
            sale.form.unit_price = std::to_string(100 + random() % 900);
            sale.add_instalment_sale_line();
        }
        sale.form.months = "12";
        sale.form.per_month = "2";
        sale.recompute_instalment_schedule();
        sale.form.file_number = "7";
        sale.form.client = "CLIENT " + std::to_string(random() % 4);
        sale.form.ccp = "1234";
        sale.form.first_payment = "0";
        if (!sale.save_instalment_sale()) continue;
        sale.generate_instalment_calendar();
        if (random() % 2) {
            sale.delete_instalment_sale_line();  // the line band is empty: nothing
            sale.pick_line(0);
            sale.delete_instalment_sale_line();
        }
        if (random() % 3 == 0) sale.cancel_instalment_sale();
    }
}

void expect_consistent(const std::string& folder, int round) {
    YesOperator op;
    auto store = store::Store::open(op, folder);  // rolls back what a kill left half-done
    ASSERT_TRUE(store);
    for (int p = 0; p < kProducts; ++p) {
        const std::string code = std::to_string(p + 1);
        const auto sums = masters::product_stock_by_sums(*store, code);
        ASSERT_TRUE(sums);
        EXPECT_EQ(store->query(store::kProd, "select stock from FProd where codeprod=?", {code})[0]
                      .integer(0),
                  sums->hundredths)
            << "product " << code << " after round " << round;
    }
    // A validated sale has its lines; a calendar is whole: 12 months of 2 instalments.
    for (const store::Row& r : store->query(store::kBlf, "select numdoc from fBLf")) {
        EXPECT_GT(
            store->sum(store::kBlfProd, "select count(*) from FblfProd where numdoc=?", {r.text(0)})
                .value_or(-1),
            0)
            << "sale " << r.text(0) << " after round " << round;
    }
    for (const store::Row& r :
         store->query(store::kCal, "select count(*) from Fcal group by numdoc"))
        EXPECT_EQ(r.integer(0), 24) << "calendar after round " << round;
}

TEST(InstalmentCrash, KilledAtAnyInstantLeavesWholeSalesAndTrueStock) {
    TempData data;
    for (int p = 0; p < kProducts; ++p)
        data.store().update(
            store::kProd,
            "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock) values (?,?,?,?,?,?,?)",
            {std::to_string(p + 1), "P" + std::to_string(p), "10000000", "100", "200", "150",
             "10000000"});
    std::mt19937 random(20261213);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) work(data.folder(), random());
        usleep(2000 + random() % 40000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        expect_consistent(data.folder(), round);
    }
}

}  // namespace
}  // namespace kelmo::test
