/*
 * Checks the cash journal and the payments journal against movements built through the fixture's
 * helpers (client, cash_header, instalment_sale, cash_operation and so on) in the fixture's store.
 * Each check sets a journal's from and to, runs it, and compares its rows, flattened by cells()
 * into "|"-joined texts, with expected lines. Several checks rebuild the answer independently, by
 * running the source statements and sorting them stably or by remaking the rows as texts, and
 * require exact equality. Other checks cover refused periods and their messages through op(), a
 * failing statement, stopping through the progress callback, the document behind a row, code-name
 * loading, and the printed layout read back from a recording printer. Both journal objects share
 * db() and op() and are rerun many times within one check, so each run must replace the previous
 * rows.
 */
#include "print/journals/cash_journal.h"

#include <map>

#include "journals_fixture.h"
#include "masters/partners.h"
#include "print/layout.h"
#include "store/store.h"
#include "util/numbers.h"

namespace kelmo::journals {
namespace {

using test::cells;

// Vertical printout positions are computed with the same cm_to_pixels call and the fixed 7014 with
// the page height, so the layout checks compare exact integers instead of hand-written pixel
// values.
int y_cm(float cm) {
    return print::cm_to_pixels(cm, 7014, print::kPageHeightCm);
}
// Horizontal counterpart of y_cm, with 4960 and the page width.
int x_cm(float cm) {
    return print::cm_to_pixels(cm, 4960, print::kPageWidthCm);
}

class CashJournalTest : public test::JournalsTest {
  protected:
    // Both journals read the fixture's store and report through its operator. Helpers called
    // without a partner code come out named BENALI KARIM in the expected rows, so they use client
    // 1. Code 2 gives SAIDI AMINA.
    CashJournalTest() : cash(db(), op()), payments(db(), op()) {
        client("1", "BENALI KARIM");
        client("2", "SAIDI AMINA");
        supplier("1", "ETS CONDOR");
    }

    // Shows the cash journal over a period; its rows as "cells" lines.
    std::vector<std::string> cash_rows(const std::string& from, const std::string& to) {
        // Rerunning the same journal object must discard the previous rows. A refused or failed
        // run leaves rows() empty, which the callers test with empty().
        cash.from = from;
        cash.to = to;
        cash.cash_journal();
        std::vector<std::string> out;
        for (const ListRow& r : cash.rows()) out.push_back(cells(r));
        return out;
    }

    std::vector<std::string> payment_rows(const std::string& from, const std::string& to) {
        payments.from = from;
        payments.to = to;
        payments.payments_journal();
        std::vector<std::string> out;
        for (const ListRow& r : payments.rows()) out.push_back(cells(r));
        return out;
    }

    // The cash balance as the Treasury window computes it, over every row.
    long long cash_balance() {
        // Unwraps each sum without a check. The balance is the opening amount plus every cash
        // receipt minus every cash expense over all dates, written apart from the journal code so
        // it can serve as an independent check.
        auto sum = [&](int file, const char* sql) { return *db().sum(file, sql); };
        // The first column of the first fcpte row holds the opening cash.
        const long long si = db().query(store::kCpte, "SELECT * FROM fcpte")[0].integer(0);
        // Receipts: cash paid on BLC sales, first payments on BLF instalment sales, client
        // payments in fverR, and cash-book receipts. All are limited to ESPECE except fcaisse,
        // which has no mode column filter.
        const long long r =
            sum(store::kBlc, "SELECT sum(ver) FROM fblc where ver>'0' and ModeP='ESPECE'") +
            sum(store::kBlf,
                "SELECT sum(firstver) FROM fblf where firstver>'0' and ModeP='ESPECE'") +
            sum(store::kVer, "SELECT sum(mnt) FROM fverR where modep='ESPECE'") +
            sum(store::kCaisse, "SELECT sum(rec) FROM fcaisse where rec>'0'");
        // Expenses: cash paid on BR purchases, supplier payments in fverE, and cash-book expenses.
        const long long d =
            sum(store::kBr, "SELECT sum(ver) FROM fbr where ver>0 and modep='ESPECE'") +
            sum(store::kVer, "SELECT sum(mnt) FROM fverE where modep='ESPECE'") +
            sum(store::kCaisse, "SELECT sum(dep) FROM fcaisse where dep>'0'");
        return si + r - d;
    }

