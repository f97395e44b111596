// The instalment sale document: numbering, browsing, loading and its product lines.
#include <set>

#include "masters/stock.h"
#include "sales/instalment_common.h"
#include "sales/instalment_sale.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/operator.h"

namespace kelmo::sales {

using detail::cents;
using store::kBlf;
using store::kBlfProd;
using store::kBlfVer;
using store::kClient;
using store::kProd;

// cursor_ keeps the instalment-sale numbers: which one the form owns, which was last handed out,
// and moves back and forth.
InstalmentSale::InstalmentSale(store::Store& store, Operator& op, store::NumberBook& numbers)
    : store_(store), op_(op), cursor_(store, numbers, store::Numbered::InstalmentSale) {}

// client_code_ is the code written into new lines' codeclient column; the form keeps its own copy.
void InstalmentSale::set_client_code(const std::string& code) {
    client_code_ = code;
    form.client_id = code;
}

// Yields 0 when the typed text does not read as a document number, and 0 is refused as a document
// number.
long long InstalmentSale::typed_number() const {
    return kit::typed_document_number(form.number).value_or(0);
}

// Every line change and cancellation passes through here. numdoc is set only when the form's
// number is the one cursor_ owns, so a number edited in the field never reaches the store.
bool InstalmentSale::check_number(long long& numdoc) {
    if (typed_number() == 0) {
        op_.message("Erreur", "N° BLF incorrect !");
        return false;
    }
    // A number typed over the one shown names another document: writing to it would
    // rewrite a sale the operator never saw.
    if (!cursor_.owns(form.number)) {
        const std::string n = trim(form.number);
        // A number shown without a sale of its own (a cancelled one whose payments remain)
        // can't take a new sale: that takes a new number.
        if (typed_number() == unowned_shown_)
            op_.message(
                "Erreur",
                "Le bon N° " + n + " n'existe pas : faites NOUVEAU BON pour une nouvelle vente !");
        else
            op_.message("Erreur", kit::show_first_refusal("BON N°", n));
        return false;
    }
    // The number written to is the cursor's, not a fresh reading of the typed text.
    numdoc = cursor_.owned();
    return true;
}

// A freshly allocated number has no header yet, so the document is not stored.
std::optional<long long> InstalmentSale::new_instalment_sale_number() {
    stored_ = false;
    return cursor_.allocate();
}

// Collects codes from both the shown lines and the stored lines. The result reports only whether
// the query worked; codes from the form are added even when it fails.
bool InstalmentSale::document_products(const std::string& numdoc, std::set<std::string>& codes) {
    for (const ListRow& r : form.lines)
        if (!r.cell(0).empty()) codes.insert(r.cell(0));
    const store::Rows rows =
        store_.query(kBlfProd, "SELECT codeprod FROM FblfProd where numdoc=?", {numdoc});
    for (const store::Row& r : rows)
        if (!r.text(0).empty()) codes.insert(r.text(0));
    return rows.ok();
}

// form.date, form.mode and form.balance are not in this list: callers set or clear them
// themselves. total_paid_ goes back to "0.00".
void InstalmentSale::clear_instalment_sale_form() {
    for (std::string* f : {&form.number,         &form.file_number, &form.client,
                           &form.address,        &form.tel,         &form.ccp,
                           &form.occupation,     &form.debit_day,   &form.code,
                           &form.designation,    &form.quantity,    &form.unit_price,
                           &form.total,          &form.discount,    &form.first_payment,
                           &form.first_date,     &form.months,      &form.per_month,
                           &form.monthly,        &form.net,         &form.instalment,
                           &form.count_text,     &form.remaining,   &form.months_left,
                           &form.unpaid_caption, &form.unpaid})
        f->clear();
    clear_product_panel();
    form.chooser.clear();  // what was offered for the document shown before
    form.late = false;
    form.lines.clear();
    form.calendar.clear();
    form.payments.clear();
    total_paid_ = "0.00";
}

// Clear, release, then allocate. If no number comes back, the form stays empty with no number
// rather than a guessed one.
void InstalmentSale::new_instalment_sale() {
    clear_instalment_sale_form();
    cursor_.release();
    const std::optional<long long> n = new_instalment_sale_number();
    if (!n) return;  // no number is guessed
    const std::string number = to_text(*n);
    // Lines left under this number by a document that was never validated. Their goods
    // are back in stock: the stored stock of their products is recomputed with them, or it
    // would go on refusing quantities that are there.
    std::set<std::string> codes;
    // Any failing step below returns before form.number is set, so a number is shown only after
    // its leftover lines are gone and their stock is recomputed.
    store::Store::Transaction transaction(store_, masters::kStockFiles);
    if (!document_products(number, codes)) return;
    if (!store_.update(kBlfProd, "Delete from FblfProd where numdoc=?", {number})) return;
    for (const std::string& code : codes)
        if (!masters::recompute_product_stock(store_, code)) return;
    if (!transaction.commit()) return;
    form.number = number;
    form.date = stamp_now().date;
}

// The typed number survives the clear. The load ends in one of three states: a header exists
// (owned and stored), the unvalidated new sale of this session (owned, not stored), or anything
// else (recorded in unowned_shown_ for check_number's message).
void InstalmentSale::load_instalment_sale() {
    form.balance.clear();
    std::string number = form.number;
    clear_instalment_sale_form();
    form.number = number;
    const long long numdoc = typed_number();
    cursor_.release();
    stored_ = false;
    unowned_shown_ = 0;
    // If the query fails, the form keeps only its number, with no lines or payments.
    store::Rows rows = store_.query(kBlf, "Select * FROM fBLf where numdoc=?", {to_text(numdoc)});
    if (!rows.ok()) return;
    if (!rows.empty()) {
        cursor_.own(numdoc);
        stored_ = true;
        const store::Row& r = rows[0];
        form.date = date_of_day_number(r.integer(2));
        set_client_code(r.text(3));
        std::string jp = r.text(4);
        std::string first_date = r.text(8);
        store::Rows client =
            store_.query(kClient, "SELECT * FROM fclient where codeClient=?", {r.text(3)});
        if (!client.empty()) {
            const store::Row& c = client[0];
            form.client = c.text(1);
            form.address = c.text(2);
            form.tel = c.text(3);
            form.occupation = c.text(4);
            form.ccp = c.text(6);
        }
        // The debit day falls back to the first two characters of the first date when they read
        // above zero, else "17". For example, a first date starting "05" gives "05".
        if (jp.empty())
            jp = whole_value(first_date.substr(0, 2)) > 0 ? first_date.substr(0, 2) : "17";
        form.file_number = r.text(16);
        form.debit_day = jp;
        form.total = format_amount(r.text(5));
        form.discount = format_amount(r.text(6));
        form.first_payment = format_amount(r.text(7));
        form.first_date = first_date;
        form.mode = std::string(25, ' ') + trim(r.text(9));
        form.net = format_amount(r.text(10));
        form.months = r.text(11);
        form.monthly = format_amount(r.text(12));
        form.per_month = r.text(13);
        form.instalment = format_amount(r.text(14));
        // The count text is column 13 followed by " X", the same column shown in per_month.
        form.count_text = r.text(13) + " X";
    } else if (numdoc > 0 && numdoc == cursor_.last_handed_out() &&
               store_.sum(kBlfVer, "SELECT count(*) FROM fBlfVer where numdoc=?",
                          {to_text(numdoc)}) == 0) {
        // The new sale of this session, not validated yet: its lines go on. A number whose
        // payments remain (a sale cancelled since) is not taken again.
        cursor_.own(numdoc);
    } else {
        unowned_shown_ = numdoc;
    }
    // Lines and payments are shown in all three cases, read by the typed number.
    show_instalment_sale_lines();
    show_instalment_payments();
}

// Lines come back in insertion order (rowid). A product no longer in FProd shows an empty
// designation. form.total is recomputed from the stored line amounts, replacing the header's total
// set by load.
void InstalmentSale::show_instalment_sale_lines() {
    form.lines.clear();
    long long total = 0;
    store::Rows rows =
        store_.query(kBlfProd, "Select * FROM FblfProd where numdoc=? order by rowid",
                     {to_text(typed_number())});
    for (const store::Row& r : rows) {
        std::string code = r.text(5);
        total += r.integer(8);
        store::Rows product = store_.query(kProd, "SELECT * from FProd where codeprod=?", {code});
        std::string designation = product.empty() ? std::string() : product[0].text(1);
        form.lines.push_back(make_row({code, designation, format_amount(r.text(6)),
                                       format_amount(r.text(7)), format_amount(r.text(8))}));
    }
    form.total = format_amount(total);
}

// cursor_ finds the neighbour of the typed number. At either end it gives nothing and the form is
// left empty.
void InstalmentSale::browse_to(std::optional<long long> n) {
    form.balance.clear();
    clear_instalment_sale_form();
    cursor_.release();
    stored_ = false;
    // At either end the form stays empty: no number is shown over a form that is not its
    // document's.
    if (!n) return;
    form.number = to_text(*n);
    load_instalment_sale();
}

void InstalmentSale::previous_instalment_sale() {
    browse_to(cursor_.previous(typed_number()));
}

void InstalmentSale::next_instalment_sale() {
    browse_to(cursor_.next(typed_number()));
}

void InstalmentSale::clear_product_panel() {
    for (std::string* f :
         {&form.purchase_price, &form.instalment_price, &form.cash_price, &form.stock})
        f->clear();
}

// The line fields and product panel are cleared before the schedule is recomputed from the new
// lines.
void InstalmentSale::line_done() {
    form.code.clear();
    form.designation.clear();
    form.quantity.clear();
    form.unit_price.clear();
    // The stock shown was the product's before the line moved it.
    clear_product_panel();
    recompute_instalment_schedule();
}

// The checks run in this order: owned number, price, quantity, designation. The product is found
// by exact designation; an unknown one can be created through create_product_quickly when the
// operator agrees and the callback is set.
void InstalmentSale::add_instalment_sale_line() {
    long long numdoc = 0;
    if (!check_number(numdoc)) return;
    if (!is_amount(form.unit_price) || cents(form.unit_price) < 0) {
        op_.message("Erreur", "Prix unitaire incorrect !");
        return;
    }
    if (!is_amount(form.quantity) || cents(form.quantity) < 0) {
        op_.message("Erreur", "Quantité incorrecte !");
        return;
    }
    std::string designation = trim(form.designation);
    if (designation.empty()) {
        op_.message("Erreur", "Désignation du produit incorrecte !");
        return;
    }
    const char* by_name = "SELECT * FROM FProd where prod=?";
    {
        const store::Rows known = store_.query(kProd, by_name, {designation});
        if (!known.ok()) return;
        if (known.empty() &&
            op_.ask_yes_no("Nouveau produit",
                           "Ce produit n'existe pas dans la table, voulez-vous le créer?") &&
            create_product_quickly)
            create_product_quickly(designation);
    }
    // Both values are in hundredths. For example, quantity "2" gives 200 and price "1 234.50"
    // gives 123450, so a = 200 × 123450 / 100 = 246900, shown as 2 469.00.
    const long long q = cents(form.quantity);
    const long long p = cents(form.unit_price);
    const long long a = detail::line_amount(q, p);
    const std::string num = to_text(numdoc);

    // The line, and the stock of its product, land together; the availability is read
    // under the same lock.
    store::Store::Transaction transaction(store_, masters::kStockFiles);
    // The product is read again inside the transaction, so the stock checked is the one the write
    // will change.
    const store::Rows product = store_.query(kProd, by_name, {designation});
    if (!product.ok()) return;
    if (product.empty()) {
        op_.message("Erreur", "Ce produit n'existe pas !");
        return;
    }
    const std::string code = product[0].text(0);
    const long long stock = product[0].integer(6);
    // A line is identified by document, product and unit price, so one product sold at two prices
    // makes two lines.
    const store::Params key{num, code, to_text(p)};
    const store::Rows existing = store_.query(
        kBlfProd, "Select * FROM FblfProd where numdoc=? and codeprod=? and pu=?", key);
    const std::optional<long long> others = store_.sum(
        kBlfProd, "SELECT sum(mnt) FROM FblfProd where numdoc=? and not (codeprod=? and pu=?)",
        key);
    if (!existing.ok() || !others) return;
    // The stored stock already has this line's previous quantity taken out: it is
    // available again to the line that replaces it.
    const long long available = stock + (existing.empty() ? 0 : existing[0].integer(6));
    if (available < q) {
        op_.message("Erreur", "Cette quantité n'est pas disponible !");
        return;
    }
    // The document's total stays within what an amount field holds, so no sum overflows.
    if (a > kMaxAmount - *others) {
        op_.message("Erreur", "Montant de la ligne trop élevé !");
        return;
    }
    const bool written =
        existing.empty()
            ? store_.update(kBlfProd,
                            "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,"
                            "pu,mnt) values  (?,?,?,?,?,?,?,?)",
                            {num, form.date, day_number_text(form.date), client_code_, code,
                             to_text(q), to_text(p), to_text(a)})
            : store_.update(kBlfProd,
                            "update FblfProd set  qte=?, pu=?, mnt=?  where numdoc=? and "
                            "codeprod=? and pu=?",
                            {to_text(q), to_text(p), to_text(a), num, code, to_text(p)});
    // On any failure the form's lines stay as they were; the list changes only after the commit.
    if (!written || !masters::recompute_product_stock(store_, code) || !transaction.commit())
        return;

    const ListRow row =
        make_row({code, product[0].text(1), format_amount(q), format_amount(p), format_amount(a)});
    bool replaced = false;
    // Matches on the code and the formatted price, the same key the store used, so the shown row
    // is replaced rather than duplicated.
    for (ListRow& r : form.lines) {
        if (r.cell(0) == code && r.cell(3) == format_amount(p)) {
            r.cells = row.cells;
            replaced = true;
        }
    }
    if (!replaced) form.lines.push_back(row);
    line_done();
}

// Every stored line of the code in form.code goes, whatever its price. The list is then reloaded
// from the store even when no line was found.
void InstalmentSale::delete_instalment_sale_line() {
    long long numdoc = 0;
    if (!check_number(numdoc)) return;
    const std::string num = to_text(numdoc);
    const std::string code = trim(form.code);
    {
        store::Store::Transaction transaction(store_, masters::kStockFiles);
        const store::Rows line = store_.query(
            kBlfProd, "SELECT * FROM FblfProd where numdoc=? And codeprod=?", {num, code});
        if (!line.ok()) return;
        if (!line.empty()) {
            if (!store_.update(kBlfProd, "Delete from FblfProd where numdoc=? And codeprod=?",
                               {num, code}) ||
                !masters::recompute_product_stock(store_, code) || !transaction.commit())
                return;
        }
    }
    show_instalment_sale_lines();
    line_done();
}

// Only a stored header can be cancelled, and only after confirmation. Payments in fBlfVer are left
// in place, which is why load later refuses to reuse such a number for a new sale.
void InstalmentSale::cancel_instalment_sale() {
    long long numdoc = 0;
    if (!check_number(numdoc)) return;
    const std::string num = to_text(numdoc);
    const store::Rows header = store_.query(kBlf, "SELECT * FROM fblf where numdoc=?", {num});
    if (!header.ok() || header.empty()) return;
    if (!op_.ask_yes_no("Confirmation", "Etes-vous sûr de vouloir annuler ce bon de livraison ?"))
        return;

    // The header, the lines and the stock of their products land together.
    store::Store::Transaction transaction(store_, masters::with_stock_files({kBlf}));
    // Every product the document moved, whether or not its lines are on show.
    std::set<std::string> codes;
    if (!document_products(num, codes)) return;
    if (!store_.update(kBlf, "Delete from fBLf where numdoc=?", {num})) return;
    if (!store_.update(kBlfProd, "Delete from FblfProd where numdoc=?", {num})) return;
    for (const std::string& code : codes)
        if (!masters::recompute_product_stock(store_, code)) return;
    if (!transaction.commit()) return;
    // The form is cleared and the number released only after the commit.
    clear_instalment_sale_form();
    cursor_.release();
    stored_ = false;
}

}  // namespace kelmo::sales
