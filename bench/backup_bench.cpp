// A backup of the generated shop and its restore, as the operator waits for them: the
// snapshot alone (the time the files are held from other programs), the whole backup with
// its archive size, and the restore (unpack, checksums, integrity and schema checks,
// folder switch). The longest gap between two updates of the progress bar says how long
// the window goes undrawn. With KELMO_BENCH_DATA_X4 naming a shop four times as large,
// each runs on it too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "backup/backup.h"
#include "backup/restore.h"
#include "shop_data.h"
#include "store/snapshot.h"
#include "store/store.h"
#include "util/dates.h"

namespace kelmo::backup {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Counts the progress bar's updates and the longest time between two.
class WatchingOperator : public bench::QuietOperator {
  public:
    void progress(const std::string&, long long, long long) override {
        const auto now = Clock::now();
        // A zero-count time point means no update has been seen since construction or the last
        // reset, so the first update only sets the mark and records no gap.
        if (last_.time_since_epoch().count() != 0)
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(now - last_).count());
        // The text and the two counts are ignored; only the arrival time of each update matters.
        last_ = now;
    }
    // Called before each timed iteration, so a gap never spans two runs or the paused setup
    // between them.
    void reset() {
        last_ = {};
        longest = 0;
    }
    // The longest gap in milliseconds since the last reset; it stays 0 when fewer than two updates
    // arrive.
    double longest = 0;

  private:
    Clock::time_point last_{};
};

struct Shop {
    // Declared before store so it is constructed before Store::open receives it in the initializer
    // list, and destroyed after the store.
    WatchingOperator op;
    std::unique_ptr<store::Store> store;
    // A folder beside the shop's, named after it with "-backup-bench" appended: /x/Data gives
    // /x/Data-backup-bench.
    fs::path scratch;
    explicit Shop(const std::string& folder)
        : store(store::Store::open(op, folder)),
          scratch(fs::path(folder).parent_path() /
                  (fs::path(folder).filename().string() + "-backup-bench")) {
        // A failed open leaves store null, and the operator's last message becomes the exception
        // text.
        if (!store) throw std::runtime_error(op.last);
        // Leftovers of an earlier run are removed, so each run starts from an empty scratch
        // folder.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    // Removes the backups and the restored copy together with the scratch folder.
    ~Shop() { fs::remove_all(scratch); }
};

// The one moment passed to every backup and restore call, so every iteration and every run uses
// the same date.
const LocalDateTime kWhen{{2026, 12, 12}, 18, 4, 5};

void register_all(const std::string& folder, const std::string& suffix) {
    // The three benchmarks share one Shop through this heap holder. The backup benchmark fills the
    // archive folder that the restore benchmark reads, in the same scratch folder.
    auto shop = std::make_shared<std::unique_ptr<Shop>>();
    auto open = [shop, folder]() -> Shop& {
        // The store is opened on the first benchmark that actually runs and reused after that, so
        // a filter that selects none of them never opens it.
        if (!*shop) *shop = std::make_unique<Shop>(folder);
        return **shop;
    };
    benchmark::RegisterBenchmark(("BM_Snapshot" + suffix).c_str(),
                                 [open](benchmark::State& state) {
                                     Shop& s = open();
                                     for (auto _ : state) {
                                         // The snapshot goes out of scope at the end of each
                                         // iteration, so its release is timed along with its
                                         // taking.
                                         auto snapshot = store::Snapshot::take(*s.store);
                                         if (!snapshot) state.SkipWithError(s.op.last.c_str());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    benchmark::RegisterBenchmark(("BM_Backup" + suffix).c_str(),
                                 [open](benchmark::State& state) {
                                     Shop& s = open();
                                     const fs::path into = s.scratch / "Sauvegardes";
                                     double archive = 0, longest = 0;
                                     for (auto _ : state) {
                                         // Removing the previous archive folder and clearing the
                                         // gap counter stay out of the timing, so each timed
                                         // backup starts with no archive folder.
                                         state.PauseTiming();
                                         fs::remove_all(into);
                                         s.op.reset();
                                         state.ResumeTiming();
                                         const auto path =
                                             take(*s.store, into.string(), Kind::Manual, kWhen);
                                         if (!path) {
                                             state.SkipWithError(s.op.last.c_str());
                                             break;
                                         }
                                         // The size of the last iteration's archive. Every
                                         // iteration backs up the same data.
                                         archive = static_cast<double>(fs::file_size(*path));
                                         // Keeps the largest of the per-iteration longest gaps.
                                         longest = std::max(longest, s.op.longest);
                                     }
                                     // The data size is summed over the folder's top-level entries
                                     // after the timed loop.
                                     long long data = 0;
                                     for (const auto& e : fs::directory_iterator(s.store->folder()))
                                         data += e.file_size();
                                     // Megabytes of 10^6 bytes: 250 000 000 bytes shows as 250.
                                     state.counters["data_MB"] = data / 1e6;
                                     state.counters["archive_MB"] = archive / 1e6;
                                     state.counters["longest_gap_ms"] = longest;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

    // Restores the archive the backup benchmark left, into a data folder of its own.
    benchmark::RegisterBenchmark(
        ("BM_Restore" + suffix).c_str(),
        [open](benchmark::State& state) {
            Shop& s = open();
            // The restore uses archives.back(), so the order of list's result decides which
            // archive is restored.
            const auto archives = list((s.scratch / "Sauvegardes").string());
            if (archives.empty()) {
                state.SkipWithError("run BM_Backup first");
                return;
            }
            // The restore goes into scratch/restore/Data and never into the shop's own folder, so
            // the benchmarked store is left as it was.
            const fs::path root = s.scratch / "restore";
            const std::string data = (root / "Data").string();
            double longest = 0;
            for (auto _ : state) {
                // Each iteration starts from a fresh, empty Data folder, prepared outside the
                // timing.
                state.PauseTiming();
                fs::remove_all(root);
                fs::create_directories(data);
                s.op.reset();
                state.ResumeTiming();
                std::string why;
                const auto unpacked = unpack(archives.back().path, data, s.op, why);
                // replace_data runs only when unpack returns a result. Both calls are timed, and
                // either one fills why on failure.
                if (!unpacked || !replace_data(*unpacked, data, kWhen, why)) {
                    state.SkipWithError(why.c_str());
                    break;
                }
                longest = std::max(longest, s.op.longest);
            }
            state.counters["longest_gap_ms"] = longest;
            // Removes the restored copy after the last iteration.
            fs::remove_all(root);
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

}  // namespace
}  // namespace kelmo::backup

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the run with status 1 before anything is registered.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    kelmo::backup::register_all(kelmo::bench::bench_data_folder(), "");
    // The second set is registered only when the variable is set and not empty, with "_x4"
    // appended to each name.
    if (const char* x4 = std::getenv("KELMO_BENCH_DATA_X4"); x4 && *x4)
        kelmo::backup::register_all(x4, "_x4");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