    // Every kind of cash movement, some on one day, and movements that are not cash.
    void movements() {
        // Amounts are entered in hundredths: 100000 prints as 1 000.00. Because the opening cash
        // enters the balance but not the receipts column, the 02/03 opening row reads 20.00 in
        // receipts (the 01/03 sale) and 1 020.00 in balance.
        opening_cash("100000");
        // The fourth argument is the amount paid in cash. It appears as 200.00 in the BLC N° 10
        // line, named after client 2.
        cash_header("10", "05/03/2025", "20000", "20000", "ESPECE", "2");
        cash_header("9", "05/03/2025", "5000", "5000", "ESPECE");
        // A cheque payment is not cash and must not appear in the cash journal.
        cash_header("11", "05/03/2025", "7000", "7000", "CHEQUE N° 55");
        instalment_sale("3", "05/03/2025", "3000", "ESPECE");
        // Same as the line above but by cheque, so only BLF N° 3 shows.
        instalment_sale("4", "05/03/2025", "3000", "CHEQUE");
        // The fifth argument, 15000, is what was paid, and it appears as the 150.00 expense of BR
        // N° 2.
        receipt_header("2", "05/03/2025", "40000", "0", "15000", "ESPECE");
        // Cash-book arguments are receipt then expense: 0 and 2500 give a 25.00 expense labelled
        // LOYER.
        cash_operation("1", "05/03/2025", "0", "2500", "LOYER");
        client_payment("1", "05/03/2025", "4000", "ESPECE", "2");
        // A cheque client payment is left out, so only "Versement reçu N°: 1" shows.
        client_payment("2", "05/03/2025", "9000", "CHEQUE N° 77");
        supplier_payment("1", "05/03/2025", "6000", "ESPECE");
        // A day earlier than the rest, so it is the first line after the opening row.
        cash_operation("2", "04/03/2025", "1000", "0", "APPORT");
        cash_header("8", "01/03/2025", "2000", "2000", "ESPECE");  // before the period
    }

    CashJournal cash;
    PaymentsJournal payments;
};

// Within 05/03 the lines come source by source (BLC, BLF, BR, cash book, VR, VE), each source by
// document number: BLC 9 precedes BLC 10 although 10 was entered first. Totals: receipts
// 10+50+200+30+40 = 330.00 and expenses 150+25+60 = 235.00, so the balance is 1 020.00 + 95.00 = 1
// 115.00.
TEST_F(CashJournalTest, OneDayKeepsTheGatheringOrderAndEachSourceByNumber) {
    movements();
    EXPECT_EQ(
        cash_rows("02/03/2025", "31/03/2025"),
        (std::vector<std::string>{
            "|ANCIEN SOLDE...|20.00|0.00|1 020.00",
            "04/03/2025|APPORT  - N° de caisse : 2|10.00|0.00|1 030.00|CC|2",
            "05/03/2025|VERSEMENT SUR VENTE BLC N° 9 ( BENALI KARIM )|50.00|0.00|1 080.00|BLC|9",
            "05/03/2025|VERSEMENT SUR VENTE BLC N° 10 ( SAIDI AMINA )|200.00|0.00|1 280.00|BLC|10",
            "05/03/2025|1er VERSEMENT SUR BLF N° 3 ( BENALI KARIM )|30.00|0.00|1 310.00|BLF|3",
            "05/03/2025|VERSEMENT SUR ACHAT BR N° 2 ( ETS CONDOR )|0.00|150.00|1 160.00|BR|2",
            "05/03/2025|LOYER  - N° de caisse : 1|0.00|25.00|1 135.00|CC|1",
            "05/03/2025|Versement reçu N°: 1 - SAIDI AMINA|40.00|0.00|1 175.00|VR|1",
            "05/03/2025|Versement fournisseur N°: 1 - ETS CONDOR|0.00|60.00|1 115.00|VE|1",
            "|" + std::string(50, ' ') + "T O T A U X ...|330.00|235.00|1 115.00"}));
    EXPECT_EQ(cash.total_receipts, "330.00");
    EXPECT_EQ(cash.total_expenses, "235.00");
    EXPECT_EQ(cash.difference, "95.00");
    // The second, fourth ... lines are grey; the totals row has its own colours.
    EXPECT_FALSE(cash.rows()[1].background);
    EXPECT_EQ(cash.rows()[2].background, kGreyRow);
    EXPECT_EQ(cash.rows().back().background, kCashTotalBack);
    // A completed run leaves progress at its end value.
    EXPECT_EQ(cash.progress, kCashProgressEnd);
}

TEST_F(CashJournalTest, CashMovementsComeInTheOrderOfTheStatementsSortedByNumber) {
    // Entered out of order, numbers repeated on one day, every source.
    int n = 0;
    for (int round = 0; round < 3; ++round) {
        for (int doc : {7, 3, 12, 3, 1}) {
            // The day is 03, 04 or 05 March depending on (doc + round) % 3; doc 7 in round 0 gives
            // 04/03. The 03/03 entries fall before the period and count only in the opening
            // balance.
            const std::string date = "0" + std::to_string(3 + (doc + round) % 3) + "/03/2025";
            // Each iteration gets a distinct amount from 101 upward, so every line can be told
            // apart in the comparison.
            const std::string num = std::to_string(doc), amount = std::to_string(100 + ++n);
            cash_header(num, date, amount, amount, "ESPECE");
            instalment_sale(num, date, amount, "ESPECE");
            receipt_header(num, date, amount, "0", amount, "ESPECE");
            // The cash-book entry alternates between a receipt and an expense.
            cash_operation(num, date, n % 2 ? amount : "0", n % 2 ? "0" : amount, "M" + num);
            client_payment(num, date, amount, "ESPECE");
            supplier_payment(num, date, amount, "ESPECE");
        }
    }
    const Period p = *check_period(op(), "04/03/2025", "05/03/2025");
    // As the statements sorted by document number, then a stable sort by day.
    struct Line {
        long long day;
        std::string text;
    };
    std::vector<Line> expected;
    auto read = [&](int file, const std::string& sql) {
        // Ordering by numdoc and then rowid keeps repeated numbers in entry order. The day bounds
        // are appended so each statement reads only the period.
        db().for_each(file, sql + " And datenum>=? And datenum<=? order by numdoc, rowid",
                      {p.from_text, p.to_text}, [&](const store::Row& r) {
                          // Column 2, the day number, is the sort key. The text holds number,
                          // date, receipt and expense, the same fields the check builds from
                          // cash_lines.
                          expected.push_back({r.integer(2), r.text(0) + "|" + r.text(1) + "|" +
                                                                r.text(3) + "|" + r.text(4)});
                          return true;
                      });
    };
    // Sources are read in the journal's gathering order. The stable sort below then groups them by
    // day without disturbing that order within a day.
    read(store::kBlc,
         "SELECT Numdoc, DateDoc, DateNum, ver, 0 FROM fblc where ver>'0' and modep='ESPECE'");
    read(store::kBlf,
         "SELECT numdoc, datedoc, datenum, FirstVer, 0 FROM fblf where ModeP ='ESPECE' and "
         "firstver>0");
    read(store::kBr,
         "SELECT Numdoc, DateDoc, DateNum, 0, ver FROM fbr where modep='ESPECE' and ver>0");
    // The cash book has no mode filter, and "where 1" lets the appended "And" conditions follow.
    read(store::kCaisse, "SELECT numdoc, Datedoc, DateNum, rec, dep FROM fcaisse where 1");
    read(store::kVer, "SELECT numdoc, DateDoc, DateNum, Mnt, 0 FROM fVerR where modep='ESPECE'");
    read(store::kVer, "SELECT numdoc, DateDoc, DateNum, 0, Mnt FROM fVerE where modep='ESPECE'");
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Line& a, const Line& b) { return a.day < b.day; });
    const auto lines = cash_lines(db(), p);
    ASSERT_TRUE(lines);
    std::vector<std::string> got, want;
    for (const CashLine& l : *lines)
        got.push_back(l.number + "|" + l.date + "|" + std::to_string(l.receipt) + "|" +
                      std::to_string(l.expense));
    for (const Line& l : expected) want.push_back(l.text);
    // Guards against data that would make the equality trivially true.
    EXPECT_GT(got.size(), 40u);
    EXPECT_EQ(got, want);
}

