// Saves, new codes and deletions of products, clients and suppliers while another program
// holds a file, a statement fails or the disk is full: the files hold the whole save or
// none of it, the form and the list stay as the files are, and the operator sees one
// report.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "masters/clients.h"
#include "masters/partners.h"
#include "masters/products.h"
#include "masters/suppliers.h"
#include "store/store.h"
#include "support/faults.h"
#include "support/temp_data.h"

namespace kelmo::masters {
namespace {

using store::Store;
using test::FullDisk;
using test::OtherProgram;

// Busy timeout for each test store, short so that a held file makes the operation fail quickly
// rather than stall the test.
constexpr int kShortWaitMs = 150;



// Whatever keeps a fault in place while the operation runs.
using Hold = std::shared_ptr<void>;

// Too long to fit in the pages a file already has.
const std::string kHuge(20000, 'X');

// A fresh Data folder with a short busy timeout, and the faults to put on its files.
class Files {
  public:
    // Each Files object is a separate Data folder, so triggers and rows planted for one case never
    // reach the next.
    Files() : data(kShortWaitMs) {}
    Store& s() { return data.store(); }
    test::ScriptedOperator& op() { return data.op(); }
    // Full path of one database file inside this folder, for the other program to open.
    std::string file(const char* name) { return data.folder() + "/" + name; }

    // Another program holding the write lock of the file.
    Hold held(const char* name) {
        // A second connection on the same file; BEGIN IMMEDIATE takes SQLite's write lock while
        // others can still read.
        auto other = std::make_shared<OtherProgram>(file(name));
        other->exec("BEGIN IMMEDIATE");
        // The returned Hold keeps that connection and its open transaction alive until the
        // caller's scope ends.
        return other;
    }
    // Another program holding the file so that nobody may even read it.
    Hold unreadable(const char* name) {
        auto other = std::make_shared<OtherProgram>(file(name));
        // BEGIN EXCLUSIVE is relied on to keep readers out as well, so even lookups in the file
        // fail.
        other->exec("BEGIN EXCLUSIVE");
        return other;
    }
    // A statement on the table made to fail.
    Hold failing(const char* name, const std::string& table, const std::string& event,
                 const std::string& when = "1") {
        // The trigger is written into the file itself and outlives the temporary connection;
        // RAISE(FAIL) makes each matching statement fail with 'refused', and the WHEN clause
        // limits it to some rows, "1" meaning every row.
        OtherProgram(file(name))
            .exec("CREATE TRIGGER fault BEFORE " + event + " ON " + table + " WHEN " + when +
                  " BEGIN SELECT RAISE(FAIL, 'refused'); END");
        // Nothing to hold: the trigger stays until the folder is gone.
        return nullptr;
    }
    // The full-disk fault lasts as long as the returned object.
    Hold full_disk() { return std::make_shared<FullDisk>(); }

    // Every row of a table, every value as text.
    std::vector<std::vector<std::string>> table(int db, const std::string& name) {
        std::vector<std::vector<std::string>> rows;
        // Ordered by rowid so two snapshots compare equal only if they hold the same rows in the
        // same order.
        s().for_each(db, "select * from " + name + " order by rowid", {},
                     [&rows](const store::Row& r) {
                         std::vector<std::string> row;
                         for (int i = 0; i < r.size(); ++i) row.push_back(r.text(i));
                         rows.push_back(std::move(row));
                         return true;
                     });
        return rows;
    }
    // One failure report, as the store words it.
    void expect_one_report(const std::string& name) {
        // ASSERT stops here on a count mismatch, before shown[0] is read.
        ASSERT_EQ(op().shown.size(), 1u) << name;
        EXPECT_EQ(op().shown[0].kind, "message") << name;
        EXPECT_EQ(op().shown[0].title, "Erreur") << name;
        // "    Db=" is part of the store's own wording of a failure, as in the locked-file report
        // checked below.
        EXPECT_NE(op().shown[0].text.find("    Db="), std::string::npos) << name;
    }

