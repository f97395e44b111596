// Search as you type on the instalment tab over the generated shop (60 000 clients,
// 20 000 products): one keystroke's refill of the chooser, and loading a document.
#include <benchmark/benchmark.h>

#include <memory>

#include "sales/instalment_sale.h"
#include "shop_data.h"
#include "store/store.h"

using namespace kelmo;

namespace {

// The members are declared in this order so that sale is built on an opened store and the numbers
// book.
struct Fixture {
    bench::QuietOperator op;
    std::unique_ptr<store::Store> store = store::Store::open(op, bench::bench_data_folder());
    store::NumberBook numbers;
    sales::InstalmentSale sale{*store, op, numbers};
};

// One shared instance, so every benchmark searches the same store and reuses the same sale object.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Each iteration sets the typed text and refills the chooser. The cases are a common prefix, a
// full name and one with no match. In the generated shop a given pair of last and first names has
// one chance in 1200 per client, since the 40 last names and 30 first names are drawn
// independently.
void BM_SearchByName(benchmark::State& state, const char* typed) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.sale.form.client = typed;
        f.sale.search_by_name();
        benchmark::DoNotOptimize(f.sale.form.chooser.entries.size());
    }
}
BENCHMARK_CAPTURE(BM_SearchByName, common, "BEN")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByName, rare, "ZERROUKI DALILA")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByName, none, "ZZZ")->Unit(benchmark::kMillisecond);

// The form field is set again before each search, so every iteration searches for the same text.
void BM_SearchByTel(benchmark::State& state, const char* typed) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.sale.form.tel = typed;
        f.sale.search_by_tel();
    }
}
BENCHMARK_CAPTURE(BM_SearchByTel, common, "055")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByTel, rare, "0551234")->Unit(benchmark::kMillisecond);

void BM_SearchByCcp(benchmark::State& state, const char* typed) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.sale.form.ccp = typed;
        f.sale.search_by_ccp();
    }
}
BENCHMARK_CAPTURE(BM_SearchByCcp, common, "100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByCcp, rare, "123456")->Unit(benchmark::kMillisecond);

void BM_SearchByDesignation(benchmark::State& state, const char* typed) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.sale.form.designation = typed;
        f.sale.search_by_designation();
    }
}
BENCHMARK_CAPTURE(BM_SearchByDesignation, common, "REFRIG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByDesignation, rare, "TELEVISEUR SONY 4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchByDesignation, none, "ZZZ")->Unit(benchmark::kMillisecond);

// Loading a document of the middle of the years: header, client, lines, payments, balance.
void BM_LoadInstalmentSale(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        // The same document number on each iteration, so every load reads the same header, lines
        // and payments.
        f.sale.form.number = "12345";
        f.sale.load_instalment_sale();
    }
}
BENCHMARK(BM_LoadInstalmentSale)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Initialize parses and removes the benchmark flags first, so any argument left over is
    // reported and stops the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    fixture();  // generates the folder when needed, outside any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
