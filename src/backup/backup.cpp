/*
 * Writes, lists and prunes the zip backups of the data folder. take snapshots the store, hashes
 * each file in parallel into a manifest, and writes the manifest and the files through libarchive
 * into an owner-only partial file. It then syncs and renames that file to a free final name, with
 * a progress bar open for the whole run. list finds backups by their file name and sorts them by
 * the time the name records. prune keeps the ten latest automatic backups and the earliest
 * automatic one of each of the last twelve months. fingerprint hashes each data file's size and
 * modification time, so a changed file gives a different value.
 */
#include "backup/backup.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

#include "backup/files.h"
#include "backup/manifest.h"
#include "backup/restore.h"
#include "store/schema.h"
#include "store/snapshot.h"
#include "store/store.h"
#include "util/operator.h"
#include "util/parallel.h"

#ifndef KELMO_VERSION
// Without a version given at build time, the manifest records "?".
#define KELMO_VERSION "?"
#endif

namespace kelmo::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgressTitle = "Sauvegarde des données en cours…";
constexpr size_t kChunk = 1 << 20;
// Level 1 of deflate: a four-times shop's files are written in a few seconds, a tenth
// larger than at the default level, which takes three times as long.
constexpr const char* kZipOptions = "zip:compression=deflate,zip:compression-level=1";

std::string free_name(const std::string& folder, Kind kind, const LocalDateTime& now) {
    // Automatic backups get "auto-" after the prefix, which is the mark list uses to tell the two
    // kinds apart.
    const std::string base =
        std::string("Kelmov2-") + (kind == Kind::Automatic ? "auto-" : "") + stamp_text(now);
    std::string name = base + ".zip";
    // Both the finished name and its partial name must be free. If the base name is taken, "-2" is
    // tried, then "-3", and so on.
    for (int n = 2;
         fs::exists(fs::path(folder) / name) || fs::exists(fs::path(folder) / partial_name(name));
         ++n)
        name = base + "-" + std::to_string(n) + ".zip";
    return name;
}

// A partial file left by a program stopped while writing is removed by a later backup
// once it is old enough not to be another program's backup under way.
void remove_stale_partials(const std::string& folder) {
    std::error_code ec;
    // Only partial files last written more than an hour ago are removed. A file whose time cannot
    // be read is kept.
    const auto limit = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!is_partial_name(name)) continue;
        std::error_code time_error;
        if (entry.last_write_time(time_error) < limit && !time_error) fs::remove(entry.path(), ec);
    }
}

time_t to_time(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.date.year - 1900;
    tm.tm_mon = t.date.month - 1;
    tm.tm_mday = t.date.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 lets mktime decide whether summer time applies, so the local clock time maps to the right
    // instant.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Writes the zip into an open file; on failure says why.
class ZipWriter {
  public:
    ZipWriter(int fd, time_t when) : archive_(archive_write_new()), when_(when) {
        // ok_ stays false after the first failed step, so each later add and close fails at once
        // and error() reports that first failure.
        ok_ = archive_write_set_format_zip(archive_) == ARCHIVE_OK &&
              archive_write_set_options(archive_, kZipOptions) == ARCHIVE_OK &&
              archive_write_set_bytes_in_last_block(archive_, 1) == ARCHIVE_OK &&
              archive_write_open_fd(archive_, fd) == ARCHIVE_OK;
    }
    ~ZipWriter() { archive_write_free(archive_); }

    bool add(const std::string& name, std::string_view bytes,
             const std::function<void(size_t)>& written) {
        if (!ok_) return false;
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.c_str());
        archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_mtime(entry, when_, 0);
        ok_ = archive_write_header(archive_, entry) == ARCHIVE_OK;
        archive_entry_free(entry);
        // Data goes in 1 MiB pieces, and written is called after each piece so that progress
        // advances during large files.
        for (size_t at = 0; ok_ && at < bytes.size(); at += kChunk) {
            const size_t n = std::min(kChunk, bytes.size() - at);
            ok_ = archive_write_data(archive_, bytes.data() + at, n) == static_cast<la_ssize_t>(n);
            if (ok_ && written) written(n);
        }
        return ok_ && archive_write_finish_entry(archive_) == ARCHIVE_OK;
    }

    bool close() { return ok_ && archive_write_close(archive_) == ARCHIVE_OK; }

    std::string error() const {
        const int number = archive_errno(archive_);
        // A system error number comes first, then libarchive's own message, then a fixed text when
        // there is neither.
        if (number > 0) return std::strerror(number);
        const char* text = archive_error_string(archive_);
        return text ? text : "erreur d'écriture";
    }

  private:
    archive* archive_;
    time_t when_;
    bool ok_ = false;
};

