// The journals over one year and over five of the generated shop, each beside its floor:
// the same statements with their rows read and dropped, so that the difference is the
// cost of building the journal's rows (for the cash and payments journals, which read a
// long period by scans, those statements read by scans too). With KELMO_BENCH_DATA_X4 naming a shop four times
// as large, every benchmark runs on it too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "print/journals/cash_journal.h"
#include "print/journals/purchase_journals.h"
#include "print/journals/stock_journal.h"
#include "shop_data.h"
#include "store/store.h"
#include "util/dates.h"

namespace kelmo::journals {
namespace {

using bench::Shop;
using bench::shop;

// A named period start. Every span ends on kTo.
struct Span {
    const char* name;
    const char* from;
};
// The generated shop ends on 31/12/2025.
const Span kSpans[] = {{"1y", "01/01/2025"}, {"5y", "01/01/2021"}};
// The end day of every period, the generated shop's last day.
constexpr const char* kTo = "31/12/2025";

// A statement of a journal, run with its rows dropped.
struct Statement {
    // The data file the statement runs against, passed to for_each.
    int db;
    std::string sql;
    bool period;  // bound to the period's two day numbers
    bool before;  // bound to the start only
};

// Runs each statement in order and drops every row; the callback returns true, so every row is
// still read. before is checked last, so a statement with both flags set would bind only the
// start. A statement with neither flag binds nothing.
void run_floor(store::Store& store, const std::vector<Statement>& statements, const Period& p) {
    for (const Statement& s : statements) {
        store::Params params;
        if (s.period) params = {p.from_text, p.to_text};
        if (s.before) params = {p.from_text};
        store.for_each(s.db, s.sql, params, [](const store::Row&) { return true; });
    }
}

// Five grouped sums per product over four tables (fBrs read twice, once for qe and once for qs),
// then every product ordered by fr_key(prod), with rowid breaking ties.
const std::vector<Statement> kStockFloor = {
    {store::kBr, "select codeprod, SUM(qte) from fbr group by codeprod", false, false},
    {store::kBrs, "select codeprod, SUM(qe) from fBrs group by codeprod", false, false},
    {store::kBlfProd, "select codeprod, SUM(qte) from FblfProd group by codeprod", false, false},
    {store::kBlc, "select codeprod, SUM(qte) from fblc group by codeprod", false, false},
    {store::kBrs, "select codeprod, SUM(qs) from fBrs group by codeprod", false, false},
    {store::kProd, "select Codeprod, Prod, Qi, Pa from FProd order by fr_key(prod), rowid", false,
     false}};

// The first seven statements bind only the start and sum amounts dated before it. The last six
// bind the whole period and return each row within it.
const std::vector<Statement> kCashFloor = {
    {store::kBlc, "SELECT sum(ver) from fblc where ver>'0' and modep='ESPECE' And datenum<?", false,
     true},
    {store::kBlf,
     "SELECT sum(FirstVer) from fblf where firstver>'0' and ModeP='ESPECE' And datenum<?", false,
     true},
    {store::kCaisse, "SELECT sum(rec) from fcaisse where rec<>'0' And datenum<?", false, true},
    {store::kVer, "SELECT sum(mnt) from fverR where modep='ESPECE' And datenum<?", false, true},
    {store::kBr, "SELECT sum(ver) from fbr where modep='ESPECE' And datenum<?", false, true},
    {store::kCaisse, "SELECT sum(dep) from fcaisse where dep<>'0' And datenum<?", false, true},
    {store::kVer, "SELECT sum(mnt) from fverE where modep='ESPECE' And datenum<?", false, true},
    {store::kBlc,
     "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver, 0, rowid FROM fblc where ver>'0' and "
     "modep='ESPECE' And datenum>=? And datenum<=?",
     true, false},
    {store::kBlf,
     "SELECT numdoc, datedoc, datenum, codeclient, FirstVer, 0, rowid FROM fblf where ModeP "
     "='ESPECE' and firstver>0 And datenum>=? And datenum<=?",
     true, false},
    {store::kBr,
     "SELECT Numdoc, DateDoc, DateNum, CodeFour, 0, ver, rowid FROM fbr where modep='ESPECE' "
     "and ver>0 And datenum>=? And datenum<=?",
     true, false},
    {store::kCaisse,
     "SELECT numdoc, Datedoc, DateNum, motif, rec, dep, rowid FROM fcaisse where 1 And "
     "datenum>=? And datenum<=?",
     true, false},
    {store::kVer,
     "SELECT numdoc, DateDoc, DateNum, CodeClient, Mnt, 0, rowid FROM fVerR where "
     "modep='ESPECE' And datenum>=? And datenum<=?",
     true, false},
    {store::kVer,
     "SELECT numdoc, DateDoc, DateNum, CodeFour, 0, Mnt, rowid FROM fVerE where "
     "modep='ESPECE' And datenum>=? And datenum<=?",
     true, false}};

// Three row reads over the period, each keeping only rows with a positive amount.
const std::vector<Statement> kPaymentsFloor = {
    {store::kBlf,
     "SELECT numdoc, datedoc, datenum, codeclient, FirstVer, ModeP, rowid FROM fblf where "
     "datenum>=? And datenum<=? and FirstVer>0",
     true, false},
    {store::kBlfVer,
     "SELECT NumDoc, codeclient, DateV, Datenum, MntV, tr, rowid FROM fBlfVer where Datenum>=? "
     "and Datenum<=? and MntV>0",
     true, false},
    {store::kBlc,
     "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver, modep, rowid FROM fblc where ver>'0' and "
     "datenum>=? And datenum<=?",
     true, false}};

// The same statements read by a scan of each table, as the journals read long periods.
std::vector<Statement> by_scan(const std::vector<Statement>& statements) {
    // Works on a copy, so the index-using statements stay as they are. In SQLite a unary plus on
    // the column keeps it from using an index, so the planner scans the table, and the cast turns
    // the bound text into an integer for the comparison. "datenum>=?" becomes "+datenum>=CAST(? AS
    // INTEGER)".
    std::vector<Statement> out = statements;
    for (Statement& s : out) {
        // find is case-sensitive, hence the capitalised forms. Each pattern is replaced at its
        // first occurrence only; every statement shown holds each pattern at most once.
        // "datenum<?" does not match "datenum<=?", since "=" follows the "<".
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"datenum>=?", "+datenum>=CAST(? AS INTEGER)"},
              {"Datenum>=?", "+Datenum>=CAST(? AS INTEGER)"},
              {"datenum<=?", "+datenum<=CAST(? AS INTEGER)"},
              {"Datenum<=?", "+Datenum<=CAST(? AS INTEGER)"},
              {"datenum<?", "+datenum<CAST(? AS INTEGER)"}})
            if (auto at = s.sql.find(from); at != std::string::npos) s.sql.replace(at, from.size(), to);
    }
    return out;
}
// Built during static initialisation from vectors defined earlier in this file, which are
// therefore already initialised.
const std::vector<Statement> kCashScanFloor = by_scan(kCashFloor);
const std::vector<Statement> kPaymentsScanFloor = by_scan(kPaymentsFloor);

