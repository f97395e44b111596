/*
 * Holds the sales invoice logic over the form values and two store tables: facv rows per invoice
 * number and FProd products. Each invoice has one header row, with product code '999', holding the
 * totals and payment mode; its other rows are the lines. cursor_ tracks the number the tab owns,
 * and stored_ says whether that number has rows. Writes run inside a Transaction, and the form
 * changes only after commit. accepted_ snapshots the payment and totals so that a failed recompute
 * can restore them.
 */
#include "invoice/sales_invoice.h"

#include <algorithm>

#include "kit/pay_mode.h"
#include "kit/product_entry.h"
#include "kit/rows.h"
#include "kit/typed_amount.h"
#include "masters/products.h"
#include "store/numbering.h"
#include "store/store.h"
#include "util/collate.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::invoice {

using store::kFac;
using store::kProd;

namespace {

// The queries tell header rows from lines by codeprod '999', so no real product may use this code.
constexpr const char* kHeader = kit::kInvoiceHeaderCode;
constexpr const char* kNumberRefused = "N° de facture incorrect !";
constexpr const char* kLineNotFound = "La ligne à supprimer n'a pas pu être localisée !";

// The day number is what is stored in datenum, so a date before day 0 is refused too.
bool date_ok(const std::string& date) {
    return is_valid_date(date) && day_number(date) >= 0;
}

}  // namespace

SalesInvoice::SalesInvoice(store::Store& store, Operator& op, store::NumberBook& numbers)
    : store_(store), op_(op), cursor_(store, numbers, store::Numbered::Invoice) {}

// The cheque and transfer texts end in "N°", to be followed by the reference. load_invoice maps
// the first letters E, C, V and A back to the options.
std::string SalesInvoice::option_text(PaymentOption option) {
    switch (option) {
        case PaymentOption::Cash:
            return "ESPECE";
        case PaymentOption::Cheque:
            return "CHEQUE N°";
        case PaymentOption::Transfer:
            return "VIREMENT N°";
        case PaymentOption::OnAccount:
            break;
    }
    return "A TERME";
}

void SalesInvoice::open_invoice_window() {
    // Each list is loaded only while it is empty; later changes go through note_number,
    // forget_number and the product insert in save_invoice_line.
    if (form.numbers.empty()) {
        store_.for_each(kFac, "SELECT DISTINCT numdoc FROM facv order by numdoc", {},
                        [this](const store::Row& r) {
                            form.numbers.push_back(r.text(0));
                            return true;
                        });
    }
    if (form.products.empty()) {
        store_.for_each(kProd, "SELECT prod FROM FProd order by fr_key(prod)", {},
                        [this](const store::Row& r) {
                            form.products.push_back(r.text(0));
                            return true;
                        });
    }
    // A date already in the form is kept when the window opens again.
    if (form.date.empty()) form.date = stamp_now().date;  // the picker opens on today
    new_invoice();
    form.option = PaymentOption::OnAccount;
    form.mode = option_text(PaymentOption::OnAccount);
    // The snapshot is taken after the reset to on account, so restore_payment goes back to it.
    accept_payment();
}

void SalesInvoice::accept_payment() {
    accepted_ = {form.option, form.mode, form.rate,   form.vat_label,
                 form.ht,     form.tva,  form.timbre, form.ttc};
}

void SalesInvoice::restore_payment() {
    form.option = accepted_.option;
    form.mode = accepted_.mode;
    form.rate = accepted_.rate;
    form.vat_label = accepted_.vat_label;
    form.ht = accepted_.ht;
    form.tva = accepted_.tva;
    form.timbre = accepted_.timbre;
    form.ttc = accepted_.ttc;
}

void SalesInvoice::clear_line_fields() {
    for (std::string* f : {&form.product, &form.quantity, &form.unit_price, &form.amount})
        f->clear();
}

void SalesInvoice::show_totals(const InvoiceTotals& t, long long rate) {
    form.ht = format_amount(t.ht);
    form.tva = format_amount(t.tva);
    form.timbre = format_amount(t.timbre);
    form.ttc = format_amount(t.ttc);
    form.vat_label = vat_label(rate);
}

