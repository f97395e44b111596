// The cash tab and the cash balance.
#include <functional>

#include "treasury/cash_register.h"
#include "treasury_fixture.h"

namespace kelmo::test {
namespace {

using treasury::CashRegister;

class CashTest : public TreasuryTest {
  protected:
    // `cash` is built from the fixture's store, operator and number book. Those base members are
    // already constructed when this initialiser runs, since a base class is fully built before
    // derived members.
    CashRegister cash{db(), op(), numbers};

    // A valid receipt typed on a fresh number.
    void type_receipt(const std::string& amount, const std::string& reason = "APPORT") {
        // Clearing the expense keeps the form from holding both a receipt and an expense, which
        // validation refuses.
        cash.form.receipt = amount;
        cash.form.expense.clear();
        cash.form.reason = reason;
    }
    // Rows come back ordered by numdoc, so index 0 holds the lowest number. The stored-operation
    // test reads the columns as number, date, day number, receipt, expense and reason.
    store::Rows rows() { return db().query(store::kCaisse, "select * from fcaisse order by numdoc"); }
};

// Each source is added once in cash and once in another mode. Receipts: 20000 + 5000 + 4000 + 3000
// = 32000. Expenses: 11000 + 2000 + 1500 = 14500. Balance: 100000 + 32000 − 14500 = 117500. Cash
// operations carry no mode and always count.
TEST_F(CashTest, CashBalanceCountsEverySourceButOnlyTheExactCashMode) {
    opening(100000);
    client("1", "A");
    supplier("1", "F");
    // Receipts.
    blc("1", "01/03/2025", "1", 50000, 0, 20000);                // counted
    blc("2", "01/03/2025", "1", 50000, 0, 30000, "CHEQUE N° 5");  // not cash
    // A stored "ESPECES" is left out even though accepted_mode folds that spelling to ESPECE when
    // it is typed; the balance compares the stored text exactly.
    blc("3", "01/03/2025", "1", 50000, 0, 1000, "ESPECES");       // not the exact mode
    blf("1", "01/03/2025", "1", 90000, 5000);                     // first payment counted
    blf("2", "01/03/2025", "1", 90000, 7000, "VO");
    instalment("1", "05/03/2025", "1", 9999);  // instalments are never cash
    received("1", "02/03/2025", "1", 4000);
    // "ESPECE 2" is stored as typed here, so it is not counted either.
    received("2", "02/03/2025", "1", 8000, "ESPECE 2");
    cash_op("1", "03/03/2025", 3000, 0);
    // Expenses.
    br("1", "01/03/2025", "1", 70000, 0, 11000);
    br("2", "01/03/2025", "1", 70000, 0, 12000, "VO");
    paid_out("1", "04/03/2025", "1", 2000);
    paid_out("2", "04/03/2025", "1", 2500, "CHEQUE N° 9");
    cash_op("2", "03/03/2025", 0, 1500);

    // The result can be empty, so it is checked before the fields are read through `->`.
    const auto b = treasury::compute_cash_balance(db());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->opening, 100000);
    EXPECT_EQ(b->receipts, 20000 + 5000 + 4000 + 3000);
    EXPECT_EQ(b->expenses, 11000 + 2000 + 1500);
    EXPECT_EQ(b->balance(), 100000 + 32000 - 14500);

