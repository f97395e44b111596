// Writes of one operation over several files land together or not at all, whatever
// another program holds and wherever a statement fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "store/numbering.h"
#include "store/store.h"
#include "support/faults.h"
#include "support/temp_data.h"

namespace kelmo::store {
namespace {

using test::OtherProgram;

// Given to TempData for every fixture test; the lock tests below expect Store to give up and
// report rather than block.
constexpr int kShortWaitMs = 150;

long long count(Store& s, int db, const char* table) {
    // value() throws std::bad_optional_access if the count query failed, so a failure shows as a
    // test error rather than a wrong count.
    return s.sum(db, std::string("select count(*) from ") + table).value();
}


class StoreTransactionTest : public ::testing::Test {
  protected:
    StoreTransactionTest() : data(kShortWaitMs) {}
    Store& s() { return data.store(); }
    std::string file(const char* name) { return data.folder() + "/" + name; }
    void insert_line(const char* numdoc) {
        // codeprod is always 1; only numdoc varies.
        s().update(kBlfProd, "insert into FblfProd(numdoc,codeprod) values (?,?)", {numdoc, "1"});
    }
    void insert_header(const char* numdoc) {
        s().update(kBlf, "insert into fBLf(numdoc) values (?)", {numdoc});
    }
    test::TempData data;
};

TEST_F(StoreTransactionTest, SeveralFilesCommitTogetherOrRollBackTogether) {
    {
        // Both files are enlisted; reads on one of them inside the transaction see its uncommitted
        // rows.
        Store::Transaction t(s(), {kBlf, kBlfProd});
        insert_header("1");
        insert_line("1");
        // Reads inside see the transaction's own rows.
        EXPECT_EQ(count(s(), kBlfProd, "FblfProd"), 1);
    }
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 0);
    EXPECT_EQ(count(s(), kBlfProd, "FblfProd"), 0);
    {
        Store::Transaction t(s(), {kBlf, kBlfProd});
        insert_header("1");
        insert_line("1");
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 1);
    EXPECT_EQ(count(s(), kBlfProd, "FblfProd"), 1);
    EXPECT_TRUE(data.op().shown.empty());
}

// After the first failing statement the transaction is spoiled: later update and query calls
// return failure without a new message, commit returns false, and the header written before the
// failure is rolled back.
TEST_F(StoreTransactionTest, FirstFailureIsReportedOnceAndNothingLands) {
    Store::Transaction t(s(), {kBlf, kBlfProd});
    insert_header("1");
    EXPECT_FALSE(s().update(kBlfProd, "insert into FblfProd(nocolumn) values (?)", {"1"}));
    EXPECT_FALSE(t.ok());
    // The rest of the operation does not run, and says nothing more.
    EXPECT_FALSE(s().update(kBlfProd, "insert into FblfProd(numdoc) values (?)", {"2"}));
    EXPECT_FALSE(s().query(kBlf, "select * from fBLf").ok());
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 0);
}

TEST_F(StoreTransactionTest, FileHeldByAnotherProgramStopsBeforeAnyWrite) {
    // OtherProgram is a separate connection; its BEGIN IMMEDIATE takes the write lock, so the
    // Transaction's own BEGIN IMMEDIATE fails at construction, before any insert.
    OtherProgram other(file("DBlFProd.db"));
    other.exec("BEGIN IMMEDIATE");
    {
        Store::Transaction t(s(), {kBlf, kBlfProd});
        EXPECT_FALSE(t.ok());
        insert_header("1");  // does not run
        EXPECT_FALSE(t.commit());
    }
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].text, "database is locked    Db=13 query$= BEGIN IMMEDIATE");
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 0);
    // The window stays usable: once the other program lets go, the same write lands.
    other.exec("ROLLBACK");
    Store::Transaction t(s(), {kBlf, kBlfProd});
    insert_header("1");
    EXPECT_TRUE(t.commit());
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 1);
}