    test::TempData data;
};

// Gives a test the helpers of one Files; tests with many cases build a fresh Files per case
// instead.
class MasterFaultsTest : public ::testing::Test, public Files {};

// ---- products ---------------------------------------------------------------------------

class ProductFaultsTest : public MasterFaultsTest {
  protected:
    ProductsTab tab{data.store(), data.op()};
};

TEST_F(ProductFaultsTest, SaveThatFailsWritesNothingAndKeepsFormAndList) {
    struct Case {
        const char* name;
        bool existing;  // product 1 is stored and chosen; else a new product
        std::string prod;
        std::function<Hold(Files&)> fault;
    };
    // Each fault targets one step of the save: the lock, the insert or update, or the stock and
    // kept price written after it; kHuge is long enough to need new pages when the disk is full.
    const Case cases[] = {
        {"products file held", false, "LAMPE", [](Files& f) { return f.held("dbProd.db"); }},
        {"insert fails", false, "LAMPE",
         [](Files& f) { return f.failing("dbProd.db", "FProd", "INSERT"); }},
        {"stock after the insert fails", false, "LAMPE",
         [](Files& f) { return f.failing("dbProd.db", "FProd", "UPDATE OF stock"); }},
        {"disk full", false, kHuge, [](Files& f) { return f.full_disk(); }},
        {"products file held, edit", true, "LAMPE", [](Files& f) { return f.held("dbProd.db"); }},
        {"update fails", true, "LAMPE",
         [](Files& f) { return f.failing("dbProd.db", "FProd", "UPDATE OF prod"); }},
        {"kept price after the update fails", true, "LAMPE",
         [](Files& f) { return f.failing("dbProd.db", "FProd", "UPDATE OF pai"); }},
        {"stock after the update fails", true, "LAMPE",
         [](Files& f) {
             // Fires only when the stored stock actually changes; the case expects this edit to
             // change it.
             return f.failing("dbProd.db", "FProd", "UPDATE OF stock", "new.stock<>old.stock");
         }},
        {"disk full, edit", true, kHuge, [](Files& f) { return f.full_disk(); }},
    };
    for (const Case& c : cases) {
        Files f;
        ProductsTab fresh(f.s(), f.op());
        // Product 1 is chosen from the list so the save is an edit, not an insert.
        if (c.existing) {
            f.s().update(store::kProd,
                         "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock,Pai) values "
                         "('1','OLD','100','500','700','600','100','500')");
            fresh.fill_product_list();
            fresh.choose_row(0);
        }
        fresh.form.prod = c.prod;
        fresh.form.qi = "2";
        fresh.form.pa = "10";
        fresh.form.pvf = "15";
        fresh.form.pvc = "12";
        // Snapshots of the file, form and list, to prove the failed save changed none of them.
        const auto before = f.table(store::kProd, "FProd");
        const ProductForm form = fresh.form;
        const std::vector<ListRow> rows = fresh.rows();
        {
            // The fault lives only in this block, so it is gone before the file is read back.
            const Hold fault = c.fault(f);
            EXPECT_EQ(fresh.save_product().kind, RowChange::None) << c.name;
        }
        f.expect_one_report(c.name);
        // The file matches its snapshot even when only a later step failed, so the earlier write
        // was undone too.
        EXPECT_EQ(f.table(store::kProd, "FProd"), before) << c.name;
        EXPECT_EQ(fresh.form, form) << c.name;
        EXPECT_EQ(fresh.rows(), rows) << c.name;
    }
}

TEST_F(ProductFaultsTest, SaveLandsOnceTheOtherProgramLetsGo) {
    tab.form = {"", "LAMPE", "2", "10", "15", "12", ""};
    {
        // The write lock makes BEGIN IMMEDIATE fail after the short busy timeout.
        const Hold other = held("dbProd.db");
        tab.save_product();
    }
    EXPECT_EQ(op().texts(),
              std::vector<std::string>{"database is locked    Db=10 query$= BEGIN IMMEDIATE"});
    // No code was kept from the failed attempt, so the retry numbers afresh and takes 1.
    EXPECT_EQ(tab.form.code, "");
    EXPECT_EQ(tab.save_product().kind, RowChange::Appended);
    // Quantities and prices are stored in hundredths: 2 becomes 200 and 10 becomes 1000; stock
    // starts at the initial quantity and the kept price at the purchase price.
    EXPECT_EQ(table(store::kProd, "FProd"),
              (std::vector<std::vector<std::string>>{
                  {"1", "LAMPE", "200", "1000", "1500", "1200", "200", "", "1000"}}));
    // The appended list row carries the new code.
    EXPECT_EQ(tab.rows()[0].cell(0), "1");
}

TEST_F(ProductFaultsTest, ACodeShownThatAnotherProgramTookIsNotOverwritten) {
    tab.new_product();
    EXPECT_EQ(tab.form.code, "1");
    // Another program takes code 1 after the tab showed it.
    OtherProgram(file("dbProd.db")).exec("insert into FProd (Codeprod,Prod) values (1,'THEIRS')");
    tab.form.prod = "MINE";
    tab.form.pvc = "1";
    // The save moves to the next free code, 2, without a message, instead of writing over THEIRS.
    tab.save_product();
    EXPECT_TRUE(op().shown.empty());
    const auto rows = table(store::kProd, "FProd");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "THEIRS");
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(rows[1][1], "MINE");
    EXPECT_EQ(tab.rows()[0].cell(0), "2");
    // A code chosen from the list is that product's: saving it edits it.
    tab.fill_product_list();
    // In the refilled list THEIRS is row 1, and choosing it makes its code this tab's to edit.
    tab.choose_row(1);
    tab.form.prod = "THEIRS TOO";
    EXPECT_EQ(tab.save_product().kind, RowChange::Replaced);
    EXPECT_EQ(table(store::kProd, "FProd")[0][1], "THEIRS TOO");
}

TEST_F(ProductFaultsTest, FailedNumberingGivesNoCode) {
    tab.form = {"", "TYPED", "", "", "", "", ""};
    {
        // Numbering needs to read the products file, so it fails.
        const Hold other = unreadable("dbProd.db");
        tab.new_product();
    }
    expect_one_report("new product");
    // The typed name stays and no code is shown.
    EXPECT_EQ(tab.form, (ProductForm{"", "TYPED", "", "", "", "", ""}));
}

TEST_F(ProductFaultsTest, OutOfRangeValuesAreRefusedAndNoRealIsStored) {
    // Each entry breaks one limit: 10000000000000 is one past the largest quantity accepted below,
    // and the last entry reads as 10000000000000 once the spaces inside its digits are dropped.
    const std::pair<ProductForm, const char*> refused[] = {
        {{"", "A", "10000000000000", "1", "1", "1", ""}, "Quantité initiale incorrecte !"},
        {{"", "A", "0", "100000000000000000000", "1", "1", ""}, "Prix d'achat incorrect !"},
        {{"", "A", "0", "", "92233720368547758.08", "1", ""}, "Prix de vente incorrect !"},
        {{"", "A", "0", "", "1", "1 0000 0000 0000 0", ""}, "Prix de vente incorrect !"},
    };
    for (const auto& [form, message] : refused) {
        op().clear();
        tab.form = form;
        EXPECT_EQ(tab.save_product().kind, RowChange::None) << message;
        // Exactly one message naming the field, and the form stays as typed.
        EXPECT_EQ(op().texts(), std::vector<std::string>{message});
        EXPECT_EQ(tab.form, form);
    }
    EXPECT_TRUE(table(store::kProd, "FProd").empty());

    op().clear();
    // The largest values accepted: 13 nines before the point, with grouping spaces or leading
    // zeros allowed.
    tab.form = {
        "", "A", "9999999999999", "9 999 999 999 999.99", "9999999999999.99", "0009999999999999",
        ""};
    tab.save_product();
    EXPECT_TRUE(op().shown.empty());
    // All six numeric columns must be stored as SQLite integers, never as reals.
    EXPECT_EQ(s().query(store::kProd,
                        "select typeof(qi)||typeof(pa)||typeof(pvf)||typeof(pvc)||typeof(stock)"
                        "||typeof(pai) from FProd")
                  .first(),
              "integerintegerintegerintegerintegerinteger");
    // The purchase price is shown back with grouping spaces and two decimals.
    EXPECT_EQ(tab.rows()[0].cell(3), "9 999 999 999 999.99");
}

TEST_F(ProductFaultsTest, DeleteThatFailsKeepsTheProductInFileListAndForm) {
    struct Case {
        const char* name;
        std::function<Hold(Files&)> fault;
        bool asked;  // the question comes before the fault
    };
    // Faults on reading fail before the question; a held file still lets the use lookups read, so
    // the question is asked and answered Yes before the delete fails.
    const Case cases[] = {
        {"products file unreadable", [](Files& f) { return f.unreadable("dbProd.db"); }, false},
        {"a use lookup fails", [](Files& f) { return f.unreadable("Dbfac.db"); }, false},
        {"a file that could name it is held", [](Files& f) { return f.held("Dbfac.db"); }, true},
        {"delete fails", [](Files& f) { return f.failing("dbProd.db", "FProd", "DELETE"); }, true},
    };
    for (const Case& c : cases) {
        Files f;
        ProductsTab fresh(f.s(), f.op());
        f.s().update(store::kProd, "insert into FProd (Codeprod,Prod) values ('1','LAMPE')");
        fresh.fill_product_list();
        fresh.choose_row(0);
        const ProductForm form = fresh.form;
        if (c.asked) f.op().answers = {Answer::Yes};
        {
            const Hold fault = c.fault(f);
            EXPECT_EQ(fresh.delete_product().kind, RowChange::None) << c.name;
        }
        // Asked cases show the question and then the error; the others show only the error.
        EXPECT_EQ(f.op().shown.size(), c.asked ? 2u : 1u) << c.name;
        EXPECT_EQ(f.op().shown.back().title, "Erreur") << c.name;
        EXPECT_EQ(f.table(store::kProd, "FProd").size(), 1u) << c.name;
        EXPECT_EQ(fresh.rows().size(), 1u) << c.name;
        EXPECT_EQ(fresh.form, form) << c.name;
    }
}

// ---- clients ----------------------------------------------------------------------------

class ClientFaultsTest : public MasterFaultsTest {};

TEST_F(ClientFaultsTest, SaveThatFailsWritesNeitherClientNorOccupation) {
    struct Case {
        const char* name;
        bool existing;  // client 1 is stored and loaded; else a new client
        std::string nom;
        std::function<Hold(Files&)> fault;
    };
    // The occupations file is part of the save: holding it or failing its insert must also undo
    // the client row.
    const Case cases[] = {
        {"clients file held", false, "BENALI", [](Files& f) { return f.held("dbclient.db"); }},
        {"occupations file held", false, "BENALI", [](Files& f) { return f.held("dbFonc.db"); }},
        {"insert fails", false, "BENALI",
         [](Files& f) { return f.failing("dbclient.db", "fclient", "INSERT"); }},
        {"occupation after the client fails", false, "BENALI",
         [](Files& f) { return f.failing("dbFonc.db", "fFonc", "INSERT"); }},
        {"disk full", false, kHuge, [](Files& f) { return f.full_disk(); }},
        {"update fails", true, "BENALI",
         [](Files& f) { return f.failing("dbclient.db", "fclient", "UPDATE"); }},
        {"occupation after the update fails", true, "BENALI",
         [](Files& f) { return f.failing("dbFonc.db", "fFonc", "INSERT"); }},
    };
    for (const Case& c : cases) {
        Files f;
        ClientsTab tab(f.s(), f.op());
        if (c.existing) {
            f.s().update(store::kClient,
                         "insert into fclient (CodeClient,nom,ccp,si,Vf) values "
                         "('1','OLD','111','0','1')");
            tab.fill_client_list();
            tab.choose_row(0);
        }
        tab.form.nom = c.nom;
        tab.form.fonc = "taxi";
        tab.form.si = "1 500,5";
        const auto clients = f.table(store::kClient, "fclient");
        const ClientForm form = tab.form;
        const std::vector<ListRow> rows = tab.rows();
        {
            const Hold fault = c.fault(f);
            EXPECT_EQ(tab.save_client().kind, RowChange::None) << c.name;
        }
        f.expect_one_report(c.name);
        EXPECT_EQ(f.table(store::kClient, "fclient"), clients) << c.name;
        // No fault case may leave an occupation behind, although a successful save would record
        // TAXI.
        EXPECT_TRUE(f.table(store::kFonc, "fFonc").empty()) << c.name;
        EXPECT_EQ(tab.form, form) << c.name;
        EXPECT_EQ(tab.rows(), rows) << c.name;
    }
}

TEST_F(ClientFaultsTest, ACodeShownThatAnotherProgramTookIsNotOverwritten) {
    ClientsTab tab(s(), op());
    tab.new_client();
    EXPECT_EQ(tab.form.code, "1");
    OtherProgram(file("dbclient.db"))
        .exec("insert into fclient (CodeClient,nom) values (1,'THEIRS')");
    tab.form.nom = "MINE";
    tab.save_client();
    const auto rows = table(store::kClient, "fclient");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "THEIRS");
    // The tab's client moves to code 2 and the list shows that code.
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(tab.rows()[0].cell(0), "2");
    EXPECT_TRUE(op().shown.empty());

