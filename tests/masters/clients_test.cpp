/*
 * Drives ClientsTab over a temporary store with a scripted operator that records each message and
 * returns queued answers. Tests fill the public form, call one tab action, then check the client
 * file, the list rows, the form and what the operator was shown. Saving with an empty code may
 * match an existing client by name and postal account. Deletion looks for uses in other files
 * before asking to confirm. A tab's occupation box does not pick up occupations added after it was
 * first filled.
 */
#include "masters/clients.h"

#include <gtest/gtest.h>

#include "support/temp_data.h"

namespace kelmo::masters {
namespace {

class ClientsTest : public ::testing::Test {
  protected:
    store::Store& s() { return data.store(); }
    test::ScriptedOperator& op() { return data.op(); }
    // Reads one number from the clients file; value() assumes the query succeeded.
    long long count(const char* sql) { return s().sum(store::kClient, sql).value(); }
    void save(const std::string& nom, const std::string& ccp, const std::string& fonc = "") {
        // Fields in ClientForm order: code (empty, so the save picks a code), name, address,
        // phone, occupation, date, postal account, opening balance and the kind flag.
        tab.form = {"", nom, "ORAN", "0550", fonc, "01/01/1980", ccp, "0", true};
        tab.save_client();
    }

    test::TempData data;
    ClientsTab tab{data.store(), data.op()};
};

TEST_F(ClientsTest, SavingWithoutCodeReusesTheClientOfSameNameAndPostalAccount) {
    save("BENALI", "111");
    save("BENALI", "222");
    EXPECT_EQ(count("select count(*) from fclient"), 2);
    // An empty code with name BENALI and postal account 111 matches client 1, not client 2 with
    // 222, so this updates it instead of adding a third.
    tab.form = {"", "BENALI", "TLEMCEN", "0660", "", "", "111", "1 500,5", false};
    const RowChange change = tab.save_client();
    EXPECT_EQ(count("select count(*) from fclient"), 2);
    const store::Row r = s().query(store::kClient, "select * from fclient where codeclient='1'")[0];
    EXPECT_EQ(r.text(2), "TLEMCEN");
    // The balance "1 500,5" loses its grouping space, takes the comma as decimal point and is
    // stored in hundredths: 1500.50 becomes 150050.
    EXPECT_EQ(r.text(7), "150050");
    EXPECT_EQ(r.text(8), "0");
    EXPECT_EQ(change.kind, RowChange::Replaced);
    EXPECT_EQ(change.index, 0);
    // The list row is replaced in place and shows the balance back as 1 500.50.
    EXPECT_EQ(tab.rows()[0].cells, (std::vector<std::string>{"1", "BENALI", "TLEMCEN", "0660", "",
                                                             "", "111", "1 500.50", "0"}));
    // The form is emptied; the client kind stays as chosen.
    EXPECT_EQ(tab.form, (ClientForm{"", "", "", "", "", "", "", "", false}));
}

TEST_F(ClientsTest, EmptyNameIsRefused) {
    tab.form.nom = "  ";
    tab.save_client();
    EXPECT_EQ(op().shown,
              (std::vector<test::Shown>{{"message", "Erreur", "Nom de client incorrect !"}}));
    EXPECT_EQ(count("select count(*) from fclient"), 0);
}

TEST_F(ClientsTest, OpeningBalanceThatIsNotANumberIsZero) {
    tab.form = {"", "A", "", "", "", "", "", "douze", true};
    tab.save_client();
    EXPECT_TRUE(op().shown.empty());
    EXPECT_EQ(count("select si from fclient"), 0);
}

TEST_F(ClientsTest, EnterLoadsTheClientByNameOrPostalAccount) {
    save("BENALI", "111", "prof");
    save("KADDOUR", "222");
    tab.form = {"", "X", "typed", "", "", "", "222", "", true};
    // The postal account alone finds client 2 and overwrites the typed name and address; the
    // balance comes back as 0.00.
    tab.enter_ccp();
    EXPECT_EQ(tab.form,
              (ClientForm{"2", "KADDOUR", "ORAN", "0550", "", "01/01/1980", "222", "0.00", true}));
    tab.form = {};
    tab.form.nom = "BENALI";
    tab.enter_name();
    EXPECT_EQ(tab.form.code, "1");
    EXPECT_EQ(tab.form.fonc, "PROF");
    tab.form = {};
    tab.form.nom = "NOBODY";
    tab.enter_name();
    // An unknown name loads nothing, so the code stays empty.
    EXPECT_EQ(tab.form.code, "");
    // Enter on an empty postal account keeps what was typed, even if a client has none.
    save("NOCCP", "");
    tab.form = {"", "TYPED", "", "", "", "", "", "", true};
    tab.enter_ccp();
    EXPECT_EQ(tab.form.nom, "TYPED");
}

TEST_F(ClientsTest, ListAndChoosingARow) {
    save("A", "1");
    save("B", "2");
    // Clearing vf on client 2 is what makes its form load with the kind flag false below.
    s().update(store::kClient, "update fclient set vf='0' where codeclient='2'");
    tab.fill_client_list();
    ASSERT_EQ(tab.rows().size(), 2u);
    EXPECT_FALSE(tab.rows()[0].background);
    // Rows alternate backgrounds: the first has none, the second kAlternateRow.
    EXPECT_EQ(tab.rows()[1].background, kAlternateRow);
    tab.choose_row(1);
    EXPECT_EQ(tab.form,
              (ClientForm{"2", "B", "ORAN", "0550", "", "01/01/1980", "2", "0.00", false}));
    tab.form.ad = "ALGER";
    const RowChange change = tab.save_client();
    EXPECT_EQ(change.kind, RowChange::Replaced);
    EXPECT_EQ(change.index, 1);
    EXPECT_EQ(tab.rows()[1].cell(2), "ALGER");
    EXPECT_EQ(tab.rows()[1].background, kAlternateRow);
}

TEST_F(ClientsTest, OccupationsAreRecordedOnceAndOfferedOnce) {
    save("A", "1", "taxi");
    save("B", "2", "TAXI ");
    save("C", "3", "BOULANGER");
    save("D", "4", "");
    // "taxi" and "TAXI " are trimmed and upper-cased into one occupation, and an empty one is not
    // recorded, so two rows result.
    EXPECT_EQ(s().sum(store::kFonc, "select count(*) from fFonc"), 2);
    tab.fill_occupation_box();
    EXPECT_EQ(tab.occupations(), (std::vector<std::string>{"BOULANGER", "TAXI"}));
    // A new occupation shows the next time the box is filled, not before.
    save("E", "5", "MACON");
    tab.fill_occupation_box();
    // This tab still offers the two it read first; only a new tab sees MACON.
    EXPECT_EQ(tab.occupations().size(), 2u);
    ClientsTab reopened(s(), op());
    reopened.fill_occupation_box();
    EXPECT_EQ(reopened.occupations(), (std::vector<std::string>{"BOULANGER", "MACON", "TAXI"}));
}

TEST_F(ClientsTest, DeleteRefusesTheFirstUseFoundNamingItsDocument) {
    save("BENALI", "111");
    // One use of client 1 is planted in each file that delete_client checks.
    s().update(store::kBlf, "insert into fBLf (numdoc,codeclient) values ('3','1')");
    s().update(store::kBlc,
               "insert into Fblc (Numdoc,Codeclient,CodeProd) values ('4','1','9999')");
    s().update(store::kVer, "insert into fVerR (numdoc,CodeClient) values ('5','1')");
    // The invoice names the client by name, not by code.
    s().update(store::kFac,
               "insert into facv (numdoc,client,codeprod) values ('6','BENALI','999')");
    const std::pair<std::pair<int, const char*>, const char*> steps[] = {
        {{store::kBlf, "delete from fBLf"},
         "Ce Client est utilisé au niveau des livraisons. Impossible de le supprimer de la "
         "table. Voir BL (F) N°: 3"},
        {{store::kBlc, "delete from Fblc"},
         "Ce Client est utilisé au niveau des livraisons (c). Impossible de le supprimer de la "
         "table. Voir BL (c) N°: 4"},
        {{store::kVer, "delete from fVerR"},
         "Ce Client est utilisé au niveau des versements (c). Impossible de le supprimer de "
         "la table. Voir Ver (R) N°: 5"},
        {{store::kFac, "update facv set client='BENALLI'"},
         "Ce Client est utilisé au niveau des factures. Impossible de le supprimer de la "
         "table. Voir facture vente N°: 6"},
    };
    // Each round shows only the first use still present, then removes it, which proves the order:
    // BL (F), BL (c), payments, then invoices.
    for (const auto& [cleanup, message] : steps) {
        op().clear();
        tab.load_client("1");
        tab.delete_client();
        EXPECT_EQ(op().shown, (std::vector<test::Shown>{{"message", "Client utilisé", message}}));
        s().update(cleanup.first, cleanup.second);
    }
    // Only an invoice under another spelling of the name is left.
    op().clear();
    // With no use left the question is asked; Cancel leaves the client in place.
    op().answers = {Answer::Cancel};
    tab.load_client("1");
    tab.delete_client();
    EXPECT_EQ(count("select count(*) from fclient"), 1);
    EXPECT_EQ(op().shown,
              (std::vector<test::Shown>{{"yes_no_cancel", "Confirmation",
                                         "Etes-vous sûr de vouloir supprimer ce Client ?"}}));
    tab.fill_client_list();
    // The list is filled and row 0 chosen so the removal can also empty the list.
    tab.choose_row(0);
    op().answers = {Answer::Yes};
    EXPECT_EQ(tab.delete_client().kind, RowChange::Removed);
    EXPECT_EQ(count("select count(*) from fclient"), 0);
    EXPECT_TRUE(tab.rows().empty());

    op().clear();
    // A code no longer in the file is reported as not found instead of asking.
    tab.form.code = "1";
    tab.delete_client();
    EXPECT_EQ(op().shown, (std::vector<test::Shown>{{"message", "Erreur inattendue",
                                                     "Code Client introuvable dans la table !"}}));
}

TEST_F(ClientsTest, NewClientTakesTheNextCodeAndKeepsTheKind) {
    save("A", "1");
    tab.form = {"", "X", "Y", "Z", "W", "V", "U", "T", false};
    tab.new_client();
    // The code is one past the highest stored, the other fields are cleared and the kind flag
    // false survives.
    EXPECT_EQ(tab.form, (ClientForm{"2", "", "", "", "", "", "", "", false}));
}

}  // namespace
}  // namespace kelmo::masters
