// The unpaid instalments list: read in three passes (payments summed by sale, the sales,
// their clients), computed by arrears_as_of, then filtered, sorted and shown.
#include "debit/collections.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "kit/rows.h"
#include "masters/spreadsheet.h"
#include "print/layout.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::debit {

namespace {

constexpr const char* kExportFile = "echeances_impayees.xls";
constexpr Rgb kTotalsText{0, 0, 128};

std::string plural(long long n, const char* one, const char* many) {
    return to_text(n) + " " + (n > 1 ? many : one);
}

}  // namespace

const std::vector<std::string>& bucket_choices() {
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> c = {"Tous"};
        for (int b = 0; b < kBucketCount; ++b) c.push_back(bucket_name(static_cast<Bucket>(b)));
        return c;
    }();
    return choices;
}

Rgb bucket_colour(Bucket b) {
    switch (b) {
        case Bucket::NotDue:
            return {255, 255, 255};
        case Bucket::UpTo30:
            return {255, 250, 205};  // lemon chiffon
        case Bucket::UpTo60:
            return {255, 222, 173};  // navajo white
        case Bucket::UpTo90:
            return {255, 182, 140};
        case Bucket::Over90:
            return {250, 128, 114};  // salmon
        case Bucket::Unknown:
            return {211, 211, 211};  // light grey
    }
    return {255, 255, 255};
}

const std::vector<ListColumn>& collections_columns() {
    static const std::vector<ListColumn> columns = {
        {"CLIENT", 200, Align::Left},        {"TELEPHONE", 85, Align::Left},
        {"N° CCP", 85, Align::Left},         {"N° DOSSIER", 90, Align::Center},
        {"N° BON", 90, Align::Center},       {"DATE VENTE", 84, Align::Center},
        {"MENSUALITE", 85, Align::Right},    {"DU", 115, Align::Right},
        {"PAYE", 115, Align::Right},         {"IMPAYE", 115, Align::Right},
        {"ECH.", 45, Align::Center},         {"JOURS", 50, Align::Center},
        {"DERNIER VERS.", 105, Align::Center}};
    return columns;
}

// Builds the list in three reads, and gives nothing as soon as any one fails. The first read sums
// the payments made up to day `x` for each sale and keeps the latest payment day. The second
// computes each sale dated up to `x` against what was paid for it and keeps only those that still
// owe. The third copies the name, address, telephone and CCP of their clients onto them.
std::optional<std::vector<LateSale>> sales_owing(store::Store& store, long long x) {
    struct Paid {
        long long sum = 0;
        // Filled from MAX(Datenum) whenever the sale has a payment row, so the -1 stays only in a
        // default-constructed Paid.
        long long last = -1;  // day number of the last payment
    };
    // The same bound `x` limits both the payments and the sales, so a payment made after the
    // situation date does not reduce the arrears.
    const std::string day = to_text(x);
    std::unordered_map<long long, Paid> paid;
    if (!store.for_each(store::kBlfVer,
                        "SELECT NumDoc, SUM(MntV), MAX(Datenum) FROM fBlfVer "
                        "WHERE Datenum<=? GROUP BY NumDoc",
                        {day}, [&](const store::Row& r) {
                            // GROUP BY NumDoc yields one row per sale, so emplace never meets a
                            // key twice here.
                            paid.emplace(r.integer(0), Paid{r.integer(1), r.integer(2)});
                            return true;
                        }))
        return std::nullopt;

    std::vector<LateSale> sales;
    // codes[i] is the client code of sales[i] as an integer, because fclient is matched on its
    // integer CodeClient while LateSale keeps the code as text.
    std::vector<long long> codes;  // beside sales
    if (!store.for_each(store::kBlf,
                        "SELECT numdoc, datedoc, codeclient, Jp, DateFirstV, netApayer, nbreMois, "
                        "mensualite, NbreTranche, MntParTranche, NumDos FROM fBLf WHERE datenum<=? "
                        "ORDER BY numdoc",
                        {day}, [&](const store::Row& r) {
                            const long long numdoc = r.integer(0);
                            const auto p = paid.find(numdoc);
                            // A sale with no payment up to `x` is computed as having paid 0.
                            const long long sum = p == paid.end() ? 0 : p->second.sum;
                            const Arrears a =
                                arrears_as_of(Schedule{r.integer(5), r.text(4), r.integer(6),
                                                       r.integer(8), r.integer(9), r.text(3)},
                                              sum, x);
                            // Sales that do not owe are dropped before any client lookup, so later
                            // passes only touch owing sales.
                            if (!a.owes()) return true;
                            LateSale& s = sales.emplace_back();
                            s.numdoc = numdoc;
                            s.client_code = r.text(2);
                            s.date = r.text(1);
                            s.file_number = r.text(10);
                            s.monthly = r.integer(7);
                            // last_payment stays empty for a sale with no payment up to `x`.
                            if (p != paid.end())
                                s.last_payment = date_of_day_number(p->second.last);
                            s.figures = a;
                            codes.push_back(r.integer(2));
                            return true;
                        }))
        return std::nullopt;
    // With nothing owing, the client table is not read at all.
    if (sales.empty()) return sales;

    // The sales of each client code, chained: first sale of a code, next sale of its code.
    std::unordered_map<long long, size_t> first;
    first.reserve(sales.size());
    std::vector<size_t> next(sales.size(), sales.size());
    for (size_t i = sales.size(); i-- > 0;) {
        const auto [it, added] = first.emplace(codes[i], i);
        if (!added) {
            next[i] = it->second;
            it->second = i;
        }
    }
    if (!store.for_each(store::kClient, "SELECT CodeClient, nom, ad, tel, ccp FROM fclient", {},
                        [&](const store::Row& r) {
                            const auto c = first.find(r.integer(0));
                            if (c == first.end()) return true;
                            // The loop stops at the sales.size() end mark, so every sale of this
                            // client code receives the same client details.
                            for (size_t i = c->second; i < sales.size(); i = next[i]) {
                                LateSale& s = sales[i];
                                s.client = r.text(1);
                                s.address = r.text(2);
                                s.tel = r.text(3);
                                s.ccp = r.text(4);
                            }
                            // A later fclient row with the same code then finds nothing, so the
                            // first row's details are the ones kept.
                            first.erase(c);  // the first row of a code, as lookups do
                            return true;
                        }))
        return std::nullopt;
    return sales;
}

