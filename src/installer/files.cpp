/*
 * Plans and performs the file copies of an installation or a backup, publishing each file whole.
 * plan_tree walks a source tree into an ordered CopyPlan of folder and file steps. For each file
 * it decides whether the file is replaced, copied only when missing, or kept, and it totals the
 * bytes to write; plan_install and plan_backup choose the rule. run_step carries out one step, and
 * its files go through copy_file and publish. publish writes a hidden temporary file beside the
 * target, flushes it, sets its mode, checks its size and renames it into place. Errors become
 * French reasons through reason_of and describe.
 */
#include "installer/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace kelmo::installer {

namespace {

// Owns one file descriptor and closes it on destruction, unless close() already did. A negative
// descriptor is never closed.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failure of the last write-back is seen; the error number or 0.
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Loops because write may store fewer bytes than asked. An interrupted call is retried, any other
// failure returns its errno, and success returns 0.
int write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Beside the target, so that the rename that publishes it stays on one file system.
fs::path temporary_for(const fs::path& to) {
    // "/opt/app/base.db" gets "/opt/app/.base.db.partiel".
    return to.parent_path() / ("." + to.filename().string() + ".partiel");
}

// Writes a temporary file with `fill`, flushes it to the disk, checks its size and renames
// it to `to` (over an existing file when `replace`, else only where there is none).
std::optional<std::string> publish(const fs::path& to, bool replace, mode_t mode,
                                   std::uintmax_t expected_size,
                                   const std::function<int(int fd)>& fill) {
    const fs::path temp = temporary_for(to);
    ::unlink(temp.c_str());  // left by an installation that was stopped half-way
    // O_EXCL makes the open fail if a temporary file still exists after the unlink. Mode 0600
    // holds until fchmod sets the final mode once the data is written.
    Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0) return reason_of(errno);
    int error = fill(out.get());
    // The data reaches the disk before the rename, so an interruption cannot publish an incomplete
    // file under the final name.
    if (!error && ::fsync(out.get()) != 0) error = errno;
    if (!error && ::fchmod(out.get(), mode) != 0) error = errno;
    struct stat written {};
    if (!error && ::fstat(out.get(), &written) != 0) error = errno;
    // A size that differs from the one expected, for instance a source that changed while being
    // read, is reported as EIO.
    if (!error && static_cast<std::uintmax_t>(written.st_size) != expected_size) error = EIO;
    // The close result is checked too, but an earlier error takes precedence.
    if (int e = out.close(); !error) error = e;
    if (!error) {
        if (replace) {
            if (::rename(temp.c_str(), to.c_str()) != 0) error = errno;
        } else if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) !=
                   0) {
            error = errno;
            // File systems without the no-replace rename: the check and the rename apart.
            if (error == EINVAL || error == ENOSYS) {
                std::error_code ec;
                if (fs::exists(fs::symlink_status(to, ec)))
                    error = EEXIST;
                else
                    error = ::rename(temp.c_str(), to.c_str()) == 0 ? 0 : errno;
            }
        }
    }
    if (error) {
        ::unlink(temp.c_str());
        return reason_of(error);
    }
    return std::nullopt;
}

// Refuses anything but a regular file, giving the folder reason. The expected size is the source's
// size when it was opened.
std::optional<std::string> copy_file(const fs::path& from, const fs::path& to, bool replace,
                                     bool owner_only) {
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) return reason_of(errno);
    struct stat source {};
    if (::fstat(in.get(), &source) != 0) return reason_of(errno);
    if (!S_ISREG(source.st_mode)) return reason_of(EISDIR);
    // Read-only files of the installation medium become writable: the program writes its data.
    const mode_t mode =
        owner_only ? S_IRUSR | S_IWUSR : (source.st_mode & 0777) | S_IRUSR | S_IWUSR;
    return publish(to, replace, mode, static_cast<std::uintmax_t>(source.st_size), [&](int fd) {
        char buffer[1 << 16];
        for (;;) {
            ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            // A zero-byte read means end of file, and the copy succeeds.
            if (n == 0) return 0;
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (int e = write_all(fd, buffer, static_cast<size_t>(n))) return e;
        }
    });
}

// DataBelowData serves installations and EverythingNew serves backups.
enum class Rule { DataBelowData, EverythingNew };

