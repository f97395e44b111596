#include "support/faults.h"

#include <gtest/gtest.h>

namespace kelmo::test {

OtherProgram::OtherProgram(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
}

OtherProgram::~OtherProgram() {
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
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&limit_growth));
}

FullDisk::~FullDisk() {
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&limit_growth));
}

}  // namespace kelmo::test
