// The installation on real folders: a fresh one, a reinstallation over a year of data, the
// refusals that leave everything as it was, and the failures that stop it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "installer/destination.h"
#include "installer/files.h"
#include "installer/installer.h"
#include "medium.h"
#include "util/dates.h"

namespace fs = std::filesystem;
using kelmo::Answer;
using kelmo::installer::Installer;
using kelmo::test::Medium;
using kelmo::test::read_file;
using kelmo::test::tree;
using kelmo::test::write_text;
using Outcome = Installer::Outcome;

namespace {

// Over a folder with data, and over one with other files only.
const char* const kQuestion =
    "ATTENTION, le dossier ({}) existe : le programme qu'il contient sera remplacé, les "
    "fichiers de données seront conservés et une copie datée du dossier Data sera faite. "
    "Voulez-vous continuer?";
// Asked when the folder exists but has no Data folder, so no backup is mentioned.
const char* const kQuestionWithoutData =
    "ATTENTION, le dossier ({}) existe : le programme qu'il contient sera remplacé, les "
    "autres fichiers seront conservés. Voulez-vous continuer?";

// Replaces the first "{}" with the folder, e.g. /h/Kelmov2 gives "ATTENTION, le dossier
// (/h/Kelmov2) existe ...". Both questions contain "{}"; without one, find returns npos and
// replace throws std::out_of_range.
std::string question_for(const fs::path& folder, const char* question = kQuestion) {
    std::string text = question;
    return text.replace(text.find("{}"), 2, folder.string());
}

std::string finished_with_copy(const fs::path& copy) {
    return "Installation terminée!\nLes données d'avant l'installation ont été copiées dans " +
           copy.string() + ".";
}

class InstallerTest : public ::testing::Test {
  protected:
    // Members are built in declaration order (medium, op, installer), so both are ready when the
    // installer receives them; the installer is handed to the medium only once it exists.
    InstallerTest() : installer(op, medium.surroundings()) {
        medium.watched = &installer;
        // Fixed at 2024-05-17 14:30:12, which makes every first backup here
        // "Data-sauvegarde-2024-05-17-143012".
        kelmo::set_fixed_clock(kelmo::LocalDateTime{{2024, 5, 17}, 14, 30, 12});
    }
    // Restores the real clock so later tests are not pinned to this date.
    ~InstallerTest() override { kelmo::set_fixed_clock(std::nullopt); }

    // Like typing a folder and pressing install; the form's text is what the installer reads.
    Outcome install_into(const fs::path& folder) {
        installer.form().folder = folder.string();
        return installer.install();
    }

    // Nothing shows the installation as done: no box, no desktop entry, no PathFile.txt.
    void expect_not_installed() {
        EXPECT_TRUE(std::none_of(op.shown.begin(), op.shown.end(),
                                 [](const auto& s) { return s.text == "Installation terminée!"; }));
        EXPECT_FALSE(fs::exists(medium.desktop() / "Kelmov2.desktop"));
        EXPECT_FALSE(fs::exists(medium.installer_folder() / "PathFile.txt"));
        // The buttons must be usable again so the operator can try another folder.
        EXPECT_TRUE(installer.form().buttons_enabled);
    }

