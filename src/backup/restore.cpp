/*
 * Restores a backup in steps the caller drives in order. unpack() streams the zip into a fresh
 * folder beside the data folder, checking each entry and each file's size and digest against the
 * manifest. It then runs the store's check and summary, and renames the folder to its checked
 * name. The caller then calls either discard() or replace_data(); the latter swaps the data folder
 * aside and the checked folder in with two renames. finish_interrupted_restore() runs at start and
 * uses which of these folder names exist to complete or drop a step left halfway.
 */
#include "backup/restore.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "backup/files.h"
#include "store/schema.h"
#include "store/snapshot.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::backup {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgressTitle = "Vérification de la sauvegarde en cours…";
constexpr size_t kChunk = 1 << 20;
constexpr long long kManifestLimit = 1 << 20;
// Ten times the archive, but never less than this: the files of a new shop are mostly
// empty pages and shrink far more than ten times, and a few megabytes endanger no disk.
constexpr long long kUnpackFloor = 64LL << 20;

// Both working folders sit in the data folder's own parent. For "/x/Data" they are
// "/x/Data.restauration-en-cours" and "/x/Data.restauration", so every rename stays within one
// folder.
fs::path unpacking_folder(const std::string& data_folder) {
    const fs::path data = beside(data_folder);
    return data.parent_path() / (data.filename().string() + ".restauration-en-cours");
}

fs::path checked_folder(const std::string& data_folder) {
    const fs::path data = beside(data_folder);
    return data.parent_path() / (data.filename().string() + ".restauration");
}

// Owns one libarchive read handle, freed on scope exit. open() enables only the zip format, so any
// other archive fails to open.
struct Reader {
    archive* a = archive_read_new();
    ~Reader() { archive_read_free(a); }
    bool open(const std::string& path) {
        return archive_read_support_format_zip(a) == ARCHIVE_OK &&
               archive_read_open_filename(a, path.c_str(), 1 << 16) == ARCHIVE_OK;
    }
    std::string error() const {
        const char* text = archive_error_string(a);
        std::string out = text ? text : "erreur de lecture";
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
};

// A name that is not a plain file name: a path out of the folder, or into another one.
bool has_path(const std::string& name) {
    return name.empty() || name.find('/') != std::string::npos ||
           name.find('\\') != std::string::npos || name == "." || name == "..";
}

// Stops appending once the text has grown past `limit`. A read error returns "", which
// Manifest::parse then refuses.
std::string read_small(archive* a, long long limit) {
    std::string text;
    char buffer[4096];
    la_ssize_t n;
    while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0 &&
           static_cast<long long>(text.size()) <= limit)
        text.append(buffer, static_cast<size_t>(n));
    return n < 0 ? std::string() : text;
}

// write may write only part of the buffer or be interrupted by a signal. The loop resumes after
// EINTR and after short writes, and fails on any other error with errno left for the caller.
bool write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string describe(const LocalDateTime& taken, const store::FolderSummary& summary) {
    std::string text = "Sauvegarde du " + date_text(taken) + " à " + time_text(taken) + " : ";
    const long long n = summary.instalment_sales;
    text += n == 0
                ? "aucune vente par facilité"
                : group_thousands(to_text(n)) + (n == 1 ? " vente" : " ventes") + " par facilité";
    text +=
        summary.last_sale.empty() ? ", aucune vente" : ", dernière vente du " + summary.last_sale;
    return text;
}

// show() caps the value at total - 1, so the bar reaches its end only in the destructor, which
// runs on every return from unpack, refusals included.
struct ProgressBar {
    Operator& op;
    long long total = 1;
    ~ProgressBar() { op.progress(kProgressTitle, total, total); }
    void show(long long done) { op.progress(kProgressTitle, std::min(done, total - 1), total); }
};

}  // namespace

