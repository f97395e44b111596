// The unpaid instalments: the arrears of one sale worked by hand, the list over every sale
// with its totals and views, the reminder letters, and the instalment tab's figure.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "debit/arrears.h"
#include "debit/collections.h"
#include "debit_fixture.h"
#include "print/recorder.h"
#include "sales/instalment_sale.h"
#include "util/numbers.h"
#include "util/words.h"

namespace kelmo::test {
namespace {

using debit::Arrears;
using debit::Bucket;

// Day numbers from day_number; the random test turns differences of them into days by dividing by
// kSecondsPerDay.
long long day(const std::string& date) {
    return day_number(date);
}

// tr is stored in the payment's Tr column; amounts are in hundredths.
struct Payment {
    const char* date;
    const char* tr;
    long long amount;
};

// Defaults: 1 200.00 over 12 months, one instalment of 100.00 a month, first payment date on the
// 15th, no debit day. The first instalment falls a month after the first payment date.
struct SaleFigures {
    long long net = 120000;
    const char* first = "15/01/2025";
    const char* months = "12";
    const char* per_month = "1";
    long long instalment = 10000;
    const char* jp = "";
    const char* date = "15/01/2025";
};

class CollectionsTest : public DebitTest {
  public:
    // Both the monthly amount and the per-instalment amount are set to f.instalment, and the file
    // number is "D" followed by the sale number, which shows in the list as D1 and so on.
    void sale(const std::string& numdoc, const std::string& code, const SaleFigures& f,
              const std::vector<Payment>& payments = {}) {
        ASSERT_TRUE(db().update(
            store::kBlf,
            "insert into fBLf (numdoc,datedoc,datenum,codeclient,Jp,TotBlf,Remise,FirstVer,"
            "DateFirstV,ModeP,netApayer,nbreMois,mensualite,NbreTranche,MntParTranche,"
            "ResteARemb,NumDos) values (?,?,?,?,?,?,0,0,?,'ESPECE',?,?,?,?,?,?,?)",
            {numdoc, f.date, day_number_text(f.date), code, f.jp, std::to_string(f.net), f.first,
             std::to_string(f.net), f.months, std::to_string(f.instalment), f.per_month,
             std::to_string(f.instalment), std::to_string(f.net), "D" + numdoc}));
        for (const Payment& p : payments) paid(numdoc, p.date, p.tr, p.amount, "D" + numdoc, code);
    }
};

// --- One sale, worked by hand ------------------------------------------------------------

struct Case {
    // The expected outcome of one sale at the as-of date; owes is true unless the case says
    // otherwise.
    const char* name;
    SaleFigures sale;
    std::vector<Payment> payments;
    const char* as_of;
    long long due, paid, arrears;
    int missed;
    long long days;
    Bucket bucket;
    bool owes = true;
};

// Worked example: "one month missed" has three instalments due on the 15th of successive months by
// the as-of date, so 300.00 is due, 200.00 is paid and 100.00 is owed; the unpaid instalment fell
// due 5 days before, in the 1-to-30 bucket.
TEST_F(CollectionsTest, ArrearsOfOneSaleWorkedByHand) {
    // 1 200.00 over 12 months of 100.00 from the 15th of February 2025, unless said.
    const SaleFigures plain;
    // A first date on the 31st puts each instalment on the month's last day when the month is
    // shorter, so an instalment due on the 30th is not yet due on the 29th.
    SaleFigures the_31st = plain;
    the_31st.first = "31/01/2025";
    the_31st.net = 30000;
    the_31st.months = "3";
    // A debit day of 31 after a first date on the 10th moves each instalment to the 31st, or to
    // the month's last day; the February one falls on the 28th, so one day later it is 1 day late.
    SaleFigures debit_31 = plain;
    debit_31.first = "10/01/2025";
    debit_31.jp = "31";
    // 1 000.00 in three instalments of 333.33: the last one carries 100000 - 66666 = 33334
    // hundredths, owed from its own date.
    SaleFigures remainder = plain;  // 1 000.00 / 3 = 333.33: the last carries 333.34
    remainder.net = 100000;
    remainder.months = "3";
    remainder.instalment = 33333;
    // Worked example: with two 100.00 instalments a month, four are due by the as-of date, so
    // 400.00 is due. A payment of 150.00 covers the first instalment but not the second, so three
    // are missed and the oldest unpaid one is 33 days old.
    SaleFigures twice = plain;  // two instalments of 100.00 a month on the 5th
    twice.net = 60000;
    twice.first = "05/01/2025";
    twice.months = "3";
    twice.per_month = "2";
    // With no first payment date, or zero months, the sale cannot be computed: every figure is
    // zero and the bucket is Unknown.
    SaleFigures no_first = plain;
    no_first.first = "";
    SaleFigures no_months = plain;
    no_months.months = "0";

    // clang-format off
    const std::vector<Case> cases = {
        {"on time", plain,
         {{"14/02/2025", "1", 10000}, {"15/03/2025", "2", 10000}, {"10/04/2025", "3", 10000}},
         "20/04/2025", 30000, 30000, 0, 0, 0, Bucket::NotDue},
        {"one month missed", plain, {{"14/02/2025", "1", 10000}, {"15/03/2025", "2", 10000}},
         "20/04/2025", 30000, 20000, 10000, 1, 5, Bucket::UpTo30},
        {"two months missed", plain, {{"14/02/2025", "1", 10000}}, "20/04/2025", 30000, 10000,
         20000, 2, 36, Bucket::UpTo60},
        {"paid in advance, not yet used up", plain, {{"14/02/2025", "1", 50000}}, "20/06/2025",
         50000, 50000, 0, 0, 0, Bucket::NotDue},
        {"paid in advance, used up", plain, {{"14/02/2025", "1", 50000}}, "20/07/2025", 60000,
         50000, 10000, 1, 5, Bucket::UpTo30},
        {"the 31st falls on each month's last day", the_31st, {}, "30/04/2025", 30000, 0, 30000,
         3, 61, Bucket::UpTo90},
        {"the 31st: April's not due on the 29th", the_31st, {}, "29/04/2025", 20000, 0, 20000, 2,
         60, Bucket::UpTo60},
        {"not late before the debit day", debit_31, {}, "15/02/2025", 0, 0, 0, 0, 0,
         Bucket::NotDue},
        {"debit day in a short month", debit_31, {}, "01/03/2025", 10000, 0, 10000, 1, 1,
         Bucket::UpTo30},
        {"remainder due on the last date, owed that day", remainder,
         {{"15/02/2025", "1", 33333}, {"15/03/2025", "2", 33333}}, "15/04/2025", 100000, 66666,
         33334, 1, 0, Bucket::NotDue},
        {"remainder due after the last date", remainder,
         {{"15/02/2025", "1", 33333}, {"15/03/2025", "2", 33333}}, "14/05/2025", 100000, 66666,
         33334, 1, 29, Bucket::UpTo30},
        {"several instalments a month, one partly paid", twice, {{"05/02/2025", "1", 15000}},
         "10/03/2025", 40000, 15000, 25000, 3, 33, Bucket::UpTo60},
        {"repaid early", twice, {{"05/02/2025", "1", 20000}, {"06/02/2025", "9", 40000}},
         "10/03/2025", 40000, 60000, 0, 0, 0, Bucket::NotDue, false},
        {"a payment after the date is not counted", plain,
         {{"14/02/2025", "1", 10000}, {"21/04/2025", "2", 20000}}, "20/04/2025", 30000, 10000,
         20000, 2, 36, Bucket::UpTo60},
        {"over 90 days", plain, {}, "20/06/2025", 50000, 0, 50000, 5, 125, Bucket::Over90},
        {"no first payment date", no_first, {{"14/02/2025", "1", 10000}}, "20/04/2025", 0, 10000,
         0, 0, 0, Bucket::Unknown},
        {"no month", no_months, {}, "20/04/2025", 0, 0, 0, 0, 0, Bucket::Unknown},
    };
    // clang-format on
    int n = 0;
    // Each case gets a new sale number, so cases never share payments. failed starts true to prove
    // that sale_arrears clears it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string numdoc = std::to_string(++n);
        sale(numdoc, "1", c.sale, c.payments);
        bool failed = true;
        const std::optional<Arrears> a = debit::sale_arrears(db(), n, day(c.as_of), &failed);
        EXPECT_FALSE(failed);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->computable, c.bucket != Bucket::Unknown);
        EXPECT_EQ(a->due, c.due);
        EXPECT_EQ(a->paid, c.paid);
        EXPECT_EQ(a->arrears, c.arrears);
        EXPECT_EQ(a->missed, c.missed);
        EXPECT_EQ(a->days_late, c.days);
        EXPECT_EQ(a->bucket, c.bucket);
        EXPECT_EQ(a->owes(), c.owes);
    }
}