    Medium medium;
    kelmo::test::ScriptedOperator op;
    Installer installer;
};

// std::is_sorted accepts equal neighbours, so the bar may pause but never go back.
void expect_never_backwards(const std::vector<int>& progress) {
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

}  // namespace

TEST_F(InstallerTest, StartsWithTheHomeFolder) {
    EXPECT_EQ(installer.form().folder, (medium.home() / "Kelmov2").string());
    EXPECT_EQ(
        installer.form().status,
        "INSTALLATION DU LOGICIEL Kelmov2 - Vente par facilité - Edition officielle V.2 (2022)");
    EXPECT_EQ(installer.form().progress, 0);
}

TEST_F(InstallerTest, ChosenFolderIsNormalisedAndACancelledChoiceChangesNothing) {
    installer.form().folder = "/srv/typed";
    // Answers are used in order. nullopt is a cancelled dialog and leaves the typed folder;
    // "/srv/Logiciels/" gets "Kelmov2" appended; "/opt/Kelmov2" already ends in Kelmov2 and stays
    // as it is.
    op.choices = {std::nullopt, std::string("/srv/Logiciels/"), std::string("/opt/Kelmov2")};
    installer.choose_other_folder();
    EXPECT_EQ(installer.form().folder, "/srv/typed");
    installer.choose_other_folder();
    EXPECT_EQ(installer.form().folder, "/srv/Logiciels/Kelmov2");
    installer.choose_other_folder();
    EXPECT_EQ(installer.form().folder, "/opt/Kelmov2");
    // A dialog is counted even when it is cancelled, hence three.
    ASSERT_EQ(op.shown.size(), 3u);
    EXPECT_EQ(op.shown[0].kind, "folder");
    EXPECT_EQ(op.shown[0].title, "Sélectionnez un dossier de destination...");
}

TEST_F(InstallerTest, FreshInstallationCreatesTheMissingFolders) {
    const fs::path folder = medium.home() / "Logiciels" / "Gestion" / "Kelmov2";
    // None of the folders exist; the installer creates the whole chain without asking anything.
    ASSERT_EQ(install_into(folder), Outcome::Finished);

    // No question for a folder that does not exist; one box at the end, with no title.
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0], (kelmo::test::Shown{"message", "", "Installation terminée!"}));
    auto expected = tree(medium.source());
    // The installed tree is the medium's plus an icon file the medium itself does not hold.
    expected["Kelmov2.png"] = "icon";
    EXPECT_EQ(tree(folder), expected);
    EXPECT_EQ(fs::status(folder / "Kelmov2").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    // The folder is followed by CR LF.
    EXPECT_EQ(read_file(medium.installer_folder() / "PathFile.txt"), folder.string() + "\r\n");
    EXPECT_EQ(read_file(medium.desktop() / "Kelmov2.desktop"),
              kelmo::installer::desktop_entry(folder.string()));
    EXPECT_FALSE(fs::exists(folder / "Data-sauvegarde-2024-05-17-143012"));

    // The steps as the operator reads them; the bar only grows and ends full.
    EXPECT_EQ(medium.statuses,
              (std::vector<std::string>{
                  "Vérification de l'espace disque disponible ...", "Installation en cours...",
                  "Copie du fichier Data", "Copie du fichier Kelmov2",
                  "Mise à jour des fichiers de configuration..", "Création des icônes..",
                  "Enregistrement des paramètres ..", ""}));
    // The bar starts at 0 and ends at 200, and more than ten values fall strictly between 1 and
    // 96, which shows it advances per file rather than in a few jumps.
    expect_never_backwards(medium.progress);
    EXPECT_EQ(medium.progress.front(), 0);
    EXPECT_EQ(medium.progress.back(), 200);
    EXPECT_GT(std::count_if(medium.progress.begin(), medium.progress.end(),
                            [](int p) { return p > 1 && p < 96; }),
              10);  // it moves file by file
    // After success the folder field is emptied.
    EXPECT_EQ(installer.form().folder, "");
    EXPECT_TRUE(installer.form().buttons_enabled);
}