// Closes the progress bar however the backup ends.
struct ProgressBar {
    // add(0) shows the bar at zero as soon as it exists. Capping at total - 1 keeps it short of
    // full until the destructor marks it complete.
    ProgressBar(Operator& op, long long total) : op(op), total(total) { add(0); }
    Operator& op;
    long long total;
    long long done = 0;
    void add(long long n) {
        done += n;
        op.progress(kProgressTitle, std::min(done, total - 1), total);
    }
    ~ProgressBar() { op.progress(kProgressTitle, total, total); }
};

}  // namespace

std::string automatic_folder(const std::string& data_folder) {
    // Backups go in a folder named Sauvegardes, in the parent of the path beside gives for the
    // data folder.
    return (beside(data_folder).parent_path() / "Sauvegardes").string();
}

std::vector<Listed> list(const std::string& folder) {
    static const std::regex kName(
        R"(Kelmov2-(auto-)?(\d{4})-(\d{2})-(\d{2})-(\d{2})(\d{2})(\d{2})(-\d+)?\.zip)");
    std::vector<Listed> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        // Files whose name does not match the pattern, and anything that is not a regular file,
        // are ignored. A folder that cannot be read gives an empty list.
        if (!std::regex_match(name, m, kName) || !entry.is_regular_file(ec)) continue;
        Listed b;
        b.path = entry.path().string();
        b.kind = m[1].matched ? Kind::Automatic : Kind::Manual;
        b.taken = {{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])},
                   std::stoi(m[5]),
                   std::stoi(m[6]),
                   std::stoi(m[7])};
        out.push_back(std::move(b));
    }
    // Within the same second, the shorter path sorts first, so X.zip comes before X-2.zip and
    // X-9.zip before X-10.zip, matching the order free_name gives.
    auto key = [](const Listed& b) {
        return std::make_tuple(b.taken.date.year, b.taken.date.month, b.taken.date.day,
                               b.taken.hour, b.taken.minute, b.taken.second, b.path.size(), b.path);
    };
    std::sort(out.begin(), out.end(),
              [&](const Listed& a, const Listed& b) { return key(a) < key(b); });
    return out;
}

std::string fingerprint(const std::string& data_folder) {
    std::string facts;
    for (const store::DataFile& file : store::data_files()) {
        struct stat st {};
        const std::string path = (fs::path(data_folder) / file.name).string();
        facts += file.name;
        // A file that cannot be stat'ed adds only its name, so it still changes the result if it
        // appears or disappears.
        if (::stat(path.c_str(), &st) == 0)
            facts += " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                     "." + std::to_string(st.st_mtim.tv_nsec);
        facts += "\n";
    }
    return sha256_hex(facts);
}

// An archive without a readable manifest gives the empty string.
std::string recorded_fingerprint(const std::string& archive) {
    const auto manifest = read_manifest(archive);
    return manifest ? manifest->fingerprint : std::string();
}

