// Restoring a backup in place of the data folder. The backup is unpacked beside the data
// folder and checked there; on the operator's word the data folder is renamed aside under a
// dated name and the checked folder renamed in its place. A program stopped at any instant
// leaves either the former files or the restored ones, whole: the start of the next run
// finishes or forgets what was under way (finish_interrupted_restore).
#pragma once

#include <optional>
#include <string>

#include "backup/manifest.h"

namespace kelmo {
class Operator;
}

namespace kelmo::backup {

// The manifest of a backup file, read from its first entry; nothing when there is none.
std::optional<Manifest> read_manifest(const std::string& archive);

struct Unpacked {
    std::string folder;  // the checked files, beside the data folder
    LocalDateTime taken;
    // "Sauvegarde du 12/12/2026 à 18:04 : 1 234 ventes par facilité, dernière vente du
    // 11/12/2026"
    std::string description;
};

// Unpacks `archive` beside `data_folder` and checks it: a zip of this program whose
// manifest lists the seventeen files, each of the size and SHA-256 listed, sound and
// holding the tables and columns of the schema. Only the seventeen files are taken out;
// an entry with a path ("../x", "/x") or a link refuses the archive, and so does an
// archive that unpacks past ten times its size. On refusal returns nothing, says why in
// `refusal` and leaves nothing behind. `op` shows the progress bar.
std::optional<Unpacked> unpack(const std::string& archive, const std::string& data_folder,
                               Operator& op, std::string& refusal);

// Removes an unpacked backup that will not be restored.
void discard(const Unpacked& unpacked);

// Keeps the data folder aside as "Data-avant-restauration-<date>-<time>" and puts the
// unpacked files in its place. Returns the folder the former data is kept in; nothing
// when a rename failed, with the reason in `error` and the data folder as it was.
std::optional<std::string> replace_data(const Unpacked& unpacked, const std::string& data_folder,
                                        const LocalDateTime& now, std::string& error);

// Run at start, before the files are opened: a restore stopped between its two renames is
// finished; files unpacked and not yet put in place are removed.
void finish_interrupted_restore(const std::string& data_folder);

}  // namespace kelmo::backup