// A payment whose sale row does not exist gives no arrears; a sale also gives none as of the day
// before its own date, and gives a result from that date on.
TEST_F(CollectionsTest, CancelledOrLaterSalesOweNothing) {
    sale("1", "1", SaleFigures{});
    paid("2", "14/02/2025", "1", 10000);  // a cancelled sale's payment stays
    EXPECT_FALSE(debit::sale_arrears(db(), 2, day("20/04/2025")));
    EXPECT_FALSE(debit::sale_arrears(db(), 1, day("14/01/2025")));  // dated after X
    EXPECT_TRUE(debit::sale_arrears(db(), 1, day("15/01/2025")));
}

// --- The list -------------------------------------------------------------------------

class CollectionsListTest : public CollectionsTest {
  public:
    // Five sales for three clients, all seen on the as-of date; the comments give each sale's days
    // late on that date.
    CollectionsListTest() : list(db(), op()) {
        client("1", "BENALI", "0001234567");
        client("2", "ZOHRA", "0007654321");
        client("3", "KACI", "0001111111");
        // BENALI: two sales in different buckets; ZOHRA: on time; KACI: one sale
        // without a first payment date, and one paid up.
        sale("1", "1", SaleFigures{}, {{"14/02/2025", "1", 10000}});  // 36 days at 20/04
        // Both the sale date and the first payment date are later, so only one instalment is due
        // by the as-of date.
        SaleFigures later;
        later.first = "10/03/2025";
        later.date = "10/03/2025";
        sale("2", "1", later);  // 10/04 missed: 10 days
        sale("3", "2", SaleFigures{},
             {{"14/02/2025", "1", 10000}, {"15/03/2025", "1", 10000}, {"15/04/2025", "1", 10000}});
        SaleFigures unknown;
        unknown.first = "";
        sale("4", "3", unknown, {{"14/02/2025", "1", 10000}});
        // A sale of 100.00 fully paid by one payment, which the list leaves out.
        SaleFigures small;
        small.net = 10000;
        sale("5", "3", small, {{"14/02/2025", "1", 10000}});
        list.as_of = "20/04/2025";
    }