// If the day numbers were compared as texts, the ten-digit 10/09 would sort before the nine-digit
// 09/09 and the two lines would swap.
TEST_F(CashJournalTest, DaysCompareAsNumbersNotAsTexts) {
    opening_cash("0");
    // 10/09/2001 has a ten-digit day number, 09/09/2001 a nine-digit one.
    cash_operation("1", "10/09/2001", "100", "0", "B");
    cash_operation("2", "09/09/2001", "100", "0", "A");
    const auto rows = cash_rows("01/09/2001", "30/09/2001");
    // Four rows: the opening row, the two lines and the totals.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].substr(0, 10), "09/09/2001");
    EXPECT_EQ(rows[2].substr(0, 10), "10/09/2001");
}

TEST_F(CashJournalTest, PeriodWithoutMovementShowsEqualBalancesAndNothingElse) {
    movements();
    const auto rows = cash_rows("10/03/2025", "10/03/2025");
    ASSERT_EQ(rows.size(), 2u);
    // Before 10/03 the receipts are 20.00 + 330.00 = 350.00 and the expenses 235.00, so the
    // balance is 1 000.00 + 350.00 − 235.00 = 1 115.00. With nothing in the period, the totals row
    // repeats that balance.
    EXPECT_EQ(rows[0], "|ANCIEN SOLDE...|350.00|235.00|1 115.00");
    EXPECT_EQ(rows[1], "|" + std::string(50, ' ') + "T O T A U X ...|0.00|0.00|1 115.00");
    EXPECT_EQ(cash.difference, "0.00");
}

TEST_F(CashJournalTest, AgreesWithTheCashBalance) {
    movements();
    cash_header("12", "20/06/2025", "1000", "1000", "ESPECE");
    supplier_payment("2", "21/06/2025", "100000", "ESPECE");  // the cash goes negative
    cash_rows("01/01/2000", "31/12/2030");
    // Cell 4 of the totals row is the closing balance. Over a period covering every movement it
    // must equal the independent sum.
    EXPECT_EQ(cash.rows().back().cell(4), format_amount(cash_balance()));
    // A period ends where the next one opens.
    for (const char* split : {"05/03/2025", "06/03/2025", "21/06/2025"}) {
        SCOPED_TRACE(split);
        // Day numbers step by kSecondsPerDay, so this closes the first period on the day before
        // split.
        cash_rows("01/01/2000", date_of_day_number(day_number(split) - kSecondsPerDay));
        const std::string closing = cash.rows().back().cell(4);
        cash_rows(split, "31/12/2030");
        // The next period's opening row must carry the previous closing balance.
        EXPECT_EQ(cash.rows().front().cell(4), closing);
        EXPECT_EQ(cash.rows().back().cell(4), format_amount(cash_balance()));
    }
}

