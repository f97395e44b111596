// The goods reports of the Sales and receptions window over a full year of the generated
// shop (its last year): the stock card and the product movement of the busiest product,
// and the sales journal. Each beside the single statement, over the files attached to one
// connection, that reads the same rows with their names: the yardstick of the figures.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "sales/product_movement.h"
#include "sales/sales_journal.h"
#include "sales/stock_card.h"
#include "shop_data.h"
#include "store/store.h"
#include "util/dates.h"

using namespace kelmo;

namespace {

// The reports read their bounds as dd/mm/yyyy text, and the single statements get the same two
// dates through day_number_text, so both sides cover the same year.
constexpr const char* kFrom = "01/01/2025";
constexpr const char* kTo = "31/12/2025";

struct Fixture {
    bench::QuietOperator op;
    // Members are initialised in declaration order: op must come before store, and store before
    // product, whose lookup runs on the opened store.
    std::unique_ptr<store::Store> store = store::Store::open(op, bench::bench_data_folder());
    // busiest_product opens its own store and returns the code with the most cash-sale lines, so
    // the stock card and movement have plenty of rows to show.
    std::string product_code = bench::busiest_product(bench::bench_data_folder());
    // The report forms take the product's name while the yardstick statements bind its code, so
    // both are kept.
    std::string product = store->query(store::kProd, "select prod from FProd where codeprod=?",
                                       {product_code})
                              .first();
    // Opened in the constructor body, after every member above has been set.
    sqlite3* raw = nullptr;