    // Amounts are held in hundredths and shown with two decimals and a space between thousands:
    // 117500 becomes "1 175.00" and 32000 becomes "320.00".
    cash.refresh_balances();
    EXPECT_EQ(cash.form.opening, "1 000.00");
    EXPECT_EQ(cash.form.receipts, "320.00");
    EXPECT_EQ(cash.form.expenses, "145.00");
    EXPECT_EQ(cash.form.balance, "1 175.00");
}

// With no FCpte row, the opening shows as 0.00. A single expense of 150000 then gives −150000,
// shown as "-1 500.00" rather than refused.
TEST_F(CashTest, BalanceBelowZeroAndAFailedSumShowNoFigure) {
    cash_op("1", "03/03/2025", 0, 150000);
    cash.refresh_balances();
    EXPECT_EQ(cash.form.opening, "0.00");
    EXPECT_EQ(cash.form.balance, "-1 500.00");
    // Renaming fVerE makes the supplier-payment sum fail. After that, the balance and even the
    // receipts field are left empty rather than showing a partial figure.
    db().update(store::kVer, "alter table fVerE rename to gone");
    cash.refresh_balances();
    EXPECT_EQ(cash.form.balance, "");
    EXPECT_EQ(cash.form.receipts, "");
}

TEST_F(CashTest, OpeningBalanceIsShownAtOpeningAndStoredOnlyWhenValidAndChanged) {
    opening(-5000);
    // window_opened copies the stored opening into the field, keeping its sign.
    cash.window_opened();
    EXPECT_EQ(cash.form.opening, "-50.00");
    // Refreshing keeps the negative stored balance.
    cash.refresh_balances();
    EXPECT_EQ(cash.form.opening, "-50.00");
    // count reads FCpte.si directly, in hundredths, so −5000 is the "-50.00" shown.
    EXPECT_EQ(count(store::kCpte, "select si from FCpte"), -5000);
    // Not a number: refused, nothing stored.
    cash.form.opening = "abc";
    cash.refresh_balances();
    EXPECT_EQ(op().last(), "Le solde initial est incorrect !");
    EXPECT_EQ(count(store::kCpte, "select si from FCpte"), -5000);
    cash.form.opening = "12345678901234";  // 14 digits
    cash.refresh_balances();
    EXPECT_EQ(count(store::kCpte, "select si from FCpte"), -5000);
    // A new value replaces it, the account number kept, one row still.
    cash.form.opening = "250,5";
    cash.refresh_balances();
    EXPECT_EQ(count(store::kCpte, "select si from FCpte"), 25050);
    EXPECT_EQ(count(store::kCpte, "select count(*) from FCpte"), 1);
    EXPECT_EQ(db().query(store::kCpte, "select cpteccp from FCpte").first(), "0012345");
    EXPECT_EQ(cash.form.opening, "250.50");
}

TEST_F(CashTest, OpeningBalanceWithAnEmptyConfigurationTable) {
    cash.window_opened();
    // With no FCpte row, the field starts empty. Refreshing with it still empty inserts nothing
    // but displays 0.00. A typed value then inserts the first row.
    EXPECT_EQ(cash.form.opening, "");
    cash.refresh_balances();  // nothing typed: nothing stored
    EXPECT_EQ(count(store::kCpte, "select count(*) from FCpte"), 0);
    EXPECT_EQ(cash.form.opening, "0.00");
    cash.form.opening = "300";
    cash.refresh_balances();
    EXPECT_EQ(count(store::kCpte, "select si from FCpte"), 30000);
    // With no operations, the balance equals the opening: 30000 hundredths shows as "300.00".
    EXPECT_EQ(cash.form.balance, "300.00");
}

// Each case spoils one field of an otherwise valid form, so the single message shown is that of
// the first failing check. The order is date, receipt, expense, both amounts, no amount, then
// reason.
TEST_F(CashTest, ValidationChecksInOrder) {
    struct Case {
        const char* message;
        std::function<void(treasury::CashForm&)> spoil;
    };
    // A receipt of 0,50 is reported as no amount at all, not as a bad amount, and a reason made
    // only of blanks counts as none.
    const Case cases[] = {
        {"Date incorrecte !", [](auto& f) { f.date = "32/01/2025"; }},
        {"Date incorrecte !", [](auto& f) { f.date = "01/01/1960"; }},
        {"Le montant de la recette est incorrect !", [](auto& f) { f.receipt = "12a"; }},
        {"Le montant de la recette est incorrect !", [](auto& f) { f.receipt = "-500"; }},
        {"Le montant de la recette est incorrect !",
         [](auto& f) { f.receipt = "12345678901234"; }},
        {"Le montant de la dépense est incorrect !", [](auto& f) { f.expense = "-500"; }},
        {"Vous ne pouvez pas saisir une recette et une dépense à la fois sur un même bon!",
         [](auto& f) { f.expense = "5"; }},
        {"Vous devez saisir soit une recette soit une dépense !",
         [](auto& f) { f.receipt = "0,50"; }},
        {"Vous devez saisir soit une recette soit une dépense !", [](auto& f) { f.receipt = ""; }},
        {"Indiquez le motif de l'opération !", [](auto& f) { f.reason = "   "; }},
    };
    for (const Case& c : cases) {
        // Clearing the operator first lets texts() hold only this case's messages.
        op().clear();
        cash.form.date = "10/03/2025";
        type_receipt("100");
        cash.form.number = "1";
        c.spoil(cash.form);
        EXPECT_FALSE(cash.validate_cash_operation()) << c.message;
        EXPECT_EQ(op().texts(), std::vector<std::string>{c.message});
    }
    // None of the refused operations reached fcaisse.
    EXPECT_TRUE(rows().empty());
}

TEST_F(CashTest, ValidOperationIsStoredAndTheNextEntryGetsANewNumber) {
    // tab_chosen hands out the next free number, 1 on an empty table, and the fixed clock's day as
    // the date.
    cash.tab_chosen();
    EXPECT_EQ(cash.form.number, "1");
    type_receipt("12.5");
    ASSERT_TRUE(cash.validate_cash_operation());
    EXPECT_TRUE(op().shown.empty());
    store::Rows r = rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), "1");
    EXPECT_EQ(r[0].text(1), "10/03/2025");
    EXPECT_EQ(r[0].text(2), dn("10/03/2025"));
    // "12.5" is stored in hundredths as 1250, and the empty expense is stored as 0.
    EXPECT_EQ(r[0].text(3), "1250");
    EXPECT_EQ(r[0].text(4), "0");
    EXPECT_EQ(r[0].text(5), "APPORT");
    ASSERT_EQ(cash.form.rows.size(), 1u);
    EXPECT_EQ(cash.form.rows[0].cells,
              (std::vector<std::string>{"1", "10/03/2025", "APPORT", "12.50", "0.00"}));
    // After a save, the form moves to the next number and clears receipt and reason.
    EXPECT_EQ(cash.form.number, "2");
    EXPECT_EQ(cash.form.receipt, "");
    EXPECT_EQ(cash.form.reason, "");
    // The next operation goes under its own number.
    cash.form.expense = "40";
    cash.form.reason = "LOYER";
    ASSERT_TRUE(cash.validate_cash_operation());
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(cash.form.number, "3");
}

