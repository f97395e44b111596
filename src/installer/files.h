// File operations of the installer that check what they did: a file lands whole under its
// name or not at all, and every failure comes back with its reason in French.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "util/dates.h"

namespace kelmo::installer {

namespace fs = std::filesystem;

// What went wrong, to show the operator: "La copie de" + file + " a échoué (" reason ")".
struct FileFault {
    std::string action;  // "La copie de", "La création du dossier", "La lecture du dossier"
    std::string file;
    std::string reason;
};
std::string describe(const FileFault& fault);

// The reason for a system error number, in French.
std::string reason_of(int error_number);

// One step of a copy from a source tree into a destination.
struct CopyStep {
    enum class Kind {
        Folder,     // created when missing
        Replace,    // program file: written over whatever file stands there
        IfMissing,  // copied only when the destination has no such entry
        Keep,       // data file the destination already has: left as it is
    };
    Kind kind;
    fs::path from;
    fs::path to;
    std::string entry;  // the top-level entry of the source it belongs to ("Data", "Kelmov2")
    std::uintmax_t bytes = 0;
    // Data: a folder it creates is the owner's alone (0700), and so is a file (0600).
    bool owner_only = false;
};

struct CopyPlan {
    std::vector<CopyStep> steps;
    std::uintmax_t bytes_to_write = 0;
    std::optional<FileFault> fault;  // the source could not be listed
};

// Every folder and file of `source`, in name order, towards `destination`. Files below a
// top-level folder named "Data" are data files: copied only when missing, never replaced,
// readable by their owner only like that folder. Every other file is a program file and
// replaced.
CopyPlan plan_install(const fs::path& source, const fs::path& destination);

// A copy of the tree `from` into the new folder `to`, readable by its owner only.
CopyPlan plan_backup(const fs::path& from, const fs::path& to);

// Runs one step; nothing on success.
std::optional<FileFault> run_step(const CopyStep& step);

// Writes `contents` to `to` through a temporary file renamed over it, with permissions
// `mode`; the reason of a failure, nothing on success.
std::optional<std::string> write_file(const fs::path& to, const std::string& contents,
                                      fs::perms mode);

// The name of the copy made of an existing Data folder before an installation touches it:
// "Data-sauvegarde-2024-05-17-143012", with "-2", "-3", ... when that name is taken.
fs::path backup_folder(const fs::path& destination, const LocalDateTime& now);

}  // namespace kelmo::installer
