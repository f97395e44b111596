/*
 * Keeps the cash tab's state in form and works against table fcaisse through store_, while cursor_
 * hands out and holds operation numbers. Validation checks the fields and settles the number: the
 * typed one, a stored one replaced after confirmation, or a freshly allocated one. It writes
 * inside a transaction, updates the list in memory and starts a new entry. Deleting, picking a row
 * and loading fill or clear the same fields. refresh_balances stores a changed opening balance in
 * FCpte and recomputes the totals through compute_cash_balance. Amounts travel as text holding
 * whole hundredths.
 */
#include "treasury/cash_register.h"

#include "kit/typed_amount.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::treasury {

using kit::amount_cents;
using store::kCaisse;
using store::kCpte;

namespace {

// The cells follow the order of columns(): number, date, reason, receipt, expense. Both amounts
// are formatted for display from stored hundredths.
ListRow cash_row(const std::string& number, const std::string& date, const std::string& reason,
                 const std::string& rec, const std::string& dep) {
    ListRow row;
    row.cells = {number, date, reason, format_amount(rec), format_amount(dep)};
    return row;
}

// A receipt or expense field: empty, or a number that is neither negative nor too large.
bool amount_field_ok(const std::string& text) {
    const std::string t = trim(text);
    // The sign check refuses any leading minus, even when the parsed value is zero and would pass
    // the >= 0 test.
    return t.empty() || (is_amount(t) && amount_cents(t) >= 0 && t[0] != '-');
}

// At least one whole dinar: the display form ("1 000.00") counts as typed.
bool whole_dinars(const std::string& text) {
    // 100 hundredths make one dinar. For example, "0.50" gives 50 and returns false, so in the
    // checks below an amount under one dinar counts as not entered.
    return amount_cents(trim(text)) >= 100;
}

}  // namespace

CashRegister::CashRegister(store::Store& store, Operator& op, store::NumberBook& numbers)
    : store_(store), op_(op), cursor_(store, numbers, store::Numbered::CashOperation) {
    form.date = stamp_now().date;
}

const std::vector<ListColumn>& CashRegister::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"N/O", 50, Align::Center},
        {" DATE", 80, Align::Center},
        {" MOTIF DE L'OPERATION", 180, Align::Left},
        {" RECETTE", 90, Align::Right},
        {" DEPENSE", 90, Align::Right},
    };
    return kColumns;
}

void CashRegister::window_opened() {
    const std::optional<long long> si = stored_opening_balance(store_);
    form.opening = si ? format_amount(*si) : std::string();
}

void CashRegister::tab_chosen() {
    // A typed or loaded number is kept. A number is allocated only when the field is empty.
    if (!trim(form.number).empty()) return;
    if (const auto n = cursor_.allocate()) form.number = to_text(*n);
}

void CashRegister::clear_entry() {
    form.number.clear();
    form.receipt.clear();
    form.expense.clear();
    form.reason.clear();
    // The held number is released after the fields are cleared, so the next allocate starts
    // afresh.
    cursor_.release();
}

void CashRegister::new_cash_operation() {
    clear_entry();
    if (const auto n = cursor_.allocate()) form.number = to_text(*n);
}

std::string CashRegister::describe(const std::string& number, bool& failed) {
    const store::Rows rows =
        store_.query(kCaisse, "select * from fcaisse where numdoc=?", {number});
    failed = !rows.ok();
    if (rows.empty()) return {};
    const store::Row& r = rows[0];
    // Columns 3 and 4 hold rec and dep in hundredths. A rec of zero makes the sentence name the
    // expense instead.
    std::string amount = whole_value(r.text(3)) != 0 ? "recette " + format_amount(r.text(3))
                                                     : "dépense " + format_amount(r.text(4));
    return "N° " + number + " du " + r.text(1) + " (" + trim(r.text(5)) + ", " + amount + ")";
}

