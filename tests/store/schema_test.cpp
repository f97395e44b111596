#include "store/schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "support/temp_data.h"

namespace kelmo::store {
namespace {

// Column names and declared types of a table, in order, as "name:TYPE".
std::vector<std::string> columns(Store& store, int db, const std::string& table) {
    std::vector<std::string> out;
    for (const Row& r : store.query(db, "SELECT name, type FROM pragma_table_info(?)", {table}))
        out.push_back(r.text(0) + ":" + r.text(1));
    return out;
}

TEST(Schema, SeventeenFilesInOrderUnderTheirNumbers) {
    std::vector<std::pair<int, std::string>> got;
    // Each DataFile pairs the number that Store calls take as their db argument with the file name
    // inside the folder; the numbers run 10 to 25 without a gap, then 30 for the parameters file,
    // and the comparison is on the whole vector, so order counts.
    for (const DataFile& f : data_files()) got.emplace_back(f.db, f.name);
    std::vector<std::pair<int, std::string>> expected = {
        {10, "dbProd.db"},   {11, "dbclient.db"}, {12, "dbFonc.db"},   {13, "DBlf.db"},
        {14, "DBlfVer.db"},  {15, "DBlFProd.db"}, {16, "DBlc.db"},     {17, "DBr.db"},
        {18, "Dbfac.db"},    {19, "Dbrs.db"},     {20, "DbVer.db"},    {21, "DbCaisse.db"},
        {22, "DBCal.db"},    {23, "dbfour.db"},   {24, "DbCpte.db"},   {25, "Dbvo.db"},
        {30, "DbParam.db"}};
    EXPECT_EQ(got, expected);
}

TEST(Schema, ColumnsInOrderWithTheirAffinities) {
    test::TempData data;
    Store& s = data.store();
    using V = std::vector<std::string>;
    // INTEGER affinity on Pa, Pvf and Pvc lets amounts be held as whole hundredths: 1 500.00 is
    // stored as 150000.
    EXPECT_EQ(columns(s, kProd, "FProd"),
              (V{"Codeprod:INTEGER", "Prod:TEXT", "Qi:INTEGER", "Pa:INTEGER", "Pvf:INTEGER",
                 "Pvc:INTEGER", "stock:INTEGER", "Ref:TEXT", "Pai:INTEGER"}));
    EXPECT_EQ(columns(s, kClient, "fclient"),
              (V{"CodeClient:INTEGER", "nom:TEXT", "ad:TEXT", "tel:TEXT", "fonc:TEXT",
                 "dateN:TEXT", "ccp:TEXT", "si:INTEGER", "Vf:INTEGER"}));
    // Only the widths of the document tables are pinned here; their column names and order are
    // checked in the next test.
    EXPECT_EQ(columns(s, kBlc, "Fblc").size(), 14u);
    EXPECT_EQ(columns(s, kBr, "FBr").size(), 13u);
    EXPECT_EQ(columns(s, kFac, "facv").size(), 15u);
    EXPECT_EQ(columns(s, kBlf, "fBLf").size(), 17u);
    EXPECT_EQ(columns(s, kBlfProd, "FblfProd").size(), 9u);
    EXPECT_EQ(columns(s, kVer, "fVerE"),
              (V{"numdoc:INTEGER", "DateDoc:TEXT", "DateNum:INTEGER", "CodeFour:INTEGER",
                 "Mnt:INTEGER", "Modep:TEXT", "obs:TEXT"}));
    EXPECT_EQ(columns(s, kParam, "Fparam"), (V{"UserName:TEXT", "Mp:TEXT"}));
    // No column anywhere has REAL affinity: sums must read back as whole digits.
    for (const DataFile& f : data_files())
        for (const Row& t : s.query(f.db, "SELECT name FROM sqlite_master WHERE type='table'"))
            for (const std::string& c : columns(s, f.db, t.text(0)))
                EXPECT_EQ(c.find("REAL"), std::string::npos) << t.text(0) << " " << c;
}

// Rows are read by position: every table has exactly its columns, in their order. Names
// compare without case, as SQLite compares them.
TEST(Schema, EveryColumnOfEveryTableInItsOrder) {
    test::TempData data;
    Store& s = data.store();
    using V = std::vector<std::string>;
    const std::vector<std::tuple<int, std::string, V>> tables = {
        {kProd, "FProd", {"codeprod", "prod", "qi", "pa", "pvf", "pvc", "stock", "ref", "pai"}},
        {kClient, "fclient", {"codeclient", "nom", "ad", "tel", "fonc", "daten", "ccp", "si", "vf"}},
        {kFonc, "fFonc", {"fonc"}},
        {kBlf,
         "fBLf",
         {"numdoc", "datedoc", "datenum", "codeclient", "jp", "totblf", "remise", "firstver",
          "datefirstv", "modep", "netapayer", "nbremois", "mensualite", "nbretranche",
          "mntpartranche", "restearemb", "numdos"}},
        {kBlfVer,
         "fBlfVer",
         {"numdoc", "numdos", "codeclient", "datev", "datenum", "tr", "mntv", "obs"}},
        // The fifth column is never named by a statement.
        {kBlfProd,
         "FblfProd",
         {"numdoc", "datedoc", "datenum", "codeclient", "reserve", "codeprod", "qte", "pu", "mnt"}},
        {kBlc,
         "Fblc",
         {"numdoc", "datedoc", "datenum", "codeclient", "codeprod", "qte", "pu", "mnt", "frais",
          "ht", "remise", "ver", "ttc", "modep"}},
        {kBr,
         "FBr",
         {"numdoc", "datedoc", "datenum", "codefour", "codeprod", "qte", "pu", "mnt", "ht",
          "remise", "ver", "ttc", "modep"}},
        {kFac,
         "facv",
         {"numdoc", "datedoc", "datenum", "client", "codeprod", "um", "qte", "pu", "mnt", "ht",
          "taux", "tva", "timbre", "ttc", "modep"}},
        {kBrs, "FBrs", {"numdoc", "datedoc", "datenum", "codeprod", "qe", "qs", "obs"}},
        {kVer, "fVerR", {"numdoc", "datedoc", "datenum", "codeclient", "mnt", "modep", "obs"}},
        {kVer, "fVerE", {"numdoc", "datedoc", "datenum", "codefour", "mnt", "modep", "obs"}},
        {kCaisse, "fcaisse", {"numdoc", "datedoc", "datenum", "rec", "dep", "motif"}},
        {kCal, "Fcal", {"numdoc", "numdos", "datec", "datenum", "tr", "mnt"}},
        {kFour, "Ffour", {"codefour", "nom", "ad", "tel", "si"}},
        {kCpte, "FCpte", {"si", "cpteccp"}},
        {kVo, "fvo", {"client", "datevo", "ccp", "mnt", "cpte", "ccc", "ref"}},
        {kParam, "Fparam", {"username", "mp"}},
    };
    // One per tuple compared, so it can be matched against the total of tables the files declare.
    size_t checked = 0;
    for (const auto& [db, table, expected] : tables) {
        V names;
        // lower() makes Codeprod and codeprod equal, and ORDER BY cid makes position, not name,
        // decide.
        for (const Row& r :
             s.query(db, "SELECT lower(name) FROM pragma_table_info(?) ORDER BY cid", {table}))
            names.push_back(r.text(0));
        EXPECT_EQ(names, expected) << table;
        ++checked;
    }
    // And no file holds a table the list above does not name.
    size_t in_files = 0;
    // kVer's file holds both fVerR and fVerE, so the list above has 18 tables for 17 files, and
    // this total must reach the same 18.
    for (const DataFile& f : data_files()) in_files += f.tables.size();
    EXPECT_EQ(in_files, checked);
}

// A file already present is skipped whatever it holds, and only the files actually made are
// returned: 16 of the 17 here, then none on a second call.
TEST(Schema, ExistingFileIsLeftUntouched) {
    test::TempDir dir;
    std::filesystem::path folder = dir.path() / "Data";
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "dbProd.db") << "keep me"; }
    auto created = create_data_folder(folder.string());
    EXPECT_EQ(created.size(), 16u);
    std::ifstream in(folder / "dbProd.db");
    // The braces are the end iterator, so the whole file is read into content.
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep me");
    EXPECT_TRUE(create_data_folder(folder.string()).empty());
}