    op().clear();
    tab.form.nom = "TYPED";
    {
        // An unreadable clients file makes the new code fail: one report, and the typed name is
        // kept.
        const Hold other = unreadable("dbclient.db");
        tab.new_client();
    }
    expect_one_report("new client");
    EXPECT_EQ(tab.form.nom, "TYPED");
}

TEST_F(ClientFaultsTest, OutOfRangeOpeningBalanceIsRefused) {
    ClientsTab tab(s(), op());
    // Fourteen digits are refused as a balance.
    tab.form = {"", "A", "", "", "", "", "", "12345678901234", true};
    EXPECT_EQ(tab.save_client().kind, RowChange::None);
    EXPECT_EQ(op().texts(), std::vector<std::string>{"Solde initial incorrect !"});
    EXPECT_TRUE(table(store::kClient, "fclient").empty());
    op().clear();
    // A negative balance at the limit is accepted and stored as the integer -123456789012345, in
    // hundredths.
    tab.form.si = "-1 234 567 890 123.45";
    tab.save_client();
    EXPECT_TRUE(op().shown.empty());
    EXPECT_EQ(s().query(store::kClient, "select typeof(si)||si from fclient").first(),
              "integer-123456789012345");
}

TEST_F(ClientFaultsTest, DeleteThatFailsKeepsTheClient) {
    struct Case {
        const char* name;
        std::function<Hold(Files&)> fault;
        bool asked;
    };
    // Lookups in the invoice file come before the question; a held payments file still lets it be
    // asked first.
    const Case cases[] = {
        {"clients file unreadable", [](Files& f) { return f.unreadable("dbclient.db"); }, false},
        {"invoice lookup fails", [](Files& f) { return f.unreadable("Dbfac.db"); }, false},
        {"payments file held", [](Files& f) { return f.held("DbVer.db"); }, true},
        {"delete fails", [](Files& f) { return f.failing("dbclient.db", "fclient", "DELETE"); },
         true},
    };
    for (const Case& c : cases) {
        Files f;
        ClientsTab tab(f.s(), f.op());
        f.s().update(store::kClient, "insert into fclient (CodeClient,nom) values ('1','A')");
        tab.fill_client_list();
        tab.choose_row(0);
        const ClientForm form = tab.form;
        if (c.asked) f.op().answers = {Answer::Yes};
        {
            const Hold fault = c.fault(f);
            EXPECT_EQ(tab.delete_client().kind, RowChange::None) << c.name;
        }
        EXPECT_EQ(f.op().shown.size(), c.asked ? 2u : 1u) << c.name;
        EXPECT_EQ(f.op().shown.back().title, "Erreur") << c.name;
        EXPECT_EQ(f.table(store::kClient, "fclient").size(), 1u) << c.name;
        EXPECT_EQ(tab.rows().size(), 1u) << c.name;
        EXPECT_EQ(tab.form, form) << c.name;
    }
}