// One read over the period, ordered by day, document and rowid.
const std::vector<Statement> kReceptionsFloor = {
    {store::kBr,
     "SELECT Numdoc, DateDoc, CodeFour, CodeProd, Qte, Pu, Mnt, remise FROM fbr where datenum>=? "
     "And datenum<=? order by datenum, numdoc, rowid",
     true, false}};

// Per-product quantity and amount totals over the period from two tables, then the product list.
// register_all uses this form or the covering one below, depending on the Fblc_prod index.
const std::vector<Statement> kMarginFloor = {
    {store::kBlc,
     "select codeprod, sum(qte), sum(mnt) from fblc where datenum>=? and datenum<=? group by "
     "codeprod",
     true, false},
    {store::kBlfProd,
     "select codeprod, sum(qte), sum(mnt) from FblfProd where datenum>=? and datenum<=? group by "
     "codeprod",
     true, false},
    {store::kProd, "select Codeprod, Prod, Pa from FProd order by fr_key(prod), rowid", false,
     false}};
// The same where the sales' product indexes hold the amount (folders made since they do).
const std::vector<Statement> kMarginFloorCovering = {
    {store::kBlc,
     "select codeprod, sum(qte), sum(mnt) from fblc where +datenum>=CAST(? AS INTEGER) and "
     "+datenum<=CAST(? AS INTEGER) group by codeprod",
     true, false},
    {store::kBlfProd,
     "select codeprod, sum(qte), sum(mnt) from FblfProd where +datenum>=CAST(? AS INTEGER) and "
     "+datenum<=CAST(? AS INTEGER) group by codeprod",
     true, false},
    {store::kProd, "select Codeprod, Prod, Pa from FProd order by fr_key(prod), rowid", false,
     false}};