std::optional<Manifest> read_manifest(const std::string& archive) {
    Reader reader;
    archive_entry* entry = nullptr;
    // Only the first entry is looked at, so a manifest stored later in the zip is not found here.
    if (!reader.open(archive) || archive_read_next_header(reader.a, &entry) < ARCHIVE_WARN)
        return std::nullopt;
    const char* name = archive_entry_pathname(entry);
    if (!name || std::string(name) != kManifestName) return std::nullopt;
    return Manifest::parse(read_small(reader.a, kManifestLimit));
}

std::optional<Unpacked> unpack(const std::string& archive, const std::string& data_folder,
                               Operator& op, std::string& refusal) {
    const fs::path folder = unpacking_folder(data_folder);
    std::error_code ec;
    // Leftovers of an earlier attempt under either name are removed first, so a stale checked
    // folder can't be taken for this one.
    fs::remove_all(folder, ec);
    fs::remove_all(checked_folder(data_folder), ec);
    auto refuse = [&](const std::string& why) -> std::optional<Unpacked> {
        refusal = why;
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return std::nullopt;
    };
    const auto archive_size = fs::file_size(archive, ec);
    if (ec) return refuse("le fichier ne peut pas être lu");
    // create_directory returns false without an error when the folder already exists; both cases
    // refuse.
    if (!fs::create_directory(folder, ec) || ec)
        return refuse("le dossier " + folder.string() + " ne peut pas être créé");
    // A 2 MB archive gets 20 MB, raised to the 64 MB floor; a 100 MB archive gets 1 GB.
    const long long limit = std::max(10 * static_cast<long long>(archive_size), kUnpackFloor);

    Reader reader;
    if (!reader.open(archive)) return refuse("ce n'est pas une sauvegarde de Kelmov2");
    std::set<std::string> known;
    for (const store::DataFile& file : store::data_files()) known.insert(file.name);
    // Digests are kept by name and compared only after the whole archive is read, since entries
    // may come in any order, the manifest included.
    std::map<std::string, std::pair<long long, std::string>> found;  // size, SHA-256
    std::optional<Manifest> manifest;
    ProgressBar bar{op};
    long long unpacked = 0;
    std::vector<char> buffer(kChunk);
    for (;;) {
        archive_entry* entry = nullptr;
        const int rc = archive_read_next_header(reader.a, &entry);
        if (rc == ARCHIVE_EOF) break;
        if (rc < ARCHIVE_WARN) return refuse("le fichier est endommagé (" + reader.error() + ")");
        const char* raw_name = archive_entry_pathname(entry);
        const std::string name = raw_name ? raw_name : "";
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_symlink(entry) ||
            archive_entry_hardlink(entry))
            return refuse("elle contient un lien ou un dossier : « " + name + " »");
        if (has_path(name)) return refuse("elle contient un chemin interdit : « " + name + " »");
        if (name == kManifestName) {
            if (manifest) return refuse("elle contient deux manifestes");
            manifest = Manifest::parse(read_small(reader.a, kManifestLimit));
            if (!manifest) return refuse("son manifeste est illisible");
            // Unpacking, then checking, each file.
            bar.total = 1;
            for (const Manifest::File& f : manifest->files) bar.total += 2 * f.size;
            continue;
        }
        if (!known.count(name)) continue;  // not one of the files: left in the archive
        if (found.count(name)) return refuse("elle contient deux fois " + name);
        const fs::path path = folder / name;
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            return refuse(path.string() + " ne peut pas être écrit : " + std::strerror(errno));
        Sha256 sha;
        long long size = 0;
        std::string failure;
        for (;;) {
            const la_ssize_t n = archive_read_data(reader.a, buffer.data(), buffer.size());
            if (n == 0) break;
            if (n < 0) {
                failure = "le fichier est endommagé (" + reader.error() + ")";
                break;
            }
            size += n;
            unpacked += n;
            // `unpacked` counts all files together, so the bound applies to the archive as a
            // whole.
            if (unpacked > limit) {
                failure = "elle se décompresse au-delà de dix fois sa taille";
                break;
            }
            if (!write_all(fd, buffer.data(), static_cast<size_t>(n))) {
                failure = path.string() + " ne peut pas être écrit : " + std::strerror(errno);
                break;
            }
            sha.add({buffer.data(), static_cast<size_t>(n)});
            bar.show(unpacked);
        }
        // Synced before close, so the files are on disk before the folder takes its checked name;
        // a failed sync refuses like a failed write.
        if (failure.empty() && ::fsync(fd) != 0)
            failure = path.string() + " ne peut pas être écrit : " + std::strerror(errno);
        ::close(fd);
        if (!failure.empty()) return refuse(failure);
        found[name] = {size, sha.hex()};
    }
    if (!manifest) return refuse("ce n'est pas une sauvegarde de Kelmov2");
    // Each data file of the store must be both listed and found with the listed size and digest;
    // extra manifest entries are ignored.
    for (const store::DataFile& file : store::data_files()) {
        const auto listed =
            std::find_if(manifest->files.begin(), manifest->files.end(),
                         [&](const Manifest::File& f) { return f.name == file.name; });
        if (listed == manifest->files.end())
            return refuse("son manifeste ne cite pas " + file.name);
        const auto got = found.find(file.name);
        if (got == found.end()) return refuse("il y manque le fichier " + file.name);
        if (got->second.first != listed->size || got->second.second != listed->sha256)
            return refuse(file.name +
                          " n'est pas celui que la sauvegarde a écrit (somme de contrôle)");
    }
    // check_folder reports its checked bytes from zero; adding `unpacked` continues the bar where
    // unpacking left it. An empty fault means the folder is sound.
    const std::string fault = store::check_folder(
        folder.string(), [&](long long checked) { bar.show(unpacked + checked); });
    if (!fault.empty()) return refuse(fault);
    const auto summary = store::summarize_folder(folder.string());
    if (!summary) return refuse("ses ventes ne peuvent pas être lues");
    // The folder is synced before the rename and its parent after, so the checked name only ever
    // holds fully written files.
    sync_folder(folder);
    const fs::path checked = checked_folder(data_folder);
    if (::rename(folder.c_str(), checked.c_str()) != 0)
        return refuse(checked.string() + " ne peut pas être créé : " + std::strerror(errno));
    sync_folder(checked.parent_path());
    return Unpacked{checked.string(), manifest->taken, describe(manifest->taken, *summary)};
}

