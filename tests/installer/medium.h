// An installation medium in a temporary folder (the installer's folder with DataFile: a
// program and a Data folder made by the shipped schema code), a home with its desktop, and
// what an installation shows along the way.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "installer/installer.h"
#include "support/temp_data.h"

namespace kelmo::test {

namespace fs = std::filesystem;

struct Medium {
    Medium();

    // Surroundings that record every progress value and status of `watched` instead of
    // waiting.
    installer::Installer::Surroundings surroundings();
    const installer::Installer* watched = nullptr;

    fs::path installer_folder() const { return dir.path() / "medium"; }
    fs::path source() const { return installer_folder() / "DataFile"; }
    fs::path home() const { return dir.path() / "home"; }
    fs::path desktop() const { return home() / "Bureau"; }

    TempDir dir;
    std::vector<int> progress;          // every value shown
    std::vector<std::string> statuses;  // every status shown, repeats dropped
    int waited = 0;                     // milliseconds
};

// Every file below `folder` with its contents, and every folder as "<dossier>".
std::map<std::string, std::string> tree(const fs::path& folder);

std::string read_file(const fs::path& file);
void write_text(const fs::path& file, const std::string& text);

// While alive, the files' permission bits hold for this process even when it runs as root,
// so that a read-only folder or an unreadable file really refuses.
class PermissionsApply {
  public:
    PermissionsApply();
    ~PermissionsApply();
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

  private:
    unsigned saved_[2]{};
    bool lowered_ = false;
};

}  // namespace kelmo::test
