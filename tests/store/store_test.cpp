/*
 * Exercises Store, the handle over the numbered SQLite files: opening a data folder, the message
 * shown when a statement fails, numbering by largest plus one, storing values exactly, reading
 * rows as text and integer, single-file transactions and stopping for_each early. Each test starts
 * from a fresh folder in test::TempData, whose operator records every message Store shows, so a
 * test can check both the result and how many reports were made. Values are given as strings for
 * the ? placeholders.
 */
#include "store/store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_data.h"
#include "util/numbers.h"

namespace kelmo::store {
namespace {

// open stops at the first file it cannot open, in data_files order, and shows a single Info
// message; the missing file is not created.
TEST(StoreOpen, MissingFolderNamesTheFirstFileOnly) {
    test::ScriptedOperator op;
    test::TempDir dir;
    std::string folder = (dir.path() / "Data").string();
    EXPECT_EQ(Store::open(op, folder), nullptr);
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].title, "Info");
    EXPECT_EQ(op.shown[0].text, "Ouverture " + folder + "/dbProd.db impossible!");
    EXPECT_FALSE(std::filesystem::exists(folder + "/dbProd.db"));  // never created
}

// With every other file present, the last one in data_files order is the one named.
TEST(StoreOpen, MissingLastFileIsNamed) {
    test::ScriptedOperator op;
    test::TempDir dir;
    std::string folder = (dir.path() / "Data").string();
    create_data_folder(folder);
    std::filesystem::remove(folder + "/DbParam.db");
    EXPECT_EQ(Store::open(op, folder), nullptr);
    EXPECT_EQ(op.texts(), std::vector<std::string>{"Ouverture " + folder +
                                                   "/DbParam.db impossible!"});
    EXPECT_FALSE(std::filesystem::exists(folder + "/DbParam.db"));
}

// Called without a folder, open uses the relative path Data and names it as given, not made
// absolute; the working directory is restored right after the call.
TEST(StoreOpen, RelativeDataFolderIsNamedAsOpened) {
    test::ScriptedOperator op;
    test::TempDir dir;
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(Store::open(op), nullptr);
    std::filesystem::current_path(previous);
    EXPECT_EQ(op.last(), "Ouverture Data/dbProd.db impossible!");
}

// The report is SQLite's error text, four spaces, Db= with the file number, then the statement
// with each ? replaced by its value in double quotes: codeprod=? with 5 reads codeprod="5".
TEST(StoreQuery, FailureReportShowsValuesInPlace) {
    test::TempData data;
    Rows rows = data.store().query(kProd, "SELECT * FROM Fnothing where codeprod=?", {"5"});
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].title, "Erreur");
    EXPECT_EQ(data.op().shown[0].text,
              "no such table: Fnothing    Db=10 query$= SELECT * FROM Fnothing where "
              "codeprod=\"5\"");
}

TEST(StoreUpdate, FailureIsReportedAndReturnsFalse) {
    test::TempData data;
    // update returns false on failure and shows the same kind of report as query.
    EXPECT_FALSE(data.store().update(kFour, "update Ffour set nocol=? where codefour=?",
                                     {"x", "1"}));
    EXPECT_EQ(data.op().last(),
              "no such column: nocol    Db=23 query$= update Ffour set nocol=\"x\" where "
              "codefour=\"1\"");
}

TEST(StoreNumbering, LargestPlusOne) {
    test::TempData data;
    Store& s = data.store();
    const char* numbering = "SELECT max(numdoc) FROM facv";
    // next_number runs the given max() statement and adds one; on an empty table max is NULL and
    // the result is 1.
    EXPECT_EQ(s.next_number(numbering, kFac), "1");
    for (const char* n : {"1", "2", "7"})
        s.update(kFac, "insert into facv(numdoc,codeprod) values (?,?)", {n, "1"});
    // After 1, 2 and 7 the next number is 8, not the first gap 3.
    EXPECT_EQ(s.next_number(numbering, kFac), "8");
    s.update(kFac, "insert into facv(numdoc,codeprod) values (?,?)", {"9", "1"});
    EXPECT_EQ(s.next_number(numbering, kFac), "10");
    s.update(kFac, "insert into facv(numdoc,codeprod) values (?,?)", {"10", "1"});
    EXPECT_EQ(s.next_number(numbering, kFac), "11");
    s.update(kFac, "delete from facv where numdoc=?", {"10"});
    // Deleting the top row makes max 9 again, so 10 is handed out a second time.
    EXPECT_EQ(s.next_number(numbering, kFac), "10");  // freed top number given again
    // A failing numbering statement reports and yields no number at all.
    EXPECT_EQ(s.next_number("SELECT max(numdoc) FROM nothing", kFac), std::nullopt);
    EXPECT_EQ(data.op().shown.size(), 1u);
}

TEST(StoreValues, QuotesAndColumnNamesAreStoredAndFoundExactly) {
    test::TempData data;
    Store& s = data.store();
    // Embedded double quotes, apostrophes, names equal to column names and names differing only by
    // case must each be stored and found by equality as exactly one row.
    const std::string names[] = {"PROD", "Prod", "NOM", "TV 21\" LED", "L'ARMOIRE",
                                 "A\" or \"1\"=\"1", "Codeprod"};
    int code = 1;
    for (const std::string& name : names)
        s.update(kProd, "insert into FProd(codeprod,prod) values (?,?)",
                 {std::to_string(code++), name});
    for (const std::string& name : names) {
        Rows rows = s.query(kProd, "select * from FProd where prod=?", {name});
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(rows[0].text(1), name);
    }
    // PROD and Prod are separate rows: equality here is case-sensitive.
    EXPECT_EQ(s.query(kProd, "select count(*) from FProd where prod=?", {"PROD"}).first(), "1");
    EXPECT_TRUE(data.op().shown.empty());
}