// A year of sales must survive an installation over it: program files are replaced, data
// files kept as they are (a missing one is added), and the old Data folder is first copied
// aside under a dated name. A second reinstallation in the same second gets its own copy.
TEST_F(InstallerTest, ReinstallationKeepsTheDataAndCopiesItAside) {
    // Sets up a prior installation: version 1 of the program, changed data files, DbCaisse.db
    // missing, plus extra files in Data and beside it.
    const fs::path folder = medium.home() / "Kelmov2";
    fs::create_directories(folder);
    fs::copy(medium.source(), folder, fs::copy_options::recursive);
    write_text(folder / "Kelmov2", "program, version 1");
    write_text(folder / "Data" / "dbclient.db", "a year of clients");
    write_text(folder / "Data" / "DBlf.db", "a year of instalment sales");
    fs::remove(folder / "Data" / "DbCaisse.db");
    write_text(folder / "Data" / "notes.txt", "kept too");
    write_text(folder / "inventaire.xls", "last export");
    const auto data_before = tree(folder / "Data");

    // One Yes for each of the two installations below; the folder exists both times, so both ask.
    op.answers = {Answer::Yes, Answer::Yes};
    ASSERT_EQ(install_into(folder), Outcome::Finished);
    EXPECT_EQ(op.shown.front(),
              (kelmo::test::Shown{"yes_no_cancel", "Dossier existant", question_for(folder)}));
    EXPECT_EQ(op.last(), finished_with_copy(folder / "Data-sauvegarde-2024-05-17-143012"));

    EXPECT_EQ(read_file(folder / "Kelmov2"), "program, version 2");
    // Expected Data afterwards: every existing file unchanged, plus the missing DbCaisse.db taken
    // from the medium.
    auto data_after = data_before;
    data_after["DbCaisse.db"] = read_file(medium.source() / "Data" / "DbCaisse.db");
    EXPECT_EQ(tree(folder / "Data"), data_after);
    // The backup holds Data as it was before this installation, with DbCaisse.db still absent.
    EXPECT_EQ(tree(folder / "Data-sauvegarde-2024-05-17-143012"), data_before);
    EXPECT_EQ(read_file(folder / "inventaire.xls"), "last export");
    EXPECT_NE(std::find(medium.statuses.begin(), medium.statuses.end(),
                        "Sauvegarde des données dans Data-sauvegarde-2024-05-17-143012 ..."),
              medium.statuses.end());
    expect_never_backwards(medium.progress);
    EXPECT_EQ(medium.progress.back(), 200);

    // Cleared so that the first run's final 200 does not make the second run look as if it went
    // backwards.
    medium.progress.clear();
    ASSERT_EQ(install_into(folder), Outcome::Finished);
    EXPECT_EQ(tree(folder / "Data"), data_after);
    // Same fixed second, so the name is taken and gets "-2"; this backup is of data_after, the
    // Data left by the first run.
    EXPECT_EQ(tree(folder / "Data-sauvegarde-2024-05-17-143012-2"), data_after);
    EXPECT_EQ(op.last(), finished_with_copy(folder / "Data-sauvegarde-2024-05-17-143012-2"));
    expect_never_backwards(medium.progress);
}

// The data is readable by its owner only: a Data folder, a backup and the data files the
// installation creates; the folder of an existing installation keeps its permissions.
TEST_F(InstallerTest, CreatedDataIsTheOwnersOnly) {
    // Lists the folder itself under "." and each direct entry with its permissions; it does not go
    // into subfolders.
    auto modes = [](const fs::path& folder) {
        std::map<std::string, fs::perms> out{{".", fs::status(folder).permissions()}};
        for (const auto& entry : fs::directory_iterator(folder))
            out[entry.path().filename().string()] = entry.status().permissions();
        return out;
    };
    // Builds the expected map over the same names: 0700 for the folder, 0600 for each entry.
    auto owner_only = [&](const fs::path& folder) {
        std::map<std::string, fs::perms> expected;
        for (const auto& [name, mode] : modes(folder))
            expected[name] = name == "." ? fs::perms(0700) : fs::perms(0600);
        return expected;
    };
    // A medium readable by all, as a disc or an archive gives it.
    fs::permissions(medium.source() / "Data", fs::perms(0755));
    for (const auto& entry : fs::directory_iterator(medium.source() / "Data"))
        fs::permissions(entry.path(), fs::perms(0644));
    const fs::path folder = medium.home() / "Kelmov2";
    ASSERT_EQ(install_into(folder), Outcome::Finished);
    EXPECT_EQ(modes(folder / "Data"), owner_only(folder / "Data"));
    // Only Data is restricted; the program keeps its execute bit for others.
    EXPECT_EQ(fs::status(folder / "Kelmov2").permissions() & fs::perms::others_exec,
              fs::perms::others_exec);  // the program stays as the medium has it

    // Reinstalls over a Data folder at 0750 with one file removed: the existing folder keeps 0750,
    // and the file recreated in it gets 0600.
    fs::permissions(folder / "Data", fs::perms(0750));
    fs::remove(folder / "Data" / "DbCaisse.db");
    op.answers = {Answer::Yes};
    ASSERT_EQ(install_into(folder), Outcome::Finished);
    EXPECT_EQ(fs::status(folder / "Data").permissions(), fs::perms(0750));
    EXPECT_EQ(fs::status(folder / "Data" / "DbCaisse.db").permissions(), fs::perms(0600));
    const fs::path backup = folder / "Data-sauvegarde-2024-05-17-143012";
    // The backup made by this second run is owner-only, like a fresh Data.
    EXPECT_EQ(modes(backup), owner_only(backup));
}