// A copied or shared folder gives nothing to other users: what is created is the owner's
// alone, whatever the umask; a folder that exists keeps its own permissions.
TEST(Schema, CreatedFolderAndFilesAreTheOwnersOnly) {
    namespace fs = std::filesystem;
    // With umask 022, group and others would normally keep read access, so seeing 0700 and 0600
    // below shows create_data_folder sets the modes itself; the previous mask is restored right
    // after the two calls.
    const mode_t umask_before = ::umask(022);
    test::TempDir dir;
    // Two missing levels, so the parents must be created too; only Data itself is checked for
    // 0700.
    const fs::path made = dir.path() / "nouveau" / "Data";
    create_data_folder(made.string());
    const fs::path existing = dir.path() / "Data";
    fs::create_directories(existing);
    // Set explicitly so the expected 0755 does not depend on how TempDir or the umask made the
    // folder.
    fs::permissions(existing, fs::perms(0755));
    create_data_folder(existing.string());
    ::umask(umask_before);

    EXPECT_EQ(fs::status(made).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(existing).permissions(), fs::perms(0755));
    // Files come out 0600 in both folders: the existing folder's looser mode does not carry over
    // to the files made inside it.
    for (const fs::path& folder : {made, existing})
        for (const DataFile& file : data_files())
            EXPECT_EQ(fs::status(folder / file.name).permissions(), fs::perms(0600))
                << folder / file.name;
}

}  // namespace
}  // namespace kelmo::store
