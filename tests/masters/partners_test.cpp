/*
 * Checks the client and supplier helpers against a fresh temporary store in each test. The next
 * code moves from "1" to "2" once a row is saved, a saved row reads back field for field by its
 * code, and occupations come back trimmed, merged and sorted. An unknown code yields "inconnu"
 * without touching the caller's contact or showing anything.
 */
#include "masters/partners.h"

#include <gtest/gtest.h>

#include "support/temp_data.h"

namespace kelmo::masters {
namespace {

TEST(Partners, ClientCreatedOnTheSpotIsFoundByCode) {
    test::TempData data;
    store::Store& s = data.store();
    EXPECT_EQ(next_client_code(s), "1");
    // The nine fields go in column order, and the loop below checks that each column keeps its
    // text as given, so "150050" is stored as written, not converted.
    ASSERT_TRUE(insert_client(
        s, {"1", "BENALI", "ORAN", "0550", "PROF", "01/02/1970", "12345", "150050", "1"}));
    EXPECT_EQ(next_client_code(s), "2");
    const store::Rows rows = s.query(store::kClient, "SELECT * FROM fclient");
    ASSERT_EQ(rows.size(), 1u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rows[0].text(i),
                  (std::vector<std::string>{"1", "BENALI", "ORAN", "0550", "PROF", "01/02/1970",
                                            "12345", "150050", "1"}[i]));
    ClientContact contact;
    // The name is the return value, and the same lookup fills tel, fonc and ccp from the found
    // row.
    EXPECT_EQ(client_name_by_code(s, "1", &contact), "BENALI");
    EXPECT_EQ(contact.tel, "0550");
    EXPECT_EQ(contact.fonc, "PROF");
    EXPECT_EQ(contact.ccp, "12345");
}

// Both occupation boxes offer each occupation once, as the operator typed it in capitals.
TEST(Partners, OccupationsOnceEachTrimmedInCapitalsInFrenchOrder) {
    test::TempData data;
    int code = 1;
    // The input mixes case, a trailing space and two blank entries. The expected list drops the
    // blanks, merges "taxi" and "TAXI " into one "TAXI", and sorts É with E, so ÉLECTRICIEN comes
    // before EPICIER.
    for (const char* fonc : {"taxi", "TAXI ", "", " ", "ÉLECTRICIEN", "MEDECIN", "EPICIER"})
        data.store().update(store::kClient, "insert into fclient (CodeClient,fonc) values (?,?)",
                            {std::to_string(code++), fonc});
    EXPECT_EQ(client_occupations(data.store()),
              (std::vector<std::string>{"ÉLECTRICIEN", "EPICIER", "MEDECIN", "TAXI"}));
}

TEST(Partners, UnknownCodeIsInconnuAndLeavesTheContact) {
    test::TempData data;
    // Sentinel values show whether the failed lookup wrote into the contact.
    ClientContact client{"t", "f", "c"};
    EXPECT_EQ(client_name_by_code(data.store(), "7", &client), "inconnu");
    EXPECT_EQ(client.tel, "t");
    EXPECT_EQ(client.ccp, "c");
    SupplierContact supplier{"a", "t"};
    EXPECT_EQ(supplier_name_by_code(data.store(), "7", &supplier), "inconnu");
    EXPECT_EQ(supplier.ad, "a");
    EXPECT_TRUE(data.op().shown.empty());
}

TEST(Partners, SupplierCreatedOnTheSpotIsFoundByCode) {
    test::TempData data;
    store::Store& s = data.store();
    EXPECT_EQ(next_supplier_code(s), "1");
    // Double quotes in the name must survive the insert and the lookup unchanged.
    ASSERT_TRUE(insert_supplier(s, {"1", "SARL \"X\"", "ALGER", "021", "0"}));
    EXPECT_EQ(next_supplier_code(s), "2");
    SupplierContact contact;
    EXPECT_EQ(supplier_name_by_code(s, "1", &contact), "SARL \"X\"");
    EXPECT_EQ(contact.ad, "ALGER");
    EXPECT_EQ(contact.tel, "021");
}

}  // namespace
}  // namespace kelmo::masters
