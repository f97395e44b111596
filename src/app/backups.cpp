/*
 * Backup and restore as the operator drives them, with every folder or file choice and every box
 * going through the operator. A chosen backup folder is kept as the single row of table FSauv in
 * the kCpte store, so backup_now can offer it again. restore runs in a fixed order: pick an
 * archive, unpack and check it, confirm with the operator, replace the data folder while keeping
 * the old one aside, then reopen the store. end_of_session takes an automatic backup and prunes
 * old ones, but skips both when the data still match the latest automatic archive.
 */
#include "app/backups.h"

#include <filesystem>

#include "app/accounts.h"
#include "backup/backup.h"
#include "backup/restore.h"
#include "util/dates.h"

namespace kelmo::app {

using store::kCpte;

namespace {

constexpr const char* kRestoreTitle = "Restaurer une sauvegarde";

}  // namespace

std::optional<std::string> Backups::remembered_folder() {
    // Folders made before the first choice have no such table: nothing was chosen.
    const std::optional<long long> tables = store_.sum(
        kCpte, "select count(*) from sqlite_master where type='table' and name=?", {"FSauv"});
    // An empty result from sum, such as a failed query, is treated like a missing table: no folder
    // was chosen.
    if (!tables || *tables == 0) return std::nullopt;
    const store::Rows rows = store_.query(kCpte, "select dossier from FSauv");
    // An empty stored folder text also counts as no choice, so callers fall back to the automatic
    // folder.
    if (!rows.ok() || rows.empty() || rows.first().empty()) return std::nullopt;
    return rows.first();
}

bool Backups::remember_folder(const std::string& folder) {
    store::Store::Transaction transaction(store_, kCpte);
    // The && chain stops at the first failed statement, so the commit is reached only when the
    // table has been created, emptied and given its one new row.
    return store_.update(kCpte, "create table if not exists FSauv (dossier TEXT)") &&
           store_.update(kCpte, "delete from FSauv") &&
           store_.update(kCpte, "insert into FSauv (dossier) values (?)", {folder}) &&
           transaction.commit();
}

void Backups::backup_now() {
    const std::string start =
        remembered_folder().value_or(backup::automatic_folder(store_.folder()));
    // The folder offered must exist for the folder dialog to accept it as it is.
    std::error_code ignored;
    // create_directories returns true only when it made the folder, so only a newly made folder
    // gets owner-only permissions. An existing folder's permissions are left as they are, and
    // errors are ignored.
    if (std::filesystem::create_directories(start, ignored))
        std::filesystem::permissions(start, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ignored);
    const auto folder = op_.choose_folder("Dossier de la sauvegarde", start);
    if (!folder) return;
    // A folder is stored only when it differs from the one offered. If storing it fails, no backup
    // is taken.
    if (*folder != start && !remember_folder(*folder)) return;
    const auto path = backup::take(store_, *folder, backup::Kind::Manual, local_now());
    // take returns the archive's path only on success, so a failed backup shows no confirmation.
    if (path) op_.message("Confirmation", "La sauvegarde est enregistrée dans " + *path + ".");
}

Backups::Restored Backups::restore(const std::string& session_user) {
    if (session_user != kAdmin) {
        op_.message("Erreur", "Seul l'administrateur peut restaurer une sauvegarde !");
        return Restored::No;
    }
    // The latest backup of "Sauvegardes" is offered first.
    const std::string folder = backup::automatic_folder(store_.folder());
    const auto listed = backup::list(folder);
    // The dialog starts on the last archive that list returns, or on the bare folder when there is
    // none.
    const auto archive =
        op_.choose_file_from(kRestoreTitle, "Sauvegardes Kelmov2 (*.zip);;Tous les fichiers (*)",
                             listed.empty() ? folder : listed.back().path);
    if (!archive) return Restored::No;
    std::string refusal;
    // On refusal, unpack leaves its reason in `refusal`, and the message quotes it.
    const auto unpacked = backup::unpack(*archive, store_.folder(), op_, refusal);
    if (!unpacked) {
        op_.message("Erreur", "Cette sauvegarde est refusée : " + refusal +
                                  ". Les données n'ont pas été modifiées !");
        return Restored::No;
    }
    const std::string when =
        "du " + backup::date_text(unpacked->taken) + " à " + backup::time_text(unpacked->taken);
    if (!op_.ask_yes_no_default_no(
            kRestoreTitle,
            unpacked->description +
                ".\n\nRemplacer les données actuelles par celles de la sauvegarde " + when +
                " ? Les données actuelles seront gardées à part, dans un dossier daté.")) {
        // Declining still calls discard on the unpacked copy before returning No.
        backup::discard(*unpacked);
        return Restored::No;
    }
    std::string error;
    const auto aside = backup::replace_data(*unpacked, store_.folder(), local_now(), error);
    if (!aside) {
        backup::discard(*unpacked);
        op_.message("Erreur", "La restauration a échoué (" + error +
                                  "). Les données n'ont pas été modifiées !");
        return Restored::No;
    }
    // The files are already replaced at this point, so a failed reopen cannot return No and yields
    // StoreLost instead.
    if (!store_.reopen()) {
        op_.message("Erreur", "Les données de la sauvegarde " + when +
                                  " sont en place, mais elles ne peuvent pas être ouvertes : "
                                  "le programme doit être redémarré.");
        return Restored::StoreLost;
    }
    op_.message("Confirmation", "Les données de la sauvegarde " + when +
                                    " sont restaurées. Les données remplacées sont gardées dans " +
                                    *aside + ".");
    return Restored::Yes;
}

void Backups::end_of_session() {
    const std::string folder = backup::automatic_folder(store_.folder());
    const auto existing = backup::list(folder);
    if (!existing.empty() &&
        backup::recorded_fingerprint(existing.back().path) == backup::fingerprint(store_.folder()))
        return;
    const LocalDateTime now = local_now();
    // Pruning runs only after a backup was actually taken.
    if (backup::take(store_, folder, backup::Kind::Automatic, now)) backup::prune(folder, now);
}

}  // namespace kelmo::app