    // Amount cells back to hundredths.
    static long long cents(const std::string& shown) { return whole_value(to_hundredths(shown)); }
    // Looks a row up by its client cell, which also holds the subtotal captions; on a miss it
    // reports a failure and returns a static empty row, so the caller can still read from it.
    const ListRow& row_named(const std::string& caption) {
        for (const ListRow& r : list.rows())
            if (r.cell(debit::kClientCell) == caption) return r;
        static const ListRow none;
        ADD_FAILURE() << caption;
        return none;
    }

    debit::Collections list;
};

// Sales are ordered by days late, most first: 36, then 10, then the one on time, then the one that
// cannot be computed, placed last.
TEST_F(CollectionsListTest, SalesOwingMostDaysLateFirstWithTheirTotals) {
    list.show();
    EXPECT_TRUE(op().shown.empty());
    const std::vector<const debit::LateSale*>& sales = list.shown();
    ASSERT_EQ(sales.size(), 4u);  // the paid-up sale is not listed
    std::vector<long long> order;
    for (const auto* s : sales) order.push_back(s->numdoc);
    EXPECT_EQ(order, (std::vector<long long>{1, 2, 3, 4}));
    const ListRow& first = list.rows()[0];
    EXPECT_EQ(first.cells, (std::vector<std::string>{"BENALI", "", "0001234567", "D1", "1",
                                                     "15/01/2025", "100.00", "300.00", "100.00",
                                                     "200.00", "2", "36", "14/02/2025"}));
    EXPECT_EQ(first.background, debit::bucket_colour(Bucket::UpTo60));
    EXPECT_EQ(list.rows()[1].background, debit::bucket_colour(Bucket::UpTo30));
    EXPECT_EQ(list.rows()[1].cell(debit::kDaysCell), "10");
    EXPECT_EQ(list.rows()[2].background, debit::bucket_colour(Bucket::NotDue));
    const ListRow& unknown = list.rows()[3];
    EXPECT_EQ(unknown.cell(debit::kArrearsCell), "non calculable");
    EXPECT_EQ(unknown.background, debit::bucket_colour(Bucket::Unknown));

    // The totals equal the sum of the rows; the sale not computable is counted apart.
    long long arrears = 0, due = 0, missed = 0;
    // Only the first three rows are summed: the fourth is not computable, and the total counts "3
    // ventes", so that sale is counted in its own subtotal row.
    for (size_t i = 0; i < 3; ++i) {
        arrears += cents(list.rows()[i].cell(debit::kArrearsCell));
        due += cents(list.rows()[i].cell(debit::kDueCell));
        missed += whole_value(list.rows()[i].cell(debit::kMissedCell));
    }
    // The rows are the 4 sales, 4 bucket subtotals found by caption, and the total, which is the
    // last row.
    const ListRow& total = list.rows().back();
    EXPECT_EQ(total.cell(0), "   TOTAUX");
    EXPECT_EQ(total.cell(debit::kNumberCell), "3 ventes");
    EXPECT_EQ(cents(total.cell(debit::kArrearsCell)), arrears);
    EXPECT_EQ(cents(total.cell(debit::kDueCell)), due);
    EXPECT_EQ(whole_value(total.cell(debit::kMissedCell)), missed);
    EXPECT_EQ(cents(row_named("   31 à 60 jours").cell(debit::kArrearsCell)), 20000);
    EXPECT_EQ(cents(row_named("   1 à 30 jours").cell(debit::kArrearsCell)), 10000);
    EXPECT_EQ(cents(row_named("   à échoir").cell(debit::kArrearsCell)), 0);
    EXPECT_EQ(row_named("   non calculable").cell(debit::kNumberCell), "1 vente");
    EXPECT_EQ(list.rows().size(), 4u + 4u + 1u);
}

