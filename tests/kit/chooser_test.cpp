// Search as you type over every lookup kind, and the record a click picks.
#include "kit/chooser.h"

#include <gtest/gtest.h>

#include "store/store.h"
#include "support/temp_data.h"

namespace kelmo::kit {
namespace {

// Every test starts from a temporary store holding three clients, three products and one supplier.
// The same chooser is reused across a test's searches.
class ChooserTest : public ::testing::Test {
  protected:
    ChooserTest() {
        auto client = [this](const char* code, const char* nom, const char* tel, const char* ccp) {
            s().update(store::kClient,
                       "insert into fclient (CodeClient,nom,tel,ccp) values (?,?,?,?)",
                       {code, nom, tel, ccp});
        };
        client("1", "BENALI", "0550 12", "777");
        // The accented names check French ordering. The two BENALI clients differ only by code.
        client("2", "ÉLIE", "0661", "00778");
        client("3", "BENALI", "0770", "4777");
        auto product = [this](const char* code, const char* prod, const char* ref,
                              const char* stock) {
            s().update(store::kProd,
                       "insert into FProd (Codeprod,Prod,Ref,stock) values (?,?,?,?)",
                       {code, prod, ref, stock});
        };
        product("1", "TÉLÉVISEUR", "TV-1", "500");
        // TABLE has no stock, so Prod and Ref leave it out while AnyProd finds it.
        product("2", "TABLE", "TB-1", "0");
        product("3", "ÉCRAN", "EC-1", "100");
        s().update(store::kFour, "insert into Ffour (CodeFour,nom) values (?,?)", {"4", "ENIEM"});
    }
    store::Store& s() { return data.store(); }
    test::TempData data;
    Chooser chooser;
};

// Text matches anywhere in the field, regardless of case ("LI" finds ÉLIE). Entries sort with É
// among the E's, and keys follow entries one for one. Ccp values sort as text, so 4777 comes
// before 777.
TEST_F(ChooserTest, EveryKindFindsItsRecordsInFrenchOrderWithTheirCodes) {
    struct Case {
        LookupKind kind;
        std::string typed;
        std::vector<std::string> entries;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {LookupKind::Name, "ben", {"BENALI", "BENALI"}, {"1", "3"}},
        {LookupKind::Name, "LI", {"BENALI", "BENALI", "ÉLIE"}, {"1", "3", "2"}},
        {LookupKind::Tel, "06", {"0661"}, {"2"}},
        {LookupKind::Ccp, "777", {"4777", "777"}, {"3", "1"}},
        {LookupKind::Ccp, "007", {"00778"}, {"2"}},
        // In stock only; É sorts with E, before T.
        {LookupKind::Prod, "R", {"ÉCRAN", "TÉLÉVISEUR"}, {"3", "1"}},
        {LookupKind::Ref, "-1", {"ÉCRAN", "TÉLÉVISEUR"}, {"3", "1"}},
        // Receipts take goods not in stock as well.
        {LookupKind::AnyProd, "TAB", {"TABLE"}, {"2"}},
        {LookupKind::Supplier, "eni", {"ENIEM"}, {"4"}},
        {LookupKind::Name, "NOBODY", {}, {}},
    };
    for (const Case& c : cases) {
        // search returns true for a search that ran, even with no match.
        EXPECT_TRUE(search(s(), chooser, c.kind, c.typed));
        EXPECT_EQ(chooser.kind, c.kind);
        EXPECT_EQ(chooser.entries, c.entries) << c.typed;
        EXPECT_EQ(chooser.keys, c.keys) << c.typed;
    }
    EXPECT_TRUE(data.op().shown.empty());
}

// An empty text runs no search, so the Tel results stay.
TEST_F(ChooserTest, EmptyTextLeavesTheChooserAsItWas) {
    search(s(), chooser, LookupKind::Tel, "0770");
    search(s(), chooser, LookupKind::Name, "");
    EXPECT_EQ(chooser.kind, LookupKind::Tel);
    EXPECT_EQ(chooser.entries, std::vector<std::string>{"0770"});
}

// key() of a row outside the entries, negative included, gives nullopt.
TEST_F(ChooserTest, KeyOfARowAndRowsShown) {
    search(s(), chooser, LookupKind::Name, "BEN");
    EXPECT_EQ(chooser.key(1), "3");
    EXPECT_EQ(chooser.key(2), std::nullopt);
    EXPECT_EQ(chooser.key(-1), std::nullopt);
    ASSERT_EQ(chooser.rows().size(), 2u);
    EXPECT_EQ(chooser.rows()[0].cells, (std::vector<std::string>{"BENALI", ""}));
}

// All inserts run in one transaction. 50 matches past kChooserLimit are cut to exactly the limit,
// keys included.
TEST_F(ChooserTest, ManyMatchesAreCutToTheLimit) {
    {
        store::Store::Transaction t(s(), store::kClient);
        for (int i = 10; i < 10 + kChooserLimit + 50; ++i)
            s().update(store::kClient, "insert into fclient (CodeClient,nom) values (?,?)",
                       {std::to_string(i), "CLIENT " + std::to_string(i)});
        ASSERT_TRUE(t.commit());
    }
    search(s(), chooser, LookupKind::Name, "CLIENT");
    EXPECT_EQ(chooser.entries.size(), static_cast<size_t>(kChooserLimit));
    EXPECT_EQ(chooser.keys.size(), chooser.entries.size());
}

// With the table gone, search returns false, empties the entries so no stale key can be picked,
// and shows one error.
TEST_F(ChooserTest, FailedSearchLeavesNothingToPick) {
    search(s(), chooser, LookupKind::Name, "BEN");
    s().update(store::kClient, "DROP TABLE fclient");
    EXPECT_FALSE(search(s(), chooser, LookupKind::Name, "BEN"));
    EXPECT_TRUE(chooser.entries.empty());
    EXPECT_EQ(chooser.key(0), std::nullopt);
    EXPECT_EQ(data.op().shown.size(), 1u);
}

}  // namespace
}  // namespace kelmo::kit
