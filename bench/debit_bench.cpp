// The monthly VO file of a busy shop: 10 000 debits (two instalments a month on 5 000
// sales) imported into fvo and applied as instalments paid, over the generated shop.
//
// The application writes, so it runs on a working folder beside the shop's: the three files
// it changes are copied there, the others are linked. 5 000 sales get four-digit file
// numbers, as the post office's references carry them; the last run gives each of those
// numbers to a second, older sale as well.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "debit/vo_import.h"
#include "shop_data.h"
#include "store/schema.h"
#include "store/store.h"
#include "util/text.h"

using namespace kelmo;
namespace fs = std::filesystem;

namespace {

constexpr int kSales = 5000;

class FileOperator : public bench::QuietOperator {
  public:
    std::optional<std::string> choose_file(const std::string&, const std::string&) override {
        return path;
    }
    std::string path;
};

std::string padded(const std::string& text, size_t width, char fill = ' ', bool left = false) {
    std::string s = text.substr(0, width);
    const std::string pad(width - s.size(), fill);
    return left ? pad + s : s + pad;
}

struct Fixture {
    Fixture() {
        const fs::path shop = bench::bench_data_folder();
        work = shop.parent_path() / (shop.filename().string() + "-debit");
        fs::remove_all(work);
        fs::create_directories(work);
        for (const store::DataFile& f : store::data_files()) {
            const bool written =
                f.db == store::kBlf || f.db == store::kBlfVer || f.db == store::kVo;
            std::error_code linked;
            if (!written) fs::create_hard_link(shop / f.name, work / f.name, linked);
            if (written || linked) fs::copy_file(shop / f.name, work / f.name);
        }
        store = store::Store::open(op, work.string());
        if (!store) throw std::runtime_error("no store");

        // 5 000 sales get file numbers 0001 to 5000; two debits each on the 15th.
        std::string content = "TITRE\r\n";
        {
            store::Store::Transaction t(*store, store::kBlf);
            const store::Rows sales = store->query(
                store::kBlf, "select numdoc, codeclient from fBLf order by numdoc desc limit ?",
                {std::to_string(kSales)});
            int n = 0;
            for (const store::Row& s : sales) {
                ++n;
                char numdos[8];
                std::snprintf(numdos, sizeof numdos, "%04d", n);
                store->update(store::kBlf, "update fBLf set NumDos=? where numdoc=?",
                              {numdos, s.text(0)});
                std::string ccp =
                    store
                        ->query(store::kClient, "select ccp from fclient where CodeClient=?",
                                {s.text(1)})
                        .first();
                const std::string line = padded(ccp, 10, '0', true) +
                                         padded("MR  CLIENT " + s.text(1), 27) + "00000000004800" +
                                         "15/12/2025" + "5061728394" + "0" + "  " + "BENCH0" +
                                         numdos + "01";
                content += line + "\r\n" + line + "\r\n";
            }
            t.commit();
        }
        op.path = (work / "fvo.txt").string();
        std::ofstream(op.path, std::ios::binary) << content;
    }
    ~Fixture() {
        store.reset();
        fs::remove_all(work);
    }

    fs::path work;
    FileOperator op;
    std::unique_ptr<store::Store> store;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ImportVoFile(benchmark::State& state) {
    Fixture& f = fixture();
    debit::VoImport import(*f.store, f.op);
    for (auto _ : state) {
        if (!import.import_vo_file()) state.SkipWithError(f.op.last.c_str());
    }
    state.counters["debits"] = static_cast<double>(import.rows.size() - 1);
}
BENCHMARK(BM_ImportVoFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each run imports the file and applies it, its instalments of an earlier run removed.
void import_and_apply(benchmark::State& state, Fixture& f) {
    debit::VoImport import(*f.store, f.op);
    int applied = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.store->update(store::kBlfVer, "delete from fBlfVer where obs like 'VO BENCH%'");
        state.ResumeTiming();
        if (!import.import_vo_file()) state.SkipWithError(f.op.last.c_str());
        auto summary = import.apply_vo_debits();
        if (!summary)
            state.SkipWithError(f.op.last.c_str());
        else
            applied = summary->applied;
    }
    state.counters["applied"] = applied;
}

void BM_ImportAndApplyVoFile(benchmark::State& state) {
    Fixture& f = fixture();
    import_and_apply(state, f);
}
BENCHMARK(BM_ImportAndApplyVoFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file where each of its file numbers is also carried by an older sale of another
// client (a file number defaults to the client's code, so returning clients share theirs):
// each debit goes by its account to its client's sale.
void BM_ImportAndApplySharedFileNumbers(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<std::pair<std::string, std::string>> kept;  // numdoc, NumDos
    {
        store::Store::Transaction t(*f.store, store::kBlf);
        const store::Rows older = f.store->query(
            store::kBlf, "select numdoc, NumDos from fBLf order by numdoc desc limit ? offset ?",
            {std::to_string(kSales), std::to_string(kSales)});
        int n = 0;
        for (const store::Row& s : older) {
            kept.push_back({s.text(0), s.text(1)});
            char numdos[8];
            std::snprintf(numdos, sizeof numdos, "%04d", ++n);
            f.store->update(store::kBlf, "update fBLf set NumDos=? where numdoc=?",
                            {numdos, s.text(0)});
        }
        t.commit();
    }
    import_and_apply(state, f);
    store::Store::Transaction t(*f.store, store::kBlf);
    for (const auto& [numdoc, numdos] : kept)
        f.store->update(store::kBlf, "update fBLf set NumDos=? where numdoc=?", {numdos, numdoc});
    t.commit();
}
BENCHMARK(BM_ImportAndApplySharedFileNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