TEST_F(CashJournalTest, BadPeriodsAreRefusedWithTheirMessage) {
    struct Case {
        const char *from, *to, *cash_message, *payments_message;
    };
    // The cash journal's messages carry an accent and a trailing space and the payments journal's
    // do not, so each journal is checked with its own text. The cases are a day 32, 31 February,
    // an empty end and a reversed period.
    const Case cases[] = {
        {"32/01/2025", "01/02/2025", "Date début incorrecte ! ", "Date debut incorrecte !"},
        {"01/01/2025", "31/02/2025", "Date fin incorrecte ! ", "Date fin incorrecte !"},
        {"01/01/2025", "", "Date fin incorrecte ! ", "Date fin incorrecte !"},
        {"02/01/2025", "01/01/2025", "Dates incorrectes ! ", "Dates incorrectes !"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + std::string(" ") + c.to);
        EXPECT_TRUE(cash_rows(c.from, c.to).empty());
        EXPECT_EQ(op().last(), c.cash_message);
        EXPECT_TRUE(payment_rows(c.from, c.to).empty());
        EXPECT_EQ(op().last(), c.payments_message);
    }
    // A valid period shows no message. With no movements it has only the opening and totals rows.
    op().clear();
    EXPECT_EQ(cash_rows("05/03/2025", "05/03/2025").size(), 2u);
    EXPECT_TRUE(op().shown.empty());
}

TEST_F(CashJournalTest, AFailedStatementIsReportedOnceAndShowsNothing) {
    movements();
    // Renaming the table makes the supplier-payments statement fail while the other statements
    // still run.
    ASSERT_TRUE(db().update(store::kVer, "alter table fVerE rename to fVerE_gone"));
    op().clear();
    EXPECT_TRUE(cash_rows("02/03/2025", "31/03/2025").empty());
    ASSERT_EQ(op().shown.size(), 1u);
    EXPECT_EQ(op().shown[0].title, "Erreur");
    // The reported text comes from the store and names the table as the journal's statement spells
    // it.
    EXPECT_NE(op().shown[0].text.find("no such table: fverE"), std::string::npos);
    // No partial totals are published after a failure.
    EXPECT_EQ(cash.total_receipts, "");
}

TEST_F(CashJournalTest, RowsNameTheirDocument) {
    movements();
    cash_rows("02/03/2025", "31/03/2025");
    // The opening row, the totals row and an index past the end name no document.
    EXPECT_FALSE(cash.document_of(0));  // opening balance
    EXPECT_FALSE(cash.document_of(static_cast<int>(cash.rows().size()) - 1));
    EXPECT_FALSE(cash.document_of(99));
    // Row 3 is BLC N° 10: rows 1 and 2 are the APPORT and BLC N° 9.
    const auto doc = cash.document_of(3);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->kind, "BLC");
    EXPECT_EQ(doc->number, 10);
    // Row 8 is the last movement line, the supplier payment.
    EXPECT_EQ(cash.document_of(8)->kind, "VE");
}

TEST_F(CashJournalTest, NamesOfManyCodesAreReadInOneScanAndMatchTheLookups) {
    {
        // The 398 extra clients are inserted under one transaction and must commit.
        store::Store::Transaction t(db(), store::kClient);
        for (int i = 3; i <= 400; ++i) client(std::to_string(i), "CLIENT " + std::to_string(i));
        ASSERT_TRUE(t.commit());
    }
    // 999999 is a code with no client, so both loading paths must handle a missing name.
    std::vector<std::string> codes = {"999999"};
    for (int i = 1; i <= 400; ++i) codes.push_back(std::to_string(i));
    CodeNames names(db(), CodeNames::Clients);
    ASSERT_TRUE(names.load(codes));
    for (const std::string& code : codes)
        EXPECT_EQ(names.name(code), masters::client_name_by_code(db(), code)) << code;
    CodeNames all(db(), CodeNames::Clients);
    ASSERT_TRUE(all.load_all());
    for (const std::string& code : codes) EXPECT_EQ(all.name(code), names.name(code)) << code;
    CodeNames few(db(), CodeNames::Clients);
    ASSERT_TRUE(few.load({"2", "999999"}));
    EXPECT_EQ(few.name("2"), "SAIDI AMINA");
    // An unknown code reads as "inconnu".
    EXPECT_EQ(few.name("999999"), "inconnu");
}

// The cash journal's rows as they were made when the journal held them all as texts.
std::vector<ListRow> cash_as_texts(store::Store& db, const Period& p) {
    const CashOpening before = *cash_before(db, p);
    std::vector<ListRow> rows;
    ListRow first = row_of({"", "ANCIEN SOLDE...", format_amount(before.receipts),
                            format_amount(before.expenses), format_amount(before.balance())});
    first.foreground = kCashListText;
    rows.push_back(first);
    // Receipts and expenses restart at zero for the period, while the balance carries on from
    // before.
    long long balance = before.balance(), receipts = 0, expenses = 0;
    auto lines = cash_lines(db, p);
    for (size_t i = 0; i < lines->size(); ++i) {
        const CashLine& l = (*lines)[i];
        balance += l.receipt - l.expense;
        receipts += l.receipt;
        expenses += l.expense;
        ListRow row = row_of({l.date, l.label, format_amount(l.receipt), format_amount(l.expense),
                              format_amount(balance), l.kind, l.number});
        row.foreground = kCashListText;
        if (i % 2 == 1) row.background = kGreyRow;
        rows.push_back(row);
    }
    ListRow last = row_of({"", std::string(50, ' ') + "T O T A U X ...", format_amount(receipts),
                           format_amount(expenses), format_amount(balance)});
    last.background = kCashTotalBack;
    last.foreground = kCashTotalText;
    rows.push_back(last);
    return rows;
}

