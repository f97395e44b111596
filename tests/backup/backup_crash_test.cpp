// Backups and restores next to another program, and killed at any instant: a backup holds
// no half document; no partial backup is ever listed and earlier ones stay intact; a
// restore leaves the former data or the restored data, whole, never a mix.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>

#include "backup/backup.h"
#include "backup/restore.h"
#include "backup_support.h"
#include "store/schema.h"
#include "support/sales_worker.h"
#include "support/temp_data.h"

namespace kelmo::test {
namespace {

namespace fs = std::filesystem;

// Forks and runs child only in the new process. _exit ends it there without running the exit
// handlers it inherited, so the child never returns into the remaining tests.
pid_t start(const std::function<void()>& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    return pid;
}

// Kills the child; false when it had already ended by itself.
bool stop(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // True only when the child died of the signal. A child that had already returned through _exit
    // has a normal exit status, which gives false.
    return WIFSIGNALED(status);
}

// Unpacks and checks `archive` in a folder of its own; the folder holding the files.
std::string unpacked_copy(const std::string& archive, const fs::path& where) {
    fs::create_directories(where);
    YesOperator op;
    std::string refusal;
    // The archive is unpacked into where/Data, and refusal receives the reason when unpacking
    // fails.
    const auto unpacked = backup::unpack(archive, (where / "Data").string(), op, refusal);
    EXPECT_TRUE(unpacked) << archive << ": " << refusal;
    // An empty string tells callers the unpack failed, and they assert on it.
    return unpacked ? unpacked->folder : std::string();
}

TEST(BackupCrash, ABackupTakenWhileAnotherProgramSellsHoldsWholeSales) {
    TempData data;
    add_worker_products(data.folder());
    const std::string folder = (fs::path(data.folder()).parent_path() / "Sauvegardes").string();
    // The seller runs in its own process, so the backups read files that another program is
    // writing at the same time.
    const pid_t seller = start([&] { sell_until_killed(data.folder(), 7); });
    // Once it has sold, whatever the machine's load.
    for (int wait = 0;
         wait < 1000 && data.store().sum(store::kBlf, "select count(*) from fBLf") == 0; ++wait)
        usleep(10000);
    // A fixed seed gives the same pauses on every run; each pause lasts 10 to 69.999 ms.
    std::mt19937 random(20261212);
    for (int i = 0; i < 8; ++i) {
        usleep(10000 + random() % 60000);
        // Each backup is stamped with second i, so the eight names differ.
        EXPECT_TRUE(
            backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 12, 10, 0, i)));
    }
    // The seller must still be alive, or the later backups may not have overlapped any sale.
    ASSERT_TRUE(stop(seller)) << "the seller stopped by itself";
    EXPECT_TRUE(data.op().shown.empty()) << data.op().last();
    const auto backups = backup::list(folder);
    // All eight must be listed. Each one is unpacked into its own copy folder, and every sale in
    // it is checked whole.
    ASSERT_EQ(backups.size(), 8u);
    for (size_t i = 0; i < backups.size(); ++i) {
        const std::string copy =
            unpacked_copy(backups[i].path, fs::path(folder) / ("copie" + std::to_string(i)));
        ASSERT_FALSE(copy.empty());
        expect_whole_sales(copy, "in backup " + std::to_string(i));
    }
    // The seller had sold by the last one.
    const auto manifest = backup::read_manifest(backups.back().path);
    ASSERT_TRUE(manifest);
    EXPECT_GT(std::find_if(manifest->rows.begin(), manifest->rows.end(),
                           [](const auto& r) { return r.first == "FblfProd"; })
                  ->second,
              0);
}