std::optional<std::string> take(store::Store& store, const std::string& folder, Kind kind,
                                const LocalDateTime& now) {
    Operator& op = store.op();
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        op.message("Erreur", "La sauvegarde n'a pas pu être écrite dans le dossier " + folder +
                                 " : " + why + ". Les sauvegardes précédentes sont intactes.");
        return std::nullopt;
    };
    std::error_code ec;
    // A backup holds every record of the shop: like the Data folder, a folder made for
    // backups and each backup are readable by their owner only.
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    // The first ec may hold a permissions error. The second call's error code alone tells whether
    // the folder is now usable.
    ec.clear();
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    remove_stale_partials(folder);

    // Taken before the snapshot: a write landing in between makes the next session's
    // backup run again, never skip.
    Manifest manifest;
    manifest.fingerprint = fingerprint(store.folder());
    manifest.taken = now;
    manifest.version = KELMO_VERSION;
    auto snapshot = store::Snapshot::take(store);
    // A failed snapshot returns with no message from this function.
    if (!snapshot) return std::nullopt;
    // Each file hashed, on the processor's cores, then written.
    std::optional<ProgressBar> bar(std::in_place, op, 2 * snapshot->total_bytes() + 1);
    const auto& images = snapshot->files();
    std::vector<std::string> hashes(images.size());
    std::atomic<long long> hashed{0};
    run_in_parallel(
        images.size(),
        [&](size_t i) {
            const std::string_view bytes = images[i]->bytes();
            Sha256 sha;
            for (size_t at = 0; at < bytes.size(); at += kChunk) {
                const size_t n = std::min(kChunk, bytes.size() - at);
                sha.add(bytes.substr(at, n));
                hashed += static_cast<long long>(n);
            }
            hashes[i] = sha.hex();
        },
        [&] { bar->add(hashed.exchange(0)); });
    bar->add(hashed);
    for (size_t i = 0; i < images.size(); ++i) {
        manifest.files.push_back(
            {images[i]->name(), static_cast<long long>(images[i]->bytes().size()), hashes[i]});
        for (const auto& row : images[i]->rows()) manifest.rows.push_back(row);
    }

    const std::string name = free_name(folder, kind, now);
    const fs::path partial = fs::path(folder) / partial_name(name);
    // O_EXCL fails if the partial file already exists, and 0600 leaves it readable by its owner
    // only.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // The bar is closed before the error message is shown.
        bar.reset();
        return fail(std::strerror(errno));
    }
    std::string error;
    {
        ZipWriter zip(fd, to_time(now));
        // The manifest goes in first and does not move the progress bar.
        bool ok = zip.add(kManifestName, manifest.text(), nullptr);
        for (auto& image : snapshot->files()) {
            ok = ok && zip.add(image->name(), image->bytes(), [&](size_t n) { bar->add(n); });
            // Each image is released after its turn, whether or not it was written.
            image->release();
        }
        ok = ok && zip.close();
        if (!ok) error = zip.error();
    }
    // fsync comes before the rename, so the final name appears only on a file whose contents are
    // on disk. The first error found is the one reported.
    if (error.empty() && ::fsync(fd) != 0) error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
    const fs::path final_path = fs::path(folder) / name;
    if (error.empty() && ::rename(partial.c_str(), final_path.c_str()) != 0)
        error = std::strerror(errno);
    bar.reset();
    if (!error.empty()) {
        ::unlink(partial.c_str());
        return fail(error);
    }
    // sync_folder is called only after a successful rename.
    sync_folder(folder);
    return final_path.string();
}

std::vector<std::string> prune(const std::string& folder, const LocalDateTime& now) {
    std::vector<Listed> automatic;
    // Manual backups are never considered, so prune leaves them all in place.
    for (Listed& b : list(folder))
        if (b.kind == Kind::Automatic) automatic.push_back(std::move(b));
    std::set<size_t> kept;
    // list sorts oldest first, so the last ten indices are the ten latest automatic backups.
    for (size_t i = automatic.size() > 10 ? automatic.size() - 10 : 0; i < automatic.size(); ++i)
        kept.insert(i);
    // Months are counted as year * 12 + month - 1, so a backup taken 11 months back gives a
    // difference of 11 and is eligible, while one 12 months back is not.
    const int this_month = now.date.year * 12 + now.date.month - 1;
    std::map<int, size_t> first_of_month;
    for (size_t i = 0; i < automatic.size(); ++i) {
        const int month = automatic[i].taken.date.year * 12 + automatic[i].taken.date.month - 1;
        // emplace keeps the first index seen for each month, which is that month's earliest
        // backup. Backups dated after the current month are not eligible here.
        if (this_month - month < 12 && this_month >= month) first_of_month.emplace(month, i);
    }
    for (const auto& [month, i] : first_of_month) kept.insert(i);
    std::vector<std::string> removed;
    for (size_t i = 0; i < automatic.size(); ++i) {
        std::error_code ec;
        // A file that cannot be removed is left in place and is left out of the returned list.
        if (!kept.count(i) && fs::remove(automatic[i].path, ec))
            removed.push_back(automatic[i].path);
    }
    return removed;
}

}  // namespace kelmo::backup
