// The calendar of an instalment sale and the instalments paid on it.
#include "debit/arrears.h"
#include "sales/instalment_common.h"
#include "sales/instalment_sale.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/operator.h"

namespace kelmo::sales {

using detail::cents;
using store::kBlfVer;
using store::kCal;

// Rebuilds the owned document's calendar, both in Fcal and in form.calendar. It writes months ×
// per_month rows, each holding the per-instalment amount, dated month by month after the
// first-payment date. Nothing happens when there are no lines or when check_number refuses the
// typed number.
void InstalmentSale::generate_instalment_calendar() {
    if (form.lines.empty()) return;
    long long owned = 0;
    if (!check_number(owned)) return;
    form.calendar.clear();
    const std::string numdoc = to_text(owned);
    form.progress = 0;
    int counter = 1;

    std::string numdos = form.file_number;
    // Before the first validation the first-payment date may still be empty; validation
    // then takes the document date, and so does the calendar.
    std::string first = trim(form.first_date).empty() ? form.date : trim(form.first_date);
    if (!is_valid_date(first)) {
        op_.message("Erreur", "Date 1er versement incorrecte !");
        return;
    }
    // The stored amount is cents(form.instalment), and the list shows it formatted. A months value
    // of zero still deletes the old rows and commits, which leaves an empty calendar.
    long long amount = cents(form.instalment);
    std::string amount_text = format_amount(amount);
    long long per_month = whole_value(form.per_month);
    long long months = whole_value(form.months);

    // The day is kept as typed. The month comes from the characters at positions 3 and 4, and the
    // year from the last four characters. The loop advances the month before building each date,
    // so the first row falls one month after the first payment.
    std::string day = first.substr(0, 2);
    long long month = first.size() >= 5 ? whole_value(first.substr(3, 2)) : 0;
    long long year = first.size() >= 4 ? whole_value(first.substr(first.size() - 4)) : 0;

    // The calendar is replaced whole: one commit for the delete and every insert, and the
    // first failure (one report) ends it with nothing changed and nothing shown.
    store::Store::Transaction transaction(store_, kCal);
    const auto failed = [this] {
        form.calendar.clear();
        form.progress = 0;
    };
    if (!store_.update(kCal, "Delete from Fcal where numdoc=?", {numdoc})) return failed();
    for (long long i = 0; i < months; ++i) {
        // Month 12 rolls over into month 1 of the next year: a first date in month 11 with three
        // months gives months 12, 1 and 2.
        if (++month > 12) {
            month = 1;
            ++year;
        }
        std::string date =
            day + "/" + (month < 10 ? "0" : "") + to_text(month) + "/" + to_text(year);
        std::string datenum = day_number_text(date);
        // Tr numbers the instalments within a month from 1 to per_month. With per_month 2 and 3
        // months this makes 6 rows, with Tr 1 and 2 on each date.
        for (long long t = 1; t <= per_month; ++t) {
            if (!store_.update(kCal,
                               "insert into Fcal (NumDoc,NumDos,DateC,Datenum,Tr,Mnt) "
                               "values(?,?,?,?,?,?)",
                               {numdoc, numdos, date, datenum, to_text(t), to_text(amount)}))
                return failed();
            form.calendar.push_back(make_row({date, amount_text}));
            // Progress counts the rows, capped at 100, and reaches 100 only after the commit
            // succeeds.
            form.progress = std::min(counter, 100);
            ++counter;
        }
    }
    if (!transaction.commit()) return failed();
    form.progress = 100;
    // While no payment is listed, the months left and the remaining amount are the whole schedule;
    // otherwise show_instalment_payments keeps its own figures.
    if (form.payments.empty()) {
        form.months_left = form.months;
        form.remaining = form.net;
    }
    // One colour per month, alternating.
    Rgb colour = kCalendarSecond;
    std::string previous;
    for (ListRow& row : form.calendar) {
        if (&row == &form.calendar.front() || row.cell(0) != previous)
            colour = colour == kCalendarFirst ? kCalendarSecond : kCalendarFirst;
        row.background = colour;
        previous = row.cell(0);
    }
}

// Only the first check that fails is reported. The amount check is skipped when deleting
// (with_amount false). check_number fills numdoc.
bool InstalmentSale::check_payment(long long& numdoc, bool with_amount) {
    if (!check_number(numdoc)) return false;
    const char* refusal = nullptr;
    if (trim(form.file_number).empty())
        refusal = "N° dossier incorrect !";
    else if (!is_number(form.tr))
        refusal = "Tranche doit être numérique !";
    else if (whole_value(form.tr) <= 0)
        refusal = "La valeur de Tranche est incorrecte !";
    else if (with_amount && (!is_amount(form.paid) || whole_value(form.paid) <= 0))
        refusal = "Montant versé incorrect !";
    else if (!is_valid_date(form.paid_date))
        refusal = "Date versement incorrecte !";
    if (refusal) op_.message("Erreur", refusal);
    return !refusal;
}

void InstalmentSale::record_instalment_payment() {
    // A failed validation blocks recording without a new message.
    if (validation_failed_) return;
    long long numdoc = 0;
    if (!check_payment(numdoc, true)) return;
    long long paid = cents(form.paid);
    std::string num = to_text(numdoc);
    std::string tr = to_text(whole_value(form.tr));
    // A zero amount writes nothing but still refreshes the list. One document, date and Tr name a
    // single payment: an existing row gets its amount and observation replaced, otherwise a new
    // row is inserted. A failed read or commit returns before the refresh.
    if (paid > 0) {
        store::Store::Transaction transaction(store_, kBlfVer);
        const store::Rows same =
            store_.query(kBlfVer, "Select * FROM fBlfVer where numdoc=? and DateV = ? and Tr = ?",
                         {num, form.paid_date, tr});
        if (!same.ok()) return;
        if (!same.empty()) {
            store_.update(kBlfVer,
                          "update fBlfVer set  MntV=?, Obs=?  where numdoc=? And DateV = ? And "
                          "Tr = ?",
                          {to_text(paid), form.obs, num, form.paid_date, tr});
        } else {
            store_.update(kBlfVer,
                          "insert into fBlfVer (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV,"
                          "obs) values(?,?,?,?,?,?,?,?)",
                          {num, trim(form.file_number), form.client_id, form.paid_date,
                           day_number_text(form.paid_date), tr, to_text(paid), form.obs});
        }
        if (!transaction.commit()) return;
    }
    show_instalment_payments();
    refresh_balance();
}

void InstalmentSale::refresh_balance() {
    // A balance on show follows the payments; an emptied box stays empty.
    if (!form.balance.empty() && form.balance != kNoBalance) show_balance();
}

void InstalmentSale::delete_instalment_payment() {
    long long numdoc = 0;
    if (!check_payment(numdoc, false)) return;
    // The row deleted is the one matching document, date and Tr, the same key
    // record_instalment_payment uses.
    store_.update(kBlfVer, "Delete from fBlfVer where numdoc=? And DateV = ? And Tr = ?",
                  {to_text(numdoc), form.paid_date, to_text(whole_value(form.tr))});
    show_instalment_payments();
    refresh_balance();
}

// Lists the typed document's payments ordered by datenum, then Tr, adding a totals row when any
// exist. It then derives the remaining amount as net minus the sum, the months left, and
// total_paid_ for the printout.
void InstalmentSale::show_instalment_payments() {
    form.payments.clear();
    total_paid_ = "0.00";
    if (typed_number() == 0) return;
    long long net = cents(form.net);
    long long sum = 0;
    // months_touched counts runs of consecutive rows with different month numbers. Payments in
    // months 3, 3 and 4 touch 2 months, so 10 months leaves 8.
    int months_touched = 0;
    long long previous_month = -1;
    const store::Rows rows =
        store_.query(kBlfVer, "Select * FROM fBlfVer where numdoc=? order by datenum,tr",
                     {to_text(typed_number())});
    for (const store::Row& r : rows) {
        std::string date = r.text(3);
        sum += r.integer(6);
        form.payments.push_back(make_row({date, r.text(5), format_amount(r.text(6)), r.text(7)}));
        long long month = date.size() >= 5 ? whole_value(date.substr(3, 2)) : 0;
        if (form.payments.size() == 1 || month != previous_month) ++months_touched;
        previous_month = month;
    }
    if (!form.payments.empty()) {
        // The totals row is appended after the count, so it never counts as a month.
        form.payments.push_back(kit::totals_row({kit::kTotalsCaption, "", format_amount(sum), ""}));
    }
    form.remaining = format_amount(net - sum);
    total_paid_ = format_amount(sum);
    form.months_left = to_text(whole_value(form.months) - months_touched);
    if (rows.ok()) show_unpaid();  // a failed read is reported once
}

// Every figure is cleared first, so when there is no number or no arrears result, the caption and
// the amount stay empty.
void InstalmentSale::show_unpaid() {
    form.unpaid_caption.clear();
    form.unpaid.clear();
    form.late = false;
    const long long number = typed_number();
    if (number <= 0) return;
    // The sale as stored, as the unpaid instalments list computes it: figures typed and not
    // yet validated do not count.
    const Stamp today = stamp_now();
    const std::optional<debit::Arrears> a = debit::sale_arrears(store_, number, today.day);
    if (!a) return;
    form.unpaid_caption = "Impayé au " + today.date + ":";
    // When the arrears cannot be computed, the Unknown bucket's name replaces the amount and late
    // stays false.
    if (!a->computable) {
        form.unpaid = debit::bucket_name(debit::Bucket::Unknown);
        return;
    }
    form.unpaid = format_amount(a->arrears) + "  (" + to_text(a->missed) + " éch.)";
    form.late = a->arrears > 0;
}

}  // namespace kelmo::sales
