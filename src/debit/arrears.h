// What a client on instalments owes by a given date and has not paid: the one place where
// "due", "paid", "arrears", "instalments missed", "days late" and the buckets are defined.
// Everything is computed from the sale's row (fBLf) and its instalments paid (fBlfVer).
// Qt-free.
//
// - The amount to repay is the sale's net to pay (netApayer: discount and first payment
//   already taken off).
// - Planned instalments: from the month after the first payment, P instalments of A per month
//   for M months. An instalment is due on its month's planned day (the first payment's day),
//   or on the debit day Jp of that month when Jp is a day from 1 to 31 that falls later (the
//   post office debits on Jp: nobody is late before his debit); a day the month lacks (31/04)
//   falls on the month's last day. The last instalment also carries the remainder cut by the
//   divisions, so the whole net is due on the last date; no instalment takes the amount due
//   past the net.
// - As of a day X: due = the instalments due on or before X; paid = the sale's instalments
//   paid dated on or before X, whatever their Tr; arrears = due - paid when above zero. What
//   is paid covers the oldest instalments first (paid in advance counts against the next).
// - Instalments missed = those due on or before X that what was paid does not fully cover (a
//   partly covered one counts). Days late = X minus the due date of the oldest of them; one
//   due on X itself is owed but 0 days late.
// - Buckets by days late: 1 to 30, 31 to 60, 61 to 90, over 90; a sale still owing and not
//   late is "à échoir". A sale without a first payment date or with no month or instalment
//   per month planned is "non calculable": nothing is guessed.
// - A cancelled sale (no fBLf row) and a sale fully repaid by X owe nothing; a sale dated
//   after X is not considered.
#pragma once

#include <optional>
#include <string>

namespace kelmo::store {
class Store;
}

namespace kelmo::debit {

// The schedule figures of one sale, as stored.
struct Schedule {
    long long net = 0;         // netApayer, hundredths
    std::string first_date;    // DateFirstV
    long long months = 0;      // nbreMois
    long long per_month = 0;   // NbreTranche
    long long instalment = 0;  // MntParTranche, hundredths
    std::string debit_day;     // Jp, as stored
};

enum class Bucket { NotDue, UpTo30, UpTo60, UpTo90, Over90, Unknown };
inline constexpr int kBucketCount = 6;

// "à échoir", "1 à 30 jours", "31 à 60 jours", "61 à 90 jours", "plus de 90 jours",
// "non calculable".
const char* bucket_name(Bucket b);
Bucket bucket_of_days(long long days_late);

struct Arrears {
    bool computable = true;
    long long due = 0;      // hundredths due on or before X
    long long paid = 0;     // hundredths paid on or before X
    long long arrears = 0;  // due - paid, when above zero
    long long owing = 0;    // net - paid: still to repay (due or not)
    int missed = 0;         // instalments missed
    long long days_late = 0;
    Bucket bucket = Bucket::NotDue;

    // Owes something as of X (what the list shows): still to repay, or not computable
    // with something still to repay.
    bool owes() const { return owing > 0; }
};

// The sale's figures as of day number `x` (seconds, as DateNum), given what was paid on or
// before it.
Arrears arrears_as_of(const Schedule& s, long long paid, long long x);

// One stored sale as of `x`: its row and its payments read from the store. Nothing when
// the sale has no row, is dated after `x`, or a read failed (reported); `failed` tells the
// last case apart.
std::optional<Arrears> sale_arrears(store::Store& store, long long numdoc, long long x,
                                    bool* failed = nullptr);

}  // namespace kelmo::debit
