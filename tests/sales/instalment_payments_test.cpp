// Calendar of instalments and the instalments paid.
#include "sales_fixture.h"

namespace kelmo::test {
namespace {

// Gathers cell c of each row, so a whole column can be compared with one expectation.
std::vector<std::string> column(const std::vector<ListRow>& rows, size_t c) {
    std::vector<std::string> out;
    for (const ListRow& r : rows) out.push_back(r.cell(c));
    return out;
}

TEST_F(SalesTest, CalendarOfTheExample) {
    example_document();
    sale.form.first_date = "15/11/2024";
    sale.form.months = "3";
    sale.form.instalment = "1 200.00";
    sale.generate_instalment_calendar();
    // Dates start one month after the first date and come twice a month in this example, giving 3
    // × 2 = 6 rows. The year changes from December to January.
    EXPECT_EQ(column(sale.form.calendar, 0),
              (std::vector<std::string>{"15/12/2024", "15/12/2024", "15/01/2025", "15/01/2025",
                                        "15/02/2025", "15/02/2025"}));
    EXPECT_EQ(sale.form.calendar[0].cell(1), "1 200.00");
    // Backgrounds alternate by month, not by row: both December rows use kCalendarFirst, January
    // uses kCalendarSecond, and February goes back to kCalendarFirst.
    EXPECT_EQ(sale.form.calendar[0].background, sales::kCalendarFirst);
    EXPECT_EQ(sale.form.calendar[1].background, sales::kCalendarFirst);
    EXPECT_EQ(sale.form.calendar[2].background, sales::kCalendarSecond);
    EXPECT_EQ(sale.form.calendar[4].background, sales::kCalendarFirst);
    EXPECT_EQ(sale.form.progress, 100);
    EXPECT_EQ(sale.form.months_left, "3");
    // With nothing paid yet, the remaining amount is the whole net of 24 000.00.
    EXPECT_EQ(sale.form.remaining, "24 000.00");

    store::Rows rows = db().query(store::kCal, "select * from Fcal order by rowid");
    ASSERT_EQ(rows.size(), 6u);
    // Stored row 1 is December's second tranche. It carries the document 1, file 77 and tranche
    // number 2, while row 2 starts January again at tranche 1. Its amount of 120000 is the 1
    // 200.00 instalment in hundredths.
    EXPECT_EQ(rows[1].text(0), "1");
    EXPECT_EQ(rows[1].text(1), "77");
    EXPECT_EQ(rows[1].text(4), "2");
    EXPECT_EQ(rows[2].text(4), "1");
    EXPECT_EQ(rows[1].text(5), "120000");

    // Generated again: replaced, not added to.
    sale.generate_instalment_calendar();
    EXPECT_EQ(db().query(store::kCal, "select * from Fcal").size(), 6u);
}

TEST_F(SalesTest, CalendarDatesThatDoNotExistAndYearChange) {
    example_document();
    sale.form.first_date = "31/01/2025";
    sale.form.months = "3";
    sale.form.per_month = "1";
    sale.generate_instalment_calendar();
    // The day of the first date is kept as typed even where the month lacks it, so 31/02 and 31/04
    // appear on the calendar.
    EXPECT_EQ(column(sale.form.calendar, 0),
              (std::vector<std::string>{"31/02/2025", "31/03/2025", "31/04/2025"}));
    store::Rows rows = db().query(store::kCal, "select Datenum from Fcal order by rowid");
    // Dates that do not exist are stored with Datenum -1. 31/03/2025 exists and gets its real day
    // number.
    EXPECT_EQ(rows[0].text(0), "-1");
    EXPECT_EQ(rows[1].integer(0), day_number("31/03/2025"));
    EXPECT_EQ(rows[2].text(0), "-1");

    sale.form.first_date = "05/11/2024";
    sale.form.months = "12";
    // With one tranche a month, twelve months from 05/11/2024 run from 05/12/2024 across the new
    // year to 05/11/2025.
    sale.generate_instalment_calendar();
    std::vector<std::string> dates = column(sale.form.calendar, 0);
    ASSERT_EQ(dates.size(), 12u);
    EXPECT_EQ(dates.front(), "05/12/2024");
    EXPECT_EQ(dates[1], "05/01/2025");
    EXPECT_EQ(dates.back(), "05/11/2025");
}

TEST_F(SalesTest, CalendarWithoutLinesDoesNothing) {
    sale.new_instalment_sale();
    sale.form.first_date = "15/11/2024";
    sale.form.months = "3";
    sale.form.per_month = "1";
    // A document with no lines gets no calendar, either on screen or in Fcal.
    sale.generate_instalment_calendar();
    EXPECT_TRUE(sale.form.calendar.empty());
    EXPECT_TRUE(db().query(store::kCal, "select * from Fcal").empty());
}

TEST_F(SalesTest, PaymentsRemainingAndMonthsLeft) {
    example_document();
    ASSERT_TRUE(sale.save_instalment_sale());
    auto pay = [&](const char* date, const char* tr, const char* amount, const char* obs) {
        sale.form.paid_date = date;
        sale.form.tr = tr;
        sale.form.paid = amount;
        sale.form.obs = obs;
        sale.record_instalment_payment();
    };
    // "1000" and "4800" are read as whole currency units, and "4 800.00" is read with its grouping
    // space. All three are stored in hundredths, so 4800 becomes 480000.
    pay("15/04/2025", "1", "1000", "a");
    pay("15/04/2025", "1", "4800", "b");  // same document, date and TR: replaced
    pay("15/05/2025", "1", "4 800.00", "");
    EXPECT_TRUE(data.op().shown.empty());
    // The three calls leave two rows because the second replaced the first. Rows are read by date:
    // column 6 is the amount, 7 the observation, 1 the file number and 2 the document number.
    store::Rows rows = db().query(store::kBlfVer, "select * from fBlfVer order by datenum");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text(6), "480000");
    EXPECT_EQ(rows[0].text(7), "b");
    EXPECT_EQ(rows[0].text(1), "77");
    EXPECT_EQ(rows[0].text(2), "1");

