/*
 * Runs the client and supplier payment tabs on one code path, with names() choosing the table, SQL
 * and messages for the partner. The typed name is resolved to a partner code in one of four ways:
 * the partner already shown, a unique name match, a new partner after confirmation, or a pick in
 * the chooser when several share the name. Validation then writes the payment under a typed,
 * confirmed or fresh number, in one transaction that also covers creating the partner.
 * partner_code_ holds the partner shown, validated_ marks a payment just stored, and
 * refresh_balance derives the old and new balances from partner_balances.
 */
#include "treasury/payments.h"

#include "kit/pay_mode.h"
#include "kit/typed_amount.h"
#include "masters/partners.h"
#include "store/store.h"
#include "treasury/cash_balance.h"
#include "treasury/partner_balances.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::treasury {

using kit::amount_cents;
using store::kVer;

struct PaymentTab::Names {
    int partner_db;
    const char* by_code;  // the partner's row
    const char* by_name;  // code and name of the partners of one name
    // The column of the opening balance in the partner's row: 7 for clients, 4 for suppliers.
    int si_column;
    const char* select;  // the payment of a number
    const char* update;
    const char* insert;
    const char* remove;
    store::Numbered payment_kind;
    kit::LookupKind lookup;
    const char* missing_name;
    const char* unknown;
    const char* ambiguous;
};

// Two static tables, chosen by partner_ on each call.
const PaymentTab::Names& PaymentTab::names() const {
    static const Names kClient{
        store::kClient,
        "SELECT * FROM FClient where codeClient=?",
        "SELECT CodeClient, nom FROM Fclient where nom=? order by CodeClient",
        7,
        "select * from fVerR where numdoc=?",
        "Update fVerR set datedoc=?,datenum=?,codeclient=?,Mnt=?,modep=?,obs=? where numdoc=?",
        "Insert into fVerR (numdoc,DateDoc,DateNum,CodeClient,Mnt,Modep,obs) values "
        "(?,?,?,?,?,?,?)",
        "delete from fVerR where numdoc=?",
        store::Numbered::ClientPayment,
        kit::LookupKind::Name,
        "Saisissez ou sélectionnez un Client!",
        "Ce client n'existe pas, voulez-vous le créer ?",
        "Plusieurs clients portent ce nom : sélectionnez-le dans la liste !",
    };
    static const Names kSupplier{
        store::kFour,
        "SELECT * FROM Ffour where codeFour=?",
        "SELECT CodeFour, nom FROM Ffour where nom=? order by CodeFour",
        4,
        "select * from fVerE where numdoc=?",
        "Update fVerE set datedoc=?,datenum=?,codeFour=?,Mnt=?,modep=?,obs=? where numdoc=?",
        "Insert into fVerE (numdoc,DateDoc,DateNum,CodeFour,Mnt,Modep,obs) values "
        "(?,?,?,?,?,?,?)",
        "delete from fVerE where numdoc=?",
        store::Numbered::SupplierPayment,
        kit::LookupKind::Supplier,
        "Saisissez ou sélectionnez un fournisseur!",
        "Ce fournisseur n'existe pas, voulez-vous le créer ?",
        "Plusieurs fournisseurs portent ce nom : sélectionnez-le dans la liste !",
    };
    return partner_ == Partner::Client ? kClient : kSupplier;
}

// The text is trimmed and uppercased. Anything starting with ESPECE becomes exactly kCashMode, the
// one mode counted as cash: "especes" is stored as "ESPECE". A CHEQUE entry keeps its full text
// with the number. VO must match exactly, and anything else is refused.
std::optional<std::string> accepted_mode(const std::string& typed) {
    const std::string mode = trim(to_upper_ascii(typed));
    if (mode.compare(0, 6, "ESPECE") == 0) return std::string(kCashMode);
    if (mode.compare(0, 6, "CHEQUE") == 0) return mode;
    if (mode == "VO") return mode;
    return std::nullopt;
}

PaymentTab::PaymentTab(store::Store& store, Operator& op, store::NumberBook& numbers,
                       Partner partner)
    : store_(store),
      op_(op),
      partner_(partner),
      cursor_(store, numbers,
              partner == Partner::Client ? store::Numbered::ClientPayment
                                         : store::Numbered::SupplierPayment) {
    form.date = stamp_now().date;
}