// Keeps numbers sorted by numeric value and assumes the list is already in that order. For "2" and
// "10", inserting 7 goes before "10"; inserting 10 again finds "10" and adds nothing.
void SalesInvoice::note_number(long long n) {
    const std::string text = to_text(n);
    auto at =
        std::lower_bound(form.numbers.begin(), form.numbers.end(), n,
                         [](const std::string& e, long long v) { return whole_value(e) < v; });
    if (at == form.numbers.end() || *at != text) form.numbers.insert(at, text);
}

void SalesInvoice::forget_number(long long n) {
    std::erase(form.numbers, to_text(n));
}

void SalesInvoice::new_invoice() {
    form.lines.clear();
    clear_line_fields();
    form.unit.clear();
    form.client.clear();
    form.chooser.clear();
    stored_ = false;
    // A new invoice has no lines yet: the totals of the one shown before do not stay.
    form.ht = form.tva = form.timbre = form.ttc = "0.00";
    // With no number available, the cursor is released and the box is left empty.
    const std::optional<long long> n = cursor_.allocate();
    if (!n) cursor_.release();
    form.number = n ? to_text(*n) : "";
    // The option, mode and rate are kept; only the zeroed totals enter the snapshot.
    accept_payment();
}

void SalesInvoice::load_invoice() {
    // Everything is cleared first, so an unknown number or a failed query shows an empty invoice.
    form.lines.clear();
    clear_line_fields();
    // The unit and the clients offered were the invoice shown before's.
    form.unit.clear();
    form.chooser.clear();
    form.client.clear();
    form.ht = form.tva = form.timbre = form.ttc = "0.00";
    stored_ = false;
    accept_payment();
    const std::optional<long long> n = kit::typed_document_number(form.number);
    if (!n) {
        cursor_.release();
        return;
    }
    const std::string num = to_text(*n);
    const store::Rows header =
        store_.query(kFac, "SELECT * from facv where codeprod='999' and numdoc=?", {num});
    // The lines are queried only when the header query succeeded; otherwise the failed result
    // stops the load.
    const store::Rows lines =
        header.ok()
            ? store_.query(kFac, "SELECT * from facv where codeprod<>'999' and numdoc=?", {num})
            : store::Rows::failed();
    if (!lines.ok()) {
        cursor_.release();
        return;
    }
    if (header.empty() && lines.empty()) {
        // Nothing stored under it: only the number this tab handed out stays its own.
        if (cursor_.owned() != *n) cursor_.release();
        return;
    }
    cursor_.own(*n);
    stored_ = true;
    // An invoice whose header is missing takes its date and client from its first line.
    const store::Row& first = header.empty() ? lines[0] : header[0];
    const std::string date = date_of_day_number(first.integer(2));
    // An unreadable day number keeps the date already shown.
    if (!date.empty()) form.date = date;
    form.client = first.text(3);
    if (!header.empty()) {
        const store::Row& h = header[0];
        form.mode = h.text(14);
        form.rate = h.text(10);
        show_totals({whole_value(h.text(9)), whole_value(h.text(11)), whole_value(h.text(12)),
                     whole_value(h.text(13))},
                    whole_value(h.text(10)));
        // The first letter of the trimmed mode: "ESPECE" gives Cash and "VIREMENT N° 5" gives
        // Transfer. An empty mode or any other letter keeps the current option.
        switch (trim(form.mode).empty() ? ' ' : trim(form.mode)[0]) {
            case 'E':
                form.option = PaymentOption::Cash;
                break;
            case 'C':
                form.option = PaymentOption::Cheque;
                break;
            case 'V':
                form.option = PaymentOption::Transfer;
                break;
            case 'A':
                form.option = PaymentOption::OnAccount;
                break;
            default:
                break;
        }
        accept_payment();
    }
    for (const store::Row& r : lines) {
        // The designation for each line's code is looked up in FProd.
        const store::Rows product =
            store_.query(kProd, "SELECT prod from FProd where codeprod=?", {r.text(4)});
        // A failure is reported once, not again for every line.
        if (!product.ok()) {
            form.lines.clear();
            return;
        }
        // Cells: code, designation, unit, then quantity, unit price and amount formatted from
        // hundredths.
        form.lines.push_back(
            kit::make_row({r.text(4), product.first(), r.text(5), format_amount(r.text(6)),
                           format_amount(r.text(7)), format_amount(r.text(8))}));
    }
}

