#include "sales/product_movement.h"

#include <set>

#include "masters/stock.h"
#include "sales/goods_common.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

using store::Row;

const std::vector<ListColumn>& ProductMovement::receipt_columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Fournisseur", 120, Align::Left}, {"N° BR", 50, Align::Left},
        {"Date", 80, Align::Left},         {"Qté", 50, Align::Left},
        {"P. U.", 70, Align::Right},       {"Montant", 80, Align::Right}};
    return kColumns;
}

const std::vector<ListColumn>& ProductMovement::sale_columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Client", 120, Align::Left}, {"N° Bon", 50, Align::Left},
        {"Date", 80, Align::Left},    {"Qté", 50, Align::Left},
        {"P. U.", 70, Align::Right},  {"Montant", 80, Align::Right}};
    return kColumns;
}

void ProductMovement::fill_movement_products() {
    // The products that ever moved, read once per source rather than once per product.
    std::set<std::string> moved;
    auto codes = [&](int db, const char* sql) {
        return store_.for_each(db, sql, {}, [&moved](const Row& r) {
            moved.insert(to_text(whole_value(r.text(0))));
            return true;
        });
    };
    if (!codes(store::kBr, "select distinct codeprod from fbr") ||
        !codes(store::kBlfProd, "select distinct codeprod from fblfProd") ||
        !codes(store::kBlc, "select distinct codeprod from fblc"))
        return;
    std::vector<std::string> products;
    const bool ok = store_.for_each(
        store::kProd, "SELECT codeprod, prod FROM FProd order by fr_key(prod)", {},
        [&](const Row& r) {
            if (moved.count(to_text(whole_value(r.text(0))))) products.push_back(r.text(1));
            return true;
        });
    if (ok) form.products = std::move(products);
}

void ProductMovement::tab_chosen() {
    if (form.products.empty()) fill_movement_products();
}

void ProductMovement::show_product_movement() {
    form.receipts.clear();
    form.sales.clear();
    form.stock.clear();
    form.shown_product.clear();
    const std::optional<Period> period = check_period(op_, form.from, form.to);
    if (!period) return;
    if (trim(form.product).empty()) {
        op_.message("Erreur", "Produit incorrect !");
        return;
    }
    const store::Rows found =
        store_.query(store::kProd, "select * from fProd where prod=?", {form.product});
    if (!found.ok()) return;
    if (found.empty()) {
        op_.message("Erreur", "Ce produit n'existe pas dans la table !");
        return;
    }
    const std::string code = found[0].text(0);
    const store::Params key{code, to_text(period->from), to_text(period->to)};
    NameBook names(store_);

    struct Totals {
        long long quantity = 0, amount = 0;
    };
    auto add = [](std::vector<ListRow>& list, Totals& t, std::string who, std::string number,
                  const Row& r, int qte, int pu, int mnt) {
        t.quantity += r.integer(qte);
        t.amount += r.integer(mnt);
        ListRow row;
        row.cells = {std::move(who),           std::move(number),
                     r.text(1),                format_amount(r.integer(qte)),
                     format_amount(r.integer(pu)), format_amount(r.integer(mnt))};
        alternate(row, list.size());
        list.push_back(std::move(row));
    };
    auto totals = [](const Totals& t) {
        return report_totals_row(
            {"", "", "TOTAUX", format_amount(t.quantity), "", format_amount(t.amount)}, 2);
    };

    std::vector<ListRow> receipts, sales;
    Totals bought, sold;
    const bool ok =
        store_.for_each(store::kBr,
                        "SELECT * FROM fbr where Codeprod=? And datenum>=? And datenum<=? "
                        "order by datenum, numdoc, rowid",
                        key,
                        [&](const Row& r) {
                            add(receipts, bought, names.supplier(r.text(3)), r.text(0), r, 5, 6, 7);
                            return true;
                        }) &&
        // Instalment sales first, then cash sales, each in date order.
        store_.for_each(store::kBlfProd,
                        "SELECT * FROM fBlfProd where Codeprod=? And datenum>=? And datenum<=? "
                        "order by datenum, numdoc, rowid",
                        key,
                        [&](const Row& r) {
                            add(sales, sold, names.client(r.text(3)), "blf " + r.text(0), r, 6, 7,
                                8);
                            return true;
                        }) &&
        store_.for_each(store::kBlc,
                        "SELECT * FROM fBlc where Codeprod=? And datenum>=? And datenum<=? "
                        "order by datenum, numdoc, rowid",
                        key, [&](const Row& r) {
                            add(sales, sold, names.client(r.text(3)), "blc " + r.text(0), r, 5, 6,
                                7);
                            return true;
                        });
    if (!ok) return;
    const std::optional<masters::StockBySums> stock = masters::product_stock_by_sums(store_, code);
    if (!stock) return;
    receipts.push_back(totals(bought));
    sales.push_back(totals(sold));
    form.receipts = std::move(receipts);
    form.sales = std::move(sales);
    form.stock = stock->units;
    form.shown_product = form.product;
    form.shown_from = form.from;
    form.shown_to = form.to;
}

namespace {

bool is_totals(const std::vector<ListRow>& list, int row) {
    return row + 1 == static_cast<int>(list.size());
}

}  // namespace

std::optional<PickedDocument> ProductMovement::receipt_at(int row) const {
    if (row < 0 || row >= static_cast<int>(form.receipts.size()) || is_totals(form.receipts, row))
        return std::nullopt;
    const std::string& number = form.receipts[row].cell(1);
    if (!is_number(number)) return std::nullopt;
    return PickedDocument{"BR", whole_value(number)};
}

std::optional<PickedDocument> ProductMovement::sale_at(int row) const {
    if (row < 0 || row >= static_cast<int>(form.sales.size()) || is_totals(form.sales, row))
        return std::nullopt;
    const std::string& cell = form.sales[row].cell(1);
    const std::string number = cell.size() > 4 ? cell.substr(4) : std::string();
    if (!is_number(number)) return std::nullopt;
    if (cell.rfind("blf ", 0) == 0) return PickedDocument{"BLF", whole_value(number)};
    if (cell.rfind("blc ", 0) == 0) return PickedDocument{"BLC", whole_value(number)};
    return std::nullopt;
}

}  // namespace kelmo::sales