// ---- suppliers --------------------------------------------------------------------------

class SupplierFaultsTest : public MasterFaultsTest {};

TEST_F(SupplierFaultsTest, SaveThatFailsWritesNothing) {
    struct Case {
        const char* name;
        bool existing;
        std::string nom;
        std::function<Hold(Files&)> fault;
    };
    // For suppliers an unreadable file fails the save itself, with one report.
    const Case cases[] = {
        {"suppliers file held", false, "SONELEC", [](Files& f) { return f.held("dbfour.db"); }},
        {"suppliers file unreadable", false, "SONELEC",
         [](Files& f) { return f.unreadable("dbfour.db"); }},
        {"insert fails", false, "SONELEC",
         [](Files& f) { return f.failing("dbfour.db", "Ffour", "INSERT"); }},
        {"disk full", false, kHuge, [](Files& f) { return f.full_disk(); }},
        {"update fails", true, "SONELEC",
         [](Files& f) { return f.failing("dbfour.db", "Ffour", "UPDATE"); }},
    };
    for (const Case& c : cases) {
        Files f;
        SuppliersTab tab(f.s(), f.op());
        if (c.existing) {
            f.s().update(store::kFour,
                         "insert into Ffour (CodeFour,nom,si) values ('1','OLD','0')");
            tab.fill_supplier_list();
            tab.choose_row(0);
        }
        tab.form.nom = c.nom;
        tab.form.si = "10";
        const auto before = f.table(store::kFour, "Ffour");
        const SupplierForm form = tab.form;
        const std::vector<ListRow> rows = tab.rows();
        {
            const Hold fault = c.fault(f);
            EXPECT_EQ(tab.save_supplier().kind, RowChange::None) << c.name;
        }
        f.expect_one_report(c.name);
        EXPECT_EQ(f.table(store::kFour, "Ffour"), before) << c.name;
        EXPECT_EQ(tab.form, form) << c.name;
        EXPECT_EQ(tab.rows(), rows) << c.name;
    }
}