TEST_F(CashJournalTest, CashRowsMadeOnDemandMatchTheRowsMadeAsTexts) {
    opening_cash("50000");
    supplier("2", "SARL ATLAS");
    // A slice of a shop: every source, cash and not, unknown partners, days on both sides of
    // each period's edges.
    const char* modes[] = {"ESPECE", "CHEQUE N° 12", "ESPECE", "VO"};
    for (int n = 1; n <= 150; ++n) {
        // The offset (n*7) % 40 days visits all 40 days from 26/02 to 06/04, since 7 and 40 share
        // no factor. n = 1 gives 05/03.
        const std::string date =
            date_of_day_number(day_number("26/02/2025") + (n * 7 % 40) * kSecondsPerDay);
        // Numbers repeat every 60 entries, so equal numbers occur on different days and sources.
        const std::string num = std::to_string(n % 60);
        // Every eleventh entry uses code 99, a partner that does not exist.
        const std::string code = n % 11 == 0 ? "99" : std::to_string(1 + n % 2);
        const std::string amount = std::to_string(100 * n + 3);
        const char* mode = modes[n % 4];
        // Every thirteenth BLC has nothing paid and must be left out by the ver > 0 condition.
        cash_header(num, date, amount, n % 13 ? amount : "0", mode, code);
        instalment_sale(num, date, amount, mode, code);
        receipt_header(num, date, amount, "0", amount, mode, code);
        cash_operation(num, date, n % 2 ? amount : "0", n % 2 ? "0" : amount, "M" + num);
        client_payment(num, date, amount, mode, code);
        supplier_payment(num, date, amount, mode, code);
    }
    // A whole month, the first day alone, periods straddling the data's edges, a period after the
    // last movement (10/04 to 30/04 holds none), and one covering everything.
    const std::pair<const char*, const char*> periods[] = {
        {"01/03/2025", "31/03/2025"}, {"26/02/2025", "26/02/2025"}, {"27/02/2025", "01/03/2025"},
        {"31/03/2025", "06/04/2025"}, {"10/04/2025", "30/04/2025"}, {"01/01/2020", "31/12/2030"}};
    for (const auto& [from, to] : periods) {
        SCOPED_TRACE(std::string(from) + " " + to);
        cash_rows(from, to);
        const auto want = cash_as_texts(db(), *check_period(op(), from, to));
        ASSERT_EQ(cash.rows().size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(cash.rows()[i], want[i]) << i << ": " << cells(want[i]);
        EXPECT_EQ(cash.total_receipts, want.back().cell(2));
        EXPECT_EQ(cash.total_expenses, want.back().cell(3));
    }
}

TEST_F(CashJournalTest, AJournalStoppedMeanwhileShowsNothing) {
    opening_cash("0");
    // Creates enough cash-book lines and instalment payments for progress to be reported more than
    // once.
    for (int n = 1; n <= 2 * kProgressEvery; ++n) {
        cash_operation(std::to_string(n), "05/03/2025", "100", "0", "M");
        instalment_paid(std::to_string(n), "05/03/2025", "1", "100");
    }
    // Échap pressed as the first progress is shown.
    cash.show_progress = [this] { cash.stop = cash.progress == kCashProgressEnd; };
    payments.show_progress = [this] { payments.stop = payments.progress == kCashProgressEnd; };
    EXPECT_TRUE(cash_rows("01/03/2025", "31/03/2025").empty());
    EXPECT_EQ(cash.total_receipts, "");
    EXPECT_EQ(cash.progress, 0);
    EXPECT_TRUE(payment_rows("01/03/2025", "31/03/2025").empty());
    EXPECT_EQ(payments.progress, 0);
    EXPECT_TRUE(op().shown.empty());
    // Not stopped, the same journals show every row.
    cash.show_progress = payments.show_progress = nullptr;
    // Without stopping, the cash journal has every cash-book line plus the opening and totals
    // rows. The payments journal has every instalment payment plus its totals row and has no
    // opening row.
    EXPECT_EQ(cash_rows("01/03/2025", "31/03/2025").size(), 2u * kProgressEvery + 2);
    EXPECT_EQ(payment_rows("01/03/2025", "31/03/2025").size(), 2u * kProgressEvery + 1);
}

TEST_F(CashJournalTest, CashPrintoutLayout) {
    movements();
    cash_rows("02/03/2025", "31/03/2025");
    auto rec = printer();
    // The journal was run just before, so it has rows and prints.
    EXPECT_EQ(cash.print_cash_journal(), print::PrintOutcome::Printed);
    const auto texts = rec->texts_on_page(0);
    auto find = [&](const std::string& text) {
        return *std::find_if(texts.begin(), texts.end(),
                             [&](const print::Call& c) { return c.text == text; });
    };
    const print::Call title = find("JOURNAL DE CAISSE");
    EXPECT_EQ(title.font, 88);
    EXPECT_EQ(title.y, y_cm(4));
    const print::Call period = find("Période du 02/03/2025 au 31/03/2025");
    EXPECT_EQ(period.x, x_cm(12.5f));
    EXPECT_EQ(period.font, 56);
    EXPECT_EQ(find("LIBELLE DE L'OPERATION").font, 81);
    const print::Call opening = find("ANCIEN SOLDE...");
    EXPECT_EQ(opening.x, x_cm(3.5f));
    // The opening row sits 1 + 1 + 0.4 cm below the 4 cm title line, each step converted
    // separately, as the layout adds them.
    EXPECT_EQ(opening.y, y_cm(4) + y_cm(1) + y_cm(1) + y_cm(0.4f));
    EXPECT_EQ(rec->text_of_page(0).find("Agent"), std::string::npos);

    CashJournal empty(db(), op());
    // A journal never run has no rows, and printing it is refused.
    EXPECT_EQ(empty.print_cash_journal(), print::PrintOutcome::Refused);
}

// --- Payments journal -------------------------------------------------------------------

TEST_F(CashJournalTest, PaymentsOfTheDayInOrderWithTheirModesAndColours) {
    // Sold before the period, so its first payment is missing while its 05/03 instalment appears.
    instalment_sale("1", "15/12/2024", "10000", "ESPECE");  // sold before the period
    instalment_paid("1", "05/03/2025", "2", "2500");
    instalment_paid("1", "05/04/2025", "3", "2500");  // after the period
    // A zero instalment is left out.
    instalment_paid("1", "06/03/2025", "4", "0");     // nothing paid
    instalment_sale("5", "05/03/2025", "3000", "CHEQUE", "2");
    instalment_sale("6", "05/03/2025", "0", "ESPECE");  // no first payment
    // A mode that is neither cash, cheque nor VO is kept under every combination of boxes, as the
    // cases below show for N° 7.
    instalment_sale("7", "04/03/2025", "1500", "A TERME");
    cash_header("12", "05/03/2025", "8000", "8000", "CHEQUE N° 123", "2");
    cash_header("4", "05/03/2025", "1000", "1000", "ESPECE");
    cash_header("13", "05/03/2025", "1000", "0", "ESPECE");  // nothing paid
    // On 05/03 the first payments on BLF (N° 5) come before the BLC payments (4, then 12), and the
    // instalments (N° 1) come last. The total is 15 + 30 + 10 + 80 + 25 = 160.00.
    EXPECT_EQ(
        payment_rows("01/03/2025", "31/03/2025"),
        (std::vector<std::string>{
            "04/03/2025|1er versement sur Bon (VF) N° 7|15.00|BENALI KARIM|BLF|7",
            "05/03/2025|1er versement sur Bon (VF) N° 5|30.00|SAIDI AMINA|BLF|5",
            "05/03/2025|Versement sur vente ESPECE BON (C) N° 4|10.00|BENALI KARIM|BLC|4",
            "05/03/2025|Versement sur vente CHEQUE N° 123 BON (C) N° 12|80.00|SAIDI AMINA|BLC|12",
            // "Versement échéance ", one space, " BlF N° ": three spaces in all.
            "05/03/2025|Versement échéance   BlF N° 1|25.00|BENALI KARIM|BLF|1",
            "|" + std::string(40, ' ') + "TOTAL...|160.00"}));
    // Only the first and last rows get the edge colours: cell 0 the edge colour, and cells 1 and 4
    // the label colour.
    const ListRow& first = payments.rows().front();
    EXPECT_EQ(first.cell_backgrounds[0], kPaymentsEdgeBack);
    EXPECT_EQ(first.cell_backgrounds[1], kPaymentsEdgeLabelBack);
    EXPECT_EQ(first.cell_backgrounds[4], kPaymentsEdgeLabelBack);
    EXPECT_EQ(payments.rows().back().cell_backgrounds[2], kPaymentsEdgeBack);
    // Row 3 is BLC N° 12, after BLF 7, BLF 5 and BLC 4.
    EXPECT_EQ(payments.document_of(3)->kind, "BLC");
    EXPECT_EQ(payments.document_of(3)->number, 12);

    struct Case {
        bool cash, cheque, debit;
        std::vector<std::string> numbers;  // of the lines shown
        std::string total;
    };
    // With only debit ticked, N° 7 and the instalment line stay (15 + 25 = 40.00). Cash keeps BLC
    // 4, and cheque keeps both modes starting with CHEQUE. With no box ticked, only the A TERME
    // line is left.
    const Case cases[] = {{false, false, true, {"7", "1"}, "40.00"},
                          {true, false, false, {"7", "4"}, "25.00"},
                          {false, true, false, {"7", "5", "12"}, "125.00"},
                          {false, false, false, {"7"}, "15.00"}};
    for (const Case& c : cases) {
        payments.cash = c.cash;
        payments.cheque = c.cheque;
        payments.debit = c.debit;
        payment_rows("01/03/2025", "31/03/2025");
        std::vector<std::string> numbers;
        // The last row is the totals row and is skipped. Cell 5 holds the document number.
        for (size_t i = 0; i + 1 < payments.rows().size(); ++i)
            numbers.push_back(payments.rows()[i].cell(5));
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(payments.rows().back().cell(2), c.total);
    }
    // Changing a mode box clears the rows until the journal is run again.
    payments.mode_ticked();
    EXPECT_TRUE(payments.rows().empty());
}

TEST_F(CashJournalTest, APaymentInModeVoIsADebit) {
    instalment_sale("1", "05/03/2025", "1000", "VO");
    payments.cash = payments.cheque = false;
    payment_rows("05/03/2025", "05/03/2025");
    // With cash and cheque off, the VO line still shows next to the totals row, so VO falls under
    // the debit box.
    EXPECT_EQ(payments.rows().size(), 2u);
    payments.debit = false;
    payment_rows("05/03/2025", "05/03/2025");
    EXPECT_EQ(payments.rows().size(), 1u);
}

// The lines as the statements ordered by document number and a stable sort by day,
// source and number put them: the order the sort on the whole key must give.
std::vector<std::string> payments_by_statement_order(store::Store& db, const Period& p) {
    // day, source and number make the full sort key that the journal's order must match.
    struct Line {
        long long day;
        int source;
        long long number;
        std::string text;
    };
    std::vector<Line> lines;
    auto read = [&](int file, int source, const char* sql) {
        db.for_each(file, sql, {p.from_text, p.to_text}, [&](const store::Row& r) {
            lines.push_back({r.integer(2), source, r.integer(0),
                             r.text(0) + "|" + r.text(1) + "|" + r.text(3) + "|" + r.text(4)});
            return true;
        });
    };
    // Sources are numbered 0 for fblf, 1 for fblc and 2 for fBlfVer. Within a day the source
    // number decides, not the order they are read in.
    read(store::kBlf, 0,
         "SELECT numdoc, datedoc, datenum, codeclient, FirstVer FROM fblf where datenum>=? And "
         "datenum<=? and FirstVer>0 order by numdoc, rowid");
    // Instalments with one number are ordered by day, then tr, then rowid, which the stable sort
    // keeps for equal keys.
    read(store::kBlfVer, 2,
         "SELECT NumDoc, DateV, Datenum, codeclient, MntV FROM fBlfVer where Datenum>=? and "
         "Datenum<=? and MntV>0 order by numdoc, Datenum, tr, rowid");
    read(store::kBlc, 1,
         "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver FROM fblc where ver>'0' and "
         "datenum>=? And datenum<=? order by numdoc, rowid");
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.day != b.day) return a.day < b.day;
        if (a.source != b.source) return a.source < b.source;
        // Numbers compare as integers read from the row, so "017" and "17" share one key.
        return a.number < b.number;
    });
    std::vector<std::string> out;
    for (const Line& l : lines) out.push_back(l.text);
    return out;
}

