/*
 * Keeps FProd product records and the products tab's state. The free functions number and insert
 * products, adding the Pai column only when the file has it. ProductsTab holds the list rows, the
 * form and the code last offered. Its operations read `form`, check it, write under Store
 * transactions, then return the RowChange the page applies to its list. Saving recomputes the
 * stock from sums, and deleting refuses any product that a reception, delivery or invoice line
 * names.
 */
#include "masters/products.h"

#include "masters/stock.h"
#include "store/numbering.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::masters {

using store::Store;

namespace {

// Positions in a SELECT * row of FProd: the purchase price and the stored stock.
constexpr int kPaColumn = 3;
constexpr int kStockColumn = 6;
// FProd.Pai, after the columns read by position; files made before it lack it.
constexpr int kInitialPriceColumn = 8;

// Whether FProd has the column Pai; nothing when the query failed (reported).
std::optional<bool> keeps_initial_price(Store& store) {
    const store::Rows rows = store.query(
        store::kProd, "select count(*) from pragma_table_info('FProd') where name='Pai'");
    if (!rows.ok()) return std::nullopt;
    return whole_value(rows.first()) > 0;
}

}  // namespace

std::optional<std::string> next_product_code(Store& store) {
    return store::next_free_text(store, store::Numbered::Product);
}

bool products_keep_initial_price(Store& store) {
    // A failed check counts as a file without Pai.
    return keeps_initial_price(store).value_or(false);
}

bool insert_product(Store& store, const ProductRecord& p) {
    Store::Transaction transaction(store, store::kProd);
    // The column check runs inside the transaction, so the column list matches the file being
    // written.
    const std::optional<bool> keeps = keeps_initial_price(store);
    if (!keeps) return false;
    std::string columns = "Codeprod,Prod,Qi,Pa,Pvf,Pvc";
    store::Params values{p.code, p.prod, p.qi, p.pa, p.pvf, p.pvc};
    // With no stock given, the column is left out of the statement rather than written empty.
    if (p.stock) {
        columns += ",stock";
        values.push_back(*p.stock);
    }
    // The typed purchase price values the initial quantity in every later recompute.
    if (*keeps) {
        columns += ",Pai";
        values.push_back(p.pa);
    }
    // One mark per value. For example, with a stock and Pai there are 8 values, so "?" plus seven
    // ",?".
    std::string marks = "?";
    for (size_t i = 1; i < values.size(); ++i) marks += ",?";
    return store.update(store::kProd, "insert into FProd (" + columns + ")  values (" + marks + ")",
                        values) &&
           transaction.commit();
}

std::optional<std::string> insert_new_product(Store& store, ProductRecord product) {
    Store::Transaction transaction(store, store::numbering_files(store::Numbered::Product));
    if (!transaction.ok()) return std::nullopt;
    const std::optional<std::string> code = next_product_code(store);
    if (!code) return std::nullopt;
    product.code = *code;
    // insert_product opens its own transaction over FProd inside this one. Both the insert and
    // this commit must succeed before the code is returned.
    if (!insert_product(store, product) || !transaction.commit()) return std::nullopt;
    return code;
}

const std::vector<ListColumn>& ProductsTab::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Code", 40, Align::Center},     {"DESIGNATIONDU PRODUIT", 280, Align::Left},
        {"Qté init.", 60, Align::Right}, {"P. A.", 100, Align::Right},
        {"P.V.F.", 100, Align::Right},   {"P.V.C.", 100, Align::Right},
        {"STOCK", 100, Align::Right}};
    return kColumns;
}

ListRow ProductsTab::row_of(const ProductForm& f) const {
    ListRow row;
    row.cells = {f.code, f.prod, f.qi, f.pa, f.pvf, f.pvc, f.stock};
    return row;
}

void ProductsTab::fill_product_list() {
    rows_.clear();
    // Rows come ordered by fr_key of the name. Columns 2 to 6 (quantity, three prices, stock) go
    // through format_amount for display.
    store_.for_each(store::kProd, "SELECT * FROM FProd order by fr_key(prod)", {},
                    [this](const store::Row& r) {
                        ListRow row;
                        row.cells = {r.text(0),
                                     r.text(1),
                                     format_amount(r.text(2)),
                                     format_amount(r.text(3)),
                                     format_amount(r.text(4)),
                                     format_amount(r.text(5)),
                                     format_amount(r.text(6))};
                        rows_.push_back(std::move(row));
                        return true;
                    });
    stripe_rows(rows_);
}

