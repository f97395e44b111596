/*
 * Puts faults on a test's data files. OtherProgram keeps a second SQLite connection whose
 * statements the test runs, and rolls back whatever it left open before closing. FullDisk
 * registers an auto-extension, so each connection opened while it lives caps its page count at
 * once. FullDiskAfter lowers the process's soft file-size limit and ignores SIGXFSZ, then puts
 * both back when it is destroyed.
 */
#include "support/faults.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace kelmo::test {

OtherProgram::OtherProgram(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
}

OtherProgram::~OtherProgram() {
    // When no transaction is open, ROLLBACK fails and its result is ignored, so the destructor
    // works the same whether or not the test began one.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

void OtherProgram::exec(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

namespace {
int limit_growth(sqlite3* db, const char**, const sqlite3_api_routines*) {
    // The limit cannot fall below the file's size: 1 means "as it is now".
    sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}
}  // namespace

FullDisk::FullDisk() {
    // The registration is process-wide: every connection opened after this runs limit_growth, and
    // connections already open keep their own limits.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&limit_growth));
}

FullDisk::~FullDisk() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&limit_growth));
}

FullDiskAfter::FullDiskAfter(long long bytes) {
    // Past the limit the kernel also sends SIGXFSZ, which would end the test.
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    previous_cur_ = static_cast<long long>(limit.rlim_cur);
    previous_max_ = static_cast<long long>(limit.rlim_max);
    // Only the soft limit changes and the hard limit is written back as it was read. For example,
    // bytes = 4096 makes any write that would take a file past 4096 bytes fail.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDiskAfter::~FullDiskAfter() {
    // The limit is restored before SIGXFSZ handling is put back, so no write in between can raise
    // the signal under the test's smaller limit.
    rlimit limit{static_cast<rlim_t>(previous_cur_), static_cast<rlim_t>(previous_max_)};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous_signal_);
}

}  // namespace kelmo::test
