// Restoring a backup: the rows come back exactly, the former data is kept aside, and a
// damaged, forged or foreign file is refused with nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/backups.h"
#include "backup/backup.h"
#include "backup/restore.h"
#include "backup_support.h"
#include "support/temp_data.h"

namespace kelmo::test {
namespace {

namespace fs = std::filesystem;

// The folder that holds the data folder; backups, the set-aside data and any unpacked copy all
// land here, so the tests inspect it to see what a restore left behind.
fs::path parent_of(TempData& data) {
    return fs::path(data.folder()).parent_path();
}

// Names are sorted because directory_iterator gives no fixed order, so the result can be compared
// with a literal list to prove that no leftover folder remains.
std::vector<std::string> folders_beside(TempData& data) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(parent_of(data)))
        if (e.is_directory()) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A backup of a shop with a few sales, taken on 12/12/2026 at 18:04.
std::string backed_up(TempData& data) {
    // Leaves 25 sales and 25 clients, the counts that the first test reads back after restoring.
    add_rows(data.store(), 1, 25);
    // Backups go into a "Sauvegardes" folder beside the data folder, which is why that name shows
    // up in every folders_beside check.
    const auto path = backup::take(data.store(), (parent_of(data) / "Sauvegardes").string(),
                                   backup::Kind::Manual, at(2026, 12, 12, 18, 4, 5));
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; a failed take gives an empty path, and the test that uses it then fails on
    // that.
    EXPECT_TRUE(path);
    return path.value_or("");
}

TEST(Restore, BringsBackEveryRowOfEveryTableAndKeepsTheFormerDataAside) {
    TempData data;
    const std::string archive = backed_up(data);
    // Snapshot of the folder right after the backup; the restored folder must match it exactly.
    const std::string at_backup = dump(data.folder());
    add_rows(data.store(), 100, 3);
    ASSERT_TRUE(
        data.store().update(store::kClient, "delete from fclient where CodeClient<?", {"5"}));
    ASSERT_TRUE(data.store().update(store::kParam, "insert into Fparam (UserName,Mp) values (?,?)",
                                    {"ADMIN", "1"}));
    const std::string changed = dump(data.folder());
    ASSERT_NE(changed, at_backup);

    // Pins the clock; the set-aside folder's name is built from this time, which gives the
    // time-stamped name checked below.
    FixedClock clock(at(2026, 12, 14, 9, 30));
    app::Backups backups(data.store(), data.op());
    // The scripted operator answers in queue order: the chosen file first, then Yes to the
    // question.
    data.op().choices.push_back(archive);
    data.op().answers.push_back(Answer::Yes);
    EXPECT_EQ(backups.restore("ADMIN"), app::Backups::Restored::Yes);
    EXPECT_EQ(dump(data.folder()), at_backup);
    // The question describes the backup and names its date.
    ASSERT_EQ(data.op().shown.size(), 3u);
    EXPECT_EQ(data.op().shown[1].title, "Restaurer une sauvegarde");
    // rfind(text, 0) == 0 is a starts-with test: the question must open with the backup's
    // description.
    EXPECT_EQ(data.op().shown[1].text.rfind(
                  "Sauvegarde du 12/12/2026 à 18:04 : 25 ventes par facilité, dernière vente du "
                  "26/12/2026.\n\n",
                  0),
              0u)
        << data.op().shown[1].text;
    EXPECT_NE(data.op().shown[1].text.find("celles de la sauvegarde du 12/12/2026 à 18:04 ?"),
              std::string::npos);
    EXPECT_EQ(data.op().shown[2].title, "Confirmation");
    // The store reads the restored files.
    EXPECT_EQ(data.store().sum(store::kBlf, "select count(*) from fBLf"), 25);
    EXPECT_EQ(data.store().sum(store::kClient, "select count(*) from fclient"), 25);
    // The former data, whole, under a dated name beside.
    const std::string aside =
        (parent_of(data) / "Data-avant-restauration-2026-12-14-093000").string();
    // The set-aside copy holds the state just before the restore, including the rows added after
    // the backup.
    EXPECT_EQ(dump(aside), changed);
    EXPECT_EQ(folders_beside(data),
              (std::vector<std::string>{"Data", "Data-avant-restauration-2026-12-14-093000",
                                        "Sauvegardes"}));
}

// Refusing at the question must leave the data as it was and create no set-aside folder.
TEST(Restore, AnsweringNoChangesNothing) {
    TempData data;
    const std::string archive = backed_up(data);
    add_rows(data.store(), 100, 1);
    const std::string before = dump(data.folder());
    app::Backups backups(data.store(), data.op());
    data.op().choices.push_back(archive);
    data.op().answers.push_back(Answer::No);
    EXPECT_EQ(backups.restore("ADMIN"), app::Backups::Restored::No);
    EXPECT_EQ(dump(data.folder()), before);
    EXPECT_EQ(folders_beside(data), (std::vector<std::string>{"Data", "Sauvegardes"}));
}

// A user other than ADMIN is refused before any file is chosen, so the queued choice is never used
// and only the error is shown.
TEST(Restore, IsForTheAdministratorOnly) {
    TempData data;
    const std::string archive = backed_up(data);
    app::Backups backups(data.store(), data.op());
    data.op().choices.push_back(archive);
    EXPECT_EQ(backups.restore("VARO"), app::Backups::Restored::No);
    ASSERT_EQ(data.op().shown.size(), 1u);  // no file chosen, nothing asked
    EXPECT_EQ(data.op().shown[0], (Shown{"message", "Erreur",
                                         "Seul l'administrateur peut restaurer une sauvegarde !"}));
}

// Each case spoils a good backup; the file is refused with its reason and nothing changes.
TEST(Restore, ADamagedForgedOrForeignFileIsRefused) {
    using Entries = std::vector<ZipEntry>;
    // Each helper returns a spoiler over the archive's entries; without drops every entry with
    // that name.
    auto without = [](const std::string& name) {
        return [name](Entries& e) {
            e.erase(std::remove_if(e.begin(), e.end(),
                                   [&](const ZipEntry& x) { return x.name == name; }),
                    e.end());
        };
    };
    // with appends an entry, which is how the forbidden paths, the folder and the extra content
    // get into the archive.
    auto with = [](ZipEntry extra) { return [extra](Entries& e) { e.push_back(extra); }; };
    // replacing swaps the content or kind of every entry with the same name; a name not in the
    // archive changes nothing.
    auto replacing = [](ZipEntry other) {
        return [other](Entries& e) {
            for (ZipEntry& x : e)
                if (x.name == other.name) x = other;
        };
    };
    // Each case sets exactly one of the two spoilers; the loop uses spoil_file when it is set and
    // spoil_entries otherwise.
    struct Case {
        std::string what;
        std::function<void(std::string& bytes)> spoil_file;  // on the zip's bytes
        std::function<void(Entries&)> spoil_entries;         // or on its entries, rewritten
        std::string reason;
    };
    // Eighty MiB of zero bytes, used as the content of one database entry for the case that
    // expects the "ten times its size" refusal.
    const std::string zeros(80 << 20, '\0');
    // The flipped-byte case has an empty reason, and find("") always matches, so only the common
    // refusal prefix is checked there.
    const Case cases[] = {
        {"truncated", [](std::string& b) { b.resize(b.size() * 2 / 3); }, nullptr, "endommagé"},
        {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x20; }, nullptr, ""},
        {"not a zip", [](std::string& b) { b = "Bonjour"; }, nullptr, "pas une sauvegarde"},
        {"a file missing", nullptr, without("DBCal.db"), "il y manque le fichier DBCal.db"},
        {"no manifest", nullptr, without("manifeste.txt"), "pas une sauvegarde"},
        {"a file changed", nullptr, replacing({"Dbvo.db", std::string(4096, 'x')}),
         "Dbvo.db n'est pas celui"},
        {"a path up", nullptr, with({"../x", "x"}), "chemin interdit : « ../x »"},
        {"a path from the root", nullptr, with({"/x", "x"}), "chemin interdit : « /x »"},
        {"a path down", nullptr, with({"sous/dbProd.db", "x"}), "chemin interdit"},
        {"a link", nullptr, replacing({"dbProd.db", "/etc/passwd", ZipEntry::Link}),
         "lien ou un dossier : « dbProd.db »"},
        {"a folder", nullptr, with({"Data", "", ZipEntry::Folder}), "lien ou un dossier"},
        {"a bomb", nullptr, replacing({"dbFonc.db", zeros}), "au-delà de dix fois sa taille"},
    };
    // Each case gets its own TempData and a fresh backup, so one spoiled archive cannot affect the
    // next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempData data;
        const std::string archive = backed_up(data);
        if (c.spoil_file) {
            std::string bytes = read_bytes(archive);
            c.spoil_file(bytes);
            write_bytes(archive, bytes);
        } else {
            Entries entries = read_zip(archive);
            c.spoil_entries(entries);
            write_zip(archive, entries);
        }
        // A row added after the backup makes the current data differ from the archive, so a
        // refused file that still got restored would show up in the dump.
        add_rows(data.store(), 100, 1);
        const std::string before = dump(data.folder());
        app::Backups backups(data.store(), data.op());
        data.op().choices.push_back(archive);
        EXPECT_EQ(backups.restore("ADMIN"), app::Backups::Restored::No);
        ASSERT_EQ(data.op().shown.size(), 2u) << data.op().last();  // the file chosen, the refusal
        EXPECT_EQ(data.op().shown[1].title, "Erreur");
        EXPECT_EQ(data.op().last().rfind("Cette sauvegarde est refusée : ", 0), 0u)
            << data.op().last();
        EXPECT_NE(data.op().last().find(c.reason), std::string::npos) << data.op().last();
        EXPECT_EQ(dump(data.folder()), before);
        EXPECT_EQ(folders_beside(data), (std::vector<std::string>{"Data", "Sauvegardes"}));
        // No file named x appears beside the data folder, so the path entries were not written
        // outside the unpack folder.
        EXPECT_FALSE(fs::exists(parent_of(data) / "x"));
    }
}

