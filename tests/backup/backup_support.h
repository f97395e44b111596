// What the backup tests share: rows in many tables, a dump of every table, zip files read
// and written entry by entry (to damage or forge a backup), a fixed time.
#pragma once

#include <string>
#include <vector>

#include "store/store.h"
#include "util/dates.h"

namespace kelmo::test {

// `count` instalment sales with their lines, clients, products, cash sales, payments and
// cash operations, numbered from `first`, dated in December 2026.
void add_rows(store::Store& store, int first, int count);

// Every row of every table of the folder's files, as text: equal dumps, equal data.
std::string dump(const std::string& folder);

struct ZipEntry {
    std::string name;
    std::string bytes;
    enum Type { File, Link, Folder } type = File;
};
std::vector<ZipEntry> read_zip(const std::string& path);
void write_zip(const std::string& path, const std::vector<ZipEntry>& entries);

LocalDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

// The program's clock stands at `t` while it lives.
struct FixedClock {
    explicit FixedClock(const LocalDateTime& t) { set_fixed_clock(t); }
    ~FixedClock() { set_fixed_clock(std::nullopt); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

}  // namespace kelmo::test
