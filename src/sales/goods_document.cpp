// The cash-sale and receipt documents: numbering, browsing, loading, totals and the header
// row.
#include "sales/goods_document.h"

#include "kit/pay_mode.h"
#include "kit/typed_amount.h"
#include "sales/goods_common.h"
#include "sales/instalment_common.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/operator.h"

namespace kelmo::sales {

using detail::cents;
using detail::kHeaderOnly;
using detail::kNumberRefusal;
using store::Numbered;

namespace {

// A payment typed that is no amount, or a negative one.
bool paid_refused(const std::string& paid) {
    // A blank payment is not refused, so it falls through to the mode's default or to 0; "abc" or
    // "-5" are refused.
    return !paid.empty() && (!is_amount(paid) || cents(paid) < 0);
}

}  // namespace

// The kind chooses the number series of the cursor, so cash sales and receipts are numbered apart.
GoodsDocument::GoodsDocument(Kind kind, store::Store& store, Operator& op,
                             store::NumberBook& numbers)
    : kind_(kind),
      store_(store),
      op_(op),
      cursor_(store, numbers, kind == Kind::CashSale ? Numbered::CashSale : Numbered::Receipt) {
    // The form opens dated today.
    form.date = stamp_now().date;
}

// These selectors and doc_db keep the queries the same for both kinds: a cash sale uses Fblc in
// kBlc with clients, a receipt uses FBr in kBr with suppliers.
const char* GoodsDocument::table() const {
    return kind_ == Kind::CashSale ? "Fblc" : "FBr";
}
const char* GoodsDocument::partner_column() const {
    return kind_ == Kind::CashSale ? "Codeclient" : "CodeFour";
}
int GoodsDocument::partner_db() const {
    return kind_ == Kind::CashSale ? store::kClient : store::kFour;
}
const char* GoodsDocument::partner_refusal() const {
    return kind_ == Kind::CashSale ? "Nom de client incorrect !" : "Nom de fournisseur incorrect !";
}

int GoodsDocument::doc_db() const {
    return kind_ == Kind::CashSale ? store::kBlc : store::kBr;
}

// --- Number, form, browsing -------------------------------------------------------------

std::optional<long long> GoodsDocument::document_number(bool may_allocate) {
    // Returns the owned number while the field still shows it. A new number is allocated only when
    // allowed, when nothing is owned and when the field is empty or not a number; it is then shown
    // and the lines are cleared. Every other case gives nullopt, as does a failed allocation.
    const std::string typed = trim(form.number);
    if (cursor_.owns(typed)) return cursor_.owned();
    if (may_allocate && cursor_.owned() == 0 && (typed.empty() || !is_number(typed))) {
        const std::optional<long long> n = cursor_.allocate();
        if (!n) return std::nullopt;
        form.number = to_text(*n);
        form.lines.clear();
        return n;
    }
    // A number typed over the one shown names a document not loaded yet.
    op_.message("Erreur", kit::typed_document_number(typed)
                              ? kit::show_first_refusal("N° BON", typed)
                              : std::string(kNumberRefusal));
    return std::nullopt;
}

// Runs when the tab is picked. An empty number field takes the owned number first, and only
// otherwise a new one; if allocation fails the field stays empty.
void GoodsDocument::tab_chosen() {
    // A document on show keeps its own mode; only an empty tab starts in cash.
    if (form.lines.empty()) {
        form.option = PayOption::Cash;
        form.mode = "ESPECE";
        form.till.clear();
    }
    if (trim(form.number).empty()) {
        if (cursor_.owned() > 0) {
            form.number = to_text(cursor_.owned());
        } else if (const std::optional<long long> n = cursor_.allocate()) {
            form.number = to_text(*n);
        }
    }
}

// Resets every field, the cash mode, the partner and the fees, then releases the number the cursor
// owned.
void GoodsDocument::clear_form() {
    for (std::string* f : {&form.number,
                           &form.partner,
                           &form.address,
                           &form.tel,
                           &form.code,
                           &form.designation,
                           &form.quantity,
                           &form.unit_price,
                           &form.amount,
                           &form.purchase_price,
                           &form.instalment_price,
                           &form.cash_price,
                           &form.wholesale_price,
                           &form.stock,
                           &form.total,
                           &form.discount,
                           &form.net,
                           &form.paid,
                           &form.remaining,
                           &form.till})
        f->clear();
    form.lines.clear();
    form.chooser.clear();  // what was offered for the document shown before
    form.option = PayOption::Cash;
    form.mode = "ESPECE";
    partner_code_.clear();
    partner_name_.clear();
    // The fees are kept as text and are written as they are into the frais column of a cash-sale
    // header.
    frais_ = "0";
    cursor_.release();
}

void GoodsDocument::clear_line_fields() {
    for (std::string* f : {&form.code, &form.designation, &form.quantity, &form.unit_price,
                           &form.amount, &form.stock})
        f->clear();
    // Only a receipt line shows the four prices, so only a receipt clears them here.
    if (kind_ == Kind::Receipt)
        for (std::string* f : {&form.purchase_price, &form.instalment_price, &form.cash_price,
                               &form.wholesale_price})
            f->clear();
}

// The number is allocated after clear_form has released the old one; if allocation fails the field
// stays empty.
void GoodsDocument::new_document() {
    clear_form();
    if (const std::optional<long long> n = cursor_.allocate()) form.number = to_text(*n);
    form.date = stamp_now().date;
}

void GoodsDocument::load() {
    const std::string typed = trim(form.number);
    // The typed text is kept through clear_form. If it is not a valid document number it stays on
    // show, and nothing is loaded or owned.
    clear_form();
    form.number = typed;
    const std::optional<long long> typed_n = kit::typed_document_number(typed);
    if (!typed_n) return;
    const long long n = *typed_n;
    const std::string num = to_text(n);
    form.number = num;
    // Indexes below follow this column order: 0 Numdoc, 1 DateDoc, 2 DateNum, 3 partner, 4
    // CodeProd, 5 Qte, 6 Pu, 7 Mnt, 8 ht, 9 remise, 10 ver, 11 modep, 12 frais. Receipts have no
    // frais column, so a constant 0 keeps index 12 in place. Rows come in rowid order.
    const std::string sql =
        std::string("SELECT Numdoc, DateDoc, DateNum, ") + partner_column() +
        ", CodeProd, Qte, Pu, Mnt, " +
        (kind_ == Kind::CashSale ? "ht, remise, ver, modep, frais" : "Ht, remise, ver, modep, 0") +
        " FROM " + table() + " where numdoc=? order by rowid";
    const store::Rows rows = store_.query(doc_db(), sql, {num});
    if (!rows.ok()) return;  // reported; nothing owned, so nothing can be written over it
    for (const store::Row& r : rows) {
        // The header row is the one carrying the special product code; every other row is a line.
        if (r.text(4) == kit::kHeaderRowCode) {
            // The date is taken from the day number; the stored text date is used only when the
            // day number yields none.
            const std::string date = date_of_day_number(r.integer(2));
            form.date = date.empty() ? r.text(1) : date;
            partner_code_ = r.text(3);
            const long long ht = r.integer(8), remise = r.integer(9), ver = r.integer(10);
            form.mode = r.text(11);
            if (kind_ == Kind::CashSale) frais_ = r.text(12).empty() ? "0" : r.text(12);
            // The totals come from the stored header figures, not from the lines: ht 10000, remise
            // 500 and ver 9000 give net 9500 and remaining 500.
            Totals t{ht, remise, ver, ht - remise, ht - remise - ver};
            show_totals(t);
        } else {
            // One product read per line; a failed read ends the load with an empty form.
            const store::Rows product =
                store_.query(store::kProd, "SELECT Prod from FProd where codeprod=?", {r.text(4)});
            // Reported once; the document is not shown, so not owned either.
            if (!product.ok()) return clear_form();
            form.lines.push_back(
                kit::make_row({r.text(4), product.first(), format_amount(r.text(5)),
                               format_amount(r.text(6)), format_amount(r.text(7))}));
        }
    }
    // The partner is read after all rows, because the header row may come after the lines.
    if (!partner_code_.empty()) {
        // A partner read failed is not an unknown one: the tab would otherwise go on with
        // the name "inconnu" and create a partner of that name at the next line.
        const store::Rows p = store_.query(
            partner_db(),
            std::string("SELECT nom, ad, tel FROM ") +
                (kind_ == Kind::CashSale ? "fclient where codeClient=?" : "Ffour where codeFour=?"),
            {partner_code_});
        if (!p.ok()) return clear_form();
        // A code without a partner row shows "inconnu", and the address and telephone stay empty.
        const std::string name = p.empty() ? "inconnu" : p[0].text(0);
        if (!p.empty()) {
            form.address = p[0].text(1);
            form.tel = p[0].text(2);
        }
        form.partner = name;
        partner_name_ = name;
    }
    // The option follows the mode text: "ESPECE" is cash, "CHEQUE N°…" a cheque, "VIRT N°…" a
    // transfer and "A TERME" on credit. Any other text keeps the cash option set by clear_form.
    const std::string mode = trim(form.mode);
    if (mode == "ESPECE")
        form.option = PayOption::Cash;
    else if (mode.starts_with("C"))
        form.option = PayOption::Cheque;
    else if (mode.starts_with("V"))
        form.option = PayOption::Transfer;
    else if (mode.starts_with("A"))
        form.option = PayOption::OnCredit;
    // The number is owned only after a complete load; the flag tells the cursor whether the number
    // already has stored rows.
    cursor_.own(n, !rows.empty());
}

void GoodsDocument::previous() {
    const std::string typed = trim(form.number);
    // Starts from the typed number when it is valid, else from the owned one; with no earlier
    // number the form is left as it is.
    const long long n = kit::typed_document_number(typed).value_or(cursor_.owned());
    const std::optional<long long> to = cursor_.previous(n);
    if (!to) return;
    form.number = to_text(*to);
    load();
}

void GoodsDocument::next() {
    const std::string typed = trim(form.number);
    const long long n = kit::typed_document_number(typed).value_or(cursor_.owned());
    // At the newest number nothing happens: an emptied form under a stored number would
    // take the next customer's lines into that document.
    const std::optional<long long> to = cursor_.next(n);
    if (!to) return;
    form.number = to_text(*to);
    load();
}

// --- Totals and header ------------------------------------------------------------------

std::optional<long long> GoodsDocument::stored_total(const std::string& num) {
    // The sum of Mnt over all rows of the number; the header row stores Mnt 0, so it adds nothing.
    return store_.sum(doc_db(), std::string("SELECT sum(mnt) FROM ") + table() + " where numdoc=?",
                      {num});
}

// Derives the totals from the stored line total and the typed discount and payment; nullopt after
// a refusal has been shown.
std::optional<GoodsDocument::Totals> GoodsDocument::totals_for(long long total) {
    Totals t;
    t.total = total;
    const std::string discount = trim(form.discount);
    // The discount may be blank, or an amount from 0 up to the total; a discount above the total
    // is refused.
    if (!discount.empty() &&
        (!is_amount(discount) || cents(discount) < 0 || cents(discount) > total)) {
        op_.message("Erreur", "Remise incorrecte !");
        return std::nullopt;
    }
    t.discount = discount.empty() ? 0 : cents(discount);
    t.net = total - t.discount;
    const std::string mode = trim(form.mode);
    const std::string paid = trim(form.paid);
    bool typed = false;
    // How much is paid depends on the mode: cash always pays the net amount. A cash sale by cheque
    // or transfer with a blank or zero payment also pays the net amount, while credit or a
    // positive payment takes what was typed. A receipt pays 0 on credit and the net amount by
    // cheque or transfer, and takes the typed figure for any other mode.
    if (mode == "ESPECE") {
        // A payment in cash is always the whole net amount.
        t.paid = t.net;
    } else if (kind_ == Kind::CashSale) {
        // By cheque or transfer, nothing paid pays the net amount, as on a receipt; a
        // refused figure is said, not replaced.
        typed = form.option == PayOption::OnCredit || paid_refused(paid) || whole_value(paid) > 0;
        if (!typed) t.paid = t.net;
    } else if (mode == "A TERME") {
        t.paid = 0;
    } else if (mode.starts_with("CH") || mode.starts_with("VI")) {
        t.paid = t.net;
    } else {
        typed = true;
    }
    if (typed) {
        // A refused payment is reported rather than replaced; a blank one counts as 0.
        if (paid_refused(paid)) {
            op_.message("Erreur", "Versement incorrect !");
            return std::nullopt;
        }
        t.paid = paid.empty() ? 0 : cents(paid);
    }
    // Net 9500 with 9000 paid leaves 500 remaining.
    t.remaining = t.net - t.paid;
    return t;
}

// Writes the accepted figures back in amount format, so the fields show what was applied.
void GoodsDocument::show_totals(const Totals& t) {
    form.total = format_amount(t.total);
    form.discount = format_amount(t.discount);
    form.net = format_amount(t.net);
    form.paid = format_amount(t.paid);
    form.remaining = format_amount(t.remaining);
}

void GoodsDocument::recompute_totals() {
    // Only the document on show: a number typed over it is not loaded yet.
    if (!cursor_.owns(form.number)) return;
    // A number not written yet holds no line of this document.
    const std::optional<long long> h =
        cursor_.unwritten() ? 0 : stored_total(to_text(cursor_.owned()));
    // A failed read of the stored total stops here without changing the fields.
    if (!h) return;
    if (const std::optional<Totals> t = totals_for(*h)) show_totals(*t);
}

// Updates the header row of the number, or inserts one if the number has none. An inserted header
// has the header product code and 0 for Qte, Pu, Mnt and ttc. The second statement then gives
// every row of the number the same date, day and partner.
bool GoodsDocument::write_header(const std::string& num, const Totals& t, const Header& h) {
    const int db = doc_db();
    const std::string T = table();
    const store::Rows header =
        store_.query(db, "SELECT Numdoc FROM " + T + " where numdoc=? and " + kHeaderOnly, {num});
    // A failed lookup must stop, or a second header row could be inserted.
    if (!header.ok()) return false;
    const std::string mode = trim(form.mode);
    bool written;
    if (kind_ == Kind::CashSale) {
        if (!header.empty())
            written = store_.update(db,
                                    "update Fblc set datedoc=?, datenum=?, codeclient=?, ht=?, "
                                    "remise=?, ver=?, modep=?, frais=? where numdoc=? And " +
                                        std::string(kHeaderOnly),
                                    {h.date, h.day, h.partner, to_text(t.total),
                                     to_text(t.discount), to_text(t.paid), mode, frais_, num});
        else
            written = store_.update(
                db,
                "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt,frais,ht,"
                "remise,ver,ttc,modep) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {num, h.date, h.day, h.partner, kit::kHeaderRowCode, "0", "0", "0", frais_,
                 to_text(t.total), to_text(t.discount), to_text(t.paid), "0", mode});
    } else {
        if (!header.empty())
            written = store_.update(db,
                                    "update FBr set datedoc=?, datenum=?, codeFour=?, ht=?, "
                                    "remise=?, ver=?, modep=? where numdoc=? And " +
                                        std::string(kHeaderOnly),
                                    {h.date, h.day, h.partner, to_text(t.total),
                                     to_text(t.discount), to_text(t.paid), mode, num});
        else
            written = store_.update(
                db,
                "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt,Ht,remise,"
                "ver,ttc,modep) values(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {num, h.date, h.day, h.partner, kit::kHeaderRowCode, "0", "0", "0",
                 to_text(t.total), to_text(t.discount), to_text(t.paid), "0", mode});
    }
    // Returning false leaves the caller's transaction uncommitted.
    if (!written) return false;
    // Only rows that differ are rewritten: most saves change no date and no partner.
    const std::string partner = partner_column();
    // `is not` treats NULL as a value, so rows holding NULL in any of these columns are rewritten
    // too.
    return store_.update(db,
                         "update " + T + " set datedoc=?, datenum=?, " + partner +
                             "=? where numdoc=? and (datedoc is not ? or datenum is not ? or " +
                             partner + " is not ?)",
                         {h.date, h.day, h.partner, num, h.date, h.day, h.partner});
}