// Reads every column of each row in the period.
const std::vector<Statement> kRegularisationsFloor = {
    {store::kBrs,
     "SELECT * FROM fbrs where datenum>=? and datenum<=? order by datenum, numdoc, rowid", true,
     false}};

using Journal = std::function<size_t(Shop&, const char* from)>;  // rows shown

// The start is ignored: register_all registers this journal only for the first span, under a name
// with no span.
size_t stock(Shop& s, const char*) {
    StockJournal j(*s.store, s.op);
    j.show_stock_journal();
    return j.rows().size();
}
// Each periodic journal is built over from to kTo, and its row count becomes the benchmark's rows
// counter.
size_t cash(Shop& s, const char* from) {
    CashJournal j(*s.store, s.op);
    j.from = from;
    j.to = kTo;
    j.cash_journal();
    return j.rows().size();
}
size_t payments(Shop& s, const char* from) {
    PaymentsJournal j(*s.store, s.op);
    j.from = from;
    j.to = kTo;
    j.payments_journal();
    return j.rows().size();
}
size_t receptions(Shop& s, const char* from) {
    ReceptionsJournal j(*s.store, s.op);
    j.from = from;
    j.to = kTo;
    j.show_receptions_journal();
    return j.rows().size();
}
size_t margin(Shop& s, const char* from) {
    MarginJournal j(*s.store, s.op);
    j.from = from;
    j.to = kTo;
    j.show_margin();
    return j.rows().size();
}
size_t regularisations(Shop& s, const char* from) {
    RegularisationsJournal j(*s.store, s.op);
    j.from = from;
    j.to = kTo;
    j.show_regularisations_journal();
    return j.rows().size();
}

// The stock journal as first written: five aggregate queries per product.
size_t stock_per_product(Shop& s, const char*) {
    store::Store& db = *s.store;
    size_t n = 0;
    // One pass over FProd with five SUM queries per product, issued from inside the for_each
    // callback. The sums are discarded, and the number of products visited is returned.
    db.for_each(store::kProd, "select Codeprod from FProd", {}, [&](const store::Row& r) {
        const store::Params code = {r.text(0)};
        db.sum(store::kBr, "select SUM(qte) from fbr where codeprod=?", code);
        db.sum(store::kBrs, "select SUM(qe) from fBrs where codeprod=?", code);
        db.sum(store::kBlfProd, "select SUM(qte) from FblfProd where codeprod=?", code);
        db.sum(store::kBlc, "select SUM(qte) from fblc where codeprod=?", code);
        db.sum(store::kBrs, "select SUM(qs) from fBrs where codeprod=?", code);
        ++n;
        // Returning true keeps the iteration going over every product.
        return true;
    });
    return n;
}