void ProductsTab::choose_row(int index) {
    // An index outside the rows leaves the form and fresh_code_ unchanged.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const ListRow& r = rows_[index];
    form = {r.cell(0), r.cell(1), r.cell(2), r.cell(3), r.cell(4), r.cell(5), r.cell(6)};
    // A row chosen from the list is an existing product, so save must not renumber it as a stale
    // offer.
    fresh_code_.clear();
}

void ProductsTab::new_product() {
    const std::optional<std::string> code = next_product_code(store_);
    if (!code) return;  // reported: the form stays as it was
    form = {};
    // Remembering the offer lets save_product tell it apart from the code of a product already
    // stored.
    form.code = fresh_code_ = *code;
}

RowChange ProductsTab::save_product() {
    const std::string prod = trim(form.prod);
    std::string qi = trim(form.qi);
    std::string pa = trim(form.pa);
    std::string pvf = trim(form.pvf);
    std::string pvc = trim(form.pvc);

    // Checks run in a fixed order and stop at the first message. Name first, then an empty
    // quantity is taken as 0, then a purchase price that is not a number is dropped. For example,
    // qi "5" with pa "abc" ends with "Le prix d'achat est obligatoire !".
    if (prod.empty()) {
        op_.message("Erreur", "La désignation du produit est incorrecte !");
        return {};
    }
    if (qi.empty()) qi = "0";
    // A purchase price that is not a number is no price at all.
    if (!pa.empty() && !is_number(pa)) pa.clear();
    if (pa.empty() && whole_value(qi) > 0) {
        op_.message("Erreur", "Le prix d'achat est obligatoire !");
        return {};
    }
    // This comes after the price check, so a quantity that is not a number becomes 0 without
    // asking for a price.
    if (!is_number(qi)) qi = "0";
    // Beyond what the files hold as whole hundredths.
    if (!is_amount(qi)) {
        op_.message("Erreur", "Quantité initiale incorrecte !");
        return {};
    }
    if (!pa.empty() && !is_amount(pa)) {
        op_.message("Erreur", "Prix d'achat incorrect !");
        return {};
    }
    if (pvf.empty()) pvf = "0";
    if (pvc.empty()) pvc = "0";
    // Both sale prices are stored: neither may be text that isn't a number.
    if (!is_amount(pvc) || !is_amount(pvf)) {
        op_.message("Erreur", "Prix de vente incorrect !");
        return {};
    }

    // The record's stock "0" is what an insert first writes. The recompute below overwrites it in
    // both the insert and update cases.
    ProductRecord record{"",
                         prod,
                         to_hundredths(qi),
                         to_hundredths(pa),
                         to_hundredths(pvf),
                         to_hundredths(pvc),
                         std::string("0")};
    StockBySums stock;
    {
        // The choice between insert and update, the new code and the rows written all stand
        // under one lock: another program can't take the code or the row in between.
        Store::Transaction transaction(store_, store::numbering_files(store::Numbered::Product));
        if (!transaction.ok()) return {};
        std::string code = form.code;
        store::Rows existing;
        if (!code.empty()) {
            // An update needs the old row: its stock is written back unchanged, and its Pa and Pai
            // decide whether Pai moves.
            existing = store_.query(store::kProd, "SELECT * FROM FProd where codeprod=?", {code});
            if (!existing.ok()) return {};
        }
        // A code new_product showed that another program has taken since is not this one's.
        if (code.empty() || (code == fresh_code_ && !existing.empty())) {
            const std::optional<std::string> next = next_product_code(store_);
            if (!next) return {};
            code = *next;
            // Clearing `existing` makes the renumbered save take the insert branch.
            existing = store::Rows{};
        }
        record.code = code;
        if (existing.empty()) {
            if (!insert_product(store_, record)) return {};
        } else {
            const store::Row& old = existing[0];
            if (!store_.update(store::kProd,
                               "update FProd set  prod=?, qi=?, pa=?, pvf=?, pvc=?, stock=?  "
                               "where codeprod=?",
                               {prod, record.qi, record.pa, record.pvf, record.pvc,
                                old.text(kStockColumn), code}))
                return {};
            // The initial quantity keeps the price it entered at: only a purchase price the
            // operator changed (the form shows the average) replaces it.
            const bool keeps = old.size() > kInitialPriceColumn;
            // Pai is rewritten when it is empty or the stored Pa differs, compared as whole
            // hundredths. For example, stored 1250 with the form back at 12.50 keeps Pai, while
            // 13.00 (1300) sets Pai to 1300.
            if (keeps &&
                (old.text(kInitialPriceColumn).empty() ||
                 whole_value(old.text(kPaColumn)) != whole_value(record.pa)) &&
                !store_.update(store::kProd, "update FProd set pai=? where codeprod=?",
                               {record.pa, code}))
                return {};
        }
        // Stock is recomputed for this code inside the same lock on every save. Its text is stored
        // and its hundredths are shown in the row.
        const std::optional<StockBySums> by_sums = product_stock_by_sums(store_, code);
        if (!by_sums) return {};
        stock = *by_sums;
        if (!store_.update(store::kProd, "update FProd set stock=? where codeprod=?",
                           {stock.text, code}) ||
            !transaction.commit())
            return {};
    }

    // The offered code is now used, whether it was kept or replaced.
    fresh_code_.clear();
    const ProductForm saved{record.code,
                            prod,
                            format_amount(record.qi),
                            format_amount(record.pa),
                            format_amount(record.pvf),
                            format_amount(record.pvc),
                            format_amount(stock.hundredths)};
    // put_row gives the RowChange the page applies to the list, and the form is then cleared.
    const RowChange change = put_row(rows_, row_of(saved));
    form = {};
    return change;
}