// Only references are held, so the store and operator must outlive this object.
Collections::Collections(store::Store& store, Operator& op) : store_(store), op_(op) {}

// Every output is cleared before any check, so bad input or a failed read leaves an empty list and
// no stale date. The date and the minimum days are checked here. arrange reads min_days again
// without checking it.
void Collections::show() {
    all_.clear();
    shown_.clear();
    rows_.clear();
    row_clients_.clear();
    shown_date_.clear();
    const long long x = day_number(as_of);
    // A negative day number marks a date that could not be read.
    if (x < 0) {
        op_.message("Erreur", "Date de situation incorrecte !");
        return;
    }
    const std::string days = trim(min_days);
    // An empty minimum means no minimum. Otherwise the text must be a number and not negative, so
    // "-5" and "abc" are refused.
    if (!days.empty() && (!is_number(days) || whole_value(days) < 0)) {
        op_.message("Erreur", "Nombre de jours de retard incorrect !");
        return;
    }
    std::optional<std::vector<LateSale>> sales = sales_owing(store_, x);
    // On a failed read the list stays empty from the clearing above.
    if (!sales) return;
    // all_ owns the sales and shown_ holds pointers into it, so all_ must not be replaced or
    // resized without rebuilding shown_ and the rows.
    all_ = std::move(*sales);
    // The date of this read is kept apart from as_of, so prints and exports keep showing it even
    // if the field is edited afterwards.
    shown_date_ = trim(as_of);
    shown_day_ = x;
    arrange();
}

// Filters all_ into shown_ and sorts it, then rebuilds the rows, without reading the store. The
// name filter is a case-insensitive (ASCII) substring match on the client's name.
void Collections::arrange() {
    shown_.clear();
    const std::string name = to_upper_ascii(trim(client));
    const std::string days = trim(min_days);
    // An empty minimum becomes 0, which turns the days filter off.
    const long long min = days.empty() ? 0 : whole_value(days);
    shown_.reserve(all_.size());
    for (const LateSale& s : all_) {
        if (!name.empty() && to_upper_ascii(s.client).find(name) == std::string::npos) continue;
        // Index 0 is "Tous" and keeps every bucket. Index b keeps Bucket b-1, so index 2 keeps the
        // bucket whose value is 1.
        if (bucket > 0 && static_cast<int>(s.figures.bucket) != bucket - 1) continue;
        // With a minimum set, sales whose figures are not computable are left out, since they have
        // no days late.
        if (min > 0 && (!s.figures.computable || s.figures.days_late < min)) continue;
        shown_.push_back(&s);
    }
    const auto key = [this](const LateSale* s) {
        // Not computable last; then the chosen figure, the other, the number.
        const Arrears& a = s->figures;
        const long long first = sort == SortBy::DaysLate ? a.days_late : a.arrears;
        const long long second = sort == SortBy::DaysLate ? a.arrears : a.days_late;
        // Ascending order on this tuple puts computable sales first, then larger chosen figures,
        // then larger other figures, then smaller numdoc. Example by days late: A (40 days, 5000)
        // and B (40 days, 8000) put B first.
        return std::make_tuple(!a.computable, -first, -second, s->numdoc);
    };
    std::sort(shown_.begin(), shown_.end(),
              [&](const LateSale* a, const LateSale* b) { return key(a) < key(b); });
    build_rows();
}