// Sorting by arrears puts the 200.00 sale ahead of the 100.00 one. A minimum of 11 days keeps only
// the 36-day sale.
TEST_F(CollectionsListTest, FiltersSortAndTheClientView) {
    list.sort = debit::SortBy::Arrears;
    list.show();
    ASSERT_GE(list.shown().size(), 2u);
    EXPECT_EQ(list.shown()[0]->numdoc, 1);  // 200.00 before 100.00

    list.min_days = "11";
    list.show();
    ASSERT_EQ(list.shown().size(), 1u);
    EXPECT_EQ(list.shown()[0]->numdoc, 1);

    list.min_days = "";
    // The bucket filter is the enum value plus one, and 0 means every bucket; the client filter
    // "zoh" matches part of a name written in capitals.
    list.bucket = 1 + static_cast<int>(Bucket::UpTo30);
    list.arrange();
    ASSERT_EQ(list.shown().size(), 1u);
    EXPECT_EQ(list.shown()[0]->numdoc, 2);

    list.bucket = 0;
    list.client = "zoh";
    list.arrange();
    ASSERT_EQ(list.shown().size(), 1u);
    EXPECT_EQ(list.shown()[0]->numdoc, 3);

    // One client, several sales: one row with their sums, coloured by the latest.
    list.client = "";
    // The by-client view sums the first client's two sales: 200.00 + 100.00 = 300.00 owed and 2 +
    // 1 = 3 missed, and shows the larger delay, 36 days.
    list.view = debit::View::ByClient;
    list.arrange();
    const ListRow& benali = list.rows()[0];
    EXPECT_EQ(benali.cell(debit::kClientCell), "BENALI");
    EXPECT_EQ(benali.cell(debit::kNumberCell), "2 ventes");
    EXPECT_EQ(benali.cell(debit::kArrearsCell), "300.00");
    EXPECT_EQ(benali.cell(debit::kMissedCell), "3");
    EXPECT_EQ(benali.cell(debit::kDaysCell), "36");
    EXPECT_EQ(benali.background, debit::bucket_colour(Bucket::UpTo60));
    // A client row maps to its client code and to no sale.
    EXPECT_EQ(list.client_of_row(0), std::optional<std::string>("1"));
    EXPECT_FALSE(list.sale_of_row(0));  // a client's row opens no sale
    EXPECT_EQ(list.rows()[1].cell(debit::kClientCell), "ZOHRA");
    EXPECT_EQ(list.rows()[2].cell(debit::kArrearsCell), "non calculable");
}

