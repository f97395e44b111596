// The Treasury's statements on the generated shop: a client's account card over the whole
// period, the global client balances (every client) and the cash balance, each beside its
// floor: one statement per file that reads the same rows and columns and sums them, with
// nothing else done.
#include <benchmark/benchmark.h>

#include <memory>

#include "shop_data.h"
#include "store/store.h"
#include "treasury/account_cards.h"
#include "treasury/cash_balance.h"

namespace kelmo::treasury {
namespace {

// Opens the generated shop once and picks the client whose account card is benchmarked. The store
// reports failed statements to `op`.
struct Shop {
    bench::QuietOperator op;
    std::unique_ptr<store::Store> store;
    std::string code, name;  // the client with the most instalments paid
    Shop() {
        // `bench_data_folder` generates the data when there is none yet, so the first call can
        // take long.
        store = store::Store::open(op, bench::bench_data_folder());
        // Counts the rows in fBlfVer for each client and keeps the code from the largest group.
        // When clients tie, the row the query returns first is taken.
        code = store
                   ->query(store::kBlfVer,
                           "select codeclient, count(*) c from fBlfVer group by codeclient "
                           "order by c desc limit 1")
                   .first();
        // The name is looked up by that code, so that the card's form can hold both.
        name = store->query(store::kClient, "select nom from fclient where CodeClient=?", {code})
                   .first();
    }
};

// The static is built on the first call only. `main` makes that call before any benchmark runs.
Shop& shop() {
    static Shop s;
    return s;
}

// The period reaches far past the last generated day, 31/12/2025, so the card reads the client's
// whole history.
const char* const kFrom = "01/01/2000";
const char* const kTo = "31/12/2099";

// The form is filled as if the operator had picked the client: the name list and key list each
// hold that one client. `rows` reports the card's size after the last run.
void BM_ClientCard(benchmark::State& state) {
    Shop& s = shop();
    AccountCard card(*s.store, s.op, Partner::Client);
    card.form.names = {s.name};
    card.form.name_keys = {s.code};
    card.form.name = s.name;
    card.form.from = kFrom;
    card.form.to = kTo;
    for (auto _ : state) card.show_card();
    state.counters["rows"] = static_cast<double>(card.form.rows.size());
}
BENCHMARK(BM_ClientCard)->Unit(benchmark::kMillisecond);

// Reads the same four files and columns as the card, for the same client. Adding dates and amounts
// together gives a meaningless number that still forces every value to be read.
void BM_ClientCardFloor(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        for (auto [db, sql] :
             {std::pair{store::kBlf, "SELECT sum(datenum+netApayer) FROM fblf where codeclient=?"},
              {store::kBlfVer, "SELECT sum(Datenum+MntV) FROM fBlfVer where codeclient=?"},
              {store::kBlc,
               "SELECT sum(datenum+ht+remise+ver) FROM Fblc where codeclient=? and ht>'0'"},
              {store::kVer, "SELECT sum(DateNum+Mnt) FROM fVerR where CodeClient=?"}})
            benchmark::DoNotOptimize(s.store->query(db, sql, {s.code}));
    }
}
BENCHMARK(BM_ClientCardFloor)->Unit(benchmark::kMillisecond);

// Only 2025 is asked for, while the floor reads every row of each file without any date filter.
void BM_GlobalClientBalances(benchmark::State& state) {
    Shop& s = shop();
    GlobalBalances balances(*s.store, s.op, Partner::Client);
    balances.form.from = "01/01/2025";
    balances.form.to = "31/12/2025";
    for (auto _ : state) balances.show_balances();
    state.counters["rows"] = static_cast<double>(balances.form.rows.size());
}
BENCHMARK(BM_GlobalClientBalances)->Unit(benchmark::kMillisecond);

void BM_GlobalClientBalancesFloor(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        for (auto [db, sql] :
             {std::pair{store::kBlf, "SELECT sum(codeclient+datenum+NetApayer) FROM fblf"},
              {store::kBlfVer, "SELECT sum(codeclient+datenum+MntV) FROM fBlfVer"},
              {store::kBlc,
               "SELECT sum(codeclient+datenum+ht+remise+ver) FROM Fblc where ht>'0' or "
               "remise>'0' or ver>'0'"},
              {store::kVer, "SELECT sum(codeclient+datenum+mnt) FROM fVerR"}})
            benchmark::DoNotOptimize(s.store->query(db, sql));
        // The client file is walked in name order; the callback only counts the rows.
        long long n = 0;
        s.store->for_each(store::kClient, "select CodeClient, nom, si from Fclient order by nom",
                          {}, [&n](const store::Row&) {
                              ++n;
                              return true;
                          });
        // Handing `n` to `DoNotOptimize` keeps the walk from being removed.
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_GlobalClientBalancesFloor)->Unit(benchmark::kMillisecond);

void BM_CashBalance(benchmark::State& state) {
    Shop& s = shop();
    // The result goes to `DoNotOptimize` so that the call is kept.
    for (auto _ : state) benchmark::DoNotOptimize(compute_cash_balance(*s.store));
}
BENCHMARK(BM_CashBalance)->Unit(benchmark::kMillisecond);

void BM_CashBalanceFloor(benchmark::State& state) {
    Shop& s = shop();
    for (auto _ : state) {
        // There are six statements: two read different files through `kVer`, and the last one sums
        // two columns.
        for (auto [db, sql] : {std::pair{store::kBlc, "SELECT sum(ver) FROM fblc"},
                               {store::kBlf, "SELECT sum(firstver) FROM fblf"},
                               {store::kVer, "SELECT sum(mnt) FROM fverR"},
                               {store::kVer, "SELECT sum(mnt) FROM fverE"},
                               {store::kBr, "SELECT sum(ver) FROM fbr"},
                               {store::kCaisse, "SELECT sum(rec), sum(dep) FROM fcaisse"}})
            benchmark::DoNotOptimize(s.store->query(db, sql));
    }
}
BENCHMARK(BM_CashBalanceFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelmo::treasury

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Returns 1 when the command line holds flags the library does not know.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kelmo::treasury::shop();  // generates the folder when needed, outside any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