    ASSERT_EQ(sale.form.payments.size(), 3u);
    const ListRow& totals = sale.form.payments.back();
    // The totals row closes the list: 4 800.00 + 4 800.00 = 9 600.00, leaving 24 000.00 − 9 600.00
    // = 14 400.00 to repay.
    EXPECT_EQ(totals.cells, (std::vector<std::string>{"   TOTAUX", "", "9 600.00", ""}));
    EXPECT_EQ(totals.background, kit::kTotalsBack);
    EXPECT_EQ(sale.form.remaining, "14 400.00");
    EXPECT_EQ(sale.form.months_left, "3");
    EXPECT_EQ(sale.total_paid(), "9 600.00");

    // A second TR in May does not add a month to the count. Its 1.50 is stored as 150 hundredths.
    pay("20/05/2025", "2", "1.50", "");  // same month: counted once
    EXPECT_EQ(sale.form.months_left, "3");
    EXPECT_EQ(db().sum(store::kBlfVer, "select sum(MntV) from fBlfVer where Tr=2"), 150);

    // Deleting one that does not exist says nothing.
    sale.form.paid_date = "01/01/2030";
    sale.delete_instalment_payment();
    EXPECT_TRUE(data.op().shown.empty());
    // Three payments were stored (15/04, 15/05, 20/05). Deleting by the date 20/05/2025 leaves
    // two.
    sale.form.paid_date = "20/05/2025";
    sale.delete_instalment_payment();
    EXPECT_EQ(db().query(store::kBlfVer, "select * from fBlfVer").size(), 2u);
}

TEST_F(SalesTest, PaymentChecksInOrder) {
    example_document();
    ASSERT_TRUE(sale.save_instalment_sale());
    // Each case breaks one more field than the case before it leaves broken, so the single message
    // expected shows which check runs first. Each call must report exactly one message.
    struct Case {
        std::string number, file, tr, paid, date, message;
    } cases[] = {
        {"x", "77", "1", "10", "01/04/2025", "N° BLF incorrect !"},
        {"1", "", "1", "10", "01/04/2025", "N° dossier incorrect !"},
        {"1", "77", "", "10", "01/04/2025", "Tranche doit être numérique !"},
        {"1", "77", "0", "10", "01/04/2025", "La valeur de Tranche est incorrecte !"},
        {"1", "77", "1", "0.99", "01/04/2025", "Montant versé incorrect !"},
        {"1", "77", "1", "abc", "01/04/2025", "Montant versé incorrect !"},
        {"1", "77", "1", "10", "   TOTAUX", "Date versement incorrecte !"},
    };
    for (const Case& c : cases) {
        sale.form.number = c.number;
        sale.form.file_number = c.file;
        sale.form.tr = c.tr;
        sale.form.paid = c.paid;
        sale.form.paid_date = c.date;
        data.op().clear();
        sale.record_instalment_payment();
        EXPECT_EQ(data.op().texts(), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(db().query(store::kBlfVer, "select * from fBlfVer").empty());
}

}  // namespace
}  // namespace kelmo::test