void discard(const Unpacked& unpacked) {
    std::error_code ec;
    fs::remove_all(unpacked.folder, ec);
}

std::optional<std::string> replace_data(const Unpacked& unpacked, const std::string& data_folder,
                                        const LocalDateTime& now, std::string& error) {
    const fs::path data = beside(data_folder);
    const std::string base = data.filename().string() + "-avant-restauration-" + stamp_text(now);
    fs::path aside = data.parent_path() / base;
    // For "/x/Data" at 12/12/2026 18:04:05 this gives
    // "/x/Data-avant-restauration-2026-12-12-180405", then "-2", "-3" and so on while that name is
    // taken.
    for (int n = 2; fs::exists(aside); ++n)
        aside = data.parent_path() / (base + "-" + std::to_string(n));
    if (::rename(data.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Stopped here, the next start puts the checked files in place.
    sync_folder(data.parent_path());
    if (::rename(unpacked.folder.c_str(), data.c_str()) != 0) {
        error = std::strerror(errno);
        ::rename(aside.c_str(), data.c_str());
        return std::nullopt;
    }
    sync_folder(data.parent_path());
    return aside.string();
}

void finish_interrupted_restore(const std::string& data_folder) {
    const fs::path data = beside(data_folder);
    const fs::path checked = checked_folder(data_folder);
    std::error_code ec;
    fs::remove_all(unpacking_folder(data_folder), ec);
    // A missing data folder beside a checked one means a stop fell between replace_data's two
    // renames, so the checked folder is moved in. Otherwise the checked folder was never put in
    // place and is removed.
    if (!fs::exists(data, ec) && fs::is_directory(checked, ec)) {
        if (::rename(checked.c_str(), data.c_str()) == 0) sync_folder(data.parent_path());
    } else {
        fs::remove_all(checked, ec);
    }
}

}  // namespace kelmo::backup