// unpack returns an optional naming the folder it filled and fills refusal when it fails; the
// extra entry is not extracted, and the folder holds 17 entries.
TEST(Restore, AnUnknownFileInTheArchiveIsLeftThere) {
    TempData data;
    const std::string archive = backed_up(data);
    auto entries = read_zip(archive);
    entries.push_back({"lisez-moi.txt", "bonjour"});
    write_zip(archive, entries);
    std::string refusal;
    const auto unpacked = backup::unpack(archive, data.folder(), data.op(), refusal);
    ASSERT_TRUE(unpacked) << refusal;
    EXPECT_FALSE(fs::exists(fs::path(unpacked->folder) / "lisez-moi.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(unpacked->folder), fs::directory_iterator()),
              17);
    // discard takes away the unpacked copy once the test is done with it.
    backup::discard(*unpacked);
}

// The product table without its Pai column still unpacks. A second backup taken after dropping a
// column from another table must be refused, with a reason naming that table and its file.
TEST(Restore, AFolderMadeBeforeTheProductPurchasePriceIsAccepted) {
    TempData data;
    ASSERT_TRUE(data.store().update(store::kProd, "alter table FProd drop column Pai"));
    const std::string archive = backed_up(data);
    std::string refusal;
    const auto unpacked = backup::unpack(archive, data.folder(), data.op(), refusal);
    EXPECT_TRUE(unpacked) << refusal;
    if (unpacked) backup::discard(*unpacked);
    // A column missing elsewhere is refused.
    ASSERT_TRUE(data.store().update(store::kFour, "alter table Ffour drop column si"));
    const std::string spoilt =
        backup::take(data.store(), (parent_of(data) / "Sauvegardes").string(), backup::Kind::Manual,
                     at(2026, 12, 12, 19, 0))
            .value_or("");
    EXPECT_FALSE(backup::unpack(spoilt, data.folder(), data.op(), refusal));
    EXPECT_NE(refusal.find("la table Ffour de dbfour.db n'a pas les colonnes attendues"),
              std::string::npos)
        << refusal;
}

// A restore stopped between its two renames, or before them, is settled at the next start.
TEST(Restore, TheNextStartSettlesARestoreThatWasStopped) {
    // Two crash points are simulated by hand with the same archive: the backed-up dump and the
    // dump after the later row tell which data ends up in place.
    TempData data;
    const std::string archive = backed_up(data);
    const std::string backed = dump(data.folder());
    add_rows(data.store(), 100, 1);
    const std::string current = dump(data.folder());
    const fs::path parent = parent_of(data);
    std::string refusal;

    // Unpacked and checked, not yet in place: forgotten.
    auto unpacked = backup::unpack(archive, data.folder(), data.op(), refusal);
    ASSERT_TRUE(unpacked) << refusal;
    // The unpacked copy exists, a folder with this in-progress name sits beside Data, and Data
    // itself is untouched; finishing must keep the current data and leave only Data and
    // Sauvegardes.
    fs::create_directory(parent / "Data.restauration-en-cours");
    backup::finish_interrupted_restore(data.folder());
    EXPECT_EQ(dump(data.folder()), current);
    EXPECT_EQ(folders_beside(data), (std::vector<std::string>{"Data", "Sauvegardes"}));

    // The data folder renamed aside, the checked one not yet in its place: put there.
    unpacked = backup::unpack(archive, data.folder(), data.op(), refusal);
    ASSERT_TRUE(unpacked) << refusal;
    fs::rename(data.folder(), parent / "Data-avant-restauration-2026-12-14-093000");
    backup::finish_interrupted_restore(data.folder());
    EXPECT_EQ(dump(data.folder()), backed);
    EXPECT_EQ(folders_beside(data),
              (std::vector<std::string>{"Data", "Data-avant-restauration-2026-12-14-093000",
                                        "Sauvegardes"}));
}

}  // namespace
}  // namespace kelmo::test