namespace {

// Sales whose figures are not computable show the Unknown bucket name under due and arrears and
// leave instalments and days empty. Paid is still shown.
ListRow sale_row(const LateSale& s) {
    const Arrears& a = s.figures;
    ListRow row;
    row.cells.resize(kCellCount);
    row.cells[kClientCell] = s.client;
    row.cells[kTelCell] = s.tel;
    row.cells[kCcpCell] = s.ccp;
    row.cells[kFileCell] = s.file_number;
    row.cells[kNumberCell] = to_text(s.numdoc);
    row.cells[kDateCell] = s.date;
    row.cells[kMonthlyCell] = format_amount(s.monthly);
    row.cells[kPaidCell] = format_amount(a.paid);
    row.cells[kLastPaymentCell] = s.last_payment;
    if (a.computable) {
        row.cells[kDueCell] = format_amount(a.due);
        row.cells[kArrearsCell] = format_amount(a.arrears);
        row.cells[kMissedCell] = to_text(a.missed);
        row.cells[kDaysCell] = to_text(a.days_late);
    } else {
        row.cells[kDueCell] = row.cells[kArrearsCell] = bucket_name(Bucket::Unknown);
    }
    row.background = bucket_colour(a.bucket);
    return row;
}

// The clients' groups in the order of their first sale in `sales`.
std::vector<std::vector<const LateSale*>> by_client(const std::vector<const LateSale*>& sales) {
    std::vector<std::vector<const LateSale*>> groups;
    std::unordered_map<std::string, size_t> index;
    for (const LateSale* s : sales) {
        const auto [it, added] = index.emplace(s->client_code, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(s);
    }
    return groups;
}

// Sums a client's sales into one row. `sales` must not be empty, since its first sale gives the
// name, telephone and CCP.
ListRow client_row(const std::vector<const LateSale*>& sales) {
    const LateSale& first = *sales.front();
    ListRow row;
    row.cells.resize(kCellCount);
    row.cells[kClientCell] = first.client;
    row.cells[kTelCell] = first.tel;
    row.cells[kCcpCell] = first.ccp;
    row.cells[kNumberCell] = plural(static_cast<long long>(sales.size()), "vente", "ventes");
    long long monthly = 0, due = 0, paid = 0, arrears = 0, missed = 0, days = 0, last = -1;
    bool computable = false;
    for (const LateSale* s : sales) {
        monthly += s->monthly;
        paid += s->figures.paid;
        // The last payment cell takes the last_payment text of the sale with the highest day
        // number, so it stays empty unless some day number exceeds -1.
        const long long day = day_number(s->last_payment);
        if (day > last) {
            last = day;
            row.cells[kLastPaymentCell] = s->last_payment;
        }
        // Sales whose figures are not computable add to monthly and paid only. The row counts as
        // computable if at least one sale is.
        if (!s->figures.computable) continue;
        computable = true;
        due += s->figures.due;
        arrears += s->figures.arrears;
        missed += s->figures.missed;
        days = std::max(days, s->figures.days_late);
    }
    row.cells[kMonthlyCell] = format_amount(monthly);
    row.cells[kPaidCell] = format_amount(paid);
    if (computable) {
        row.cells[kDueCell] = format_amount(due);
        row.cells[kArrearsCell] = format_amount(arrears);
        row.cells[kMissedCell] = to_text(missed);
        row.cells[kDaysCell] = to_text(days);
    } else {
        row.cells[kDueCell] = row.cells[kArrearsCell] = bucket_name(Bucket::Unknown);
    }
    // The colour follows the largest days late among the computable sales, so a client takes the
    // colour of their latest sale.
    row.background = bucket_colour(computable ? bucket_of_days(days) : Bucket::Unknown);
    return row;
}

}  // namespace

// row_clients_ is kept parallel to rows_, one entry per row, with an empty code for every totals
// row.
void Collections::build_rows() {
    rows_.clear();
    row_clients_.clear();
    if (view == View::BySale) {
        // The reserve is the sales plus at most one row per bucket and the whole total.
        rows_.reserve(shown_.size() + kBucketCount + 1);
        for (const LateSale* s : shown_) {
            rows_.push_back(sale_row(*s));
            row_clients_.push_back(s->client_code);
        }
    } else {
        for (const auto& group : by_client(shown_)) {
            rows_.push_back(client_row(group));
            row_clients_.push_back(group.front()->client_code);
        }
    }
    // An empty list gets no totals rows.
    if (shown_.empty()) return;

    // Totals by bucket (sales), then the whole; sales not computable are counted apart.
    struct Sum {
        long long count = 0, due = 0, paid = 0, arrears = 0, missed = 0;
    };
    Sum buckets[kBucketCount], all;
    for (const LateSale* s : shown_) {
        const Arrears& a = s->figures;
        // Each sale adds to its own bucket's sum, but only computable sales add to the whole.
        // Example: three sales, one of them Unknown, give Unknown count 1 and whole count 2.
        for (Sum* sum : {&buckets[static_cast<int>(a.bucket)], a.computable ? &all : nullptr}) {
            if (!sum) continue;
            ++sum->count;
            sum->due += a.due;
            sum->paid += a.paid;
            sum->arrears += a.arrears;
            sum->missed += a.missed;
        }
    }
    // When `computable` is false, as for the Unknown bucket, due, arrears and instalments stay
    // blank and only the count and paid are shown.
    const auto totals = [](const std::string& caption, const Sum& sum, bool computable) {
        ListRow row;
        row.cells.resize(kCellCount);
        row.cells[kClientCell] = caption;
        row.cells[kNumberCell] = plural(sum.count, "vente", "ventes");
        row.cells[kPaidCell] = format_amount(sum.paid);
        if (computable) {
            row.cells[kDueCell] = format_amount(sum.due);
            row.cells[kArrearsCell] = format_amount(sum.arrears);
            row.cells[kMissedCell] = to_text(sum.missed);
        }
        return row;
    };
    // One row per bucket that has sales, in bucket order, with the caption indented by three
    // spaces, then the whole total last.
    for (int b = 0; b < kBucketCount; ++b) {
        if (buckets[b].count == 0) continue;
        const Bucket bucket = static_cast<Bucket>(b);
        ListRow row =
            totals(std::string("   ") + bucket_name(bucket), buckets[b], bucket != Bucket::Unknown);
        row.background = bucket_colour(bucket);
        row.foreground = kTotalsText;
        rows_.push_back(std::move(row));
        row_clients_.emplace_back();
    }
    ListRow whole = totals(kit::kTotalsCaption, all, true);
    whole.background = kit::kTotalsBack;
    whole.foreground = kit::kTotalsFront;
    rows_.push_back(std::move(whole));
    row_clients_.emplace_back();
}

// In the by-sale view the first shown_.size() rows are the sales in list order, so any row past
// them is a totals row and gives nothing.
std::optional<long long> Collections::sale_of_row(int row) const {
    if (view != View::BySale || row < 0 || static_cast<size_t>(row) >= shown_.size())
        return std::nullopt;
    return shown_[row]->numdoc;
}

// Works in both views because row_clients_ has one entry per row. Totals rows hold "" and give
// nothing.
std::optional<std::string> Collections::client_of_row(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= row_clients_.size() || row_clients_[row].empty())
        return std::nullopt;
    return row_clients_[row];
}

// Refuses an empty list. The title lines carry the date of the last read, not the field as
// currently typed.
std::string Collections::export_list(const std::string& folder) {
    if (rows_.empty()) {
        op_.message("Erreur", print::kNothingToPrint);
        return "";
    }
    const std::string written = masters::export_list(
        op_, folder, kExportFile, {"ECHEANCES IMPAYEES", "SITUATION AU", shown_date_},
        collections_columns(), rows_);
    if (!written.empty())
        op_.message("Confirmation", "Echéances impayées exportées vers " + written);
    return written;
}

// A row that names a client restricts the letters to that client's shown sales. No row, a totals
// row or a row out of range prints for all shown sales.
print::PrintOutcome Collections::print_letters(std::optional<int> row) {
    if (row) {
        if (const std::optional<std::string> code = client_of_row(*row)) {
            std::vector<const LateSale*> theirs;
            for (const LateSale* s : shown_)
                if (s->client_code == *code) theirs.push_back(s);
            return print_reminder_letters(op_, theirs, shown_date_);
        }
    }
    return print_reminder_letters(op_, shown_, shown_date_);
}

}  // namespace kelmo::debit