CopyPlan plan_tree(const fs::path& source, const fs::path& destination, Rule rule) {
    CopyPlan plan;
    // The first step always creates the destination root itself.
    plan.steps.push_back({CopyStep::Kind::Folder, source, destination, "", 0});
    std::vector<fs::path> relatives;
    std::error_code ec;
    auto it = fs::recursive_directory_iterator(source,
                                               fs::directory_options::follow_directory_symlink, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        relatives.push_back(it->path().lexically_relative(source));
    if (ec) {
        plan.fault = FileFault{"La lecture du dossier", source.string(), reason_of(ec.value())};
        return plan;
    }
    // Element-wise order keeps a folder's files right after it.
    std::sort(relatives.begin(), relatives.end());
    for (const fs::path& relative : relatives) {
        // entry is the first component of the relative path, so "Data/base/x" gets "Data".
        CopyStep step{CopyStep::Kind::Folder, source / relative, destination / relative,
                      relative.begin()->string(), 0};
        step.owner_only = rule == Rule::EverythingNew || step.entry == "Data";
        const fs::file_status status = fs::status(step.from, ec);
        if (fs::is_directory(status)) {
            plan.steps.push_back(step);
            continue;
        }
        // Not pushed at all: such entries produce no step.
        if (!fs::is_regular_file(status)) continue;  // sockets, pipes, dangling links
        step.bytes = fs::file_size(step.from, ec);
        if (ec) {
            plan.fault = FileFault{"La copie de", step.from.string(), reason_of(ec.value())};
            return plan;
        }
        // Only files below Data count as data, and not a file named Data at the top. "Data/x.db"
        // has two components and is data, while "bin/prog" is replaced at every installation.
        const bool data =
            rule == Rule::EverythingNew ||
            (step.entry == "Data" && std::distance(relative.begin(), relative.end()) > 1);
        if (!data)
            step.kind = CopyStep::Kind::Replace;
        else if (rule == Rule::DataBelowData && fs::is_regular_file(step.to, ec))
            step.kind = CopyStep::Kind::Keep;
        else
            step.kind = CopyStep::Kind::IfMissing;
        if (step.kind != CopyStep::Kind::Keep) plan.bytes_to_write += step.bytes;
        plan.steps.push_back(step);
    }
    return plan;
}

}  // namespace

std::string describe(const FileFault& fault) {
    return fault.action + " " + fault.file + " a échoué (" + fault.reason +
           "). L'installation est interrompue !";
}

// Numbers without a French text fall back to the system's strerror message.
std::string reason_of(int error_number) {
    switch (error_number) {
        case EACCES:
        case EPERM:
            return "accès refusé";
        case EROFS:
            return "support en lecture seule";
        case ENOSPC:
        case EDQUOT:
            return "disque plein";
        case ENOENT:
            return "fichier ou dossier introuvable";
        case EEXIST:
            return "un fichier de ce nom existe déjà";
        case EISDIR:
            return "un dossier porte ce nom";
        case ENOTDIR:
            return "un fichier se trouve à la place d'un dossier";
        case ENOTEMPTY:
            return "un dossier non vide porte ce nom";
        case ETXTBSY:
            return "fichier en cours d'utilisation";
        case ENAMETOOLONG:
            return "nom trop long";
        case EIO:
            return "erreur de lecture ou d'écriture";
        default:
            return std::strerror(error_number);
    }
}

CopyPlan plan_install(const fs::path& source, const fs::path& destination) {
    return plan_tree(source, destination, Rule::DataBelowData);
}

// Every step, including folders, takes the source folder's name as its entry and owner-only
// permissions. Under EverythingNew each file is IfMissing, so a backup never overwrites.
CopyPlan plan_backup(const fs::path& from, const fs::path& to) {
    CopyPlan plan = plan_tree(from, to, Rule::EverythingNew);
    for (CopyStep& step : plan.steps) {
        step.entry = from.filename().string();
        step.owner_only = true;
    }
    return plan;
}

std::optional<FileFault> run_step(const CopyStep& step) {
    switch (step.kind) {
        case CopyStep::Kind::Folder: {
            std::error_code ec;
            // A missing owner-only folder is made with mkdir at 0700, so no wider mode exists at
            // any moment. Its parents are made first by create_directories.
            if (step.owner_only && !fs::exists(fs::symlink_status(step.to, ec))) {
                // Made with the owner's permissions from the start; one that exists is left
                // as its owner made it.
                fs::create_directories(step.to.parent_path(), ec);
                if (!ec && ::mkdir(step.to.c_str(), 0700) != 0 && errno != EEXIST)
                    ec = std::error_code(errno, std::generic_category());
            }
            // Creates any folder still missing. The check that follows rejects a file standing
            // where the folder should be.
            if (!ec) fs::create_directories(step.to, ec);
            if (!ec && !fs::is_directory(step.to, ec))
                ec = std::make_error_code(std::errc::not_a_directory);
            if (ec)
                return FileFault{"La création du dossier", step.to.string(), reason_of(ec.value())};
            return std::nullopt;
        }
        case CopyStep::Kind::Replace:
        case CopyStep::Kind::IfMissing:
            if (auto reason = copy_file(step.from, step.to, step.kind == CopyStep::Kind::Replace,
                                        step.owner_only))
                return FileFault{"La copie de", step.to.string(), *reason};
            return std::nullopt;
        case CopyStep::Kind::Keep:
            return std::nullopt;
    }
    // Reached only for a value outside the enumeration.
    return std::nullopt;
}

std::optional<std::string> write_file(const fs::path& to, const std::string& contents,
                                      fs::perms mode) {
    // Always replaces the target. The expected size is the length of the contents.
    return publish(to, true, static_cast<mode_t>(mode), contents.size(),
                   [&](int fd) { return write_all(fd, contents.data(), contents.size()); });
}

fs::path backup_folder(const fs::path& destination, const LocalDateTime& now) {
    char name[64];
    // The name is built from the year, month and day, then hour, minute and second, each
    // zero-padded.
    std::snprintf(name, sizeof name, "Data-sauvegarde-%04d-%02d-%02d-%02d%02d%02d", now.date.year,
                  now.date.month, now.date.day, now.hour, now.minute, now.second);
    fs::path candidate = destination / name;
    std::error_code ec;
    // While the name is taken, even by a dangling link, the suffixes -2, -3 and so on are tried in
    // turn.
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = destination / (std::string(name) + "-" + std::to_string(n));
    return candidate;
}

}  // namespace kelmo::installer