// Checks in order: the rate, then a reference for a cheque or transfer, then kit's check on the
// mode. The first failure shows its message and returns nothing.
std::optional<long long> SalesInvoice::checked_rate() {
    const std::optional<long long> rate = vat_rate(form.rate);
    if (!rate) {
        op_.message("Erreur", "Taux TVA incorrect!");
        return std::nullopt;
    }
    const bool no_reference = trim(form.mode).empty();
    if (form.option == PaymentOption::Cheque && no_reference) {
        op_.message("Erreur", "Indiquez les références du chèque!");
        return std::nullopt;
    }
    if (form.option == PaymentOption::Transfer && no_reference) {
        op_.message("Erreur", "Indiquez les références du virement!");
        return std::nullopt;
    }
    if (kit::refuse_mode_without_number(op_, form.mode)) return std::nullopt;
    return rate;
}

bool SalesInvoice::check_date_and_client() {
    if (!date_ok(form.date)) {
        op_.message("Erreur", "Date incorrecte !");
        return false;
    }
    if (trim(form.client).empty()) {
        op_.message("Erreur", "Nom de client incorrect ! ");
        return false;
    }
    return true;
}

// Sets n to the number to write and fresh when no rows exist yet under it. An owned number is used
// as is. A typed number that already has rows is refused. Anything else gives n = 0, so a number
// is drawn at save. A false return from a failed query shows no message here.
bool SalesInvoice::resolve_number(long long& n, bool& fresh) {
    if (cursor_.owns(form.number)) {
        n = cursor_.owned();
        fresh = !stored_;
        return true;
    }
    // A number typed over the tab's own names another invoice: it is shown first (the
    // number box loads what it is given), never written blind.
    if (const std::optional<long long> typed = kit::typed_document_number(form.number)) {
        const store::Rows rows =
            store_.query(kFac, "SELECT numdoc FROM facv where numdoc=? limit 1", {to_text(*typed)});
        if (!rows.ok()) return false;
        if (!rows.empty()) {
            op_.message("Erreur", kNumberRefused);
            return false;
        }
    }
    n = 0;
    fresh = true;
    return true;
}