TEST_F(InstallerTest, DecliningTheQuestionChangesNothing) {
    const fs::path folder = medium.home() / "Kelmov2";
    fs::create_directories(folder);
    write_text(folder / "notes.txt", "kept");
    // A folder without Data gets the shorter question; No stops before any step.
    op.answers = {Answer::No};
    EXPECT_EQ(install_into(folder), Outcome::NotStarted);
    EXPECT_EQ(op.texts(), std::vector<std::string>{question_for(folder, kQuestionWithoutData)});
    // Removed so the later tree comparisons see only Data.
    fs::remove(folder / "notes.txt");

    fs::create_directories(folder / "Data");
    write_text(folder / "Data" / "dbclient.db", "clients");
    // No and Cancel both refuse.
    for (Answer answer : {Answer::No, Answer::Cancel}) {
        op.clear();
        op.answers = {answer};
        // A trailing slash is typed. The question shows the folder without it, while the form
        // keeps the text as typed.
        installer.form().folder = folder.string() + "/";
        EXPECT_EQ(installer.install(), Outcome::NotStarted);
        EXPECT_EQ(op.texts(), std::vector<std::string>{question_for(folder)});
        EXPECT_EQ(tree(folder), (std::map<std::string, std::string>{
                                    {"Data", "<dossier>"}, {"Data/dbclient.db", "clients"}}));
        EXPECT_EQ(installer.form().folder, folder.string() + "/");
        EXPECT_EQ(installer.form().progress, 0);
        expect_not_installed();
    }
}

// The installer copies only from its own folder, and only once that folder holds the program
// and its data; nothing is created anywhere before.
TEST_F(InstallerTest, IncompleteMediumIsRefusedBeforeAnythingIsCopied) {
    const std::string refusal = "Le dossier " + medium.source().string() +
                                " ne contient pas le programme Kelmov2 et son dossier Data :"
                                " installation impossible !";
    struct Case {
        const char* what;
        // A captureless lambda converts to this plain function pointer.
        void (*spoil)(const fs::path& source);
    };
    // The spoils add up, since the medium is not restored between cases: each later case also
    // lacks what earlier ones removed, and the last removes the source folder itself.
    const Case cases[] = {
        {"no program", [](const fs::path& s) { fs::remove(s / "Kelmov2"); }},
        {"empty Data",
         [](const fs::path& s) {
             fs::remove_all(s / "Data");
             fs::create_directory(s / "Data");
         }},
        {"no DataFile", [](const fs::path& s) { fs::remove_all(s); }},
    };
    const fs::path folder = medium.home() / "Kelmov2";
    for (const Case& c : cases) {
        op.clear();
        c.spoil(medium.source());
        EXPECT_EQ(install_into(folder), Outcome::NotStarted) << c.what;
        ASSERT_EQ(op.shown.size(), 1u) << c.what;
        EXPECT_EQ(op.shown[0], (kelmo::test::Shown{"message", "Erreur", refusal})) << c.what;
        // The destination is not even created when the medium is refused.
        EXPECT_FALSE(fs::exists(folder)) << c.what;
        expect_not_installed();
    }
}

