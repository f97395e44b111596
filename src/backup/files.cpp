/*
 * Helpers shared by backup and restore: the hidden name a backup is written under until it is
 * whole, and a test for such names. Also here: a time as file-name text that sorts in time order,
 * a folder's path whose parent is the folder holding it, and syncing a folder's entries to disk.
 */
#include "backup/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace kelmo::backup {

namespace {
constexpr std::string_view kPartialEnd = ".partiel";
}

std::filesystem::path beside(const std::string& folder) {
    // For "a/Data/" the normal form keeps an empty filename, so the parent step yields "a/Data",
    // whose own parent is "a".
    std::filesystem::path path = std::filesystem::path(folder).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    return path;
}

std::string partial_name(const std::string& name) {
    return "." + name + std::string(kPartialEnd);
}

bool is_partial_name(const std::string& name) {
    return name.size() > kPartialEnd.size() + 1 && name.front() == '.' &&
           name.compare(name.size() - kPartialEnd.size(), kPartialEnd.size(), kPartialEnd) == 0;
}

std::string stamp_text(const LocalDateTime& t) {
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d-%02d%02d%02d", t.date.year, t.date.month,
                  t.date.day, t.hour, t.minute, t.second);
    return out;
}

void sync_folder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace kelmo::backup
