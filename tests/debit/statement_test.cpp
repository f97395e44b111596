// The statement tab: clients who bought on instalments, their file numbers, the figures,
// the instalments paid with the running balance, and the printout over several pages.
#include "debit/statement.h"

#include "debit_fixture.h"
#include "kit/rows.h"
#include "print/layout.h"
#include "print/recorder.h"

namespace kelmo::debit {
namespace {

// Four clients, two of them named AMINE. Client 3 has no sale, and sales 12 and 13 have no
// payment, so each branch of the statement can be reached.
class StatementTest : public test::DebitTest {
  public:
    // Sale 10's payments are inserted newest first, so the statement must order them by date
    // itself.
    StatementTest() : statement(db(), op()) {
        client("1", "ZOHRA", "0004025817");
        client("2", "AMINE", "9876543210");
        client("3", "SANS BON", "1");
        client("4", "AMINE", "42");  // same name, another client
        sale("10", "1", "0123", 2400000);
        sale("11", "2", "124", 1000000);
        sale("12", "2", "125", 500000);
        sale("13", "4", "300", 700000);
        paid("10", "15/03/2025", "1", 480000);
        paid("10", "15/02/2025", "1", 480000);
        paid("11", "15/03/2025", "1", 100000);
    }

    // Sets the name as if typed, then the combo index. With duplicate names the index picks the
    // client, and -1 is used for a name typed without a choice.
    void choose(const std::string& name, int index) {
        statement.form.client = name;
        statement.choose_statement_client(index);
    }
    // at() throws if the index is past the client's file numbers.
    void document(int index) {
        statement.form.file_number = statement.form.file_numbers.at(index);
        statement.show_statement_document(index);
    }