TEST_F(CashTest, AStoredOperationIsReplacedOnlyAfterTheQuestion) {
    cash_op("1", "01/03/2025", 10000, 0, "VENTE DIVERSE");
    // show_all_operations(true) fills form.rows, and pick_row(0) loads that row into the fields.
    cash.show_all_operations(true);
    cash.pick_row(0);
    EXPECT_EQ(cash.form.receipt, "100.00");
    cash.form.receipt = "150";
    // Annuler (the default): nothing is saved.
    op().pressed = {-1};  // the box closed
    EXPECT_FALSE(cash.validate_cash_operation());
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(cash.form.receipt, "150");
    op().clear();
    // "Enregistrer comme nouveau": the stored one stays, this one takes a new number.
    op().pressed = {1};
    ASSERT_TRUE(cash.validate_cash_operation());
    ASSERT_EQ(op().shown.size(), 1u);
    EXPECT_EQ(op().shown[0].kind, "choice");
    // The question names the stored operation's number, date, reason and receipt.
    EXPECT_NE(op().shown[0].text.find("N° 1 du 01/03/2025 (VENTE DIVERSE, recette 100.00)"),
              std::string::npos);
    store::Rows r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text(3), "10000");
    EXPECT_EQ(r[1].text(0), "2");
    EXPECT_EQ(r[1].text(3), "15000");
    // Yes: replaced, and its list row with it.
    cash.pick_row(0);
    cash.form.receipt = "175";
    // Button 0 overwrites operation 1 (17500) and updates its list row. The row saved as new is
    // listed too, which makes two.
    op().pressed = {0};
    ASSERT_TRUE(cash.validate_cash_operation());
    r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text(3), "17500");
    EXPECT_EQ(cash.form.rows[0].cell(3), "175.00");
    EXPECT_EQ(cash.form.rows.size(), 2u);
}

TEST_F(CashTest, NumbersAreDigitsOnly) {
    // 3000000000 is above the 32-bit signed range, so numbers here are handled as 64-bit values.
    cash_op("3000000000", "01/03/2025", 100, 0);
    // "12," is no number: the operation gets the next one, and numbering goes on.
    for (const char* typed : {"12,", "1,5", "abc", "", "-4", "0"}) {
        cash.form.number = typed;
        type_receipt("10");
        ASSERT_TRUE(cash.validate_cash_operation()) << typed;
    }
    EXPECT_TRUE(op().shown.empty());
    store::Rows r = rows();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[6].text(0), "3000000006");
    EXPECT_EQ(cash.form.number, "3000000007");
    // A free number typed by hand is used.
    cash.form.number = "7";
    type_receipt("10");
    ASSERT_TRUE(cash.validate_cash_operation());
    EXPECT_EQ(count(store::kCaisse, "select count(*) from fcaisse where numdoc=7"), 1);
}

