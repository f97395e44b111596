/*
 * Runs the installation without any widget. install checks the chosen folder and the DataFile
 * source, then plans the program copy with plan_install. When the destination already has data, it
 * also plans a backup with plan_backup. It checks the free space for both copies and runs the
 * backup before the program copy. Every visible change goes through form_, which the window reads
 * each time the show hook fires, and pauses go through the wait hook; an absent hook does nothing.
 * Questions and error boxes go through the Operator.
 */
#include "installer/installer.h"

#include <algorithm>
#include <cstdint>

#include "installer/destination.h"
#include "util/dates.h"
#include "util/text.h"

namespace kelmo::installer {

namespace {

// The medium must hold the program and its Data folder before anything is copied.
bool holds_program(const fs::path& source) {
    // The error code is shared, so only the last evaluated call's error survives; when is_empty
    // cannot read Data it returns false, which reads as non-empty, and the final !ec turns that
    // into a refusal.
    std::error_code ec;
    return fs::is_regular_file(source / kProductFolder, ec) &&
           fs::is_directory(source / "Data", ec) && !fs::is_empty(source / "Data", ec) && !ec;
}

bool is_within(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path in = fs::weakly_canonical(inner, ec);
    const fs::path out = fs::weakly_canonical(outer, ec);
    // Compares whole path components after resolving both paths: /m/DataFile/x is within
    // /m/DataFile, /m/DataFile2 is not, and a path equal to outer counts as within.
    return std::mismatch(out.begin(), out.end(), in.begin(), in.end()).first == out.end();
}

std::uintmax_t megabytes(std::uintmax_t bytes) {
    // Whole megabytes rounded up: 1 byte gives 1, 1048576 gives 1, 1048577 gives 2, and 0 gives 0.
    return (bytes + (1u << 20) - 1) >> 20;
}

// The shortage on the file system that will receive the installation, or nothing (also
// when the free space cannot be measured: the copy then reports a full disk by itself).
std::optional<std::string> shortage(const fs::path& destination, std::uintmax_t needed) {
    std::error_code ec;
    fs::path existing = destination;
    // The destination may not exist yet and fs::space needs an existing path, so the nearest
    // existing ancestor is measured: for /home/u/Kelmo/Neuf with only /home/u present, that is
    // /home/u. The loop ends at the root, which has no relative path.
    while (!fs::exists(existing, ec) && existing.has_relative_path())
        existing = existing.parent_path();
    const fs::space_info space = fs::space(existing, ec);
    if (ec || space.available >= needed) return std::nullopt;
    return "Espace disque insuffisant : " + std::to_string(megabytes(needed)) +
           " Mo nécessaires, " + std::to_string(megabytes(space.available)) +
           " Mo disponibles dans " + existing.string() + " !";
}

int file_steps(const CopyPlan& plan) {
    // Folders carry no bytes, so progress counts only file steps.
    return static_cast<int>(
        std::count_if(plan.steps.begin(), plan.steps.end(),
                      [](const CopyStep& s) { return s.kind != CopyStep::Kind::Folder; }));
}

}  // namespace

std::string existing_folder_question(const std::string& folder, bool has_data) {
    const std::string kept = has_data ? "les fichiers de données seront conservés et une copie "
                                        "datée du dossier Data sera faite"
                                      : "les autres fichiers seront conservés";
    const std::string replaced = "le programme qu'il contient sera remplacé, ";
    return "ATTENTION, le dossier (" + folder + ") existe : " + replaced + kept +
           ". Voulez-vous continuer?";
}

std::string finished_message(const std::string& backup) {
    // backup_to stays an empty path when nothing was backed up, so an empty text means no copy was
    // made.
    if (backup.empty()) return "Installation terminée!";
    return "Installation terminée!\nLes données d'avant l'installation ont été copiées dans " +
           backup + ".";
}

Installer::Installer(Operator& op, Surroundings surroundings)
    : op_(op), surroundings_(std::move(surroundings)) {
    // An empty desktop location falls back to home/Desktop.
    if (surroundings_.desktop.empty()) surroundings_.desktop = surroundings_.home + "/Desktop";
    form_.folder = default_destination(surroundings_.home);
}

void Installer::choose_other_folder() {
    const auto chosen =
        op_.choose_folder("Sélectionnez un dossier de destination...", surroundings_.home);
    // A cancelled dialog, a blank choice or one that normalise_destination rejects leaves the
    // field unchanged.
    if (!chosen || trim(*chosen).empty()) return;
    if (auto destination = normalise_destination(*chosen, surroundings_.home)) {
        form_.folder = *destination;
        show();
    }
}

Installer::Outcome Installer::install() {
    const auto chosen = normalise_destination(form_.folder, surroundings_.home);
    if (!chosen) {
        op_.message("Erreur",
                    "Indiquez un dossier d'installation complet, commençant par / ou ~ !");
        return Outcome::NotStarted;
    }
    const fs::path destination = *chosen;
    const fs::path source = fs::path(surroundings_.installer_folder) / "DataFile";
    // Checked before anything is written, like the checks after it, so a NotStarted outcome leaves
    // the disk as it was.
    if (!holds_program(source)) {
        op_.message("Erreur", "Le dossier " + source.string() +
                                  " ne contient pas le programme Kelmov2 et son dossier Data :"
                                  " installation impossible !");
        return Outcome::NotStarted;
    }
    // A destination inside the source would be part of the tree that plan_install lists.
    if (is_within(destination, source)) {
        op_.message("Erreur", "Le dossier d'installation ne peut pas se trouver dans " +
                                  source.string() + " !");
        return Outcome::NotStarted;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(destination, ec);
    const fs::path data = destination / "Data";
    // Measured before the question, which tells the operator whether a dated copy of Data will be
    // made.
    const bool has_data = fs::is_directory(data, ec) && !fs::is_empty(data, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            op_.message("Erreur", "(" + *chosen + ") n'est pas un dossier !");
            return Outcome::NotStarted;
        }
        // An existing but empty folder is used without asking; No and Cancel both end here.
        if (!fs::is_empty(destination, ec) &&
            op_.ask_yes_no_cancel("Dossier existant",
                                  existing_folder_question(*chosen, has_data)) != Answer::Yes)
            return Outcome::NotStarted;
    }

    form_.folder = *chosen;
    form_.buttons_enabled = false;
    form_.status_shows_steps = true;
    set_status("Vérification de l'espace disque disponible ...");
    // Both plans are built and the space checked before any write, so a listing failure or a
    // shortage stops with the destination untouched.
    const CopyPlan plan = plan_install(source, destination);
    if (plan.fault) return stop(describe(*plan.fault));
    // An existing installation's data is copied aside before anything is touched.
    CopyPlan backup;
    fs::path backup_to;
    if (has_data) {
        backup_to = backup_folder(destination, local_now());
        backup = plan_backup(data, backup_to);
        if (backup.fault) return stop(describe(*backup.fault));
    }
    // One check covers both copies by summing their bytes; without data, backup stays
    // default-constructed with 0 bytes.
    if (auto message = shortage(destination, plan.bytes_to_write + backup.bytes_to_write))
        return stop(*message);
    advance_to(1);

    // done runs on across both plans, so the bar continues from the backup into the install. With
    // 10 backup files and 40 program files, it reads 1 + 10*94/50 = 19 after the backup and 95 at
    // the end. The max keeps the divisor at least 1.
    const int total = std::max(1, file_steps(plan) + file_steps(backup));
    int done = 0;
    std::optional<FileFault> fault;
    if (!backup.steps.empty()) {
        set_status("Sauvegarde des données dans " + backup_to.filename().string() + " ...");
        // The backup is shown under one status instead of entry by entry.
        if (!run_steps(backup, done, total, false, fault)) {
            // An incomplete copy must not pass for a backup.
            fs::remove_all(backup_to, ec);
            return stop(describe(*fault));
        }
    }
    set_status("Installation en cours...");
    // On a failure here the backup stays in place and files already written are left as they are.
    if (!run_steps(plan, done, total, true, fault)) return stop(describe(*fault));

    set_status("Mise à jour des fichiers de configuration..");
    // From 95 the four closing steps raise the bar one by one to 99, then to 200, which the window
    // shows as full.
    advance_to(form_.progress + 1);
    wait(150);
    advance_to(form_.progress + 1);
    wait(200);
    // A failure to write PathFile.txt or the desktop entry is reported in a box but does not stop
    // the installation.
    write_path_file(*chosen);

    set_status("Création des icônes..");
    create_desktop_entry(*chosen);
    advance_to(form_.progress + 1);
    wait(200);
    set_status("Enregistrement des paramètres ..");
    advance_to(form_.progress + 1);
    wait(250);
    set_status("");
    advance_to(200);

    op_.message("", finished_message(backup_to.string()));
    // The field is emptied and the buttons re-enabled before Finished is returned.
    form_.folder.clear();
    form_.buttons_enabled = true;
    show();
    return Outcome::Finished;
}

// Copies the plan's files, advancing the bar by file from 1 to 95; with `entry_statuses`
// each top-level entry of the source is named while it is copied.
bool Installer::run_steps(const CopyPlan& plan, int& done, int total, bool entry_statuses,
                          std::optional<FileFault>& fault) {
    // entry remembers the top-level entry last named; steps with an empty entry keep the previous
    // status.
    std::string entry;
    for (const CopyStep& step : plan.steps) {
        if (entry_statuses && !step.entry.empty() && step.entry != entry) {
            // The 300 ms pause lets the previous entry's name be read before it is replaced, and
            // once more after the last one.
            if (!entry.empty()) wait(300);
            entry = step.entry;
            set_status("Copie du fichier " + entry);
        }
        // fault belongs to the caller, so it keeps the failed step's fault for the message.
        fault = run_step(step);
        if (fault) return false;
        // Integer division: with total 50, the 25th file gives 1 + 2350/50 = 48; the bar reaches
        // 95 when done equals total.
        if (step.kind != CopyStep::Kind::Folder) advance_to(1 + ++done * 94 / total);
    }
    if (!entry.empty()) wait(300);
    return true;
}

// Where the program was installed, beside the installer, as one line ended by CR LF.
void Installer::write_path_file(const std::string& destination) {
    const fs::path file = fs::path(surroundings_.installer_folder) / "PathFile.txt";
    // Written through write_file, which renames a temporary file over PathFile.txt; a failure is
    // reported without stopping the caller.
    if (auto reason = write_file(file, destination + "\r\n", fs::perms(0644)))
        op_.message("Erreur",
                    "Le fichier " + file.string() + " n'a pas pu être écrit (" + *reason + ") !");
}

void Installer::create_desktop_entry(const std::string& destination) {
    const fs::path desktop = surroundings_.desktop;
    std::error_code ec;
    fs::create_directories(desktop, ec);
    bool created = !ec;
    // Each write runs only when the step before succeeded, and any failure gives the same single
    // message. The icon goes into the installed folder under kIconFile, and the launcher goes on
    // the desktop with mode 0755.
    if (created)
        created = !write_file(fs::path(destination) / kIconFile, surroundings_.program_icon,
                              fs::perms(0644));
    if (created)
        created = !write_file(desktop / (std::string(kProductFolder) + ".desktop"),
                              desktop_entry(destination), fs::perms(0755));
    if (!created) op_.message("Erreur", "Le raccourci n'a pas pu être créé");
}

Installer::Outcome Installer::stop(const std::string& message) {
    // The form is shown in its interrupted state, buttons enabled, before the message box opens
    // over it.
    set_status("Installation interrompue.");
    form_.buttons_enabled = true;
    show();
    op_.message("Erreur", message);
    return Outcome::Stopped;
}

void Installer::set_status(std::string text) {
    form_.status = std::move(text);
    show();
}

void Installer::advance_to(int value) {
    // The max keeps the bar from going back: advance_to(1) after 5 leaves 5.
    form_.progress = std::max(form_.progress, value);
    show();
}

void Installer::show() {
    // Without a show hook the form still changes but nothing is drawn.
    if (surroundings_.show) surroundings_.show();
}

void Installer::wait(int milliseconds) {
    if (surroundings_.wait) surroundings_.wait(milliseconds);
}

}  // namespace kelmo::installer