TEST_F(InstallerTest, UnusableFoldersAreRefused) {
    // A file named Kelmov2 in home, so typing home resolves to home/Kelmov2, which is not a
    // folder.
    write_text(medium.home() / "Kelmov2", "a file");
    struct Case {
        std::string typed;
        std::string message;
    };
    // In order: empty and relative text ask for a full path, home resolves to the file above, and
    // the medium's own folder is refused as a destination.
    const Case cases[] = {
        {"", "Indiquez un dossier d'installation complet, commençant par / ou ~ !"},
        {"Logiciels", "Indiquez un dossier d'installation complet, commençant par / ou ~ !"},
        {medium.home().string(),
         "(" + (medium.home() / "Kelmov2").string() + ") n'est pas un dossier !"},
        {medium.source().string(), "Le dossier d'installation ne peut pas se trouver dans " +
                                       medium.source().string() + " !"},
    };
    for (const Case& c : cases) {
        op.clear();
        installer.form().folder = c.typed;
        EXPECT_EQ(installer.install(), Outcome::NotStarted) << c.typed;
        EXPECT_EQ(op.texts(), std::vector<std::string>{c.message}) << c.typed;
        // A refusal leaves the typed text in the form as it was.
        EXPECT_EQ(installer.form().folder, c.typed);
    }
    // Nothing was created inside the medium.
    EXPECT_FALSE(fs::exists(medium.source() / "Kelmov2" / "Kelmov2"));
    expect_not_installed();
}

// A file that cannot be written stops the installation at once, naming it: no desktop
// entry, no PathFile.txt, no "terminée", and the window ready for another folder.
TEST_F(InstallerTest, FailingCopyStopsAndNamesTheFile) {
    const fs::path folder = medium.home() / "Kelmov2";
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& folder);
        std::string message;
        void (*undo)(const fs::path& folder);
    };
    const std::string stopped = "). L'installation est interrompue !";
    const Case cases[] = {
        {"read-only folder",
         [](const fs::path& f) {
             fs::create_directories(f);
             write_text(f / "lisez-moi.txt", "");
             // Read-only with a file in it, so the folder exists and is asked about, but Data
             // cannot be created; undo restores 0755 so remove_all can clear it.
             fs::permissions(f, fs::perms(0555));
         },
         "La création du dossier " + (folder / "Data").string() + " a échoué (accès refusé" +
             stopped,
         [](const fs::path& f) { fs::permissions(f, fs::perms(0755)); }},
        {"folder in the program's place",
         [](const fs::path& f) {
             fs::create_directories(f / "Kelmov2");
             write_text(f / "Kelmov2" / "x", "");
         },
         "La copie de " + (folder / "Kelmov2").string() + " a échoué (un dossier porte ce nom" +
             stopped,
         nullptr},
        {"file in the Data folder's place",
         [](const fs::path& f) {
             fs::create_directories(f);
             write_text(f / "Data", "");
         },
         "La création du dossier " + (folder / "Data").string() +
             " a échoué (un fichier se trouve à la place d'un dossier" + stopped,
         nullptr},
    };
    for (const Case& c : cases) {
        op.clear();
        medium.progress.clear();
        c.prepare(folder);
        // Each prepared folder exists, so the question is asked and answered Yes.
        op.answers = {Answer::Yes};
        Outcome outcome;
        {
            // PermissionsApply lives only for the install call; undo and every check run after it
            // is gone.
            kelmo::test::PermissionsApply permissions;
            outcome = install_into(folder);
        }
        // Undo comes before the checks and before the remove_all at the end of the loop, which
        // needs the folder writable again.
        if (c.undo) c.undo(folder);
        EXPECT_EQ(outcome, Outcome::Stopped) << c.what;
        EXPECT_EQ(op.shown.back(), (kelmo::test::Shown{"message", "Erreur", c.message})) << c.what;
        EXPECT_EQ(installer.form().status, "Installation interrompue.") << c.what;
        EXPECT_EQ(installer.form().folder, folder.string()) << c.what;
        expect_never_backwards(medium.progress);
        expect_not_installed();
        // No half-written file is left behind under any name.
        for (const auto& [name, contents] : tree(folder))
            EXPECT_EQ(name.find(".partiel"), std::string::npos) << c.what << ": " << name;
        // Each case starts from no folder at all.
        fs::remove_all(folder);
    }
}