Guard ProductsTab::uses_of(const std::string& code) {
    // Each entry gives the file, the query for a line that names the product, and the message
    // shown with the first document found. The order is receptions, deliveries (f), deliveries
    // (c), invoices.
    static const RecordUse kUses[] = {
        {store::kBr, "SELECT * FROM fbr where codeprod=?",
         "Ce produit est utilisé au niveau des réceptions. Impossible de le supprimer de la "
         "table. Voir bon de réception N°: "},
        {store::kBlfProd, "SELECT * FROM FblfProd where codeprod=?",
         "Ce produit est utilisé au niveau des livraisons. Impossible de le supprimer de la "
         "table. Voir bon de livraison (f) N°: "},
        {store::kBlc, "SELECT * FROM fblc where codeprod=?",
         "Ce produit est utilisé au niveau des livraisons. Impossible de le supprimer de la "
         "table. Voir bon de livraison (c) N°: "},
        {store::kFac, "SELECT * FROM facv where codeprod=?",
         "Ce produit est utilisé au niveau des factures. Impossible de le supprimer de la "
         "table. Voir facture N°: "},
    };
    for (const RecordUse& use : kUses) {
        const Guard guard = guard_use(store_, op_, "Produit utilisé", use, code);
        // Stops at the first use found, so only one message is shown.
        if (guard != Guard::Free) return guard;
    }
    return Guard::Free;
}

RowChange ProductsTab::delete_product() {
    const std::string code = form.code;
    const store::Rows found =
        store_.query(store::kProd, "SELECT * FROM FProd where codeprod=?", {code});
    if (!found.ok()) return {};
    // The row must exist before the uses are checked and the operator is asked.
    if (found.empty()) {
        op_.message("Erreur inattendue", "Code produit introuvable dans la table des produits!");
        return {};
    }
    if (uses_of(code) != Guard::Free) return {};
    // Any answer but Yes leaves the product in place.
    if (op_.ask_yes_no_cancel("Suppression d'un produit",
                              "Etes-vous sûr de vouloir supprimer ce produit?") != Answer::Yes)
        return {};
    {
        // Checked again under the lock of every file that could name it: no other program
        // can use it between the check and the deletion.
        Store::Transaction transaction(
            store_, {store::kProd, store::kBr, store::kBlfProd, store::kBlc, store::kFac});
        // The second check under the lock covers uses written after the first check, while the
        // operator was answering.
        if (!transaction.ok() || uses_of(code) != Guard::Free) return {};
        if (!store_.update(store::kProd, "Delete from FProd where codeprod=?", {code}) ||
            !transaction.commit())
            return {};
    }
    form = {};
    // The list row is removed by code, and the RowChange returned tells the page which row.
    return remove_row(rows_, code);
}

}  // namespace kelmo::masters