// An impossible day, month 13, ISO order and an empty date each give one message and an empty
// list. Then each table read by the list is renamed in turn, and renamed back after, so the next
// table is tested on a working store.
TEST_F(CollectionsListTest, BadInputAndFailedReadsShowNothing) {
    list.show();
    ASSERT_FALSE(list.rows().empty());
    for (const char* date : {"31/02/2025", "20/13/2025", "2025-04-20", ""}) {
        op().clear();
        list.as_of = date;
        list.show();
        EXPECT_TRUE(list.rows().empty()) << date;
        EXPECT_EQ(op().texts(), std::vector<std::string>{"Date de situation incorrecte !"});
    }
    op().clear();
    list.as_of = "20/04/2025";
    list.min_days = "dix";
    list.show();
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(op().last(), "Nombre de jours de retard incorrect !");

    // Each of the three reads failing: one report, no list.
    list.min_days = "";
    const std::vector<std::pair<int, std::string>> tables = {
        {store::kBlfVer, "fBlfVer"}, {store::kBlf, "fBLf"}, {store::kClient, "fclient"}};
    for (const auto& [file, table] : tables) {
        SCOPED_TRACE(table);
        list.show();
        ASSERT_FALSE(list.rows().empty());
        ASSERT_TRUE(db().update(file, "ALTER TABLE " + table + " RENAME TO gone"));
        op().clear();
        list.show();
        EXPECT_TRUE(list.rows().empty());
        EXPECT_TRUE(list.shown().empty());
        EXPECT_EQ(op().shown.size(), 1u);
        // The report carries the store's own error text.
        EXPECT_NE(op().last().find("no such table"), std::string::npos) << op().last();
        ASSERT_TRUE(db().update(file, "ALTER TABLE gone RENAME TO " + table));
    }
}