// The HT is the sum of the stored line amounts, so the totals always follow what is in facv. The
// header is updated if present and inserted otherwise, and then every row of the invoice gets the
// form's date and client. Callers open the transaction.
std::optional<InvoiceTotals> SalesInvoice::rewrite_header(const std::string& n, long long rate) {
    const std::optional<long long> ht =
        store_.sum(kFac, "SELECT sum(mnt) from facv where mnt>'0' and numdoc=?", {n});
    if (!ht) return std::nullopt;
    const std::optional<InvoiceTotals> t =
        invoice_totals(*ht, rate, form.option == PaymentOption::Cash);
    if (!t) {
        op_.message("Erreur", "Montant incorrect !");
        return std::nullopt;
    }
    const std::string date = form.date;
    const std::string datenum = day_number_text(date);
    const std::string client = trim(form.client);
    const store::Params figures{to_text(t->ht),     to_text(rate),   to_text(t->tva),
                                to_text(t->timbre), to_text(t->ttc), trim(form.mode)};
    const store::Rows header =
        store_.query(kFac, "SELECT * from facv where codeprod='999' and numdoc=?", {n});
    if (!header.ok()) return std::nullopt;
    bool written = false;
    if (!header.empty()) {
        store::Params p = figures;
        p.push_back(n);
        written = store_.update(kFac,
                                "Update facv set ht=?,taux=?,tva=?,timbre=?,ttc=?,modep=? where "
                                "codeprod='999' and numdoc=?",
                                p);
    } else {
        // The first nine values fill numdoc to mnt, with unit "x" and zero quantity, price and
        // amount; the six figures fill ht to modep.
        store::Params p{n, date, datenum, client, kHeader, "x", "0", "0", "0"};
        p.insert(p.end(), figures.begin(), figures.end());
        written = store_.update(kFac,
                                "insert into facv (numdoc,datedoc,datenum,client,codeprod,um,qte,"
                                "pu,mnt,ht,taux,tva,timbre,ttc,modep) values "
                                "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                                p);
    }
    if (!written) return std::nullopt;
    // One date and one client for the whole invoice, header included: what the tab shows.
    if (!store_.update(kFac, "update facv set datedoc=?,datenum=?,client=? where numdoc=?",
                       {date, datenum, client, n}))
        return std::nullopt;
    return t;
}

// Validates the date, client, product, quantity, price, amount, rate and number in that order,
// before anything is written.
void SalesInvoice::save_invoice_line() {
    const std::string product = trim(form.product);
    if (!check_date_and_client()) return;
    if (product.empty()) {
        op_.message("Erreur", "Nom de produit incorrect ! ");
        return;
    }
    const std::optional<long long> typed_q = kit::typed_amount(form.quantity);
    if (!typed_q) {
        op_.message("Erreur", "Quantité incorrecte !");
        return;
    }
    const std::optional<long long> typed_p = kit::typed_amount(form.unit_price);
    if (!typed_p) {
        op_.message("Erreur", "Prix unitaire incorrecte !");
        return;
    }
    // Below one unit is refused: 0.5 as much as 0 or -3.
    const long long q = *typed_q;
    const long long p = *typed_p;
    if (q < 100) {
        op_.message("Erreur", "Quantité incorrecte !");
        return;
    }
    if (p < 100) {
        op_.message("Erreur", "Prix unitaire incorrecte !");
        return;
    }
    const std::optional<long long> amount = invoice_line_amount(q, p);
    if (!amount) {
        op_.message("Erreur", "Montant incorrect !");
        return;
    }
    // The totals are checked before the line is written, so that a line never lands
    // without its header.
    const std::optional<long long> rate = checked_rate();
    if (!rate) return;
    long long n = 0;
    bool fresh = false;
    if (!resolve_number(n, fresh)) return;

    // The product is matched by its exact designation.
    const store::Rows found = store_.query(kProd, "SELECT * from FProd where prod=?", {product});
    if (!found.ok()) return;
    const bool create = found.empty();
    std::string code;
    if (create) {
        // Every line names a product: two free texts would share one empty code and the
        // second would replace the first.
        if (!op_.ask_yes_no("Nouveau produit",
                            "Ce produit n'existe pas dans la table, voulez-vous le créer?")) {
            op_.message("Erreur", "Ce produit n'existe pas !");
            return;
        }
    } else {
        code = found[0].text(0);
        // Refuses both the header code text itself and any code whose value is 999.
        if (code == kHeader || whole_value(code) == 999) {
            op_.message("Erreur",
                        "Le code 999 de ce produit est réservé à l'en-tête des factures !");
            return;
        }
    }

    // When a product is created, FProd joins the same transaction as the line and the header.
    std::vector<int> files{kFac};
    if (create) files.push_back(kProd);
    store::Store::Transaction transaction(store_, files);
    if (create) {
        const std::optional<std::string> created =
            masters::insert_new_product(store_, {"", product, "0", "0", "0", "0", "0"});
        if (!created) return;
        code = *created;
    }
    bool allocated = false;
    if (fresh) {
        // The number handed out earlier may have been taken since by another program.
        if (n > 0) {
            const std::optional<bool> taken =
                store::number_in_use(store_, store::Numbered::Invoice, n);
            if (!taken) return;
            if (*taken) n = 0;
        }
        if (n == 0) {
            // Owned only once it landed: a failed write leaves the tab on its own number.
            const std::optional<long long> next = cursor_.next_free();
            if (!next) return;
            n = *next;
            allocated = true;
        }
    }
    const std::string num = to_text(n);
    const std::string date = form.date;
    const std::string unit = trim(form.unit);
    // At most one line per product: an existing line with the same code is updated in place.
    const store::Rows existing =
        store_.query(kFac, "SELECT * from facv where numdoc=? and codeprod=?", {num, code});
    if (!existing.ok()) return;
    bool written = false;
    if (!existing.empty())
        written = store_.update(
            kFac, "Update facv set Um=?,qte=?,pu=?,mnt=? where numdoc=? and codeprod=?",
            {unit, to_text(q), to_text(p), to_text(*amount), num, code});
    else
        written = store_.update(kFac,
                                "insert into facv(Numdoc,DateDoc,DateNum,Client,CodeProd,Um,Qte,Pu,"
                                "Mnt) values(?,?,?,?,?,?,?,?,?)",
                                {num, date, day_number_text(date), trim(form.client), code, unit,
                                 to_text(q), to_text(p), to_text(*amount)});
    if (!written) return;
    const std::optional<InvoiceTotals> totals = rewrite_header(num, *rate);
    if (!totals || !transaction.commit()) return;

    // Stored: the tab shows it.
    if (fresh) form.lines.clear();
    form.number = num;
    // own_landed is used for a number drawn in this save, own for one held before.
    if (allocated)
        cursor_.own_landed(n);
    else
        cursor_.own(n);
    stored_ = true;
    note_number(n);
    if (create) {
        // The new designation is inserted at its french_sort_key position in the product list.
        const std::string key = french_sort_key(product);
        auto at = std::lower_bound(
            form.products.begin(), form.products.end(), key,
            [](const std::string& e, const std::string& k) { return french_sort_key(e) < k; });
        form.products.insert(at, product);
    }
    ListRow row = kit::make_row(
        {code, product, unit, format_amount(q), format_amount(p), format_amount(*amount)});
    // The row with the same code is replaced, as in the store.
    auto same = std::find_if(form.lines.begin(), form.lines.end(),
                             [&code](const ListRow& r) { return r.cell(0) == code; });
    if (same != form.lines.end())
        *same = std::move(row);
    else
        form.lines.push_back(std::move(row));
    show_totals(*totals, *rate);
    accept_payment();
    clear_line_fields();
}

// Describes the invoice in the confirmations. Without a header, the form's client and TTC are
// used.
std::optional<std::string> SalesInvoice::invoice_name(const std::string& n) {
    const store::Rows header =
        store_.query(kFac, "SELECT client, ttc FROM facv where codeprod='999' and numdoc=?", {n});
    if (!header.ok()) return std::nullopt;
    const std::string client = header.empty() ? trim(form.client) : header[0].text(0);
    const std::string ttc = header.empty() ? form.ttc : format_amount(header[0].text(1));
    return "N° " + n + " (" + client + ", Total TTC: " + ttc + ")";
}

void SalesInvoice::delete_invoice_line() {
    // Only the tab's own stored invoice can lose a line. Otherwise resolve_number shows its own
    // refusal, or the line-not-found message is given.
    if (!stored_ || !cursor_.owns(form.number)) {
        long long n = 0;
        bool fresh = false;
        if (resolve_number(n, fresh)) op_.message("Erreur inattendue", kLineNotFound);
        return;
    }
    const std::string num = to_text(cursor_.owned());
    const std::string product = trim(form.product);
    std::optional<std::string> code;
    // The code comes from the shown rows by designation first, and from FProd only when no row
    // matches.
    for (const ListRow& r : form.lines)
        if (r.cell(1) == product) {
            code = r.cell(0);
            break;
        }
    if (!code) {
        const store::Rows p =
            store_.query(kProd, "SELECT codeprod from FProd where prod=?", {product});
        if (!p.ok()) return;
        if (!p.empty()) code = p.first();
    }
    if (code) {
        const store::Rows line = store_.query(
            kFac, "SELECT * from facv where numdoc=? and codeprod=? and codeprod<>'999'",
            {num, *code});
        if (!line.ok()) return;
        // The code counts only if this invoice has a line with it.
        if (line.empty()) code.reset();
    }
    if (!code) {
        op_.message("Erreur inattendue", kLineNotFound);
        return;
    }
    // Checked before asking, because rewrite_header needs the rate, date and client.
    const std::optional<long long> rate = checked_rate();
    if (!rate || !check_date_and_client()) return;
    const std::optional<std::string> name = invoice_name(num);
    if (!name) return;
    if (!op_.ask_yes_no_default_no("Confirmation", "Voulez-vous supprimer la ligne " + product +
                                                       " de la facture " + *name + " ?"))
        return;

    store::Store::Transaction transaction(store_, kFac);
    if (!store_.update(kFac, "Delete from facv where numdoc=? and codeprod=?", {num, *code}))
        return;
    const store::Rows rest =
        store_.query(kFac, "SELECT numdoc from facv where codeprod<>'999' and numdoc=?", {num});
    if (!rest.ok()) return;
    // An invoice without lines is no invoice: its header goes with the last line.
    if (rest.empty()) {
        // Deletes every row of the number, header included.
        if (!store_.update(kFac, "Delete from facv where numdoc=?", {num})) return;
    } else if (!rewrite_header(num, *rate)) {
        return;
    }
    if (!transaction.commit()) return;

    // After the commit, an emptied invoice gives up its number and shows zero totals. Otherwise
    // the invoice is reloaded from the store.
    if (rest.empty()) {
        stored_ = false;
        forget_number(cursor_.owned());
        form.lines.clear();
        clear_line_fields();
        show_totals({}, *rate);
        accept_payment();
    } else {
        load_invoice();
    }
}

void SalesInvoice::cancel_invoice() {
    if (!stored_ || !cursor_.owns(form.number)) {
        long long n = 0;
        bool fresh = false;
        resolve_number(n, fresh);  // refuses a number typed over another invoice
        return;
    }
    // Every row under this number goes, header and lines, in one transaction.
    const long long n = cursor_.owned();
    const std::string num = to_text(n);
    const std::optional<std::string> name = invoice_name(num);
    if (!name) return;
    if (!op_.ask_yes_no("Confirmation",
                        "Etes-vous sûr de vouloir annuler la facture " + *name + " ?"))
        return;
    store::Store::Transaction transaction(store_, kFac);
    if (!store_.update(kFac, "Delete from facv where numdoc=?", {num})) return;
    if (!transaction.commit()) return;
    forget_number(n);
    // The number leaves the list, and new_invoice draws another.
    new_invoice();
}

void SalesInvoice::compute_invoice_totals() {
    const std::optional<InvoiceTotals> totals = write_totals();
    if (!totals) {
        // A refused rate or a failed write puts back the last accepted payment and totals.
        restore_payment();
        return;
    }
    accept_payment();
}

std::optional<InvoiceTotals> SalesInvoice::write_totals() {
    const std::optional<long long> rate = checked_rate();
    if (!rate) return std::nullopt;
    // A number that is not stored, or not owned, shows zero totals and counts as success.
    if (!stored_ || !cursor_.owns(form.number)) {
        // No line stored: the figures of an empty invoice, nothing written.
        show_totals({}, *rate);
        return InvoiceTotals{};
    }
    if (!check_date_and_client()) return std::nullopt;
    store::Store::Transaction transaction(store_, kFac);
    const std::optional<InvoiceTotals> totals = rewrite_header(to_text(cursor_.owned()), *rate);
    if (!totals || !transaction.commit()) return std::nullopt;
    show_totals(*totals, *rate);
    return totals;
}

void SalesInvoice::choose_option(PaymentOption option) {
    form.option = option;
    // The mode text is replaced by the option's own text.
    form.mode = option_text(option);
    // A cheque or transfer waits for its number: Return in the mode field computes then.
    if (!kit::mode_lacks_number(form.mode)) compute_invoice_totals();
}

void SalesInvoice::take_typed_product() {
    const std::optional<std::string> code =
        kit::typed_product(store_, form.chooser, "", form.product, false);
    if (!code) return;
    // When the code has a product panel, the designation replaces the typed text.
    if (const std::optional<kit::ProductPanel> p = kit::product_panel(store_, *code)) {
        form.product = p->designation;
        // An invoice is a sale: the cash price is proposed, and may be changed.
        form.unit_price = p->cash_price;
    }
}

void SalesInvoice::pick_line(int row) {
    // Rows out of range are ignored.
    if (row < 0 || row >= static_cast<int>(form.lines.size())) return;
    const ListRow& r = form.lines[row];
    // The line's cells go into the line fields, so saving again with the same product updates that
    // line.
    form.product = r.cell(1);
    form.unit = r.cell(2);
    form.quantity = r.cell(3);
    form.unit_price = r.cell(4);
    form.amount = r.cell(5);
}

void SalesInvoice::search_client() {
    kit::search(store_, form.chooser, kit::LookupKind::Name, form.client);
}

void SalesInvoice::choose_client(int row) {
    // Rows out of range are ignored; the chosen entry replaces the typed name.
    if (row < 0 || row >= static_cast<int>(form.chooser.entries.size())) return;
    form.client = form.chooser.entries[row];
}

}  // namespace kelmo::invoice
