// Backups of the data folder. One zip file per backup, which any archive tool opens: the
// manifest first, then the seventeen files as they stood at one instant. A backup is
// written under a hidden name and renamed once whole and synced, so a folder of backups
// never lists a partial one, whatever stops the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/dates.h"

namespace kelmo {
class Operator;
}

namespace kelmo::store {
class Store;
}

namespace kelmo::backup {

// The folder of automatic backups: "Sauvegardes" beside the data folder.
std::string automatic_folder(const std::string& data_folder);

enum class Kind { Manual, Automatic };

struct Listed {
    std::string path;
    Kind kind = Kind::Manual;
    LocalDateTime taken;
};

// The backups of `folder`, oldest first: "Kelmov2-2026-12-12-180405.zip" for a manual one,
// "Kelmov2-auto-2026-12-12-180405.zip" for an automatic one.
std::vector<Listed> list(const std::string& folder);

// Writes a backup of the store's files into `folder` (created if missing), named by `now`,
// with a progress bar. Returns its path; nothing when it failed: a file held by another
// program is reported by the store, a write that failed (full disk, read-only folder) in
// one message naming the folder, and nothing of it is left there.
std::optional<std::string> take(store::Store& store, const std::string& folder, Kind kind,
                                const LocalDateTime& now);

// What changes whenever a program writes to the data folder: each file's size and time of
// last change, hashed. Reading leaves it as it is.
std::string fingerprint(const std::string& data_folder);

// The fingerprint a backup's manifest recorded; "" when the file can't be read.
std::string recorded_fingerprint(const std::string& archive);

// Removes the automatic backups of `folder` that are neither among the last ten nor the
// first of their month within the twelve months up to `now`. Manual backups are never
// removed. Returns the paths removed.
std::vector<std::string> prune(const std::string& folder, const LocalDateTime& now);

}  // namespace kelmo::backup