// The letter for the first row totals that client's two sales, 300.00, in figures and in words,
// and draws one picture. Printing letters for everyone shown gives one page, since the other two
// clients owe nothing computed.
TEST_F(CollectionsListTest, LetterTotalIsTheClientsArrears) {
    list.show();
    auto rec = std::make_shared<print::Recording>();
    op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    EXPECT_EQ(list.print_letters(0), print::PrintOutcome::Printed);  // BENALI's row
    ASSERT_EQ(rec->pages, 1);
    const std::string page = rec->text_of_page(0);
    for (const char* t : {"BENALI", "0001234567", "Objet : Lettre de relance", "20/04/2025",
                          "TOTAL", "300.00 DA", "Trois Cent  Dinars 00 Cts", "04/04/2025"})
        EXPECT_NE(page.find(t), std::string::npos) << t << "\n" << page;
    EXPECT_EQ(page.find("ZOHRA"), std::string::npos);
    EXPECT_EQ(rec->of_kind(print::Call::Picture).size(), 1u);  // the letterhead

    // Every client shown who is late: one page each; the one on time gets none.
    rec = std::make_shared<print::Recording>();
    op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    EXPECT_EQ(list.print_letters(std::nullopt), print::PrintOutcome::Printed);
    EXPECT_EQ(rec->pages, 1);

    // Nobody late among those shown: refused.
    list.client = "ZOHRA";
    list.arrange();
    op().clear();
    EXPECT_EQ(list.print_letters(std::nullopt), print::PrintOutcome::Refused);
    EXPECT_EQ(op().last(), "Aucun client en retard à relancer ! ");
}

// The printout's header carries the as-of date and the agent name. The export is tab-separated
// with CRLF line ends, read in binary so the \r is kept.
TEST_F(CollectionsListTest, ListPrintoutAndExport) {
    list.show();
    auto rec = std::make_shared<print::Recording>();
    op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    EXPECT_EQ(list.print_list("admin"), print::PrintOutcome::Printed);
    const std::string page = rec->text_of_page(0);
    for (const char* t : {"ECHEANCES IMPAYEES - SITUATION AU 20/04/2025", "BENALI", "15/01/2025",
                          "   TOTAUX", "Agent: admin"})
        EXPECT_NE(page.find(t), std::string::npos) << t;

    const std::string path = list.export_list(dir.path().string());
    ASSERT_FALSE(path.empty());
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text.rfind("ECHEANCES IMPAYEES\tSITUATION AU\t20/04/2025\r\nCLIENT\t", 0), 0u);
    EXPECT_NE(text.find("BENALI\t\t0001234567\tD1\t1\t15/01/2025\t100.00\t300.00\t100.00\t200.00"),
              std::string::npos);
}

// The instalment tab shows, for the sale it loads, the figures of the sale's row in the list.
TEST_F(CollectionsListTest, InstalmentTabFigureIsTheListsRow) {
    // The clock is set to the list's as-of date, so the tab computes its figure on the same day.
    set_fixed_clock(LocalDateTime{{2025, 4, 20}, 9, 0, 0});
    list.show();
    store::NumberBook numbers;
    sales::InstalmentSale tab(db(), op(), numbers);
    // For each listed sale, the tab shows the list's arrears cell plus the missed count, and is
    // flagged late exactly when that cell is not "0.00".
    for (const char* numdoc : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(numdoc);
        tab.form.number = numdoc;
        tab.load_instalment_sale();
        EXPECT_EQ(tab.form.unpaid_caption, "Impayé au 20/04/2025:");
        const ListRow* row = nullptr;
        for (const ListRow& r : list.rows())
            if (r.cell(debit::kNumberCell) == numdoc) row = &r;
        ASSERT_TRUE(row);
        if (row->cell(debit::kArrearsCell) == "non calculable") {
            EXPECT_EQ(tab.form.unpaid, "non calculable");
            continue;
        }
        EXPECT_EQ(tab.form.unpaid, row->cell(debit::kArrearsCell) + "  (" +
                                       row->cell(debit::kMissedCell) + " éch.)");
        EXPECT_EQ(tab.form.late, row->cell(debit::kArrearsCell) != "0.00");
    }
    // A number without a stored sale shows no figure.
    tab.form.number = "9";
    tab.load_instalment_sale();
    EXPECT_EQ(tab.form.unpaid, "");

    // The payments cannot be read: one report, no figure.
    ASSERT_TRUE(db().update(store::kBlfVer, "ALTER TABLE fBlfVer RENAME TO gone"));
    op().clear();
    tab.form.number = "1";
    tab.load_instalment_sale();
    EXPECT_EQ(op().shown.size(), 1u);
    EXPECT_EQ(tab.form.unpaid, "");
    EXPECT_FALSE(tab.form.late);
}