// The reader's open read transaction keeps COMMIT from completing; commit returns false after
// rolling back both files, with a single report.
TEST_F(StoreTransactionTest, BusyCommitIsRolledBackAndLeavesNoTransactionOpen) {
    OtherProgram reader(file("DBlf.db"));
    {
        Store::Transaction t(s(), {kBlf, kBlfProd});
        insert_header("1");
        insert_line("1");
        reader.exec("BEGIN");
        reader.exec("SELECT count(*) FROM fBLf");  // holds a read lock: COMMIT must wait
        EXPECT_FALSE(t.commit());
    }
    reader.exec("ROLLBACK");
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 0);
    EXPECT_EQ(count(s(), kBlfProd, "FblfProd"), 0);
    // Later writes are not swallowed by a transaction left open: they reach the file.
    EXPECT_TRUE(s().update(kBlf, "insert into fBLf(numdoc) values (?)", {"2"}));
    test::ScriptedOperator op;
    auto second = Store::open(op, data.folder());
    EXPECT_EQ(count(*second, kBlf, "fBLf"), 1);
}

// An inner Transaction on a file the outer names joins it: its commit only marks success, the rows
// wait for the outer commit, and an outer ending without commit drops them.
TEST_F(StoreTransactionTest, NestedTransactionJoinsAndItsFailureSpoilsTheOuter) {
    {
        Store::Transaction outer(s(), {kBlf, kBlfProd});
        insert_header("1");
        {
            Store::Transaction inner(s(), kBlfProd);
            insert_line("1");
            EXPECT_TRUE(inner.commit());  // nothing lands yet
        }
        EXPECT_TRUE(outer.ok());
    }
    EXPECT_EQ(count(s(), kBlfProd, "FblfProd"), 0);
    {
        Store::Transaction outer(s(), {kBlf, kBlfProd});
        insert_header("1");
        { Store::Transaction inner(s(), kBlfProd); }  // given up
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 0);
    EXPECT_TRUE(data.op().shown.empty());
}

// A write to a file the transaction does not name fails with one report and spoils the
// transaction, so neither file keeps a row.
TEST_F(StoreTransactionTest, WriteToAFileTheTransactionDoesNotNameIsRefused) {
    Store::Transaction t(s(), kBlf);
    insert_header("1");
    EXPECT_FALSE(s().update(kCaisse, "insert into fcaisse(numdoc) values (?)", {"1"}));
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(count(s(), kBlf, "fBLf"), 0);
    EXPECT_EQ(count(s(), kCaisse, "fcaisse"), 0);
}

TEST_F(StoreTransactionTest, RowFailingHalfWayStopsTheRestWithOneReport) {
    // The third row cannot be written (a full disk says the same).
    OtherProgram(file("DBCal.db")).exec("CREATE TRIGGER full BEFORE INSERT ON Fcal "
                                         "WHEN new.Tr = 3 BEGIN SELECT RAISE(FAIL, "
                                         "'database or disk is full'); END");
    Store::Transaction t(s(), kCal);
    int written = 0;
    // The loop stops at the first false update; the bound of 1000 only keeps it finite.
    for (int tr = 1; tr <= 1000; ++tr) {
        if (!s().update(kCal, "insert into Fcal(NumDoc,Tr) values (?,?)", {"1", std::to_string(tr)}))
            break;
        ++written;
    }
    EXPECT_EQ(written, 2);
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(count(s(), kCal, "Fcal"), 0);
}

// create_data_folder makes a sound folder, then one file is damaged, either with content that is
// not a database or by losing a table it must hold; open refuses the folder and names that file in
// the same message as for a missing file.
TEST(StoreOpenDamaged, FileThatIsNotADatabaseOrLacksItsTableStopsTheStart) {
    struct Case {
        const char* file;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"dbclient.db",
         [](const std::string& path) {
             // 4096 identical bytes with no SQLite header replace the file's content.
             std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
         }},
        {"DbParam.db",
         [](const std::string& path) {
             OtherProgram(path).exec("DROP TABLE Fparam");
         }},
        {"DbVer.db",  // one of its two tables
         [](const std::string& path) { OtherProgram(path).exec("DROP TABLE fVerE"); }},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string folder = (dir.path() / "Data").string();
        create_data_folder(folder);
        c.spoil(folder + "/" + c.file);
        test::ScriptedOperator op;
        EXPECT_EQ(Store::open(op, folder), nullptr) << c.file;
        EXPECT_EQ(op.texts(),
                  std::vector<std::string>{"Ouverture " + folder + "/" + c.file + " impossible!"});
    }
}