// When the existing data cannot be copied aside, nothing of the installation is touched
// and no partial copy passes for a backup.
TEST_F(InstallerTest, FailingBackupTouchesNothing) {
    const fs::path folder = medium.home() / "Kelmov2";
    fs::create_directories(folder / "Data");
    write_text(folder / "Kelmov2", "program, version 1");
    write_text(folder / "Data" / "a.db", "first");
    write_text(folder / "Data" / "b.db", "unreadable");
    // With no permissions, b.db cannot be read, so copying it into the backup fails after a.db.
    fs::permissions(folder / "Data" / "b.db", fs::perms::none);
    const auto before = tree(folder);
    op.answers = {Answer::Yes};
    Outcome outcome;
    {
        kelmo::test::PermissionsApply permissions;
        outcome = install_into(folder);
    }
    // Read permission is restored once the install has run, so the folder can be removed
    // afterwards.
    fs::permissions(folder / "Data" / "b.db", fs::perms(0644));
    EXPECT_EQ(outcome, Outcome::Stopped);
    // The error names the file's place inside the backup folder, not in Data.
    EXPECT_EQ(op.last(), "La copie de " +
                             (folder / "Data-sauvegarde-2024-05-17-143012" / "b.db").string() +
                             " a échoué (accès refusé). L'installation est interrompue !");
    // The tree is identical to before: no partial backup remains and the program file is still
    // version 1.
    EXPECT_EQ(tree(folder), before);
    expect_not_installed();
}

// PathFile.txt and the desktop entry are notes about the installation: when one cannot be
// written the operator is told, and the installed program stays installed.
TEST_F(InstallerTest, UnwritablePathFileAndDesktopAreReportedAndTheInstallationEnds) {
    // A file stands where the desktop folder should be, and the installer's folder is made
    // read-only, so neither the desktop entry nor PathFile.txt can be written.
    write_text(medium.desktop(), "a file where the desktop folder should be");
    fs::permissions(medium.installer_folder(), fs::perms(0555));
    Outcome outcome;
    {
        kelmo::test::PermissionsApply permissions;
        outcome = install_into(medium.home() / "Kelmov2");
    }
    fs::permissions(medium.installer_folder(), fs::perms(0755));
    EXPECT_EQ(outcome, Outcome::Finished);
    // Two error boxes, in this order, then the usual end message; the outcome is still Finished.
    EXPECT_EQ(op.texts(),
              (std::vector<std::string>{
                  "Le fichier " + (medium.installer_folder() / "PathFile.txt").string() +
                      " n'a pas pu être écrit (accès refusé) !",
                  "Le raccourci n'a pas pu être créé", "Installation terminée!"}));
    EXPECT_EQ(op.shown[1].title, "Erreur");
    EXPECT_EQ(read_file(medium.home() / "Kelmov2" / "Kelmov2"), "program, version 2");
}

// Fields are zero-padded: 2025-01-03 09:05:07 gives "Data-sauvegarde-2025-01-03-090507". A file
// already there takes the name just as a folder does, and "-2" is taken as well, so the next free
// name ends in "-3".
TEST(BackupFolder, DatedNameThatIsNeverTaken) {
    kelmo::test::TempDir dir;
    const kelmo::LocalDateTime now{{2025, 1, 3}, 9, 5, 7};
    EXPECT_EQ(kelmo::installer::backup_folder(dir.path(), now),
              dir.path() / "Data-sauvegarde-2025-01-03-090507");
    write_text(dir.path() / "Data-sauvegarde-2025-01-03-090507", "");
    fs::create_directory(dir.path() / "Data-sauvegarde-2025-01-03-090507-2");
    EXPECT_EQ(kelmo::installer::backup_folder(dir.path(), now),
              dir.path() / "Data-sauvegarde-2025-01-03-090507-3");
}