TEST_F(CashTest, DeletionAsksAndActsOnAStoredOperationOnly) {
    cash_op("1", "01/03/2025", 10000, 0, "VENTE DIVERSE");
    cash.show_all_operations(true);
    cash.form.number = "5";
    // Number 5 has no stored row, so deletion shows nothing and asks nothing.
    cash.delete_cash_operation();  // none stored: nothing asked, nothing done
    EXPECT_TRUE(op().shown.empty());
    cash.pick_row(0);
    // Answering No keeps both the row and the form's number.
    op().answers = {Answer::No};
    cash.delete_cash_operation();
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(cash.form.number, "1");
    // Yes removes the row, empties the list and clears the number. The question names number,
    // date, reason and receipt.
    op().answers = {Answer::Yes};
    cash.delete_cash_operation();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(cash.form.rows.empty());
    EXPECT_EQ(cash.form.number, "");
    EXPECT_EQ(op().shown.back().text,
              "Voulez-vous supprimer l'opération de caisse N° 1 du 01/03/2025 (VENTE DIVERSE, "
              "recette 100.00) ?");
}

TEST_F(CashTest, AnOperationThatCannotBeWrittenKeepsWhatWasTyped) {
    cash.tab_chosen();
    // The trigger makes every insert into fcaisse abort inside the store.
    db().update(store::kCaisse,
                "create trigger refuse before insert on fcaisse begin select raise(abort,'refused'); "
                "end");
    type_receipt("100");
    EXPECT_FALSE(cash.validate_cash_operation());
    // The store's error is the only message. Validation adds none, leaves the list empty and keeps
    // every typed field and the number.
    ASSERT_EQ(op().shown.size(), 1u);  // the store's report, and nothing after it
    EXPECT_EQ(op().shown[0].title, "Erreur");
    EXPECT_TRUE(cash.form.rows.empty());
    EXPECT_EQ(cash.form.receipt, "100");
    EXPECT_EQ(cash.form.reason, "APPORT");
    EXPECT_EQ(cash.form.number, "1");
}

TEST_F(CashTest, ShowAllListsEveryOperationInNumberOrder) {
    cash_op("10", "01/03/2025", 0, 2500, "ELECTRICITE");
    cash_op("9", "02/03/2025", 10000, 0, "APPORT");
    // Rows are ordered numerically, so 9 comes before 10 even though "10" sorts first as text.
    // Passing false empties the list.
    cash.show_all_operations(true);
    ASSERT_EQ(cash.form.rows.size(), 2u);
    EXPECT_EQ(cash.form.rows[0].cells,
              (std::vector<std::string>{"9", "02/03/2025", "APPORT", "100.00", "0.00"}));
    EXPECT_EQ(cash.form.rows[1].cell(4), "25.00");
    cash.show_all_operations(false);
    EXPECT_TRUE(cash.form.rows.empty());
}

}  // namespace
}  // namespace kelmo::test

namespace kelmo::test {
namespace {

// next_free_number skips numdoc values that are not plain integers ("12," and "1,5") and returns
// one above the highest remaining. Cash gets 5 after 4, fVerR gets 3000000001, and the empty fVerE
// gets 1.
TEST_F(TreasuryTest, NumberingIgnoresNumbersStoredAsText) {
    db().update(store::kCaisse, "insert into fcaisse (numdoc) values (?)", {"4"});
    db().update(store::kCaisse, "insert into fcaisse (numdoc) values (?)", {"12,"});
    db().update(store::kVer, "insert into fVerR (numdoc) values (?)", {"3000000000"});
    db().update(store::kVer, "insert into fVerR (numdoc) values (?)", {"1,5"});
    EXPECT_EQ(store::next_free_number(db(), store::Numbered::CashOperation), 5);
    EXPECT_EQ(store::next_free_number(db(), store::Numbered::ClientPayment), 3000000001LL);
    EXPECT_EQ(store::next_free_number(db(), store::Numbered::SupplierPayment), 1);
}

}  // namespace
}  // namespace kelmo::test