bool CashRegister::validate_cash_operation() {
    const char* refusal = nullptr;
    const std::string date = trim(form.date);
    // The first failing check supplies the message. For example, receipt "500" with expense "0.20"
    // passes, because only the receipt reaches one dinar, and dep is then stored as 20.
    if (!is_valid_date(date) || day_number(date) < 0)
        refusal = "Date incorrecte !";
    else if (!amount_field_ok(form.receipt))
        refusal = "Le montant de la recette est incorrect !";
    else if (!amount_field_ok(form.expense))
        refusal = "Le montant de la dépense est incorrect !";
    else if (whole_dinars(form.receipt) && whole_dinars(form.expense))
        refusal = "Vous ne pouvez pas saisir une recette et une dépense à la fois sur un même bon!";
    else if (!whole_dinars(form.receipt) && !whole_dinars(form.expense))
        refusal = "Vous devez saisir soit une recette soit une dépense !";
    else if (trim(form.reason).empty())
        refusal = "Indiquez le motif de l'opération !";
    if (refusal) {
        op_.message("Erreur", refusal);
        return false;
    }
    // Both amounts are turned into whole hundredths as text, the form fcaisse holds and cash_row
    // formats.
    const std::string rec = to_text(amount_cents(trim(form.receipt)));
    const std::string dep = to_text(amount_cents(trim(form.expense)));
    const std::string reason = trim(form.reason);

    // The number: the one typed when it is a number, else a new one. A stored operation is
    // replaced only when the operator says so; otherwise this one gets a number of its own.
    std::string number;
    if (const auto typed = kit::typed_document_number(form.number)) number = to_text(*typed);
    bool replace = false;
    if (!number.empty()) {
        bool failed = false;
        const std::string stored = describe(number, failed);
        // A failed lookup stops before anything is asked or written.
        if (failed) return false;
        if (!stored.empty()) {
            const kit::StoredNumber answer = kit::ask_replace_stored(
                op_, "L'opération de caisse " + stored + " est déjà enregistrée.");
            if (answer == kit::StoredNumber::Cancel) return false;
            replace = answer == kit::StoredNumber::Replace;
            // When the stored operation is kept, this entry is given a fresh number further down.
            if (!replace) number.clear();
        }
    }

    // The number is checked again inside the transaction, because the row may have changed while
    // the operator was answering.
    store::Store::Transaction transaction(store_, kCaisse);
    const store::Rows taken =
        number.empty() ? store::Rows()
                       : store_.query(kCaisse, "select numdoc from fcaisse where numdoc=?", {number});
    if (!taken.ok()) return false;
    // Replacing needs the row still there; inserting needs the number still free.
    if (replace && taken.empty()) replace = false;
    if (!replace && !taken.empty()) number.clear();
    if (number.empty()) {
        const auto n = cursor_.allocate();
        // If no number can be allocated, the method returns without committing anything.
        if (!n) return false;
        number = to_text(*n);
    }
    // The date's day number is written to DateNum next to the date text.
    const std::string datenum = day_number_text(date);
    const bool written =
        replace ? store_.update(kCaisse,
                                "Update fcaisse set dateDoc=?,datenum=?,rec=?,dep=?,motif=? "
                                "where numdoc=?",
                                {date, datenum, rec, dep, reason, number})
                : store_.update(kCaisse,
                                "Insert into fcaisse (numdoc,Datedoc,DateNum,rec,dep,motif) "
                                "values (?,?,?,?,?,?)",
                                {number, date, datenum, rec, dep, reason});
    if (!written || !transaction.commit()) return false;

    // The list is updated in memory, not reread. A replaced row is overwritten in place; otherwise
    // the row is appended, even when show_all is off.
    const ListRow row = cash_row(number, date, reason, rec, dep);
    bool shown = false;
    if (replace) {
        for (ListRow& r : form.rows) {
            if (r.cell(0) == number) {
                r = row;
                shown = true;
                break;
            }
        }
    }
    if (!shown) form.rows.push_back(row);
    // The next entry is a new operation under a new number.
    new_cash_operation();
    return true;
}

