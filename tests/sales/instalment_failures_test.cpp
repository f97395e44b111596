// An instalment sale never loses a document to a failure: a file another program holds, a
// commit that can't land, a full disk, a number typed over the document shown.
#include <sqlite3.h>

#include "sales_fixture.h"
#include "support/faults.h"

namespace kelmo::test {
namespace {

constexpr int kShortWaitMs = 150;

class InstalmentFailureTest : public SalesTest {
  protected:
    InstalmentFailureTest() : SalesTest(kShortWaitMs) {}
    std::string file(const char* name) { return data.folder() + "/" + name; }

    // Sale 1 validated with its two lines, stock taken out.
    void sale_one() {
        example_document();
        ASSERT_TRUE(sale.save_instalment_sale());
        ASSERT_EQ(sale.form.number, "1");
        data.op().clear();
    }
    // What the files hold of sale 1.
    std::string header_net(const char* numdoc = "1") {
        return db()
            .query(store::kBlf, "select netapayer from fBLf where numdoc=?", {numdoc})
            .first();
    }
    void expect_sale_one_whole(bool only_sale = true) {
        EXPECT_EQ(header_net(), "2400000");
        EXPECT_EQ(db_count(store::kBlfProd, "select count(*) from FblfProd where numdoc=1"), 2);
        if (!only_sale) return;
        EXPECT_EQ(stored_stock("1"), 900);
        EXPECT_EQ(stored_stock("2"), 900);
    }
};

// Another program writing the sales file while NOUVEAU BON asks for a number: no number is
// guessed, so sale 1's lines are not taken for left-overs and nothing can overwrite it.
TEST_F(InstalmentFailureTest, NewSaleWhileTheFileIsHeldHandsOutNoNumber) {
    sale_one();
    const sales::InstalmentForm good = sale.form;
    OtherProgram other(file("DBlf.db"));
    other.exec("BEGIN EXCLUSIVE");
    sale.new_instalment_sale();
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(sale.form.number, "");
    EXPECT_EQ(sale.owned_number(), 0);
    other.exec("ROLLBACK");
    expect_sale_one_whole();
    // Validating without a number takes a new one: sale 1 stays as it was.
    sale.form = good;
    sale.form.number = "";
    ASSERT_TRUE(sale.save_instalment_sale());
    EXPECT_EQ(sale.form.number, "2");
    expect_sale_one_whole();
}

// A cancellation whose commit finds the file read by another program is rolled back whole:
// the sale, its lines and the stock stay, and later writes are not swallowed.
TEST_F(InstalmentFailureTest, CancellationThatCannotCommitKeepsTheSale) {
    sale_one();
    OtherProgram reader(file("DBlf.db"));
    reader.exec("BEGIN");
    reader.exec("SELECT count(*) FROM fBLf");
    data.op().answers = {Answer::Yes};
    sale.cancel_instalment_sale();
    reader.exec("ROLLBACK");
    EXPECT_EQ(data.op().texts().size(), 2u);  // the question, then one report
    EXPECT_FALSE(sale.form.lines.empty());
    expect_sale_one_whole();
    // The file is not left inside a transaction: the next cancellation lands for good.
    data.op().clear();
    data.op().answers = {Answer::Yes};
    sale.cancel_instalment_sale();
    ScriptedOperator op;
    auto other = store::Store::open(op, data.folder());
    EXPECT_TRUE(other->query(store::kBlf, "select * from fBLf").empty());
    EXPECT_TRUE(other->query(store::kBlfProd, "select * from FblfProd").empty());
}

// A line while its file is held: one report, nothing stored, the form as it was.
TEST_F(InstalmentFailureTest, LineWhileItsFileIsHeldChangesNothing) {
    sale_one();
    OtherProgram other(file("DBlFProd.db"));
    other.exec("BEGIN IMMEDIATE");
    add("TABLE", "1", "5000");
    other.exec("ROLLBACK");
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(sale.form.lines.size(), 2u);
    EXPECT_EQ(sale.form.designation, "TABLE");
    expect_sale_one_whole();
}

// A full disk half-way through the calendar: one report, the stored calendar as it was,
// and no calendar on screen that the file does not hold.
TEST_F(InstalmentFailureTest, CalendarOnAFullDiskKeepsTheStoredOne) {
    sale_one();
    sale.generate_instalment_calendar();
    ASSERT_EQ(count(store::kCal, "Fcal"), 10);
    sqlite3_exec(db().handle(store::kCal),
                 "CREATE TRIGGER full BEFORE INSERT ON Fcal WHEN (SELECT count(*) FROM Fcal) >= 3 "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                 nullptr, nullptr, nullptr);
    data.op().clear();
    sale.form.months = "50";
    sale.generate_instalment_calendar();
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_TRUE(sale.form.calendar.empty());
    EXPECT_EQ(count(store::kCal, "Fcal"), 10);
}

// A number typed over the document shown names a document the operator did not load:
// validating, adding a line, cancelling or writing a calendar is refused.
TEST_F(InstalmentFailureTest, NumberTypedOverTheDocumentShownIsRefused) {
    sale_one();
    sale.new_instalment_sale();
    ASSERT_EQ(sale.form.number, "2");
    add("TABLE", "1", "5000");
    ASSERT_EQ(sale.form.lines.size(), 1u);
    sale.form.number = "1";
    data.op().answers = {Answer::Yes};
    const std::string refusal = "Appuyez sur Entrée dans BON N° pour afficher le bon 1 !";
    for (auto op : {&sales::InstalmentSale::generate_instalment_calendar,
                    &sales::InstalmentSale::cancel_instalment_sale,
                    &sales::InstalmentSale::delete_instalment_sale_line}) {
        data.op().clear();
        (sale.*op)();
        EXPECT_EQ(data.op().texts(), std::vector<std::string>{refusal});
    }
    data.op().clear();
    EXPECT_FALSE(sale.save_instalment_sale());
    EXPECT_EQ(data.op().texts(), std::vector<std::string>{refusal});
    data.op().answers.clear();
    expect_sale_one_whole(false);
    EXPECT_EQ(count(store::kCal, "Fcal"), 0);
    // Loaded with Return, sale 1 is the tab's again.
    sale.load_instalment_sale();
    EXPECT_EQ(sale.owned_number(), 1);
    EXPECT_EQ(sale.form.net, "24 000.00");
}

// A cancelled sale's number, still carried by its payment, shows that payment but takes no
// new sale: the operator is sent to NOUVEAU BON.
TEST_F(InstalmentFailureTest, CancelledSaleNumberTakesNoNewSale) {
    sale_one();
    sale.form.tr = "1";
    sale.form.paid_date = "15/04/2025";
    sale.form.paid = "4800";
    sale.record_instalment_payment();
    data.op().answers = {Answer::Yes};
    sale.cancel_instalment_sale();
    sale.form.number = "1";
    sale.load_instalment_sale();
    EXPECT_EQ(sale.form.payments.size(), 2u);  // the payment and its totals row
    data.op().clear();
    add("TABLE", "1", "5000");
    EXPECT_EQ(data.op().texts(),
              std::vector<std::string>{
                  "Le bon N° 1 n'existe pas : faites NOUVEAU BON pour une nouvelle vente !"});
    EXPECT_EQ(count(store::kBlfProd, "FblfProd"), 0);
}

// A number handed out here and taken meanwhile by another program's sale is not written
// over it.
TEST_F(InstalmentFailureTest, NumberTakenByAnotherProgramIsNotOverwritten) {
    sale_one();
    const sales::InstalmentForm good = sale.form;
    sale.new_instalment_sale();
    ASSERT_EQ(sale.form.number, "2");
    db().update(store::kBlf, "insert into fBLf (numdoc,netapayer) values (?,?)", {"2", "777"});
    sale.form = good;
    sale.form.number = "2";
    data.op().clear();
    EXPECT_FALSE(sale.save_instalment_sale());
    EXPECT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(header_net("2"), "777");
}

}  // namespace
}  // namespace kelmo::test
