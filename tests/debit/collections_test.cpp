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

long long day(const std::string& date) {
    return day_number(date);
}

struct Payment {
    const char* date;
    const char* tr;
    long long amount;
};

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

TEST_F(CollectionsTest, ArrearsOfOneSaleWorkedByHand) {
    // 1 200.00 over 12 months of 100.00 from the 15th of February 2025, unless said.
    const SaleFigures plain;
    SaleFigures the_31st = plain;
    the_31st.first = "31/01/2025";
    the_31st.net = 30000;
    the_31st.months = "3";
    SaleFigures debit_31 = plain;
    debit_31.first = "10/01/2025";
    debit_31.jp = "31";
    SaleFigures remainder = plain;  // 1 000.00 / 3 = 333.33: the last carries 333.34
    remainder.net = 100000;
    remainder.months = "3";
    remainder.instalment = 33333;
    SaleFigures twice = plain;  // two instalments of 100.00 a month on the 5th
    twice.net = 60000;
    twice.first = "05/01/2025";
    twice.months = "3";
    twice.per_month = "2";
    SaleFigures no_first = plain;
    no_first.first = "";
    SaleFigures no_months = plain;
    no_months.months = "0";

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
    int n = 0;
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

TEST_F(CollectionsTest, CancelledOrLaterSalesOweNothing) {
    sale("1", "1", SaleFigures{});
    paid("2", "14/02/2025", "1", 10000);  // a cancelled sale's payment stays
    EXPECT_FALSE(debit::sale_arrears(db(), 2, day("20/04/2025")));
    EXPECT_FALSE(debit::sale_arrears(db(), 1, day("14/01/2025")));  // dated after X
    EXPECT_TRUE(debit::sale_arrears(db(), 1, day("15/01/2025")));
}

// The arithmetic agrees with walking the instalments one by one.
TEST(ArrearsTest, AgreesWithTheInstalmentsOneByOne) {
    std::mt19937 random(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    for (int i = 0; i < 3000; ++i) {
        debit::Schedule s;
        s.months = pick(1, 14);
        s.per_month = pick(1, 3);
        s.instalment = pick(0, 5) * 1000;
        s.net = pick(0, 60) * 1000 + pick(0, 3) * 7;
        s.first_date = format_date(CivilDate{2024, pick(1, 12), pick(1, 31)});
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
            const long long month_index = (k - 1) / s.per_month + 1;
            const int months_on = m0 - 1 + static_cast<int>(month_index);
            const int y = 2024 + months_on / 12, m = months_on % 12 + 1;
            const long long when =
                day_number_of(CivilDate{y, m, std::min(planned, days_in_month(y, m))});
            const long long amount = k == total ? std::max(s.net - cumulative, 0LL)
                                                : std::min(s.instalment,
                                                           std::max(s.net - cumulative, 0LL));
            cumulative += amount;
            if (when > x) break;
            due = cumulative;
            if (amount > 0 && cumulative > paid) {
                if (oldest < 0) oldest = when;
                ++missed;
            }
        }
        SCOPED_TRACE(s.first_date + " jp " + s.debit_day + " net " + std::to_string(s.net) +
                     " A " + std::to_string(s.instalment) + " M " + std::to_string(s.months) +
                     " P " + std::to_string(s.per_month) + " paid " + std::to_string(paid) +
                     " x " + date_of_day_number(x));
        ASSERT_EQ(a.due, due);
        ASSERT_EQ(a.arrears, std::max(due - paid, 0LL));
        ASSERT_EQ(a.missed, missed);
        ASSERT_EQ(a.days_late, oldest < 0 ? 0 : (x - oldest) / kSecondsPerDay);
    }
}

}  // namespace
}  // namespace kelmo::test
