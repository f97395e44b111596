// The writes of the instalment tab over the generated shop: a line with its product's stock
// recompute, a validation, a cancellation. Each lands whole in one transaction; these
// figures show what that costs. The shop is left as it was: every sale made is cancelled.
#include <benchmark/benchmark.h>

#include <memory>

#include "sales/instalment_sale.h"
#include "shop_data.h"
#include "store/store.h"

using namespace kelmo;

namespace {

struct Fixture {
    bench::QuietOperator op;
    std::unique_ptr<store::Store> store = store::Store::open(op, bench::bench_data_folder());
    store::NumberBook numbers;
    sales::InstalmentSale sale{*store, op, numbers};
    // Among the products with a unit in stock: one of ordinary trade and the one most sold.
    std::string ordinary = in_stock("count(*) = 3");
    std::string busiest = in_stock("1");

    // The designation of the most sold product in stock whose instalment lines satisfy
    // `having`.
    std::string in_stock(const std::string& having) {
        for (const store::Row& r : store->query(
                 store::kBlfProd, "select codeprod from FblfProd group by codeprod having " +
                                      having + " order by count(*) desc limit 200")) {
            const store::Rows p =
                store->query(store::kProd, "select prod from FProd where codeprod=? and stock>=100",
                             {r.text(0)});
            if (!p.empty()) return p.first();
        }
        return {};
    }

    void line(const std::string& designation) {
        sale.form.designation = designation;
        sale.form.quantity = "1";
        sale.form.unit_price = "1000";
        sale.add_instalment_sale_line();
    }
    void document_ready() {
        sale.new_instalment_sale();
        line(ordinary);
        sale.form.months = "10";
        sale.form.per_month = "1";
        sale.recompute_instalment_schedule();
        sale.form.file_number = "4242";
        sale.form.client = "CLIENT DE BANC";
        sale.form.ccp = "4242";
        sale.form.first_payment = "0";
    }
    void cancel() {
        op.answer = true;
        sale.cancel_instalment_sale();
        op.answer = false;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// One line stored with its product's stock recomputed (the line is replaced each time: same
// product, same price).
void BM_AddInstalmentLine(benchmark::State& state, bool busiest) {
    Fixture& f = fixture();
    f.document_ready();
    if (!f.sale.save_instalment_sale()) {
        state.SkipWithError(f.op.last.c_str());
        return;
    }
    const std::string product = busiest ? f.busiest : f.ordinary;
    const int messages = f.op.messages;
    for (auto _ : state) f.line(product);
    // A refused line (not in stock) would time the refusal, not the write.
    if (f.op.messages != messages) state.SkipWithError(f.op.last.c_str());
    f.cancel();
}
BENCHMARK_CAPTURE(BM_AddInstalmentLine, ordinary, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddInstalmentLine, busiest, true)->Unit(benchmark::kMillisecond);

// "Valider le bon" on a document already stored (its row is rewritten).
void BM_ValidateInstalmentSale(benchmark::State& state) {
    Fixture& f = fixture();
    f.document_ready();
    for (auto _ : state) benchmark::DoNotOptimize(f.sale.save_instalment_sale());
    f.cancel();
}
BENCHMARK(BM_ValidateInstalmentSale)->Unit(benchmark::kMillisecond);

// "ANNULER LE BON": header, lines and the stock of their product.
void BM_CancelInstalmentSale(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.document_ready();
        f.sale.save_instalment_sale();
        state.ResumeTiming();
        f.cancel();
    }
}
BENCHMARK(BM_CancelInstalmentSale)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture();  // generates the folder when needed, outside any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