void PaymentTab::tab_chosen() {
    // The mode list is refilled on each tab choice and the mode defaults to cash when empty. A
    // number is allocated only when none is shown.
    form.modes = {"ESPECE", "CHEQUE N°", "VO"};
    if (trim(form.mode).empty()) form.mode = kCashMode;
    if (!trim(form.number).empty()) return;
    if (const auto n = cursor_.allocate()) form.number = to_text(*n);
}

void PaymentTab::clear_partner_fields() {
    form.address.clear();
    form.tel.clear();
    form.si.clear();
    form.old_balance.clear();
    form.new_balance.clear();
    // partner_code_ is cleared along with the shown fields, so resolve_partner and refresh_balance
    // cannot fall back on a former partner.
    partner_code_.clear();
}

void PaymentTab::clear_fields() {
    form.number.clear();
    form.name.clear();
    form.amount.clear();
    form.obs.clear();
    form.mode = kCashMode;
    clear_partner_fields();
    cursor_.release();
    validated_ = false;
}

void PaymentTab::search_by_name() {
    // new_payment clears the name, and resets the date for clients, so both are saved and then put
    // back.
    if (validated_) {
        // The payment just validated stays stored as it is: this is the next one.
        const std::string name = form.name;
        const std::string date = form.date;
        new_payment();
        form.name = name;
        form.date = date;
    }
    kit::search(store_, form.chooser, names().lookup, form.name);
}

bool PaymentTab::show_partner(const std::string& code) {
    const store::Rows rows = store_.query(names().partner_db, names().by_code, {code});
    // With no row, the method returns false and leaves every field unchanged.
    if (rows.empty()) return false;
    const store::Row& r = rows[0];
    form.name = r.text(1);
    form.address = r.text(2);
    form.tel = r.text(3);
    form.si = format_amount(r.text(names().si_column));
    partner_code_ = r.text(0);
    return true;
}

void PaymentTab::choose(int row) {
    const std::optional<std::string> key = form.chooser.key(row);
    if (!key) return;
    // The balance is refreshed only when the chosen partner was found.
    if (show_partner(*key)) refresh_balance();
}

void PaymentTab::new_payment() {
    clear_fields();
    // Only the client tab resets the date to today. A supplier payment keeps the date shown.
    if (partner_ == Partner::Client) form.date = stamp_now().date;
    if (const auto n = cursor_.allocate()) form.number = to_text(*n);
}

std::string PaymentTab::describe(const std::string& number, bool& failed) {
    // The payment row has date text in column 1, DateNum in 2, the partner code in 3, Mnt in 4,
    // the mode in 5 and obs in 6.
    const store::Rows rows = store_.query(kVer, names().select, {number});
    failed = !rows.ok();
    if (rows.empty()) return {};
    const store::Row& r = rows[0];
    const std::string name = partner_ == Partner::Client
                                 ? masters::client_name_by_code(store_, r.text(3))
                                 : masters::supplier_name_by_code(store_, r.text(3));
    return "N° " + number + " du " + r.text(1) + " (" + name + ", " + format_amount(r.text(4)) +
           ")";
}

std::optional<std::string> PaymentTab::resolve_partner(const std::string& name) {
    // The partner chosen in the list or shown, while the name is still its name.
    if (!partner_code_.empty()) {
        const store::Rows rows = store_.query(names().partner_db, names().by_code, {partner_code_});
        if (!rows.ok()) return std::nullopt;
        if (!rows.empty() && rows[0].text(1) == name) return partner_code_;
    }
    const store::Rows found = store_.query(names().partner_db, names().by_name, {name});
    if (!found.ok()) return std::nullopt;
    if (found.size() == 1) return found[0].text(0);
    if (found.empty()) {
        if (!op_.ask_yes_no("Confirmation", names().unknown)) return std::nullopt;
        // An empty code means "create this partner". nullopt means stop without writing.
        return std::string();
    }
    // Several partners of this name: the operator picks one by its code.
    form.chooser.clear();
    form.chooser.kind = names().lookup;
    for (const store::Row& r : found) {
        form.chooser.entries.push_back(r.text(1) + " (N° " + r.text(0) + ")");
        form.chooser.keys.push_back(r.text(0));
    }
    op_.message("Erreur", names().ambiguous);
    return std::nullopt;
}

