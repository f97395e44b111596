// The lines of a cash sale or receipt: adding one (with the partner or product it creates,
// the stock of its product and the header row), deleting one, cancelling the document.
#include <set>

#include "kit/pay_mode.h"
#include "masters/partners.h"
#include "masters/products.h"
#include "masters/stock.h"
#include "sales/goods_common.h"
#include "sales/goods_document.h"
#include "sales/instalment_common.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/operator.h"

namespace kelmo::sales {

using detail::cents;

bool GoodsDocument::find_line(const std::string& num, const std::string& code, long long p,
                              std::optional<StoredLine>& line) {
    line.reset();
    // Read by number only: a document has few rows, a product may have thousands.
    const store::Rows rows = store_.query(
        doc_db(),
        std::string("SELECT rowid, CodeProd, Pu, Qte FROM ") + table() + " where numdoc=?", {num});
    if (!rows.ok()) return false;
    for (const store::Row& r : rows)
        if (r.text(1) == code && r.integer(2) == p) line = StoredLine{r.text(0), r.integer(3)};
    return true;
}

void GoodsDocument::add_line() {
    const bool sale = kind_ == Kind::CashSale;
    const std::string price = trim(form.unit_price);
    // A sale's price is at least one dinar; a receipt may take goods at no cost.
    if (!is_amount(price) || (sale ? whole_value(price) <= 0 : cents(price) < 0)) {
        op_.message("Erreur", "Prix unitaire incorrect !");
        return;
    }
    const long long p = cents(price);
    // The line rewrites the header with the mode shown.
    if (kit::refuse_mode_without_number(op_, form.mode)) return;
    const std::optional<long long> n = document_number(true);
    if (!n) return;
    if (!is_valid_date(form.date) || day_number(form.date) < 0) {
        op_.message("Erreur", "Date incorrecte !");
        return;
    }
    const std::string name = trim(form.partner);
    if (name.empty()) {
        op_.message("Erreur", partner_refusal());
        return;
    }
    const std::string designation = trim(form.designation);
    if (designation.empty()) {
        op_.message("Erreur", "Désignation du produit incorrecte !");
        return;
    }
    const std::string qty = trim(form.quantity);
    if (!is_amount(qty) || whole_value(qty) <= 0) {
        op_.message("Erreur", "Quantité incorrecte !");
        return;
    }
    const long long q = cents(qty);
    const std::optional<std::string> found_partner = resolve_partner(name);
    if (!found_partner) return;
    if (sale && trim(form.mode).empty()) {
        op_.message("Erreur", "Indiquez le mode de paiement !");
        return;
    }
    const store::Rows product = store_.query(
        store::kProd, "SELECT Codeprod, Prod, Pa FROM FProd where prod=?", {designation});
    if (!product.ok()) return;
    if (sale && product.empty()) {
        op_.message("Erreur", "Ce produit n'existe pas !");
        return;
    }
    const long long a = detail::line_amount(q, p);
    if (a > kMaxAmount) {
        op_.message("Erreur", "Quantité incorrecte !");
        return;
    }
    std::string num = to_text(*n);
    const int db = doc_db();
    const std::string T = table();
    std::string code = product.empty() ? std::string() : product[0].text(0);
    std::optional<StoredLine> existing;
    // Under a number not written yet there is no line of this document to replace: rows
    // found there are another program's.
    if (!code.empty() && !cursor_.unwritten() && !find_line(num, code, p, existing)) return;
    const bool replaces = existing.has_value();
    const long long old_quantity = replaces ? existing->quantity : 0;
    if (sale) {
        const std::optional<masters::StockBySums> s = masters::product_stock_by_sums(store_, code);
        if (!s) return;
        // The line being replaced gives its own quantity back.
        const long long available = s->hundredths + old_quantity;
        if (available < q) {
            // The stock as an amount: a stock of 0 or of half a unit reads as such, where
            // whole units showed nothing after "stock=".
            op_.message("Erreur",
                        "Cette quantité n'est pas disponible ! stock=" + format_amount(available));
            return;
        }
    }
    if (!lines_have_designations()) return;

    // The partner or product created on the fly, the line, the stock of its product and the
    // header row land together.
    const std::string date = form.date;
    const std::string day = day_number_text(date);
    store::Store::Transaction transaction(store_, masters::with_stock_files({partner_db()}));
    // The number is checked free under the lock of the write that first uses it.
    const long long shown_number = *n;
    const std::optional<long long> claimed = cursor_.claim();
    if (!claimed) return;
    if (*claimed != shown_number) {
        num = to_text(*claimed);
        form.number = num;
    }
    std::string partner = *found_partner;
    if (partner.empty()) {
        const std::optional<std::string> created =
            sale ? masters::insert_new_client(
                       store_, {"", name, trim(form.address), trim(form.tel), "", "", "", "0", "0"})
                 : masters::insert_new_supplier(
                       store_, {"", name, trim(form.address), trim(form.tel), "0"});
        if (!created) return;
        partner = *created;
    }
    if (code.empty()) {
        // A product received before it was entered in the table: the line's price is its
        // purchase price, kept as the price its initial quantity entered at.
        const std::optional<std::string> created = masters::insert_new_product(
            store_, {"", designation, "0", to_text(p), to_text(p), to_text(p)});
        if (!created) return;
        code = *created;
    }
    bool written;
    if (replaces)
        written = store_.update(
            db,
            "update " + T + " set datedoc=?, datenum=?, " + partner_column() +
                "=?, qte=?, pu=?, mnt=? where rowid=?",
            {date, day, partner, to_text(q), to_text(p), to_text(a), existing->rowid});
    else
        written =
            store_.update(db,
                          "insert into " + T + " (Numdoc,DateDoc,DateNum," + partner_column() +
                              ",CodeProd,Qte,Pu,Mnt) values(?,?,?,?,?,?,?,?)",
                          {num, date, day, partner, code, to_text(q), to_text(p), to_text(a)});
    if (!written) return;
    // A product received without a purchase price takes the line's before the average.
    if (!sale && !product.empty() && whole_value(product[0].text(2)) <= 0 &&
        !store_.update(store::kProd, "update FProd set pa=? where codeprod=?", {to_text(p), code}))
        return;
    if (!masters::recompute_product_stock(store_, code)) return;
    const std::optional<long long> h = stored_total(num);
    if (!h) return;
    const std::optional<Totals> t = totals_for(*h);
    if (!t) return;
    if (!write_header(num, *t, {date, day, partner})) return;
    if (!transaction.commit()) return;
    cursor_.written();
    if (*claimed != shown_number)
        op_.message("Confirmation", kit::taken_number_note(shown_number, *claimed));

    partner_code_ = partner;
    partner_name_ = name;
    form.partner = name;
    const std::string shown = product.empty() ? designation : product[0].text(1);
    ListRow row =
        kit::make_row({code, shown, format_amount(q), format_amount(p), format_amount(a)});
    bool placed = false;
    for (ListRow& r : form.lines) {
        if (!placed && r.cell(0) == code && r.cell(3) == format_amount(p)) {
            r = row;
            placed = true;
        }
    }
    if (!placed) form.lines.push_back(row);
    show_totals(*t);
    clear_line_fields();
    op_.message("Confirmation", sale ? "Bon validé !" : "Bon d'achat validé ! ");
}

void GoodsDocument::delete_line() {
    const std::optional<long long> n = document_number(false);
    if (!n) return;
    const std::string num = to_text(*n);
    const int db = doc_db();
    const std::string T = table();
    const store::Rows product = store_.query(
        store::kProd, "SELECT Codeprod FROM FProd where prod=?", {trim(form.designation)});
    if (!product.ok()) return;
    const std::string code = product.first();
    std::optional<StoredLine> line;
    // Nothing of this document is stored under a number it has not written yet.
    if (!cursor_.unwritten() && !find_line(num, code, cents(form.unit_price), line)) return;
    if (!line || code == kit::kHeaderRowCode) {
        op_.message("Erreur inattendue", "La ligne à supprimer n'a pas pu être localisée !");
        return;
    }
    // The header keeps its stored date and partner: only its totals follow the lines.
    const store::Rows header =
        store_.query(db,
                     "SELECT DateDoc, DateNum, " + std::string(partner_column()) + " FROM " + T +
                         " where numdoc=? order by codeprod='9999' desc, rowid",
                     {num});
    if (!header.ok() || header.empty()) return;

    store::Store::Transaction transaction(store_, masters::with_stock_files({}));
    if (!store_.update(db, "Delete FROM " + T + " where rowid=?", {line->rowid})) return;
    if (!masters::recompute_product_stock(store_, code)) return;
    const store::Rows left = store_.query(
        db, "select Numdoc FROM " + T + " where codeprod<>'9999' And numdoc=? limit 1", {num});
    if (!left.ok()) return;
    const bool emptied = left.empty();
    std::optional<Totals> t;
    if (emptied) {
        if (!store_.update(db, "Delete FROM " + T + " where numdoc=?", {num})) return;
    } else {
        const std::optional<long long> h = stored_total(num);
        if (!h) return;
        t = totals_for(*h);
        if (!t) return;
        if (!write_header(num, *t, {header[0].text(0), header[0].text(1), header[0].text(2)}))
            return;
    }
    if (!transaction.commit()) return;

    if (emptied) {
        clear_form();
        return;
    }
    // The form shows the document as it now stands, with the figures just stored.
    const GoodsForm typed = form;
    form.number = num;
    load();
    form.chooser = typed.chooser;
    clear_line_fields();
    op_.message("Confirmation", kind_ == Kind::CashSale ? "Bon validé !" : "Bon d'achat validé ! ");
}

void GoodsDocument::cancel() {
    // No document, or none written yet (rows under its number are another program's).
    if (trim(form.number).empty() || cursor_.unwritten()) return;
    const std::optional<long long> n = document_number(false);
    if (!n) return;
    const std::string num = to_text(*n);
    const int db = doc_db();
    const std::string T = table();
    // The products come from the stored rows, whatever the list shows.
    const store::Rows rows =
        store_.query(db, "select CodeProd FROM " + T + " where numdoc=?", {num});
    if (!rows.ok() || rows.empty()) return;
    const std::string question =
        kind_ == Kind::CashSale
            ? "Etes-vous sûr de vouloir annuler la livraison N° " + num + " ?"
            : "Etes-vous sûr de vouloir annuler le bon de réception N° " + num + " ?";
    if (!op_.ask_yes_no("Confirmation", question)) return;
    std::set<std::string> codes;
    for (const store::Row& r : rows)
        if (r.text(0) != kit::kHeaderRowCode) codes.insert(r.text(0));

    store::Store::Transaction transaction(store_, masters::with_stock_files({}));
    if (!store_.update(db, "delete from " + T + " where numdoc=?", {num})) return;
    for (const std::string& code : codes)
        if (!masters::recompute_product_stock(store_, code)) return;
    if (!transaction.commit()) return;
    clear_form();
}

}  // namespace kelmo::sales
