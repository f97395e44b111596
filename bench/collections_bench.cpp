// The unpaid instalments over every sale of the generated shop, as of its last day: the
// list to its rows and totals beside its floor (one grouped query summing the payments by
// sale, rows read and dropped) and beside the three reads it makes (payments grouped by
// sale with their last date, the sales, the clients: rows read and dropped), and the
// figure of one sale that the instalment tab shows.
// With KELMO_BENCH_DATA_X4 naming a shop four times as large, each runs on it too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "debit/arrears.h"
#include "debit/collections.h"
#include "shop_data.h"
#include "store/store.h"
#include "util/dates.h"

namespace kelmo::debit {
namespace {

using bench::Shop;
using bench::shop;

void register_all(const std::string& folder, const std::string& label) {
    benchmark::RegisterBenchmark(("BM_Collections_List" + label).c_str(), [folder](benchmark::State&
                                                                                       state) {
        Shop& s = shop(folder);
        Collections list(*s.store, s.op);
        list.as_of = bench::kLastDay;
        for (auto _ : state) list.show();
        state.counters["sales"] = static_cast<double>(list.shown().size());
        state.counters["rows"] = static_cast<double>(list.rows().size());
        if (s.op.messages) state.SkipWithError(s.op.last.c_str());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("BM_Floor_Collections_List" + label).c_str(),
        [folder](benchmark::State& state) {
            Shop& s = shop(folder);
            const std::string x = day_number_text(bench::kLastDay);
            for (auto _ : state)
                s.store->for_each(store::kBlfVer,
                                  "SELECT NumDoc, SUM(MntV) FROM fBlfVer WHERE Datenum<=? "
                                  "GROUP BY NumDoc",
                                  {x}, [](const store::Row&) { return true; });
        })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("BM_Reads_Collections_List" + label).c_str(),
        [folder](benchmark::State& state) {
            Shop& s = shop(folder);
            const std::string x = day_number_text(bench::kLastDay);
            const auto drop = [](const store::Row&) { return true; };
            for (auto _ : state) {
                s.store->for_each(store::kBlfVer,
                                  "SELECT NumDoc, SUM(MntV), MAX(Datenum) FROM fBlfVer "
                                  "WHERE Datenum<=? GROUP BY NumDoc",
                                  {x}, drop);
                s.store->for_each(store::kBlf,
                                  "SELECT numdoc, datedoc, codeclient, Jp, DateFirstV, "
                                  "netApayer, nbreMois, mensualite, NbreTranche, MntParTranche, "
                                  "NumDos FROM fBLf WHERE datenum<=? ORDER BY numdoc",
                                  {x}, drop);
                s.store->for_each(store::kClient,
                                  "SELECT CodeClient, nom, ad, tel, ccp FROM fclient", {}, drop);
            }
        })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("BM_Collections_SaleFigure" + label).c_str(),
        [folder](benchmark::State& state) {
            Shop& s = shop(folder);
            const long long x = day_number(bench::kLastDay);
            const long long last =
                s.store->query(store::kBlf, "SELECT max(numdoc) FROM fBLf")[0].integer(0);
            long long late = 0;
            for (auto _ : state) {
                const auto a = sale_arrears(*s.store, last / 2, x);
                late += a && a->arrears > 0;
            }
            benchmark::DoNotOptimize(late);
        })
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace
}  // namespace kelmo::debit

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kelmo::debit::register_all(kelmo::bench::bench_data_folder(), "");
    if (const char* x4 = std::getenv("KELMO_BENCH_DATA_X4"); x4 && *x4)
        kelmo::debit::register_all(x4, "_x4");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