bool PaymentTab::validate_payment() {
    const std::string date = trim(form.date);
    const std::string name = trim(form.name);
    const std::string amount = trim(form.amount);
    const std::optional<std::string> mode = accepted_mode(form.mode);
    const char* refusal = nullptr;
    // Checks run in order. The amount must reach 100 hundredths, so "0.50" is refused. A cheque
    // without a number is caught before accepted_mode.
    if (!is_valid_date(date) || day_number(date) < 0)
        refusal = "Date incorrecte !";
    else if (name.empty())
        refusal = names().missing_name;
    else if (!is_amount(amount) || amount[0] == '-' || amount_cents(amount) < 100)
        refusal = "Montant versé incorrect !";
    else if (trim(form.mode).empty())
        refusal = "Indiquez le mode d'encaissement !";
    else if (kit::mode_lacks_number(form.mode))
        refusal = kit::kModeNumberRefusal;
    else if (!mode)
        refusal = "Mode de payement incorrect !";
    if (refusal) {
        op_.message("Erreur", refusal);
        return false;
    }
    // The partner is resolved only after the fields pass. This step may ask a question or fill the
    // chooser.
    const std::optional<std::string> resolved = resolve_partner(name);
    if (!resolved) return false;
    std::string code = *resolved;
    const bool create = code.empty();

    // A stored payment is replaced only when the operator says so; otherwise this one gets
    // a number of its own.
    std::string number;
    if (const auto typed = kit::typed_document_number(form.number)) number = to_text(*typed);
    bool replace = false;
    if (!number.empty()) {
        bool failed = false;
        const std::string stored = describe(number, failed);
        if (failed) return false;
        if (!stored.empty()) {
            const kit::StoredNumber answer =
                kit::ask_replace_stored(op_, "Le versement " + stored + " est déjà enregistré.");
            if (answer == kit::StoredNumber::Cancel) return false;
            replace = answer == kit::StoredNumber::Replace;
            if (!replace) number.clear();
        }
    }

    const std::string mnt = to_text(amount_cents(amount));
    // One transaction covers both the payment table and the partner table, so a new partner and
    // its payment are committed together.
    store::Store::Transaction transaction(store_, {kVer, names().partner_db});
    if (create) {
        const std::optional<std::string> created =
            partner_ == Partner::Client
                ? masters::insert_new_client(
                      store_, {"", name, trim(form.address), trim(form.tel), "", "", "", "0", "1"})
                : masters::insert_new_supplier(store_,
                                               {"", name, trim(form.address), trim(form.tel), "0"});
        if (!created) return false;
        code = *created;
    }
    // The number is checked again inside the transaction, because the row may have changed while
    // the operator was answering.
    const store::Rows taken =
        number.empty() ? store::Rows() : store_.query(kVer, names().select, {number});
    if (!taken.ok()) return false;
    // Replacing needs the row still there; inserting needs the number still free.
    if (replace && taken.empty()) replace = false;
    if (!replace && !taken.empty()) number.clear();
    if (number.empty()) {
        const auto n = cursor_.allocate();
        if (!n) return false;
        number = to_text(*n);
    }
    const std::string datenum = day_number_text(date);
    const bool written =
        replace ? store_.update(kVer, names().update,
                                {date, datenum, code, mnt, *mode, trim(form.obs), number})
                : store_.update(kVer, names().insert,
                                {number, date, datenum, code, mnt, *mode, trim(form.obs)});
    if (!written || !transaction.commit()) return false;

    // The form shows what was stored: the final number, the formatted amount and the normalised
    // mode.
    form.number = number;
    form.name = name;
    form.amount = format_amount(mnt);
    form.mode = *mode;
    form.chooser.clear();
    cursor_.own(whole_value(number));
    // show_partner reloads the new or existing partner, so partner_code_ points at it before the
    // balance is computed.
    show_partner(code);
    refresh_balance();
    // The next edit of the name starts a new payment instead of changing this stored one.
    validated_ = true;
    return true;
}