    Fixture() {
        // One read-only connection with every file of the reports attached.
        const std::string folder = bench::bench_data_folder();
        // dbProd.db becomes the connection's main schema, which the sales journal statement names
        // as main.FProd.
        if (sqlite3_open_v2((folder + "/dbProd.db").c_str(), &raw, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("open");
        // Each file gets the short schema name that the yardstick statements use to qualify its
        // tables, for example br.FBr or cl.fclient.
        for (auto [file, name] : {std::pair{"dbclient.db", "cl"}, {"dbfour.db", "fo"},
                                  {"DBlFProd.db", "lf"}, {"DBlc.db", "lc"}, {"DBr.db", "br"},
                                  {"Dbrs.db", "rs"}}) {
            const std::string sql = "ATTACH '" + folder + "/" + file + "' AS " + name;
            sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
        }
    }
    // Closing the connection also drops the attached files.
    ~Fixture() { sqlite3_close(raw); }

    // Steps through every row of `sql` reading each column as text.
    long long run(const char* sql, const std::vector<std::string>& params) {
        // Parameters are bound as text at positions 1 to n, and the statements refer to them as
        // ?1, ?2 and ?3, so one bound value serves every branch of a UNION ALL.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1,
                              SQLITE_TRANSIENT);
        long long bytes = 0;
        // The returned total depends on every column of every row, so the steps cannot be skipped.
        // Each column adds its byte length, plus one when it is not NULL: a row of "12" and NULL
        // adds 3.
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        sqlite3_finalize(st);
        return bytes;
    }
};

// The function-local static is built on the first call, from inside the first benchmark but before
// its timed loop, and is then shared by every benchmark.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_StockCard(benchmark::State& state) {
    Fixture& f = fixture();
    sales::StockCard card(*f.store, f.op);
    for (auto _ : state) {
        // The form is filled again before every call, so each iteration runs with the same product
        // and year.
        card.form.product = f.product;
        card.form.from = kFrom;
        card.form.to = kTo;
        card.show_stock_card();
        benchmark::DoNotOptimize(card.form.rows.size());
    }
    // Reports the rows of the last run, to be compared with the yardstick's output.
    state.counters["rows"] = static_cast<double>(card.form.rows.size());
}
BENCHMARK(BM_StockCard)->Unit(benchmark::kMillisecond);

void BM_StockCardSingleQuery(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<std::string> p = {f.product_code, day_number_text(kFrom),
                                        day_number_text(kTo)};
    // Four sources in one ordered list: receptions (0), instalment-sale lines (1), cash-sale lines
    // (2) and regularisations (3), sorted by day, source, number and rowid. Quantities in go in
    // the seventh column and quantities out in the eighth.
    const char* sql =
        "SELECT r.DateNum, 0 AS src, r.Numdoc, r.rowid, r.DateDoc, s.nom, r.Qte, 0 FROM br.FBr r "
        "LEFT JOIN fo.Ffour s ON s.CodeFour=r.CodeFour "
        "WHERE r.CodeProd=?1 AND r.DateNum>=?2 AND r.DateNum<=?3 "
        "UNION ALL SELECT l.datenum, 1, l.numdoc, l.rowid, l.datedoc, c.nom, 0, l.qte "
        "FROM lf.FblfProd l LEFT JOIN cl.fclient c ON c.CodeClient=l.codeclient "
        "WHERE l.codeprod=?1 AND l.datenum>=?2 AND l.datenum<=?3 "
        "UNION ALL SELECT l.DateNum, 2, l.Numdoc, l.rowid, l.DateDoc, c.nom, 0, l.Qte "
        "FROM lc.Fblc l LEFT JOIN cl.fclient c ON c.CodeClient=l.Codeclient "
        "WHERE l.CodeProd=?1 AND l.DateNum>=?2 AND l.DateNum<=?3 "
        "UNION ALL SELECT DateNum, 3, Numdoc, rowid, DateDoc, Obs, Qe, Qs FROM rs.FBrs "
        "WHERE CodeProd=?1 AND DateNum>=?2 AND DateNum<=?3 ORDER BY 1, 2, 3, 4";
    for (auto _ : state) benchmark::DoNotOptimize(f.run(sql, p));
}
BENCHMARK(BM_StockCardSingleQuery)->Unit(benchmark::kMillisecond);

void BM_ProductMovement(benchmark::State& state) {
    Fixture& f = fixture();
    sales::ProductMovement movement(*f.store, f.op);
    for (auto _ : state) {
        movement.form.product = f.product;
        movement.form.from = kFrom;
        movement.form.to = kTo;
        movement.show_product_movement();
        benchmark::DoNotOptimize(movement.form.sales.size());
    }
    // The movement keeps sales and receipts in two lists, so the row count is their sum.
    state.counters["rows"] =
        static_cast<double>(movement.form.sales.size() + movement.form.receipts.size());
}
BENCHMARK(BM_ProductMovement)->Unit(benchmark::kMillisecond);

void BM_ProductMovementSingleQuery(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<std::string> p = {f.product_code, day_number_text(kFrom),
                                        day_number_text(kTo)};
    // The same three document sources as the stock card, without regularisations, with price and
    // amount in place of the in and out columns.
    const char* sql =
        "SELECT 0, r.DateNum, r.Numdoc, r.rowid, s.nom, r.DateDoc, r.Qte, r.Pu, r.Mnt FROM br.FBr r "
        "LEFT JOIN fo.Ffour s ON s.CodeFour=r.CodeFour "
        "WHERE r.CodeProd=?1 AND r.DateNum>=?2 AND r.DateNum<=?3 "
        "UNION ALL SELECT 1, l.datenum, l.numdoc, l.rowid, c.nom, l.datedoc, l.qte, l.pu, l.mnt "
        "FROM lf.FblfProd l LEFT JOIN cl.fclient c ON c.CodeClient=l.codeclient "
        "WHERE l.codeprod=?1 AND l.datenum>=?2 AND l.datenum<=?3 "
        "UNION ALL SELECT 2, l.DateNum, l.Numdoc, l.rowid, c.nom, l.DateDoc, l.Qte, l.Pu, l.Mnt "
        "FROM lc.Fblc l LEFT JOIN cl.fclient c ON c.CodeClient=l.Codeclient "
        "WHERE l.CodeProd=?1 AND l.DateNum>=?2 AND l.DateNum<=?3 ORDER BY 1, 2, 3, 4";
    for (auto _ : state) benchmark::DoNotOptimize(f.run(sql, p));
}
BENCHMARK(BM_ProductMovementSingleQuery)->Unit(benchmark::kMillisecond);

void BM_SalesJournal(benchmark::State& state) {
    Fixture& f = fixture();
    sales::SalesJournal journal(*f.store, f.op);
    for (auto _ : state) {
        journal.form.from = kFrom;
        journal.form.to = kTo;
        journal.show_sales_journal();
        benchmark::DoNotOptimize(journal.form.rows.size());
    }
    state.counters["rows"] = static_cast<double>(journal.form.rows.size());
}
BENCHMARK(BM_SalesJournal)->Unit(benchmark::kMillisecond);

// Covers every product: instalment-sale lines, then cash-sale lines that have a positive Mnt, each
// joined to the product and client names.
void BM_SalesJournalSingleQuery(benchmark::State& state) {
    Fixture& f = fixture();
    const std::vector<std::string> p = {day_number_text(kFrom), day_number_text(kTo)};
    const char* sql =
        "SELECT l.datenum, 0, l.numdoc, l.rowid, l.datedoc, p.prod, l.qte, l.pu, l.mnt, c.nom "
        "FROM lf.FblfProd l LEFT JOIN main.FProd p ON p.Codeprod=l.codeprod "
        "LEFT JOIN cl.fclient c ON c.CodeClient=l.codeclient "
        "WHERE l.datenum>=?1 AND l.datenum<=?2 "
        "UNION ALL SELECT l.DateNum, 1, l.Numdoc, l.rowid, l.DateDoc, p.prod, l.Qte, l.Pu, l.Mnt, "
        "c.nom FROM lc.Fblc l LEFT JOIN main.FProd p ON p.Codeprod=l.CodeProd "
        "LEFT JOIN cl.fclient c ON c.CodeClient=l.Codeclient "
        "WHERE l.DateNum>=?1 AND l.DateNum<=?2 AND l.Mnt>0 ORDER BY 1, 2, 3, 4";
    for (auto _ : state) benchmark::DoNotOptimize(f.run(sql, p));
}
BENCHMARK(BM_SalesJournalSingleQuery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
