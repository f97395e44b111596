/*
 * For one product and a date period, gathers its receipts from fbr and its sales from the
 * instalment notes in fblfProd and the cash notes in fblc into two display lists, each ending with
 * a totals row, and reads its stock. It also fills the list of products that ever moved, and maps
 * a clicked row back to the document it came from. show_product_movement clears its results first
 * and stores new ones only once every read has succeeded. receipt_at and sale_at depend on the
 * number column it writes, including the "blf " and "blc " prefixes on sales.
 */
#include "sales/product_movement.h"

#include <set>

#include "masters/stock.h"
#include "sales/report_common.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

using store::Row;

// Built once as function-local statics and returned by reference.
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
    // Codes are normalised through whole_value and to_text, so "007" and "7" count as the same
    // product here and in the lookup below.
    auto codes = [&](int db, const char* sql) {
        return store_.for_each(db, sql, {}, [&moved](const Row& r) {
            moved.insert(to_text(whole_value(r.text(0))));
            return true;
        });
    };
    // A failed read stops everything at the first failure and leaves form.products as it was.
    if (!codes(store::kBr, "select distinct codeprod from fbr") ||
        !codes(store::kBlfProd, "select distinct codeprod from fblfProd") ||
        !codes(store::kBlc, "select distinct codeprod from fblc"))
        return;
    std::vector<std::string> products;
    const bool ok = store_.for_each(
        store::kProd, "SELECT codeprod, prod FROM FProd order by fr_key(prod)", {},
        [&](const Row& r) {
            // Only products whose normalised code was seen in a movement are kept, in the order
            // the query returns them.
            if (moved.count(to_text(whole_value(r.text(0))))) products.push_back(r.text(1));
            return true;
        });
    // If the reads succeed and nothing ever moved, the list is set to empty, so tab_chosen will
    // read again next time.
    if (ok) form.products = std::move(products);
}

void ProductMovement::tab_chosen() {
    // The list is read only while it is empty, so products that start moving later show only if it
    // was empty.
    if (form.products.empty()) fill_movement_products();
}

void ProductMovement::show_product_movement() {
    // Clearing first means a refused or failed request shows empty lists rather than those of a
    // previous product.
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
    // If several products share the name, the code is taken from the first row returned.
    const std::string code = found[0].text(0);
    // The same three parameters serve all three reads: the code and the period's bounds, compared
    // against datenum.
    const store::Params key{code, to_text(period->from), to_text(period->to)};

    // A line as read: partner code, number, date, quantity, unit price, amount.
    struct Line {
        std::string partner, number, date;
        long long quantity = 0, price = 0, amount = 0;
    };
    std::vector<Line> bought, sold;
    std::set<std::string> suppliers, clients;
    auto read = [&](int db, const char* sql, std::vector<Line>& into, std::set<std::string>& codes,
                    const char* prefix, int qte) {
        // Column 0 is the number, 1 the date and 3 the partner code. The quantity is at qte, with
        // the price and amount after it: 5 in fbr and fblc, 6 in fblfProd.
        return store_.for_each(db, sql, key, [&, prefix, qte](const Row& r) {
            codes.insert(r.text(3));
            into.push_back({r.text(3), prefix + r.text(0), r.text(1), r.integer(qte),
                            r.integer(qte + 1), r.integer(qte + 2)});
            return true;
        });
    };
    // Receipts are read first, then instalment sales, then cash sales; sold keeps that order, so
    // instalment lines come before cash lines.
    const bool ok =
        read(store::kBr,
             "SELECT * FROM fbr where Codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             bought, suppliers, "", 5) &&
        // Instalment sales first, then cash sales, each in date order.
        read(store::kBlfProd,
             "SELECT * FROM fBlfProd where Codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             sold, clients, "blf ", 6) &&
        read(store::kBlc,
             "SELECT * FROM fBlc where Codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             sold, clients, "blc ", 5);
    if (!ok) return;
    // Partner names are read in one batch per set of codes rather than once per line.
    NameBook names(store_);
    if (!names.read_suppliers(suppliers) || !names.read_clients(clients)) return;

    // Each list ends with its totals of quantity and amount.
    auto list = [](const std::vector<Line>& lines, auto name) {
        std::vector<ListRow> rows;
        rows.reserve(lines.size() + 1);
        long long quantity = 0, amount = 0;
        for (const Line& l : lines) {
            quantity += l.quantity;
            amount += l.amount;
            ListRow row;
            row.cells = {name(l.partner),          l.number,
                         l.date,                   format_amount(l.quantity),
                         format_amount(l.price),   format_amount(l.amount)};
            alternate(row, rows.size());
            rows.push_back(std::move(row));
        }
        rows.push_back(report_totals_row(
            {"", "", "TOTAUX", format_amount(quantity), "", format_amount(amount)}, 2));
        return rows;
    };
    std::vector<ListRow> receipts =
        list(bought, [&names](const std::string& c) { return names.supplier(c); });
    std::vector<ListRow> sales =
        list(sold, [&names](const std::string& c) { return names.client(c); });
    // The stock is read last; if it fails, return happens before anything is stored, so the form
    // keeps the cleared lists.
    const std::optional<masters::StockBySums> stock = masters::product_stock_by_sums(store_, code);
    if (!stock) return;
    form.receipts = std::move(receipts);
    form.sales = std::move(sales);
    form.stock = stock->units;
    // The shown_ fields record which request the lists answer, so later edits of the product or
    // dates do not relabel them.
    form.shown_product = form.product;
    form.shown_from = form.from;
    form.shown_to = form.to;
}

namespace {

// The totals row is the last row of every list show_product_movement builds, so a click on it
// picks no document.
bool is_totals(const std::vector<ListRow>& list, int row) {
    return row + 1 == static_cast<int>(list.size());
}

}  // namespace

std::optional<PickedDocument> ProductMovement::receipt_at(int row) const {
    if (row < 0 || row >= static_cast<int>(form.receipts.size()) || is_totals(form.receipts, row))
        return std::nullopt;
    // Receipt numbers carry no prefix, so cell 1 must be a plain number.
    const std::string& number = form.receipts[row].cell(1);
    if (!is_number(number)) return std::nullopt;
    return PickedDocument{"BR", whole_value(number)};
}

std::optional<PickedDocument> ProductMovement::sale_at(int row) const {
    if (row < 0 || row >= static_cast<int>(form.sales.size()) || is_totals(form.sales, row))
        return std::nullopt;
    const std::string& cell = form.sales[row].cell(1);
    // The four-character prefix is stripped: "blf 123" gives "123", which becomes BLF 123. A cell
    // of four characters or fewer gives an empty number and no document.
    const std::string number = cell.size() > 4 ? cell.substr(4) : std::string();
    if (!is_number(number)) return std::nullopt;
    if (cell.rfind("blf ", 0) == 0) return PickedDocument{"BLF", whole_value(number)};
    if (cell.rfind("blc ", 0) == 0) return PickedDocument{"BLC", whole_value(number)};
    return std::nullopt;
}

}  // namespace kelmo::sales
