// The cash-sale and receipt tabs over the generated shop: a line added with its stock
// recompute and header row, the header saved again, and a document loaded. Every change is
// undone before the next iteration, out of the timing, so the shop stays as generated.
#include <benchmark/benchmark.h>

#include <memory>

#include "sales/cash_sale.h"
#include "sales/receipt.h"
#include "shop_data.h"
#include "store/numbering.h"
#include "store/store.h"

using namespace kelmo;

namespace {

struct Fixture {
    bench::QuietOperator op;
    std::unique_ptr<store::Store> store = store::Store::open(op, bench::bench_data_folder());
    store::NumberBook numbers;
    sales::CashSale sale{*store, op, numbers};
    sales::Receipt receipt{*store, op, numbers};
    std::string busiest;  // the designation moved most often
    std::string typical;  // one with the few movements most products have
    std::string client, supplier;

    Fixture() {
        const std::string code = bench::busiest_product(bench::bench_data_folder());
        auto designation = [this](const std::string& c) {
            return store->query(store::kProd, "select Prod from FProd where codeprod=?", {c}).first();
        };
        busiest = designation(code);
        typical = designation("10007");
        client = store->query(store::kClient, "select nom from fclient where CodeClient=77").first();
        supplier = store->query(store::kFour, "select nom from Ffour where CodeFour=7").first();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void type_line(sales::GoodsDocument& d, const std::string& partner, const std::string& product,
               const char* qty) {
    d.form.partner = partner;
    d.form.designation = product;
    d.form.quantity = qty;
    d.form.unit_price = "1000";
    d.form.date = bench::kLastDay;
}

// A receipt line (so the goods are there), then the cash-sale line timed: checks, stock by
// sums, the line, the product's recompute over all its movements, totals and header.
void BM_AddCashSaleLine(benchmark::State& state, bool busiest) {
    Fixture& f = fixture();
    const std::string& product = busiest ? f.busiest : f.typical;
    f.receipt.new_document();
    type_line(f.receipt, f.supplier, product, "100000");
    f.receipt.add_line();
    for (auto _ : state) {
        state.PauseTiming();
        f.sale.new_document();
        type_line(f.sale, f.client, product, "1");
        const int before = f.op.messages;
        state.ResumeTiming();
        f.sale.add_line();
        state.PauseTiming();
        if (f.sale.form.lines.size() != 1 || f.op.messages != before + 1) {
            state.SkipWithError(("line not added: " + f.op.last).c_str());
            break;
        }
        f.sale.pick_line(0);
        f.sale.delete_line();
        state.ResumeTiming();
    }
    f.receipt.pick_line(0);
    f.receipt.delete_line();
}
BENCHMARK_CAPTURE(BM_AddCashSaleLine, busiest_product, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddCashSaleLine, typical_product, false)->Unit(benchmark::kMillisecond);

void BM_AddReceiptLine(benchmark::State& state, bool busiest) {
    Fixture& f = fixture();
    const std::string& product = busiest ? f.busiest : f.typical;
    for (auto _ : state) {
        state.PauseTiming();
        f.receipt.new_document();
        type_line(f.receipt, f.supplier, product, "3");
        state.ResumeTiming();
        f.receipt.add_line();
        state.PauseTiming();
        if (f.receipt.form.lines.size() != 1) {
            state.SkipWithError(("line not added: " + f.op.last).c_str());
            break;
        }
        f.receipt.pick_line(0);
        f.receipt.delete_line();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_AddReceiptLine, busiest_product, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddReceiptLine, typical_product, false)->Unit(benchmark::kMillisecond);

// "ENREGISTRER LE BON DE LIVRAISON" on a document of the middle of the years.
void BM_SaveCashSaleHeader(benchmark::State& state) {
    Fixture& f = fixture();
    f.sale.form.number = "25000";
    f.sale.load();
    for (auto _ : state) {
        if (!f.sale.save_header(false)) {
            state.SkipWithError(("not saved: " + f.op.last).c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveCashSaleHeader)->Unit(benchmark::kMillisecond);

void BM_LoadCashSale(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.sale.form.number = "25000";
        f.sale.load();
        benchmark::DoNotOptimize(f.sale.form.lines.size());
    }
}
BENCHMARK(BM_LoadCashSale)->Unit(benchmark::kMillisecond);

void BM_LoadReceipt(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.receipt.form.number = "3000";
        f.receipt.load();
        benchmark::DoNotOptimize(f.receipt.form.lines.size());
    }
}
BENCHMARK(BM_LoadReceipt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture();  // generates the folder when needed, outside any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
