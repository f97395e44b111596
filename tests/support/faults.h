// Faults a test puts on the data files: another program holding a file, a full disk.
#pragma once

#include <sqlite3.h>

#include <string>

namespace kelmo::test {

// A second program's connection to one data file (a shop's other computer). What it began
// is rolled back when it goes.
class OtherProgram {
  public:
    explicit OtherProgram(const std::string& path);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Runs `sql`; a failure fails the test.
    void exec(const std::string& sql);

  private:
    sqlite3* db_ = nullptr;
};

// While it lives, every connection opened (the transactions' own) may not grow its main
// file: the first write that needs a new page fails as on a full disk.
class FullDisk {
  public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// While it lives, no file the process writes may grow past `bytes`: a write beyond fails as
// on a full disk (with EFBIG rather than ENOSPC), for files written outside SQLite.
class FullDiskAfter {
  public:
    explicit FullDiskAfter(long long bytes);
    ~FullDiskAfter();
    FullDiskAfter(const FullDiskAfter&) = delete;
    FullDiskAfter& operator=(const FullDiskAfter&) = delete;

  private:
    long long previous_cur_ = 0;
    long long previous_max_ = 0;
    void (*previous_signal_)(int) = nullptr;
};

}  // namespace kelmo::test
