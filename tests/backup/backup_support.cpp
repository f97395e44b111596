/*
 * Gives the backup tests shared helpers: filling a store with linked sale rows, dumping every
 * table of a data folder as text so that two folders can be compared, reading and writing zip
 * archives entry by entry, building fixed times, and reading or writing whole files. add_rows
 * writes through the program's Store. dump opens the database files directly with SQLite in
 * read-only mode, so it can inspect a folder no store has open, such as an unpacked backup.
 * write_zip can also produce link and folder entries, which read_zip does not mark as such.
 */
#include "backup_support.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "store/schema.h"

namespace kelmo::test {

void add_rows(store::Store& store, int first, int count) {
    using namespace store;
    // Row i goes into every table under number i, so a sale, its line, its client and its product
    // all share the same code.
    for (int i = first; i < first + count; ++i) {
        const std::string n = std::to_string(i);
        // Days cycle through 1 to 28 so every date exists: i = 5 gives "06/12/2026", and i = 28
        // gives "01/12/2026".
        const std::string day = std::to_string(1 + i % 28);
        const std::string date = (day.size() == 1 ? "0" : "") + day + "/12/2026";
        const std::string day_number = day_number_text(date);
        // One transaction per number spans the seven tables written and is committed only after
        // all seven inserts.
        Store::Transaction t(store, {kProd, kClient, kBlf, kBlfProd, kBlc, kVer, kCaisse});
        ASSERT_TRUE(store.update(
            kProd, "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock) values (?,?,?,?,?,?,?)",
            {n, "PRODUIT " + n, "1000", "500", "900", "800", "1000"}));
        ASSERT_TRUE(store.update(
            kClient, "insert into fclient (CodeClient,nom,ccp,si,Vf) values (?,?,?,?,?)",
            {n, "CLIENT " + n, "12345" + n, "0", "1"}));
        ASSERT_TRUE(
            store.update(kBlf,
                         "insert into fBLf (numdoc,datedoc,datenum,codeclient,TotBlf,NumDos) "
                         "values (?,?,?,?,?,?)",
                         {n, date, day_number, n, "900", "D" + n}));
        ASSERT_TRUE(store.update(
            kBlfProd,
            "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,pu,mnt) values "
            "(?,?,?,?,?,?,?,?)",
            {n, date, day_number, n, n, "100", "900", "900"}));
        ASSERT_TRUE(
            store.update(kBlc,
                         "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
                         "values (?,?,?,?,?,?,?,?)",
                         {n, date, day_number, n, n, "100", "800", "800"}));
        ASSERT_TRUE(store.update(
            kVer,
            "insert into fVerR (numdoc,DateDoc,DateNum,CodeClient,Mnt,Modep) values (?,?,?,?,?,?)",
            {n, date, day_number, n, "300", "ESPECE"}));
        ASSERT_TRUE(store.update(
            kCaisse,
            "insert into fcaisse (numdoc,Datedoc,DateNum,rec,dep,motif) values (?,?,?,?,?,?)",
            {n, date, day_number, "300", "0", "VERSEMENT " + n}));
        ASSERT_TRUE(t.commit());
    }
}

std::string dump(const std::string& folder) {
    std::ostringstream out;
    // Files are visited in data_files() order and tables in each file's listed order, so two dumps
    // line up.
    for (const store::DataFile& file : store::data_files()) {
        sqlite3* db = nullptr;
        const std::string path = folder + "/" + file.name;
        // Opening read-only never creates a file, so a missing file fails here. It is written as
        // "missing", which makes it differ from an empty file.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite may hand back a connection even when opening fails, so the connection is
            // closed either way.
            sqlite3_close_v2(db);
            out << file.name << " missing\n";
            continue;
        }
        for (const std::string& table : file.tables) {
            out << "== " << table << "\n";
            sqlite3_stmt* stmt = nullptr;
            // Ordering by rowid makes the text independent of the order in which SQLite happens to
            // scan.
            const std::string sql = "SELECT * FROM " + table + " ORDER BY rowid";
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
                out << "unreadable\n";
                continue;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const auto* text = sqlite3_column_text(stmt, c);
                    // Each value is written as text followed by "|", with SQL NULL written as
                    // "NULL", one line per row.
                    out << (text ? reinterpret_cast<const char*>(text) : "NULL") << "|";
                }
                out << "\n";
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close_v2(db);
    }
    return out.str();
}

std::vector<ZipEntry> read_zip(const std::string& path) {
    std::vector<ZipEntry> entries;
    archive* a = archive_read_new();
    archive_read_support_format_zip(a);
    // The last argument is the 64 KiB block size used for reading.
    EXPECT_EQ(archive_read_open_filename(a, path.c_str(), 1 << 16), ARCHIVE_OK) << path;
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        // Every entry comes back with the default File type. Its bytes are read in 64 KiB chunks
        // until archive_read_data returns 0 or an error.
        ZipEntry e{archive_entry_pathname(entry), ""};
        char buffer[1 << 16];
        la_ssize_t n;
        while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0) e.bytes.append(buffer, n);
        entries.push_back(std::move(e));
    }
    archive_read_free(a);
    return entries;
}

void write_zip(const std::string& path, const std::vector<ZipEntry>& entries) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const ZipEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, 0644);
        // For a link, the bytes field holds the target path. Folders carry no data.
        if (e.type == ZipEntry::Link) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.bytes.c_str());
        } else if (e.type == ZipEntry::Folder) {
            archive_entry_set_filetype(entry, AE_IFDIR);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            // The size is set before the header is written, since the header carries it.
            archive_entry_set_size(entry, static_cast<la_int64_t>(e.bytes.size()));
        }
        ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << e.name;
        // Data is written only for regular files that have bytes.
        if (e.type == ZipEntry::File && !e.bytes.empty())
            archive_write_data(a, e.bytes.data(), e.bytes.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

LocalDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return {{year, month, day}, hour, minute, second};
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::string& bytes) {
    // Truncates any existing file before writing.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace kelmo::test