TEST(BackupCrash, KilledWhileBackingUpListsNoPartialBackupAndKeepsTheEarlierOnes) {
    TempData data;
    add_rows(data.store(), 1, 400);
    const std::string folder = (fs::path(data.folder()).parent_path() / "Sauvegardes").string();
    // Taken before any kill. Its bytes are kept to show that the interrupted rounds never touch
    // it.
    const auto earlier =
        backup::take(data.store(), folder, backup::Kind::Automatic, at(2026, 12, 1));
    ASSERT_TRUE(earlier);
    const std::string earlier_bytes = read_bytes(*earlier);
    std::mt19937 random(20261213);
    // Marking the earlier backup as already checked keeps it out of the dump comparison; its bytes
    // are checked instead.
    std::set<std::string> checked{*earlier};
    for (int round = 0; round < 12; ++round) {
        // The child opens its own store and takes automatic backups without end, each one a second
        // apart: second 75 of round 0 is stamped 2 December, 00:01:15.
        const pid_t child = start([&] {
            YesOperator op;
            auto store = store::Store::open(op, data.folder());
            for (int second = 0;; ++second)
                backup::take(*store, folder, backup::Kind::Automatic,
                             at(2026, 12, 2 + round, 0, second / 60, second % 60));
        });
        // The first round lets a backup or two end, whatever the machine's load.
        usleep(round == 0 ? 500000 : 1000 + random() % 60000);
        // The child loops forever, so a child that ended by itself means something inside it
        // failed.
        ASSERT_TRUE(stop(child));
        for (const auto& b : backup::list(folder)) {
            // Only backups first seen this round are unpacked.
            if (!checked.insert(b.path).second) continue;
            const std::string copy =
                unpacked_copy(b.path, fs::path(data.folder()).parent_path() /
                                          ("copie" + std::to_string(checked.size())));
            // No one writes between rounds, so every listed backup must equal the live data
            // exactly.
            EXPECT_EQ(dump(copy), dump(data.folder())) << b.path;
            fs::remove_all(fs::path(copy).parent_path());
        }
        EXPECT_EQ(read_bytes(*earlier), earlier_bytes);
    }
    // At least one backup besides the earlier one finished whole.
    EXPECT_GT(checked.size(), 1u);
}

TEST(BackupCrash, KilledWhileRestoringLeavesTheFormerOrTheRestoredDataWhole) {
    TempData data;
    const fs::path parent = fs::path(data.folder()).parent_path();
    const std::string folder = (parent / "Sauvegardes").string();
    add_rows(data.store(), 1, 300);
    const std::string first =
        backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 1)).value_or("");
    const std::string first_dump = dump(data.folder());
    add_rows(data.store(), 301, 300);
    ASSERT_TRUE(
        data.store().update(store::kClient, "delete from fclient where CodeClient<?", {"100"}));
    // The second backup holds 300 more rows of each kind and lacks the deleted clients, so the two
    // dumps tell the backups apart.
    const std::string second =
        backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 2)).value_or("");
    const std::string second_dump = dump(data.folder());
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());

    // Runs in a child during the rounds. A failed unpack or replace exits with 3 or 4, which
    // stop() then reads as a child that ended by itself.
    auto restore = [&](const std::string& archive, int round) {
        YesOperator op;
        std::string why;
        const auto unpacked = backup::unpack(archive, data.folder(), op, why);
        if (!unpacked) _exit(3);
        if (!backup::replace_data(*unpacked, data.folder(), at(2026, 12, 3, 0, 0, round), why))
            _exit(4);
    };
    // How long a whole restore takes here: the kills fall within it.
    const auto began = std::chrono::steady_clock::now();
    // A first restore in this process makes the data equal the first backup. Timing it gives the
    // span that the kill times are drawn from.
    restore(first, 99);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - began)
                          .count();
    ASSERT_EQ(dump(data.folder()), first_dump);

    std::mt19937 random(20261214);
    int finished = 0;
    for (int round = 0; round < 30; ++round) {
        // Each round restores whichever backup the data does not hold, so every restore changes
        // the data.
        const bool holds_first = dump(data.folder()) == first_dump;
        const std::string target = holds_first ? second : first;
        const pid_t child = start([&] { restore(target, round); });
        // The pause falls anywhere from 0 to 1.5 times the measured restore, for example up to 30
        // ms for a 20 ms restore, so some kills come after the restore has ended. The + 1 keeps
        // the modulus nonzero when took is 0.
        usleep(static_cast<useconds_t>(random() % (took * 3 / 2 + 1)));
        if (!stop(child)) ++finished;
        // Called after every round, whether the child was killed or finished by itself.
        backup::finish_interrupted_restore(data.folder());
        const std::string now = dump(data.folder());
        EXPECT_TRUE(now == first_dump || now == second_dump) << "round " << round;
        EXPECT_FALSE(fs::exists(parent / "Data.restauration")) << "round " << round;
        EXPECT_FALSE(fs::exists(parent / "Data.restauration-en-cours")) << "round " << round;
    }
    // Some restores were cut short, some ran to their end.
    EXPECT_LT(finished, 30);
}

}  // namespace
}  // namespace kelmo::test