    DebitStatement statement;
};

TEST_F(StatementTest, ClientsFileNumbersFiguresAndBalances) {
    statement.fill_statement_clients();
    // Sorted by name with duplicates kept; SANS BON is left out because it has no sale.
    EXPECT_EQ(statement.form.clients, (std::vector<std::string>{"AMINE", "AMINE", "ZOHRA"}));

    // ZOHRA is index 2 of that list.
    choose("ZOHRA", 2);
    EXPECT_EQ(statement.client_code(), "1");
    EXPECT_EQ(statement.form.ccp, "0004025817");
    EXPECT_EQ(statement.form.file_numbers, (std::vector<std::string>{"0123"}));
    document(0);
    EXPECT_EQ(statement.form.doc_number, "10 ");
    EXPECT_EQ(statement.form.date, "01/02/2025 ");
    EXPECT_EQ(statement.form.net, "24 000.00 ");
    // The total is the fixture's net plus 100000 hundredths: 2400000 + 100000 = 2500000, shown as
    // 25 000.00.
    EXPECT_EQ(statement.form.total, "25 000.00 ");
    EXPECT_EQ(statement.form.months, "5 ");
    statement.show_statement_payments();
    using R = std::vector<std::string>;
    ASSERT_EQ(statement.form.payments.size(), 3u);
    // The balance runs down from the net: 24 000.00 − 4 800.00 = 19 200.00, then 14 400.00. The
    // totals row sums the amounts to 9 600.00 and repeats the last balance.
    EXPECT_EQ(statement.form.payments[0].cells, (R{"15/02/2025", "1", "4 800.00", "19 200.00"}));
    EXPECT_EQ(statement.form.payments[1].cells, (R{"15/03/2025", "1", "4 800.00", "14 400.00"}));
    EXPECT_EQ(statement.form.payments[2].cells, (R{"   TOTAUX", "", "9 600.00", "14 400.00"}));
    EXPECT_EQ(statement.form.payments[2].background, kit::kTotalsBack);

    // Another client: nothing of the first one stays.
    choose("AMINE", 0);
    // The new client's CCP replaces the old one, and the figures and payments stay cleared until a
    // document is chosen.
    EXPECT_EQ(statement.form.ccp, "9876543210");
    EXPECT_EQ(statement.form.file_numbers, (std::vector<std::string>{"124", "125"}));
    EXPECT_EQ(statement.form.net, "");
    EXPECT_TRUE(statement.form.payments.empty());
    // Index 1 is file 125, which is sale 12, and it has no payment.
    document(1);
    EXPECT_EQ(statement.form.doc_number, "12 ");
    statement.show_statement_payments();
    EXPECT_TRUE(statement.form.payments.empty());  // no payment: no totals row either

    // The other client of that name keeps his own sales.
    choose("AMINE", 1);
    // Index 1 among the AMINE entries is client 4, whose only sale carries file 300.
    EXPECT_EQ(statement.client_code(), "4");
    EXPECT_EQ(statement.form.file_numbers, (std::vector<std::string>{"300"}));

    // A typed file number among the client's, leading zeros or not.
    choose("ZOHRA", -1);
    // 123 matches the client's 0123 with the leading zero ignored. Below, 999 matches nothing and
    // clears the document number.
    statement.form.file_number = "123";
    statement.show_statement_document(-1);
    EXPECT_EQ(statement.form.doc_number, "10 ");
    statement.form.file_number = "999";
    statement.show_statement_document(-1);
    EXPECT_EQ(statement.form.doc_number, "");
}

// The document number is read as every tab reads one: "10 " is document 10, "10 5" and
// "10.5" are none.
TEST_F(StatementTest, DocumentNumberIsReadAsInEveryTab) {
    // The valid numbers give sale 10's two payments plus the totals row. A fraction, a sign or 0
    // give no row at all.
    for (auto [text, rows] :
         {std::pair{"10 ", 3u}, {" 10", 3u}, {"10 5", 0u}, {"10.5", 0u}, {"+10", 0u}, {"0", 0u}}) {
        statement.form.doc_number = text;
        statement.show_statement_payments();
        EXPECT_EQ(statement.form.payments.size(), rows) << text;
    }
}

TEST_F(StatementTest, PrintoutContinuesOverPagesUnderTheColumnTitles) {
    // 28 days × 3 months = 84 more payments of 10.00. With the fixture's two, that makes 86
    // payments plus the totals row, 87 rows.
    for (int day = 1; day <= 28; ++day)
        for (int month = 4; month <= 6; ++month)
            paid("10",
                 (day < 10 ? "0" : "") + std::to_string(day) + "/0" + std::to_string(month) +
                     "/2025",
                 "1", 1000);
    statement.fill_statement_clients();
    choose("ZOHRA", 2);
    document(0);
    statement.show_statement_payments();
    const size_t rows = statement.form.payments.size();
    ASSERT_EQ(rows, 87u);

    auto rec = std::make_shared<print::Recording>();
    // The print job goes to this queued recording target.
    op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    EXPECT_EQ(statement.print_statement(), print::PrintOutcome::Printed);
    ASSERT_GE(rec->pages, 2);
    EXPECT_EQ(rec->job_name, "Print-Doc");
    const std::string first = rec->text_of_page(0);
    for (const char* t : {"RELEVE DES OPERATIONS POSTALES", "CODE CLIENT:", "ZOHRA", "0004025817",
                          "  N° DOSSIER", "0123", "24 000.00 ", "        DATE ", "15/02/2025"})
        EXPECT_NE(first.find(t), std::string::npos) << t;
    // Continuation pages: the column titles, no letterhead nor client.
    EXPECT_TRUE(rec->of_kind(print::Call::Picture).size() == 1u);
    // A continuation page repeats the column titles, SOLDE among them, without the letterhead.
    const std::string second = rec->text_of_page(1);
    EXPECT_NE(second.find("     SOLDE"), std::string::npos);
    EXPECT_EQ(second.find("RELEVE DES OPERATIONS POSTALES"), std::string::npos);
    // Every row printed once, none below the bottom margin.
    int dates = 0;
    for (const print::Call& c : rec->of_kind(print::Call::Text)) {
        // Dates are counted as 10-character texts in font 54 with a slash at index 2. There are 86
        // payments, so a count of 86 means none was printed twice or lost at a page break.
        if (c.font == 54 && c.text.size() == 10 && c.text[2] == '/') ++dates;
        EXPECT_LT(c.y, rec->height - print::kBottomMarginPixels) << c.text;
    }
    EXPECT_EQ(dates, 86);
    const std::string last = rec->text_of_page(rec->pages - 1);
    EXPECT_NE(last.find("   TOTAUX"), std::string::npos);
}

TEST_F(StatementTest, NothingToPrint) {
    // No document was shown, so there is nothing to print and the operator is told.
    EXPECT_EQ(statement.print_statement(), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "Il n'y a rien à imprimer ! ");
}

}  // namespace
}  // namespace kelmo::debit
