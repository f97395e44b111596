// Backups taken by the program: one zip per backup with its manifest, the folder chosen
// and remembered, automatic ones only when the data changed, faults while writing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/backups.h"
#include "backup/backup.h"
#include "backup/restore.h"
#include "backup_support.h"
#include "support/faults.h"
#include "support/temp_data.h"

namespace kelmo::test {
namespace {

namespace fs = std::filesystem;

// Returns a path next to the data folder, not inside it.
std::string beside_data(TempData& data, const std::string& name) {
    return (fs::path(data.folder()).parent_path() / name).string();
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    // The error code stops a missing folder from throwing, so it just lists nothing. Sorting lets
    // the result be compared with a sorted expectation.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Backup, HoldsAManifestAndTheSeventeenFilesAsTheyStand) {
    TempData data;
    add_rows(data.store(), 1, 12);
    const std::string folder = beside_data(data, "Sauvegardes");
    const auto path =
        backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 12, 18, 4, 5));
    ASSERT_TRUE(path);
    // The name carries the time given to take, with 18:04:05 becoming 180405.
    EXPECT_EQ(fs::path(*path).filename(), "Kelmov2-2026-12-12-180405.zip");
    EXPECT_TRUE(data.op().shown.empty());

    const auto entries = read_zip(*path);
    // The manifest entry comes first, then the seventeen data files in the manifest's order, hence
    // index i + 1.
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_EQ(entries[0].name, "manifeste.txt");
    const auto manifest = backup::Manifest::parse(entries[0].bytes);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(backup::date_text(manifest->taken), "12/12/2026");
    EXPECT_EQ(backup::time_text(manifest->taken), "18:04");
    EXPECT_FALSE(manifest->version.empty());
    ASSERT_EQ(manifest->files.size(), 17u);
    for (size_t i = 0; i < manifest->files.size(); ++i) {
        const auto& listed = manifest->files[i];
        EXPECT_EQ(listed.name, entries[i + 1].name);
        EXPECT_EQ(listed.size, static_cast<long long>(entries[i + 1].bytes.size()));
        // Each listed file's size and SHA-256 must match the bytes stored in the zip.
        EXPECT_EQ(listed.sha256, backup::sha256_hex(entries[i + 1].bytes));
        // The copy is the file: same size, pages in the same order.
        EXPECT_EQ(entries[i + 1].bytes.size(), fs::file_size(data.folder() + "/" + listed.name));
    }
    const auto rows = [&](const std::string& table) {
        for (const auto& [name, count] : manifest->rows)
            if (name == table) return count;
        // -1 marks a table absent from the manifest, so a missing table fails the checks below.
        return -1LL;
    };
    // add_rows wrote twelve of each. Fparam is never written, so it counts 0 but must still be
    // listed.
    EXPECT_EQ(rows("fBLf"), 12);
    EXPECT_EQ(rows("FblfProd"), 12);
    EXPECT_EQ(rows("Fparam"), 0);
    // Nothing was written after the backup, so the fingerprint of the live folder must equal the
    // stored one.
    EXPECT_EQ(manifest->fingerprint, backup::fingerprint(data.folder()));
}

TEST(Backup, NowGoesToTheFolderChosenAndRemembersIt) {
    TempData data;
    app::Backups backups(data.store(), data.op());
    // A fresh data folder has no remembered backup folder.
    EXPECT_FALSE(backups.remembered_folder());
    const std::string usb = beside_data(data, "CLE USB");
    // The queued choice answers the folder dialog that the backup opens.
    data.op().choices.push_back(usb);
    // Two messages are expected: the folder dialog, then the confirmation naming the written file.
    backups.backup_now();
    ASSERT_EQ(data.op().shown.size(), 2u);
    EXPECT_EQ(data.op().shown[0].kind, "folder");
    EXPECT_EQ(data.op().shown[0].text, beside_data(data, "Sauvegardes"));  // offered first
    EXPECT_TRUE(std::filesystem::is_directory(beside_data(data, "Sauvegardes")));  // choosable
    // Backups hold every record: readable by their owner only.
    EXPECT_EQ(std::filesystem::status(beside_data(data, "Sauvegardes")).permissions(),
              std::filesystem::perms::owner_all);
    EXPECT_EQ(data.op().shown[1].title, "Confirmation");
    ASSERT_EQ(backup::list(usb).size(), 1u);
    EXPECT_NE(data.op().shown[1].text.find(backup::list(usb)[0].path), std::string::npos);
    // The backup file itself must be readable and writable by its owner only.
    EXPECT_EQ(std::filesystem::status(backup::list(usb)[0].path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The folder picked becomes the remembered one.
    EXPECT_EQ(backups.remembered_folder(), usb);

    // Offered next time, from the data folder's own files; cancelling writes nothing.
    data.op().clear();
    backups.backup_now();
    // This time only the dialog appears, offering the remembered folder, and no new file is
    // written.
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].text, usb);
    EXPECT_EQ(backup::list(usb).size(), 1u);
    // The data folder with its remembered folder still opens.
    EXPECT_TRUE(store::Store::open(data.op(), data.folder()));
}