TEST_F(CashJournalTest, PaymentsComeInTheOrderOfTheStatementsSortedByNumber) {
    client("3", "CHERIF");
    // Entered out of order: numbers, instalments and days mixed, repeats on one day.
    int n = 0;
    for (int round = 0; round < 3; ++round) {
        for (int doc : {7, 3, 12, 3, 1, 7}) {
            const std::string date = "0" + std::to_string(3 + (doc + round) % 3) + "/03/2025";
            const std::string num = std::to_string(doc), amount = std::to_string(100 + ++n);
            // Client codes cycle over 1 to 3, so the names on the lines can be mapped back to
            // codes.
            const std::string code = std::to_string(1 + n % 3);
            instalment_paid(num, date, std::to_string(5 - (n % 4)), amount, code);
            instalment_sale(num, date, amount, n % 2 ? "ESPECE" : "CHEQUE", code);
            // Alternates ESPECE and VO. Both kinds remain payment lines.
            cash_header(num, date, amount, amount, n % 2 ? "ESPECE" : "VO", code);
        }
    }
    const Period p = *check_period(op(), "04/03/2025", "05/03/2025");
    const auto lines = payment_lines(db(), p);
    ASSERT_TRUE(lines);
    // Payment lines carry the client's name while the statements return its code, so names are
    // mapped back to codes before comparing.
    const std::map<std::string, std::string> codes = {
        {"BENALI KARIM", "1"}, {"SAIDI AMINA", "2"}, {"CHERIF", "3"}};
    std::vector<std::string> got;
    for (const PaymentLine& l : *lines)
        got.push_back(std::to_string(l.number) + "|" + l.date + "|" + codes.at(l.client) + "|" +
                      std::to_string(l.amount));
    EXPECT_GT(got.size(), 30u);
    EXPECT_EQ(got, payments_by_statement_order(db(), p));
}

