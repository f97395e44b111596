// Arrears of an instalment sale as of a day (definitions in arrears.h).
#include "debit/arrears.h"

#include <algorithm>

#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::debit {

const char* bucket_name(Bucket b) {
    switch (b) {
        case Bucket::NotDue:
            return "à échoir";
        case Bucket::UpTo30:
            return "1 à 30 jours";
        case Bucket::UpTo60:
            return "31 à 60 jours";
        case Bucket::UpTo90:
            return "61 à 90 jours";
        case Bucket::Over90:
            return "plus de 90 jours";
        case Bucket::Unknown:
            return "non calculable";
    }
    return "";
}

// Zero or negative days is NotDue; 30 days is UpTo30, 31 is UpTo60 and 91 is Over90.
Bucket bucket_of_days(long long days_late) {
    if (days_late <= 0) return Bucket::NotDue;
    if (days_late <= 30) return Bucket::UpTo30;
    if (days_late <= 60) return Bucket::UpTo60;
    if (days_late <= 90) return Bucket::UpTo90;
    return Bucket::Over90;
}

namespace {

struct FirstPayment {
    int day = 0, month = 0, year = 0;
};

// The first payment's day, month and year, when the text is a date of the mask.
std::optional<FirstPayment> first_payment(const std::string& stored) {
    const std::string t = trim(stored);
    if (t.size() != 10 || t[2] != '/' || t[5] != '/' || !is_valid_date(t)) return std::nullopt;
    const long long year = whole_value(t.substr(6));
    if (year < 1970 || year > 9999) return std::nullopt;
    return FirstPayment{static_cast<int>(whole_value(t.substr(0, 2))),
                        static_cast<int>(whole_value(t.substr(3, 2))), static_cast<int>(year)};
}

}  // namespace

Arrears arrears_as_of(const Schedule& s, long long paid, long long x) {
    Arrears a;
    a.paid = paid;
    a.owing = s.net - paid;
    const std::optional<FirstPayment> first = first_payment(s.first_date);
    // paid and owing are still set, so owes() reports a non-computable sale that has something
    // left to repay.
    if (!first || s.months <= 0 || s.per_month <= 0) {
        a.computable = false;
        a.bucket = Bucket::Unknown;
        return a;
    }
    const std::string jp = trim(s.debit_day);
    const long long debit_day = is_number(jp) ? whole_value(jp) : 0;
    // First payment on the 5th with Jp 10 gives the 10th; Jp 3, or Jp outside 1 to 31, keeps the
    // 5th.
    const int day =
        debit_day >= 1 && debit_day <= 31 ? std::max<int>(first->day, debit_day) : first->day;

    // Instalment k (1 to total) brings the amount due to c(k) = min(k x A, N), and the last
    // one to N. Those that raise it are 1 to `raising` (before the last) and the last when
    // something is left for it.
    const long long net = s.net, per = std::max<long long>(s.instalment, 0);
    const long long total = s.months * s.per_month;
    const auto due_after = [&](long long k) {
        if (k >= total) return std::max<long long>(net, 0);
        // Comparing per with net / k caps at net before k × per is formed, so the product never
        // exceeds net. With net 1000 and per 300, k = 3 gives 900 and k = 4 gives 1000.
        return std::clamp<long long>(k > 0 && per > net / k ? net : k * per, 0,
                                     std::max<long long>(net, 0));
    };
    // Rounds net / per up, capped at total - 1. With net 1000, per 300 and total 6 it is 4, and
    // the last instalment does not raise, since due_after(5) is already 1000.
    const long long raising = per > 0 && net > 0 ? std::min(total - 1, (net + per - 1) / per) : 0;
    const bool last_raises = due_after(total - 1) < net;
    // Instalments not fully covered by `paid` before the last: k > paid / A.
    const long long first_uncovered = per > 0 ? std::max<long long>(paid, 0) / per + 1 : total;

    long long oldest = 0;
    for (long long i = 1; i <= s.months; ++i) {
        // Counts months from January of the first payment's year, so i = 1 is the month after it.
        // First payment in November with i = 2 gives January of the next year.
        const long long months_on = first->month - 1 + i;
        const int year = static_cast<int>(first->year + months_on / 12);
        const int month = static_cast<int>(months_on % 12) + 1;
        const int d = std::min(day, days_in_month(year, month));
        const long long due_day = day_number_of(CivilDate{year, month, d});
        // Due dates rise month by month, so the first one after x ends the loop.
        if (due_day > x) break;
        // Month i holds instalments k0 + 1 to k1: with 2 per month, month 3 holds instalments 5
        // and 6.
        const long long k0 = (i - 1) * s.per_month, k1 = i * s.per_month;
        long long missed = 0;
        if (net > paid) {
            const long long from = std::max(k0 + 1, first_uncovered);
            const long long to = std::min(k1, raising);
            if (to >= from) missed += to - from + 1;
            // While paid is below net, the last instalment, which brings the amount due to net, is
            // never fully covered.
            if (k1 == total && last_raises) ++missed;
        }
        if (missed > 0 && a.missed == 0) oldest = due_day;
        a.missed += static_cast<int>(missed);
        a.due = due_after(k1);
    }
    a.arrears = std::max<long long>(a.due - paid, 0);
    // Dates are in seconds; the whole-day division makes one due on x itself 0 days late.
    a.days_late = a.missed > 0 ? (x - oldest) / kSecondsPerDay : 0;
    a.bucket = bucket_of_days(a.days_late);
    return a;
}

std::optional<Arrears> sale_arrears(store::Store& store, long long numdoc, long long x,
                                    bool* failed) {
    if (failed) *failed = false;
    const std::string number = to_text(numdoc);
    const store::Rows sale = store.query(
        store::kBlf,
        "SELECT datenum, netApayer, DateFirstV, nbreMois, NbreTranche, MntParTranche, Jp "
        "FROM fBLf where numdoc=?",
        {number});
    if (!sale.ok()) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    // A sale dated after x gives nothing, like a missing row.
    if (sale.empty() || sale[0].integer(0) > x) return std::nullopt;
    const store::Row& r = sale[0];
    const std::optional<long long> paid =
        store.sum(store::kBlfVer, "SELECT SUM(MntV) FROM fBlfVer where NumDoc=? and Datenum<=?",
                  {number, to_text(x)});
    if (!paid) {
        if (failed) *failed = true;
        return std::nullopt;
    }
    return arrears_as_of(
        Schedule{r.integer(1), r.text(2), r.integer(3), r.integer(4), r.integer(5), r.text(6)},
        *paid, x);
}

}  // namespace kelmo::debit