TEST_F(SupplierFaultsTest, ACodeShownThatAnotherProgramTookIsNotOverwritten) {
    // Same rule as for products and clients: code 1 is taken elsewhere, so MINE lands at 2 without
    // a message.
    SuppliersTab tab(s(), op());
    tab.new_supplier();
    OtherProgram(file("dbfour.db")).exec("insert into Ffour (CodeFour,nom) values (1,'THEIRS')");
    tab.form.nom = "MINE";
    tab.save_supplier();
    EXPECT_TRUE(op().shown.empty());
    const auto rows = table(store::kFour, "Ffour");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "THEIRS");
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(rows[1][1], "MINE");
}

TEST_F(SupplierFaultsTest, OutOfRangeOpeningBalanceIsRefused) {
    SuppliersTab tab(s(), op());
    // The fifth field is the opening balance; 99999999999999.5 is over the limit.
    tab.form = {"", "SONELEC", "", "", "99999999999999.5"};
    EXPECT_EQ(tab.save_supplier().kind, RowChange::None);
    EXPECT_EQ(op().texts(), std::vector<std::string>{"Solde initial incorrect !"});
    EXPECT_TRUE(table(store::kFour, "Ffour").empty());
}

TEST_F(SupplierFaultsTest, DeleteThatFailsKeepsTheSupplier) {
    struct Case {
        const char* name;
        std::function<Hold(Files&)> fault;
        bool asked;
    };
    // The receipts file is read before asking; a held payments file still lets the question come
    // first.
    const Case cases[] = {
        {"receipt lookup fails", [](Files& f) { return f.unreadable("DBr.db"); }, false},
        {"payments file held", [](Files& f) { return f.held("DbVer.db"); }, true},
        {"delete fails", [](Files& f) { return f.failing("dbfour.db", "Ffour", "DELETE"); }, true},
    };
    for (const Case& c : cases) {
        // Supplier 1 is planted and chosen so delete_supplier has a code to remove.
        Files f;
        SuppliersTab tab(f.s(), f.op());
        f.s().update(store::kFour, "insert into Ffour (CodeFour,nom) values ('1','A')");
        tab.fill_supplier_list();
        tab.choose_row(0);
        const SupplierForm form = tab.form;
        if (c.asked) f.op().answers = {Answer::Yes};
        {
            const Hold fault = c.fault(f);
            EXPECT_EQ(tab.delete_supplier().kind, RowChange::None) << c.name;
        }
        EXPECT_EQ(f.op().shown.size(), c.asked ? 2u : 1u) << c.name;
        EXPECT_EQ(f.op().shown.back().title, "Erreur") << c.name;
        EXPECT_EQ(f.table(store::kFour, "Ffour").size(), 1u) << c.name;
        EXPECT_EQ(tab.rows().size(), 1u) << c.name;
        EXPECT_EQ(tab.form, form) << c.name;
    }
}