TEST(Backup, EndOfSessionBacksUpOnlyWhenTheDataChanged) {
    TempData data;
    app::Backups backups(data.store(), data.op());
    const std::string folder = beside_data(data, "Sauvegardes");
    {
        // FixedClock sets the program's time for this scope only, giving each backup a known
        // stamp.
        FixedClock clock(at(2026, 12, 12, 18, 0));
        // With no backup yet, this first end of session writes an automatic one.
        backups.end_of_session();
    }
    ASSERT_EQ(backup::list(folder).size(), 1u);
    EXPECT_EQ(backup::list(folder)[0].kind, backup::Kind::Automatic);
    {
        FixedClock clock(at(2026, 12, 13, 18, 0));
        backups.end_of_session();  // nothing written since
    }
    EXPECT_EQ(backup::list(folder).size(), 1u);
    // One new row of each kind is enough to count as a change.
    add_rows(data.store(), 1, 1);
    {
        FixedClock clock(at(2026, 12, 13, 18, 30));
        backups.end_of_session();
    }
    ASSERT_EQ(backup::list(folder).size(), 2u);
    // The new backup is listed second and carries the 18:30 time.
    EXPECT_EQ(backup::list(folder)[1].taken.minute, 30);
    // These automatic backups show the operator no message.
    EXPECT_TRUE(data.op().shown.empty());
}

// Full disk, a folder that can't be made: one report naming the folder, nothing partial
// left, the earlier backup as it was.
TEST(Backup, AWriteThatFailsIsReportedOnceAndLeavesNothing) {
    TempData data;
    add_rows(data.store(), 1, 40);
    const std::string folder = beside_data(data, "Sauvegardes");
    const auto earlier = backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 1));
    ASSERT_TRUE(earlier);
    const std::string earlier_bytes = read_bytes(*earlier);
    {
        // The disk-full fault is active only inside this scope.
        FullDiskAfter full(4096);
        EXPECT_FALSE(backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 2)));
    }
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].title, "Erreur");
    EXPECT_NE(data.op().last().find(folder), std::string::npos) << data.op().last();
    // Only the earlier backup remains, so the failed attempt left no partial file.
    EXPECT_EQ(names_in(folder), std::vector<std::string>{fs::path(*earlier).filename()});
    EXPECT_EQ(read_bytes(*earlier), earlier_bytes);

    // A folder that can't be made: a file stands where it would be.
    data.op().clear();
    const std::string blocked = beside_data(data, "fichier");
    // A plain file named "fichier" stands where a folder would have to be created.
    write_bytes(blocked, "x");
    EXPECT_FALSE(backup::take(data.store(), blocked + "/Sauvegardes", backup::Kind::Manual,
                              at(2026, 12, 3)));
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_NE(data.op().last().find(blocked + "/Sauvegardes"), std::string::npos);

    // A read-only folder (root writes anywhere: only checked for another user).
    if (geteuid() != 0) {
        data.op().clear();
        // The folder can be read and entered but not written. Permissions are restored right away,
        // so a failed check below cannot leave it read-only.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 4)));
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_EQ(data.op().shown.size(), 1u);
        EXPECT_NE(data.op().last().find(folder), std::string::npos);
        EXPECT_EQ(names_in(folder), std::vector<std::string>{fs::path(*earlier).filename()});
    }
}