// The payments journal's rows as they were made when the journal held them all as texts:
// from the payment lines, filtered by mode, then the totals row, the edges coloured.
std::vector<ListRow> payments_as_texts(store::Store& db, const Period& p, const PaymentModes& m) {
    std::vector<ListRow> rows;
    long long total = 0;
    auto lines = payment_lines(db, p);
    for (PaymentLine& l : *lines) {
        if (l.mode == "ESPECE" && !m.cash) continue;
        if (l.mode.rfind("CH", 0) == 0 && !m.cheque) continue;
        if (l.mode == "VO" && !m.debit) continue;
        total += l.amount;
        rows.push_back(row_of({l.date, l.label, format_amount(l.amount), l.client, l.kind,
                               std::to_string(l.number)}));
    }
    rows.push_back(row_of({"", std::string(40, ' ') + "TOTAL...", format_amount(total)}));
    // With no lines, front and back are both the totals row, which is coloured as both edges.
    for (ListRow* edge : {&rows.front(), &rows.back()}) {
        // Cells 0 to 4 take the edge colour first, then cells 1 and 4 are overwritten with the
        // label colour.
        colour_cells(*edge, 0, 4, kPaymentsEdgeBack);
        colour_cells(*edge, 1, 1, kPaymentsEdgeLabelBack);
        colour_cells(*edge, 4, 4, kPaymentsEdgeLabelBack);
    }
    return rows;
}