// Only receipts need designations. The first line with an empty designation is coloured and
// refused, and the lines after it are not checked.
bool GoodsDocument::lines_have_designations() {
    if (kind_ != Kind::Receipt) return true;
    for (ListRow& row : form.lines) {
        if (trim(row.cell(1)).empty()) {
            row.background = kBadLineBack;
            row.foreground = kBadLineFront;
            op_.message("Erreur",
                        "La ligne sélectionnée est incorrecte! Veuillez corriger avant de valider "
                        "le document!");
            return false;
        }
    }
    return true;
}

std::optional<std::string> GoodsDocument::resolve_partner(const std::string& name) {
    // An unchanged name reuses the known code without a query; otherwise the partner is looked up
    // by its exact name.
    if (!partner_code_.empty() && name == partner_name_) return partner_code_;
    const store::Rows rows =
        kind_ == Kind::CashSale
            ? store_.query(store::kClient, "SELECT CodeClient FROM fclient where nom=?", {name})
            : store_.query(store::kFour, "SELECT CodeFour FROM Ffour where nom=?", {name});
    // A read failure gives nullopt; a name that matches no row gives an empty code, which the
    // caller refuses as an unknown partner.
    if (!rows.ok()) return std::nullopt;
    return rows.first();
}

// Checks, in order, the lines, the owned number (no allocation here), the designations, the mode,
// a mode still lacking its number, the date and the partner. Only then does it read the total,
// compute the totals and write the header inside one transaction.
bool GoodsDocument::save_header(bool confirm) {
    if (form.lines.empty()) return false;
    const std::optional<long long> n = document_number(false);
    if (!n) return false;
    if (!lines_have_designations()) return false;
    const std::string mode = trim(form.mode);
    const std::string name = trim(form.partner);
    if (kind_ == Kind::CashSale && mode.empty()) {
        op_.message("Erreur", "Sélectionnez le mode de payement! ");
        return false;
    }
    if (kit::refuse_mode_without_number(op_, mode)) return false;
    if (!is_valid_date(form.date) || day_number(form.date) < 0) {
        op_.message("Erreur", "Date incorrecte !");
        return false;
    }
    if (name.empty()) {
        op_.message("Erreur", partner_refusal());
        return false;
    }
    const std::optional<std::string> code = resolve_partner(name);
    if (!code) return false;
    if (code->empty()) {
        op_.message("Erreur", partner_refusal());
        return false;
    }
    const std::string num = to_text(*n);
    // Any return before commit leaves the transaction uncommitted.
    store::Store::Transaction transaction(store_, doc_db());
    // The stored total is read inside the transaction, so the header gets the figures of the lines
    // as they are when it is written.
    const std::optional<long long> h = stored_total(num);
    if (!h) return false;
    const std::optional<Totals> t = totals_for(*h);
    if (!t) return false;
    if (!write_header(num, *t, {form.date, day_number_text(form.date), *code})) return false;
    if (!transaction.commit()) return false;
    // The partner and the totals are taken into the form only after a successful commit, so a
    // failed save keeps the earlier partner for resolve_partner.
    partner_code_ = *code;
    partner_name_ = name;
    form.partner = name;
    show_totals(*t);
    if (confirm)
        op_.message("Confirmation",
                    kind_ == Kind::CashSale ? "Bon validé !" : "Bon d'achat validé ! ");
    return true;
}