// ---- partners created on the spot -------------------------------------------------------

TEST_F(MasterFaultsTest, PartnersCreatedOnTheSpotTakeTheirCodeInTheirOwnTransaction) {
    // Outside any transaction each insert opens its own and returns the new code as text, 1 in
    // both empty files.
    EXPECT_EQ(insert_new_client(s(), {"", "BENALI", "", "", "", "", "1", "0", "1"}), "1");
    EXPECT_EQ(insert_new_supplier(s(), {"", "SONELEC", "", "", "0"}), "1");
    {
        // Joined to the caller's document transaction: they land with it, or not at all.
        Store::Transaction document(s(), {store::kClient, store::kBlf});
        EXPECT_EQ(insert_new_client(s(), {"", "KADDOUR", "", "", "", "", "2", "0", "1"}), "2");
        s().update(store::kBlf, "insert into fBLf (numdoc,codeclient) values ('1','2')");
    }
    // Leaving the block without a commit drops KADDOUR together with the delivery note, so only
    // BENALI remains.
    EXPECT_EQ(table(store::kClient, "fclient").size(), 1u);
    EXPECT_TRUE(op().shown.empty());
    {
        const Hold other = held("dbfour.db");
        // A held suppliers file gives no code and one report, and Ffour keeps its one row.
        EXPECT_EQ(insert_new_supplier(s(), {"", "ENIEM", "", "", "0"}), std::nullopt);
    }
    expect_one_report("supplier");
    EXPECT_EQ(table(store::kFour, "Ffour").size(), 1u);
}

}  // namespace
}  // namespace kelmo::masters