TEST_F(CashJournalTest, PaymentRowsMadeOnDemandMatchTheRowsMadeAsTexts) {
    client("3", "CHERIF");
    // A slice of a shop: every source and mode, an unknown client, a number written with a
    // leading zero, days on both sides of each period's edges.
    const char* modes[] = {"ESPECE", "CHEQUE N° 12", "VO", "A TERME", "CHEQUE"};
    for (int n = 1; n <= 240; ++n) {
        const std::string date =
            date_of_day_number(day_number("26/02/2025") + (n * 7 % 40) * kSecondsPerDay);
        // Entry 17 is written "017" to check that a leading zero compares the same as the plain
        // number.
        const std::string num = n == 17 ? "017" : std::to_string(n % 90);
        const std::string code = n % 11 == 0 ? "99" : std::to_string(1 + n % 3);
        // Every thirteenth amount is zero, to exercise the > 0 conditions on first payments,
        // instalments and BLC payments.
        const std::string amount = std::to_string(n % 13 == 0 ? 0 : 100 * n + 7);
        instalment_sale(num, date, amount, modes[n % 5], code);
        instalment_paid(num, date, std::to_string(n % 4), amount, code);
        // The mode index is shifted by two, so the BLF and BLC of one entry usually differ in
        // mode.
        cash_header(num, date, amount, amount, modes[(n + 2) % 5], code);
    }
    const std::pair<const char*, const char*> periods[] = {
        {"01/03/2025", "31/03/2025"}, {"26/02/2025", "26/02/2025"}, {"27/02/2025", "01/03/2025"},
        {"31/03/2025", "06/04/2025"}, {"10/04/2025", "30/04/2025"}, {"01/01/2020", "31/12/2030"}};
    // All boxes ticked, each box off in turn, and none ticked.
    const PaymentModes mode_boxes[] = {
        {true, true, true}, {false, true, true}, {true, false, true}, {true, true, false},
        {false, false, false}};
    for (const auto& [from, to] : periods) {
        for (const PaymentModes& m : mode_boxes) {
            SCOPED_TRACE(std::string(from) + " " + to + " " + std::to_string(m.cash) +
                         std::to_string(m.cheque) + std::to_string(m.debit));
            payments.cash = m.cash;
            payments.cheque = m.cheque;
            payments.debit = m.debit;
            payment_rows(from, to);
            const auto want = payments_as_texts(db(), *check_period(op(), from, to), m);
            ASSERT_EQ(payments.rows().size(), want.size());
            for (size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(payments.rows()[i], want[i]) << i << ": " << cells(want[i]);
            // all() must give the same row list as reading the rows one by one.
            EXPECT_EQ(payments.rows().all(), want);
        }
        // Both ways to the rows of a period find the same rows.
        const Period p = *check_period(op(), from, to);
        // days_within builds the period condition in its scan form and its index form. Both must
        // select the same rows.
        for (const char* table : {"fBlfVer", "fblc"}) {
            auto rows = [&](bool scan) {
                return db().query(table == std::string("fblc") ? store::kBlc : store::kBlfVer,
                                  "SELECT rowid FROM " + std::string(table) + " where " +
                                      days_within("datenum", scan) + " order by rowid",
                                  {p.from_text, p.to_text});
            };
            std::vector<std::string> by_index, by_scan;
            for (const auto& r : rows(false)) by_index.push_back(r.text(0));
            for (const auto& r : rows(true)) by_scan.push_back(r.text(0));
            EXPECT_EQ(by_scan, by_index) << table;
        }
    }
    // Long periods are read by a scan, short ones through the index.
    const long long first = day_number("26/02/2025");
    // A single day is read through the index, and a 20-day span of the 40 days of data is worth a
    // scan.
    EXPECT_EQ(worth_a_scan(db(), store::kBlfVer, "fBlfVer", "datenum", first, first),
              std::optional<bool>(false));
    EXPECT_EQ(worth_a_scan(db(), store::kBlfVer, "fBlfVer", "datenum", first,
                           first + 20 * kSecondsPerDay),
              std::optional<bool>(true));
}

TEST_F(CashJournalTest, PaymentsPrintoutLeavesOutKindAndNumber) {
    cash_header("4", "05/03/2025", "1000", "1000", "ESPECE");
    payment_rows("01/03/2025", "31/03/2025");
    auto rec = printer();
    EXPECT_EQ(payments.print_payments_journal(), print::PrintOutcome::Printed);
    const auto texts = rec->texts_on_page(0);
    const auto client = std::find_if(texts.begin(), texts.end(),
                                     [](const print::Call& c) { return c.text == "BENALI KARIM"; });
    ASSERT_NE(client, texts.end());
    // The client column is printed at 15.2 cm.
    EXPECT_EQ(client->x, x_cm(15.2f));
    // The kind column (BLC) is not printed.
    for (const print::Call& c : texts) EXPECT_NE(c.text, "BLC");
    EXPECT_NE(rec->text_of_page(0).find("JOURNAL DES VERSEMENTS"), std::string::npos);
}

}  // namespace
}  // namespace kelmo::journals