// Sets the mode text matching the option; credit also sets the payment to "0.00".
void GoodsDocument::option_chosen(PayOption option) {
    form.option = option;
    switch (option) {
        case PayOption::Cash:
            form.mode = "ESPECE";
            break;
        case PayOption::Cheque:
            form.mode = "CHEQUE N°";
            break;
        case PayOption::Transfer:
            form.mode = "VIRT N°";
            break;
        case PayOption::OnCredit:
            form.mode = "A TERME";
            form.paid = "0.00";  // a credit sale starts with nothing paid
            break;
    }
    // A cheque or transfer waits for its number: the header is saved once it is typed.
    if (form.lines.empty() || !cursor_.owns(form.number) || kit::mode_lacks_number(form.mode)) {
        // Without lines or an owned number, or while a cheque or transfer mode still lacks its
        // number, only the totals are recomputed and nothing is written.
        recompute_totals();
        return;
    }
    // The header is saved without the confirmation message.
    save_header(false);
}

bool GoodsDocument::prepare_print() {
    // An empty number or no lines returns true, so the note itself gives the refusal; otherwise
    // printing goes ahead only after a successful silent save.
    if (trim(form.number).empty() || form.lines.empty()) return true;  // the note refuses
    return save_header(false);
}

}  // namespace kelmo::sales
