/*
 * Copies every data file into a private in-memory database while a Store::ReadAll is held, then
 * counts each table's rows on the copies. check_folder verifies a folder's files on several
 * threads. It runs SQLite's integrity check and compares each table's column names with those the
 * shipped CREATE statements produce, accepting files that lack later columns. summarize_folder
 * opens files read-only to get the instalment-sale count and the latest sale day. Expected
 * columns, file images and row counts are all indexed in data_files() order.
 */
#include "store/snapshot.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "store/schema.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/parallel.h"

namespace kelmo::store {

namespace {

// Columns added after data folders were first delivered: files made before lack them, and
// the program reads them only where they exist.
const std::vector<std::pair<std::string, std::string>> kLaterColumns = {{"FProd", "Pai"}};

struct Connection {
    sqlite3* db = nullptr;
    // sqlite3_close_v2 on a null handle does nothing, so a failed or never-made open needs no
    // separate path.
    ~Connection() { sqlite3_close_v2(db); }
};

// A private in-memory database whose pages sqlite3_serialize hands out without a copy.
sqlite3* open_memory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2("file:snapshot?vfs=memdb", &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        // A failed open can still allocate a handle, which is closed here before null is returned.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // In-memory databases stop at 1 GiB unless told otherwise; a file may be larger.
    sqlite3_exec(db, "PRAGMA page_count", nullptr, nullptr, nullptr);
    // 1 << 40 bytes raises the ceiling to 1 TiB.
    sqlite3_int64 limit = 1LL << 40;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_SIZE_LIMIT, &limit);
    return db;
}

// Every row of a one-statement query's first column, as text; nothing when it fails.
std::optional<std::vector<std::string>> column_of(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::vector<std::string> out;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    // An error part-way through the rows discards those already read, so a caller never takes a
    // partial column for a full one.
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Names are lowercased so the comparison with the expected columns ignores case. A failed query
// yields an empty list, which check_file reports as a missing table.
std::vector<std::string> columns_of(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    for (const std::string& name :
         column_of(db, "SELECT name FROM pragma_table_info('" + table + "')")
             .value_or(std::vector<std::string>{}))
        names.push_back(lower(name));
    return names;
}

// The columns each table has in a folder made today, from the shipped statements.
const std::vector<std::pair<std::string, std::vector<std::string>>>& expected_columns() {
    // Computed once. Every shipped statement is run in one in-memory database, and each table's
    // columns are read in data_files() order, the order that check_folder's first_table offsets
    // assume.
    static const auto expected = [] {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        Connection memory{open_memory()};
        for (const DataFile& file : data_files()) {
            for (const std::string& sql : file.statements)
                sqlite3_exec(memory.db, sql.c_str(), nullptr, nullptr, nullptr);
            for (const std::string& table : file.tables)
                out.emplace_back(table, columns_of(memory.db, table));
        }
        return out;
    }();
    return expected;
}

bool columns_fit(const std::string& table, const std::vector<std::string>& found,
                 std::vector<std::string> wanted) {
    if (found == wanted) return true;
    // Without the later columns, which files made before them lack.
    for (auto it = kLaterColumns.rbegin(); it != kLaterColumns.rend(); ++it)
        if (it->first == table && !wanted.empty() && wanted.back() == lower(it->second)) {
            // For example, an FProd with Codeprod to Ref but no Pai matches once pai is popped. A
            // table with a column that is not in wanted never matches.
            wanted.pop_back();
            if (found == wanted) return true;
        }
    return false;
}

}  // namespace

FileImage::FileImage(std::string name, sqlite3* memory) : name_(std::move(name)), memory_(memory) {}

FileImage::~FileImage() {
    release();
}

std::string_view FileImage::bytes() const {
    if (!memory_) return {};
    sqlite3_int64 size = 0;
    // With NOCOPY the view points into the in-memory database's own pages, so it lasts only until
    // release() or destruction. A null return gives an empty view.
    const unsigned char* data = sqlite3_serialize(memory_, "main", &size, SQLITE_SERIALIZE_NOCOPY);
    if (!data) return {};
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

void FileImage::release() {
    // Safe to reach with a null handle, so calling release twice does nothing more.
    sqlite3_close_v2(memory_);
    memory_ = nullptr;
}

long long Snapshot::total_bytes() const {
    long long total = 0;
    for (const auto& file : files_) total += static_cast<long long>(file->bytes().size());
    return total;
}

std::unique_ptr<Snapshot> Snapshot::take(Store& store) {
    auto snapshot = std::make_unique<Snapshot>();
    {
        // The read of all files is held only for this copying block; its scope ends before the
        // rows are counted.
        Store::ReadAll all(store);
        if (!all.ok()) return nullptr;
        for (const DataFile& file : data_files()) {
            sqlite3* memory = open_memory();
            // The image owns the memory database from here on, so any early return frees the
            // copies made so far through the snapshot's destructor.
            auto image = std::make_unique<FileImage>(file.name, memory);
            // A step of -1 copies every page in one call. On failure the destination's error
            // message is reported, and a null memory database is reported as out of memory.
            sqlite3_backup* backup =
                memory ? sqlite3_backup_init(memory, "main", store.handle(file.db), "main")
                       : nullptr;
            // The source is in its read transaction: the copy is of the instant it began.
            const int step = backup ? sqlite3_backup_step(backup, -1) : SQLITE_NOMEM;
            const int finish = backup ? sqlite3_backup_finish(backup) : SQLITE_NOMEM;
            if (step != SQLITE_DONE || finish != SQLITE_OK) {
                store.op().message("Erreur",
                                   "Copie de " + file.name + " impossible : " +
                                       (memory ? sqlite3_errmsg(memory) : "out of memory"));
                return nullptr;
            }
            snapshot->files_.push_back(std::move(image));
        }
    }
    // Counted on the copies, once the files are let go.
    for (size_t i = 0; i < snapshot->files_.size(); ++i) {
        // files_[i] matches data_files()[i] because images are pushed in that order and any
        // failure aborts. A count query that fails is stored as -1.
        FileImage& image = *snapshot->files_[i];
        for (const std::string& table : data_files()[i].tables) {
            const auto count = column_of(image.memory_, "SELECT count(*) FROM " + table);
            image.rows_.emplace_back(table,
                                     count && !count->empty() ? whole_value(count->front()) : -1);
        }
    }
    return snapshot;
}

namespace {

// One file's checks; empty when it passes. `expected` starts at the file's first table.
std::string check_file(const std::string& folder, const DataFile& file,
                       const std::pair<std::string, std::vector<std::string>>* expected) {
    const std::string path = (std::filesystem::path(folder) / file.name).string();
    Connection db;
    // Opened read-only, so checking never changes a file. integrity_check answers a single "ok"
    // when the file is sound; otherwise its first message is returned.
    if (sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return file.name + " ne s'ouvre pas";
    const auto check = column_of(db.db, "PRAGMA integrity_check");
    if (!check) return file.name + " n'est pas une base de données lisible";
    if (check->size() != 1 || check->front() != "ok")
        return file.name + " est endommagé (" + (check->empty() ? "" : check->front()) + ")";
    for (const std::string& table : file.tables) {
        // `expected` advances one entry per table. For DbVer.db it reads fVerR and then fVerE
        // before the next file's entries.
        const auto& [name, wanted] = *expected++;
        const std::vector<std::string> found = columns_of(db.db, table);
        if (found.empty()) return file.name + " n'a pas la table " + name;
        if (!columns_fit(name, found, wanted))
            return "la table " + name + " de " + file.name + " n'a pas les colonnes attendues";
    }
    return {};
}

}  // namespace

std::string check_folder(const std::string& folder,
                         const std::function<void(long long checked)>& checking) {
    const auto& files = data_files();
    const auto& expected = expected_columns();
    std::vector<size_t> first_table(files.size());
    std::vector<long long> sizes(files.size());
    std::vector<size_t> order(files.size());
    // first_table is the running table count. DbVer.db holds two tables, so the file after it
    // starts two entries further on.
    for (size_t i = 0, table = 0; i < files.size(); table += files[i].tables.size(), ++i) {
        first_table[i] = table;
        std::error_code ec;
        // For a missing file, the error_code overload of file_size returns the all-bits-set value,
        // which becomes -1 once cast and sorts that file last.
        sizes[i] = static_cast<long long>(
            std::filesystem::file_size(std::filesystem::path(folder) / files[i].name, ec));
        order[i] = i;
    }
    // The integrity check reads every page and takes seconds on a large shop: the files are
    // checked on several threads, largest first, while this one keeps the window drawn.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    std::vector<std::string> faults(files.size());
    std::atomic<long long> checked{0};
    // Each worker writes only its own faults slot, and the atomic counter gathers the checked
    // bytes that the progress callback reports.
    run_in_parallel(
        order.size(),
        [&](size_t k) {
            const size_t i = order[k];
            faults[i] = check_file(folder, files[i], &expected[first_table[i]]);
            checked += sizes[i];
        },
        [&] {
            if (checking) checking(checked);
        });
    // The first fault in data_files() order is returned, not the first one found in time.
    for (const std::string& fault : faults)
        if (!fault.empty()) return fault;
    return {};
}

std::optional<FolderSummary> summarize_folder(const std::string& folder) {
    auto read = [&](const std::string& file, const std::string& sql) -> std::optional<std::string> {
        Connection db;
        const std::string path = (std::filesystem::path(folder) / file).string();
        if (sqlite3_open_v2(path.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return std::nullopt;
        const auto rows = column_of(db.db, sql);
        if (!rows || rows->empty()) return std::nullopt;
        return rows->front();
    };
    const auto sales = read("DBlf.db", "SELECT count(*) FROM fBLf");
    const auto last_instalment = read("DBlf.db", "SELECT max(datenum) FROM fBLf");
    const auto last_cash = read("DBlc.db", "SELECT max(DateNum) FROM Fblc");
    if (!sales || !last_instalment || !last_cash) return std::nullopt;
    FolderSummary summary;
    summary.instalment_sales = whole_value(*sales);
    // max() over an empty table yields NULL, which column_of reads as empty text and which becomes
    // -1 here. A failed open or query has already made the whole summary absent.
    const long long last = std::max(last_instalment->empty() ? -1 : whole_value(*last_instalment),
                                    last_cash->empty() ? -1 : whole_value(*last_cash));
    summary.last_sale = date_of_day_number(last);
    return summary;
}

}  // namespace kelmo::store