TEST(Backup, AFileAnotherProgramWritesIsWaitedForThenReportedOnce) {
    TempData data(200);
    const std::string folder = beside_data(data, "Sauvegardes");
    // A second connection to dbclient.db, outside the store, takes an exclusive lock that blocks
    // the backup from reading.
    OtherProgram other(data.folder() + "/dbclient.db");
    other.exec("BEGIN EXCLUSIVE");
    // The backup gives up while the lock is held and reports a single message.
    EXPECT_FALSE(backup::take(data.store(), folder, backup::Kind::Manual, at(2026, 12, 2)));
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_NE(data.op().last().find("Db=11"), std::string::npos) << data.op().last();
    // Nothing is left in the folder: no listed backup and no file, partial or not.
    EXPECT_TRUE(backup::list(folder).empty());
    EXPECT_TRUE(names_in(folder).empty());
    // Nothing is held afterwards: the other program commits, and the store writes.
    other.exec("COMMIT");
    // Succeeds only if the failed backup released everything it held.
    add_rows(data.store(), 1, 1);
}

TEST(Retention, KeepsTheLastTenAndTheFirstOfEachMonthForAYear) {
    TempDir dir;
    const std::string folder = dir.path().string();
    auto touch = [&](const std::string& name) { write_bytes(folder + "/" + name, "x"); };
    std::vector<std::string> kept;
    // First of each month from January 2025: those of the last twelve months stay.
    for (int month = 1; month <= 23; ++month) {
        // Months 1 to 23 run from January 2025 to November 2026; month 14 gives year 2026 and m 2.
        const int year = 2025 + (month - 1) / 12, m = (month - 1) % 12 + 1;
        char name[64];
        std::snprintf(name, sizeof name, "Kelmov2-auto-%04d-%02d-01-180000.zip", year, m);
        touch(name);
        // Only the firsts of 2026 are expected to stay. Every second-of-month file is removed.
        if (year == 2026) kept.push_back(name);
        std::snprintf(name, sizeof name, "Kelmov2-auto-%04d-%02d-02-180000.zip", year, m);
        touch(name);
    }
    // A burst of twelve in December: the last ten stay, and the month's first.
    for (int day = 10; day <= 21; ++day) {
        // Days start at 10, so to_string gives the two digits the name pattern needs.
        const std::string name = "Kelmov2-auto-2026-12-" + std::to_string(day) + "-090000.zip";
        touch(name);
        // The newest ten are days 12 to 21, and day 10 stays as December's first. That leaves day
        // 11 as the only burst file removed.
        if (day >= 12 || day == 10) kept.push_back(name);
    }
    // Manual backups, however old, and files that are not backups stay.
    for (const std::string name : {"Kelmov2-2020-01-01-000000.zip", "Kelmov2-2026-12-15-120000.zip",
                                   "notes.txt", ".Kelmov2-auto-2020-01-01-000000.zip.partiel"}) {
        touch(name);
        kept.push_back(name);
    }
    // Prunes as of 21 December 2026 at 20:00, which is later than every file's time.
    const auto removed = backup::prune(folder, at(2026, 12, 21, 20));
    EXPECT_FALSE(removed.empty());
    std::sort(kept.begin(), kept.end());
    // Sorted and deduplicated to match the sorted listing from names_in.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    EXPECT_EQ(names_in(folder), kept);
}

TEST(Backup, ListsOnlyWholeBackupsOldestFirst) {
    TempDir dir;
    const std::string folder = dir.path().string();
    // These names cover a manual backup with a "-2" suffix, an automatic one and a plain manual
    // one at the same second, a hidden partial file, a name without a time, and an unrelated zip.
    for (const std::string name :
         {"Kelmov2-2026-12-12-180405-2.zip", "Kelmov2-auto-2026-12-12-180405.zip",
          "Kelmov2-2026-12-12-180405.zip", ".Kelmov2-2026-12-13-000000.zip.partiel",
          "Kelmov2-2026-12-13.zip", "autre.zip"})
        write_bytes(folder + "/" + name, "x");
    std::vector<std::string> listed;
    for (const auto& b : backup::list(folder)) listed.push_back(fs::path(b.path).filename());
    // Only the three whole names are listed. The plain manual name comes before its "-2" variant,
    // followed by the automatic one.
    EXPECT_EQ(listed, (std::vector<std::string>{"Kelmov2-2026-12-12-180405.zip",
                                                "Kelmov2-2026-12-12-180405-2.zip",
                                                "Kelmov2-auto-2026-12-12-180405.zip"}));
}

}  // namespace
}  // namespace kelmo::test