TEST(StoreValues, HundredthsSumAsWholeDigits) {
    test::TempData data;
    Store& s = data.store();
    for (const char* doc : {"1", "2"})
        s.update(kCaisse, "insert into fcaisse(numdoc,rec,dep) values (?,?,?)",
                 {doc, "1250", "0"});
    EXPECT_EQ(s.query(kCaisse, "select sum(rec) from fcaisse").first(), "2500");
    // sum returns the integer total as a number, and 0 when no row matches even though SQL sum
    // over nothing is NULL.
    EXPECT_EQ(s.sum(kCaisse, "select sum(rec) from fcaisse"), 2500);
    EXPECT_EQ(s.sum(kCaisse, "select sum(dep) from fcaisse where numdoc=?", {"9"}), 0);
    // 64-bit amounts never wrap.
    s.update(kCaisse, "insert into fcaisse(numdoc,rec,dep) values (?,?,?)",
             {"3", "300000000000", "0"});
    // 300000000000 is beyond 32-bit range, so the total only comes out right with 64-bit
    // arithmetic.
    EXPECT_EQ(s.query(kCaisse, "select sum(rec) from fcaisse").first(), "300000002500");
    // Codes compare numerically: 10 is after 9.
    EXPECT_EQ(s.query(kCaisse, "select count(*) from fcaisse where numdoc>=?", {"2"}).first(),
              "2");
}

TEST(StoreRows, NullReadsEmptyAndZero) {
    test::TempData data;
    Store& s = data.store();
    // Only codeprod is set, so the other columns are NULL.
    s.update(kProd, "insert into FProd(codeprod) values (?)", {"4"});
    Rows rows = s.query(kProd, "select * from FProd");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].integer(0), 4);
    EXPECT_EQ(rows[0].text(1), "");
    EXPECT_EQ(rows[0].integer(6), 0);
    // An index past the row's width also reads as empty rather than failing.
    EXPECT_EQ(rows[0].text(42), "");
}

// Integers are read as such; every value's text and number are those SQLite's text gives.
TEST(StoreRows, ValuesOfEveryKindReadAsTheirText) {
    test::TempData data;
    Store& s = data.store();
    const char* const sql =
        "select 0, -7, 1250, 9223372036854775807, -9223372036854775807-1, 12.75, -0.5, '0042', "
        "' 12a', 'abc', '', NULL, x'3132', 1e30, -9223372036854775808.0";
    const char* const texts[] = {"0",     "-7",   "1250", "9223372036854775807",
                                 "-9223372036854775808", "12.75", "-0.5", "0042",
                                 " 12a",  "abc",  "",     "",     "12"};
    bool stepped = false;
    // for_each hands each row to the callback as it is stepped; reals read as SQLite prints them
    // and the blob as the text of its bytes.
    ASSERT_TRUE(s.for_each(kProd, sql, {}, [&](const Row& r) {
        stepped = true;
        EXPECT_EQ(r.size(), 15);
        // Only the first 13 columns have fixed texts; 1e30 and the large negative real are checked
        // only by the next loop.
        for (int c = 0; c < 13; ++c) EXPECT_EQ(r.text(c), texts[c]) << c;
        // integer(c) must equal whole_value of the column's text, so the two readings of a value
        // never disagree, INT64 min included.
        for (int c = 0; c < r.size(); ++c) EXPECT_EQ(r.integer(c), whole_value(r.text(c))) << c;
        return true;
    }));
    EXPECT_TRUE(stepped);
    // Rows kept by a query keep their integers.
    const Rows rows = s.query(kProd, "select 5, -9223372036854775807-1, '7'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].integer(0), 5);
    EXPECT_EQ(rows[0].integer(1), whole_value("-9223372036854775808"));
    EXPECT_EQ(rows[0].integer(2), 7);
}

TEST(StoreTransaction, RollsBackUnlessCommitted) {
    test::TempData data;
    Store& s = data.store();
    {
        // Destroyed without commit, the transaction rolls back its insert.
        Store::Transaction t(s, kBlfProd);
        s.update(kBlfProd, "insert into FblfProd(numdoc,codeprod) values (?,?)", {"1", "1"});
    }
    EXPECT_EQ(s.query(kBlfProd, "select count(*) from FblfProd").first(), "0");
    {
        Store::Transaction t(s, kBlfProd);
        s.update(kBlfProd, "insert into FblfProd(numdoc,codeprod) values (?,?)", {"1", "1"});
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(s.query(kBlfProd, "select count(*) from FblfProd").first(), "1");
}

TEST(StoreForEach, StopsWhenAsked) {
    test::TempData data;
    Store& s = data.store();
    for (int i = 1; i <= 5; ++i)
        s.update(kCaisse, "insert into fcaisse(numdoc) values (?)", {std::to_string(i)});
    int seen = 0;
    EXPECT_TRUE(s.for_each(kCaisse, "select numdoc from fcaisse order by numdoc", {},
                           [&seen](const Row& r) { return ++seen < 3; }));
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace kelmo::store