void PaymentTab::delete_payment() {
    const auto typed = kit::typed_document_number(form.number);
    bool failed = false;
    const std::string stored = typed ? describe(to_text(*typed), failed) : std::string();
    if (failed) return;
    // A number that does not parse, or that matches no stored payment, gets the same error
    // message.
    if (stored.empty()) {
        op_.message("Erreur",
                    "N° de l'opération incorrect ! (Sélectionnez le n° de l'opération à "
                    "supprimer)");
        return;
    }
    if (!op_.ask_yes_no_default_no("Confirmation",
                                   "Voulez-vous supprimer le versement " + stored + " ?"))
        return;
    if (!store_.update(kVer, names().remove, {to_text(*typed)})) return;
    clear_fields();
    // After a deletion, both tabs reset the date to today.
    form.date = stamp_now().date;
}

void PaymentTab::previous_payment() {
    // An empty or unreadable number is passed as 0 to the cursor.
    const long long n = kit::typed_document_number(form.number).value_or(0);
    if (const auto p = cursor_.previous(n)) load_payment(*p);
}

void PaymentTab::next_payment() {
    const long long n = kit::typed_document_number(form.number).value_or(0);
    if (const auto p = cursor_.next(n)) load_payment(*p);
}

bool PaymentTab::load_payment(long long number) {
    clear_fields();
    // clear_fields has just set the mode to cash, so it is cleared here to leave the mode empty
    // when no row is found.
    form.mode.clear();
    form.number = to_text(number);
    const store::Rows rows = store_.query(kVer, names().select, {form.number});
    if (rows.empty()) return false;
    const store::Row& r = rows[0];
    // The date is rebuilt from DateNum when possible, otherwise the stored date text is used.
    const std::string date = date_of_day_number(r.integer(2));
    form.date = date.empty() ? r.text(1) : date;
    form.amount = format_amount(r.text(4));
    form.mode = r.text(5);
    form.obs = r.text(6);
    cursor_.own(number);
    // When the payment's partner is gone, the name reads "inconnu".
    if (!show_partner(r.text(3))) form.name = "inconnu";
    refresh_balance();
    return true;
}

void PaymentTab::refresh_balance() {
    form.old_balance.clear();
    form.new_balance.clear();
    std::string code = partner_code_;
    const std::string name = trim(form.name);
    if (!code.empty()) {
        const store::Rows rows = store_.query(names().partner_db, names().by_code, {code});
        // The same rule as resolve_partner: the code holds only while the stored name matches the
        // typed name.
        if (rows.empty() || rows[0].text(1) != name) code.clear();
    }
    if (code.empty()) {
        const store::Rows found = store_.query(names().partner_db, names().by_name, {name});
        if (found.size() != 1) return;  // unknown or ambiguous: no balance to show
        code = found[0].text(0);
    }
    const std::optional<long long> all = partner_ == Partner::Client
                                             ? client_balance(store_, code)
                                             : supplier_payment_balance(store_, code);
    if (!all) return;
    // The balance without this payment when it is stored for this partner.
    long long before = *all;
    if (const auto number = kit::typed_document_number(form.number)) {
        const store::Rows stored = store_.query(kVer, names().select, {to_text(*number)});
        if (!stored.ok()) return;
        if (!stored.empty() && whole_value(stored[0].text(3)) == whole_value(code)) {
            const long long mnt = whole_value(stored[0].text(4));
            before += partner_ == Partner::Client ? mnt : -mnt;
        }
    }
    const std::string amount = trim(form.amount);
    // An amount that does not parse counts as 0, so the new balance equals the old one.
    const long long paid = is_amount(amount) ? amount_cents(amount) : 0;
    // A client's payment lowers what it owes; a payment to a supplier raises its balance.
    const long long after = partner_ == Partner::Client ? before - paid : before + paid;
    form.old_balance = format_amount(before);
    form.new_balance = format_amount(after);
}

}  // namespace kelmo::treasury