// root can write whatever the permission bits say, so no refusal would be seen.
TEST(StoreOpenDamaged, ReadOnlyFileStopsTheStart) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    test::TempDir dir;
    const std::string folder = (dir.path() / "Data").string();
    create_data_folder(folder);
    // With owner_read alone Dbfac.db cannot be written, and open refuses to start on it.
    std::filesystem::permissions(folder + "/Dbfac.db", std::filesystem::perms::owner_read);
    test::ScriptedOperator op;
    EXPECT_EQ(Store::open(op, folder), nullptr);
    EXPECT_EQ(op.last(), "Ouverture " + folder + "/Dbfac.db impossible!");
}

TEST(StoreNumbering, ACancelledSaleKeepsItsNumberWhileItsRowsRemain) {
    test::TempData data;
    Store& s = data.store();
    s.update(kBlf, "insert into fBLf(numdoc) values (?)", {"4"});
    s.update(kBlfVer, "insert into fBlfVer(NumDoc,Tr) values (?,?)", {"5", "1"});
    // Header 4 and payment row 5 give 6, then a calendar row 10 gives 11: the number is taken
    // above the largest found across fBLf, fBlfVer and Fcal.
    EXPECT_EQ(next_free_number(s, Numbered::InstalmentSale), 6);
    s.update(kCal, "insert into Fcal(NumDoc,Tr) values (?,?)", {"10", "1"});
    EXPECT_EQ(next_free_number(s, Numbered::InstalmentSale), 11);
    // Product codes skip the header-row markers.
    s.update(kProd, "insert into FProd(codeprod) values (?)", {"998"});
    // 998 would lead to 999, which is skipped, so 1000; likewise 9998 leads past 9999 to 10000.
    EXPECT_EQ(next_free_number(s, Numbered::Product), 1000);
    s.update(kProd, "insert into FProd(codeprod) values (?)", {"9998"});
    EXPECT_EQ(next_free_number(s, Numbered::Product), 10000);
    EXPECT_TRUE(data.op().shown.empty());
}

TEST(StoreNumbering, FailedNumberingGivesNoNumber) {
    test::TempData data;
    OtherProgram(data.folder() + "/DBCal.db").exec("DROP TABLE Fcal");
    // With Fcal dropped the numbering statement fails, one report is shown, and nullopt is
    // returned rather than a guessed number.
    EXPECT_EQ(next_free_number(data.store(), Numbered::InstalmentSale), std::nullopt);
    EXPECT_EQ(data.op().shown.size(), 1u);
}

TEST(StoreCollation, NamesSortWithTheirLetterWhateverTheirAccents) {
    test::TempData data;
    Store& s = data.store();
    int code = 1;
    for (const char* name : {"TÉLÉVISEUR", "ZÈBRE", "ECRAN PLAT", "ÉCRAN", "ARMOIRE", "Œuf",
                             "ÂNE", "éclair"})
        s.update(kProd, "insert into FProd(codeprod,prod) values (?,?)",
                 {std::to_string(code++), name});
    std::vector<std::string> order;
    // FR orders by base letter whatever the accents and case: ÂNE before ARMOIRE, éclair before
    // ÉCRAN, ÉCRAN before ECRAN PLAT, Œuf among the O's.
    for (const Row& r : s.query(kProd, "select prod from FProd order by prod collate FR"))
        order.push_back(r.text(0));
    EXPECT_EQ(order, (std::vector<std::string>{"ÂNE", "ARMOIRE", "éclair", "ÉCRAN",
                                               "ECRAN PLAT", "Œuf", "TÉLÉVISEUR", "ZÈBRE"}));
}

}  // namespace
}  // namespace kelmo::store