void register_all(const std::string& folder, const std::string& label) {
    struct Entry {
        const char* name;
        Journal journal;
        const std::vector<Statement>* floor;
        bool periodic;
        const std::vector<Statement>* scan_floor = nullptr;
    };
    // Opens the shop at registration and counts the columns of the Fblc_prod index named mnt, in
    // any case. Any result other than "0" selects the margin floor that reads the period through
    // the unary-plus, integer-cast form.
    const bool covering =
        shop(folder)
            .store
            ->query(store::kBlc,
                    "SELECT count(*) FROM pragma_index_info('Fblc_prod') WHERE lower(name)='mnt'")
            .first() != "0";
    // Entries without a scan floor leave it null through the member default, and only the cash and
    // payments journals get a scan benchmark.
    const Entry entries[] = {{"Stock", stock, &kStockFloor, false},
                             {"Cash", cash, &kCashFloor, true, &kCashScanFloor},
                             {"Payments", payments, &kPaymentsFloor, true, &kPaymentsScanFloor},
                             {"Receptions", receptions, &kReceptionsFloor, true},
                             {"Margin", margin,
                              covering ? &kMarginFloorCovering : &kMarginFloor, true},
                             {"Regularisations", regularisations, &kRegularisationsFloor, true}};
    for (const Entry& e : entries) {
        for (const Span& span : kSpans) {
            // Non-periodic entries run only on the first span. Comparing the pointers is enough,
            // since span refers into kSpans itself.
            if (!e.periodic && span.from != kSpans[0].from) continue;
            // Names are the prefix, the journal, the label, then "/" and the span for periodic
            // entries. With an empty label this gives BM_Journal_Stock, BM_Journal_Cash/1y and
            // BM_FloorScan_Cash/5y.
            const std::string suffix =
                label + (e.periodic ? std::string("/") + span.name : std::string());
            // Points into the static kSpans, so the lambdas may keep the raw pointer after
            // registration.
            const char* from = span.from;
            benchmark::RegisterBenchmark(("BM_Journal_" + std::string(e.name) + suffix).c_str(),
                                         [folder, from, j = e.journal](benchmark::State& state) {
                                             Shop& s = shop(folder);
                                             size_t rows = 0;
                                             for (auto _ : state) rows = j(s, from);
                                             state.counters["rows"] = static_cast<double>(rows);
                                         })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Floor_" + std::string(e.name) + suffix).c_str(),
                                         [folder, from, floor = e.floor](benchmark::State& state) {
                                             Shop& s = shop(folder);
                                             // The period's day numbers and their texts are
                                             // computed once per benchmark, outside the timed
                                             // loop.
                                             Period p{day_number(from), day_number(kTo),
                                                      day_number_text(from), day_number_text(kTo)};
                                             for (auto _ : state) run_floor(*s.store, *floor, p);
                                         })
                ->Unit(benchmark::kMillisecond);
            // Journals without a scan floor get only the journal and floor benchmarks.
            if (!e.scan_floor) continue;
            benchmark::RegisterBenchmark(
                ("BM_FloorScan_" + std::string(e.name) + suffix).c_str(),
                [folder, from, floor = e.scan_floor](benchmark::State& state) {
                    Shop& s = shop(folder);
                    Period p{day_number(from), day_number(kTo), day_number_text(from),
                             day_number_text(kTo)};
                    for (auto _ : state) run_floor(*s.store, *floor, p);
                })
                ->Unit(benchmark::kMillisecond);
        }
    }
    // A single iteration per folder: each call issues five queries for every product.
    benchmark::RegisterBenchmark(("BM_StockJournalPerProduct" + label).c_str(),
                                 [folder](benchmark::State& state) {
                                     Shop& s = shop(folder);
                                     for (auto _ : state) stock_per_product(s, nullptr);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace
}  // namespace kelmo::journals

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Generated when needed, outside any timing.
    kelmo::journals::register_all(kelmo::bench::bench_data_folder(), "");
    if (const char* x4 = std::getenv("KELMO_BENCH_DATA_X4"); x4 && *x4)
        kelmo::journals::register_all(x4, "_x4");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
