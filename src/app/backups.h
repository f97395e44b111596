// Backups as the operator meets them: "Sauvegarder les données…" and "Restaurer une
// sauvegarde…" of the "Paramètres" menu, and the automatic backup at the end of a session.
// Qt-free: every box and folder choice goes through the operator.
#pragma once

#include <optional>
#include <string>

#include "store/store.h"
#include "util/operator.h"

namespace kelmo::app {

class Backups {
  public:
    Backups(store::Store& store, Operator& op) : store_(store), op_(op) {}

    // A backup now, into the folder the operator picks: the one picked last time, or
    // "Sauvegardes" beside the data folder, is offered. The choice is kept in the data
    // folder itself (table FSauv of DbCpte.db), so it moves with the data.
    void backup_now();

    enum class Restored {
        No,         // refused, cancelled or failed: the data folder is as it was
        Yes,        // the store works on the restored files
        StoreLost,  // restored, but the files could not be opened again: the program ends
    };
    // A backup the operator picks replaces the data folder, for the administrator only,
    // once checked, described and confirmed.
    Restored restore(const std::string& session_user);

    // At the end of a session: a backup into "Sauvegardes" unless the last one there was
    // taken on the data as they stand, then the old automatic ones are pruned.
    void end_of_session();

    // The folder picked last time; nothing when none was.
    std::optional<std::string> remembered_folder();

  private:
    bool remember_folder(const std::string& folder);

    store::Store& store_;
    Operator& op_;
};

}  // namespace kelmo::app