// The arithmetic agrees with walking the instalments one by one.
TEST(ArrearsTest, AgreesWithTheInstalmentsOneByOne) {
    // A fixed seed makes any failing draw reproducible; pick is inclusive at both ends.
    std::mt19937 random(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    for (int i = 0; i < 3000; ++i) {
        debit::Schedule s;
        s.months = pick(1, 14);
        s.per_month = pick(1, 3);
        s.instalment = pick(0, 5) * 1000;
        // Adding 0 to 21 hundredths makes the net amount not a multiple of the instalment, so the
        // last instalment's remainder is exercised.
        s.net = pick(0, 60) * 1000 + pick(0, 3) * 7;
        s.first_date = format_date(CivilDate{2024, pick(1, 12), pick(1, 31)});
        // Half the draws have a debit day from 0 to 32; 0 and 32 fall outside 1..31, so the walk
        // treats them as no debit day.
        s.debit_day = pick(0, 1) ? std::to_string(pick(0, 32)) : "";
        const long long paid = pick(0, 70) * 1000;
        const long long x = day_number_of(CivilDate{2025, pick(1, 12), pick(1, 28)});
        const Arrears a = debit::arrears_as_of(s, paid, x);

        // The walk: instalment by instalment, month by month.
        const int d0 = static_cast<int>(whole_value(s.first_date.substr(0, 2)));
        const int m0 = static_cast<int>(whole_value(s.first_date.substr(3, 2)));
        const long long jp = whole_value(s.debit_day);
        const int planned = jp >= 1 && jp <= 31 ? std::max<int>(d0, jp) : d0;
        long long due = 0, cumulative = 0, oldest = -1;
        int missed = 0;
        const long long total = s.months * s.per_month;
        for (long long k = 1; k <= total; ++k) {
            // Instalment k falls in month (k - 1) / per_month + 1 after the first date; with two a
            // month, k = 3 gives (3 - 1) / 2 + 1 = 2.
            const long long month_index = (k - 1) / s.per_month + 1;
            // months_on counts months from January of the first date's fixed year, zero-based, so
            // month_index 1 is the month after the first date: for a December first date, 11 + 1 =
            // 12 gives January of the next year.
            const int months_on = m0 - 1 + static_cast<int>(month_index);
            const int y = 2024 + months_on / 12, m = months_on % 12 + 1;
            const long long when =
                day_number_of(CivilDate{y, m, std::min(planned, days_in_month(y, m))});
            // The last instalment takes what is left of the net amount; the others are capped by
            // the remainder, so cumulative never exceeds the net amount, and a zero instalment
            // leaves everything to the last one.
            const long long amount =
                k == total ? std::max(s.net - cumulative, 0LL)
                           : std::min(s.instalment, std::max(s.net - cumulative, 0LL));
            cumulative += amount;
            // The first instalment not yet due ends the walk, so its amount, added just above,
            // never reaches due.
            if (when > x) break;
            due = cumulative;
            // An instalment is missed once the payments no longer cover its cumulative amount;
            // zero-amount ones are skipped, and the oldest missed date sets the days late.
            if (amount > 0 && cumulative > paid) {
                if (oldest < 0) oldest = when;
                ++missed;
            }
        }
        SCOPED_TRACE(s.first_date + " jp " + s.debit_day + " net " + std::to_string(s.net) + " A " +
                     std::to_string(s.instalment) + " M " + std::to_string(s.months) + " P " +
                     std::to_string(s.per_month) + " paid " + std::to_string(paid) + " x " +
                     date_of_day_number(x));
        ASSERT_EQ(a.due, due);
        ASSERT_EQ(a.arrears, std::max(due - paid, 0LL));
        ASSERT_EQ(a.missed, missed);
        // Day numbers differ by kSecondsPerDay per day, so this division gives whole days.
        ASSERT_EQ(a.days_late, oldest < 0 ? 0 : (x - oldest) / kSecondsPerDay);
    }
}

}  // namespace
}  // namespace kelmo::test
