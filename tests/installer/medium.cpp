/*
 * Builds a throwaway installation medium for the installer tests: the constructor lays out a
 * source folder with an executable program file and a Data folder made by the store's schema code,
 * plus an empty home. surroundings() gives the installer callbacks that add up the waits asked for
 * instead of sleeping and, once watched points to an installer, record every progress value and
 * every change of status it shows. tree, read_file and write_text let tests compare folders by
 * content. PermissionsApply lowers the process's permission-override capabilities for its lifetime
 * and puts them back when destroyed.
 */
#include "medium.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "store/schema.h"

namespace kelmo::test {

// create_directories makes every missing parent, so the temporary folder needs only to exist; mode
// 0755 marks the program file executable.
Medium::Medium() {
    fs::create_directories(source());
    fs::create_directories(home());
    write_text(source() / "Kelmov2", "program, version 2");
    fs::permissions(source() / "Kelmov2", fs::perms(0755));
    store::create_data_folder((source() / "Data").string());
}

installer::Installer::Surroundings Medium::surroundings() {
    installer::Installer::Surroundings s;
    s.home = home().string();
    s.desktop = desktop().string();
    s.installer_folder = installer_folder().string();
    s.program_icon = "icon";
    // Both callbacks capture this, so the Medium must outlive every copy of the Surroundings.
    s.wait = [this](int milliseconds) { waited += milliseconds; };
    s.show = [this] {
        // Nothing is recorded until a test sets watched.
        if (!watched) return;
        const installer::Installer::Form& form = watched->form();
        progress.push_back(form.progress);
        // Only consecutive repeats are dropped: shown statuses A, A, B, A are recorded as A, B, A.
        if (statuses.empty() || statuses.back() != form.status) statuses.push_back(form.status);
    };
    return s;
}

// Keys are paths relative to folder and std::map keeps them sorted, so two trees compare equal
// regardless of iteration order.
std::map<std::string, std::string> tree(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        out[name] = entry.is_directory() ? "<dossier>" : read_file(entry.path());
    }
    return out;
}

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream truncates the file, writes and closes at the end of the statement.
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

namespace {
// Both capabilities have numbers below 32, so their bits sit in the first of the two 32-bit data
// words.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Version 3 of the interface uses two data structs to cover 64 capability bits; pid 0 in the
// header means the calling process.
bool capabilities(bool set, __user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}
}  // namespace

PermissionsApply::PermissionsApply() {
    __user_cap_data_struct data[2]{};
    // Nothing changes when the capabilities cannot be read or neither override is in effect, for
    // example for an ordinary user.
    if (!capabilities(false, data) || !(data[0].effective & kOverrides)) return;
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    // Only the effective bits are cleared; the permitted set is left alone so the destructor can
    // raise them again.
    data[0].effective &= ~kOverrides;
    lowered_ = capabilities(true, data);
}

// Restores only when lowering succeeded; the current sets are read back first so that just the
// effective words are replaced.
PermissionsApply::~PermissionsApply() {
    if (!lowered_) return;
    __user_cap_data_struct data[2]{};
    capabilities(false, data);
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    capabilities(true, data);
}

}  // namespace kelmo::test