void CashRegister::delete_cash_operation() {
    const auto typed = kit::typed_document_number(form.number);
    // When the number field does not read as a number, nothing happens and no message is shown.
    if (!typed) return;
    const std::string number = to_text(*typed);
    bool failed = false;
    const std::string stored = describe(number, failed);
    // A failed query and an unknown number both leave stored empty, so the deletion stops
    // silently.
    if (stored.empty()) return;
    if (!op_.ask_yes_no_default_no("Confirmation",
                                   "Voulez-vous supprimer l'opération de caisse " + stored + " ?"))
        return;
    if (!store_.update(kCaisse, "delete from fcaisse where numdoc=?", {number})) return;
    // Only the first list row with this number is removed.
    for (auto it = form.rows.begin(); it != form.rows.end(); ++it) {
        if (it->cell(0) == number) {
            form.rows.erase(it);
            break;
        }
    }
    clear_entry();
}

void CashRegister::pick_row(int index) {
    // Indices outside the list are ignored.
    if (index < 0 || index >= static_cast<int>(form.rows.size())) return;
    const ListRow& r = form.rows[index];
    // The fields take the list's display text. The amount parsing used at validation accepts this
    // display form.
    form.number = r.cell(0);
    form.date = r.cell(1);
    form.reason = r.cell(2);
    form.receipt = r.cell(3);
    form.expense = r.cell(4);
    if (const auto n = kit::typed_document_number(form.number)) cursor_.own(*n);
}

bool CashRegister::load_cash_operation(long long number) {
    // The entry is cleared first. A missing row therefore leaves only the number in the fields,
    // returns false and skips cursor_.own.
    clear_entry();
    form.number = to_text(number);
    const store::Rows rows =
        store_.query(kCaisse, "select * from fcaisse where numdoc=?", {form.number});
    if (rows.empty()) return false;
    const store::Row& r = rows[0];
    form.date = r.text(1);
    form.receipt = format_amount(r.text(3));
    form.expense = format_amount(r.text(4));
    form.reason = r.text(5);
    cursor_.own(number);
    return true;
}

void CashRegister::show_all_operations(bool on) {
    form.show_all = on;
    // The list is emptied whether the box is ticked or cleared. Only a tick refills it, ordered by
    // numdoc.
    form.rows.clear();
    if (!on) return;
    store_.for_each(kCaisse, "select * from fcaisse order by numdoc", {},
                    [this](const store::Row& r) {
                        form.rows.push_back(
                            cash_row(r.text(0), r.text(1), r.text(5), r.text(3), r.text(4)));
                        return true;
                    });
}

void CashRegister::refresh_balances() {
    bool failed = false;
    const std::optional<long long> stored = stored_opening_balance(store_, &failed);
    // If the stored value cannot be read, nothing is written and the totals keep their former
    // text.
    if (failed) return;
    const std::string typed = trim(form.opening);
    // Only a valid amount that differs from the stored one is stored: refreshing the totals
    // never loses the opening balance, negative or not.
    if (!typed.empty()) {
        if (!is_amount(typed)) {
            op_.message("Erreur", "Le solde initial est incorrect !");
            return;
        }
        const long long si = amount_cents(typed);
        // The value is written only when it differs from the stored one. For example, stored
        // 150000 and typed "1 500.00" give the same hundredths, so no write happens.
        if (!stored || *stored != si) {
            store::Store::Transaction transaction(store_, kCpte);
            const bool written =
                stored ? store_.update(kCpte, "Update fcpte set si=?", {to_text(si)})
                       : store_.update(kCpte, "insert into FCpte (si,cpteccp) values (?,?)",
                                       {to_text(si), ""});
            if (!written || !transaction.commit()) return;
        }
    }
    const std::optional<CashBalance> b = compute_cash_balance(store_);
    // On failure the three totals are cleared, so no partial figure shows. The opening field keeps
    // its text.
    if (!b) {
        form.receipts.clear();
        form.expenses.clear();
        form.balance.clear();
        return;
    }
    form.opening = format_amount(b->opening);
    form.receipts = format_amount(b->receipts);
    form.expenses = format_amount(b->expenses);
    // Opening plus receipts less expenses: for example, 100000 + 25000 − 5000 = 120000 hundredths.
    form.balance = format_amount(b->balance());
}

}  // namespace kelmo::treasury
