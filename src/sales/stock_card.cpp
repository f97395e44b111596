/*
 * Builds one product's stock card for a period. It starts from the opening stock (the product's
 * initial quantity plus every movement dated before the period). It then adds one line per
 * receipt, instalment sale, cash sale and regularisation inside the period, with the stock running
 * from that opening, and ends with a totals line. show_stock_card sets form.rows, form.pmp and the
 * shown_* fields only after every query has succeeded. Movement rows are read by column position,
 * so the indexes below follow each table's layout.
 */
#include "sales/stock_card.h"

#include <algorithm>
#include <set>

#include "kit/rows.h"
#include "sales/report_common.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

using store::Row;

const std::vector<ListColumn>& StockCard::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Date", 100, Align::Center},
        {" Doc.", 60, Align::Center},
        {" N° doc.", 70, Align::Center},
        {" Mouvement du stock", 300, Align::Left},
        {" Qté entrée", 90, Align::Right},
        {" Qté sortie", 90, Align::Right},
        {" Stock", 90, Align::Right}};
    return kColumns;
}

namespace {

// One movement line. day is the numeric date used for sorting and the period bounds; date is the
// text shown. One of in and out is zero for a receipt or a sale, while a regularisation can carry
// both.
struct Move {
    long long day = 0;
    std::string date, kind, number;
    std::string partner;  // supplier or client code; the observations of a regularisation
    long long in = 0, out = 0;
};

}  // namespace

void StockCard::show_stock_card() {
    // Cleared first so that an invalid period, an unknown product or a failed query leaves an
    // empty card rather than the previous one.
    form.rows.clear();
    form.pmp.clear();
    form.shown_product.clear();
    const std::optional<Period> period = check_period(op_, form.from, form.to);
    if (!period) return;
    // The product is found by its designation. Its code (column 0), initial quantity (column 2)
    // and average price (column 3) come from the first matching row.
    const store::Rows found =
        store_.query(store::kProd, "select * from fProd where prod=?", {form.product});
    if (!found.ok()) return;
    if (found.empty()) {
        op_.message("Erreur", "Ce produit n'existe pas dans la table !");
        return;
    }
    const std::string code = found[0].text(0);
    const std::string s = to_text(period->from);
    const std::string e = to_text(period->to);

    // The stock before the period: the initial quantity and every movement dated before.
    const std::optional<long long> before[] = {
        store_.sum(store::kBr, "select sum(qte) from fbr where codeprod=? And datenum<?", {code, s}),
        store_.sum(store::kBlfProd, "select sum(qte) from fblfprod where codeprod=? And datenum<?",
                   {code, s}),
        store_.sum(store::kBlc, "select sum(qte) from fblc where codeprod=? And datenum<?",
                   {code, s}),
        store_.sum(store::kBrs, "select sum(qe) from fbrs where codeprod=? And datenum<?", {code, s}),
        store_.sum(store::kBrs, "select sum(qs) from fbrs where codeprod=? And datenum<?", {code, s})};
    for (const auto& sum : before)
        if (!sum) return;
    // Receipts and regularisation entries add, while sales and regularisation exits subtract. With
    // an initial quantity of 10, 5 received, 3 and 1 sold, 2 regularised in and none out, the
    // opening stock is 10 + 5 - 3 - 1 + 2 - 0 = 13.
    const long long opening =
        found[0].integer(2) + *before[0] - *before[1] - *before[2] + *before[3] - *before[4];

    // The movements of the period, each source in document and entry order; the stable
    // sort by day then puts receipts first, then instalment sales, cash sales and
    // regularisations, as the stock recompute replays them.
    std::vector<Move> moves;
    std::set<std::string> suppliers, clients;
    // Runs one query bound to the code and both period bounds and appends each row through `make`.
    // It returns the query's success, so the && chain below stops at the first source that fails.
    auto read = [&](int db, const char* sql, auto make) {
        return store_.for_each(db, sql, {code, s, e}, [&](const Row& r) {
            moves.push_back(make(r));
            return true;
        });
    };
    const bool ok =
        read(store::kBr,
             "SELECT * FROM fbr where Codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             [&](const Row& r) {
                 suppliers.insert(r.text(3));
                 return Move{r.integer(2), r.text(1), "BR", r.text(0), r.text(3), r.integer(5), 0};
             }) &&
        read(store::kBlfProd,
             "SELECT * FROM fblfProd where codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             [&](const Row& r) {
                 clients.insert(r.text(3));
                 return Move{r.integer(2), r.text(1), "BLF", r.text(0), r.text(3), 0, r.integer(6)};
             }) &&
        read(store::kBlc,
             "SELECT * FROM fblc where codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             [&](const Row& r) {
                 clients.insert(r.text(3));
                 return Move{r.integer(2), r.text(1), "BLc", r.text(0), r.text(3), 0, r.integer(5)};
             }) &&
        read(store::kBrs,
             "SELECT * FROM fbrs where codeprod=? And datenum>=? And datenum<=? "
             "order by datenum, numdoc, rowid",
             [&](const Row& r) {
                 // A regularisation has no partner code: its observations text takes that place,
                 // and the label below shows it as it is.
                 return Move{r.integer(2), r.text(1), "BRS", r.text(0), r.text(6), r.integer(4),
                             r.integer(5)};
             });
    if (!ok) return;
    NameBook names(store_);
    if (!names.read_suppliers(suppliers) || !names.read_clients(clients)) return;
    auto label = [&names](const Move& m) {
        if (m.kind == "BR") return "Achat ( " + names.supplier(m.partner) + " )";
        if (m.kind == "BLF") return "Vente (Facilité)  ( " + names.client(m.partner) + " )";
        if (m.kind == "BLc") return "Vente (cash)  ( " + names.client(m.partner) + " )";
        return "Régularisation  ( " + m.partner + " )";
    };
    // Only the day is compared, so same-day lines keep the order in which the four sources were
    // appended, and within one source their numdoc and rowid order.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.day < b.day; });

    std::vector<ListRow> rows;
    rows.reserve(moves.size() + 2);
    rows.push_back(kit::make_row({"", "", "", " ANCIEN STOCK ...", "", "", format_amount(opening)}));
    long long running = opening, total_in = 0, total_out = 0;
    for (const Move& m : moves) {
        // From an opening of 13, a receipt of 4 gives 17 and a following sale of 6 gives 11. The
        // last value is the stock at the end of the period, repeated on the totals line.
        running += m.in - m.out;
        total_in += m.in;
        total_out += m.out;
        rows.push_back(kit::make_row({m.date, m.kind, m.number, label(m), format_amount(m.in),
                                      format_amount(m.out), format_amount(running)}));
    }
    for (size_t i = 0; i < rows.size(); ++i) alternate(rows[i], i);
    rows.push_back(report_totals_row({"", "", "", "TOTAUX...", format_amount(total_in),
                                      format_amount(total_out), format_amount(running)},
                                     3));
    form.rows = std::move(rows);
    // The shown_* fields change only here, after a complete display, so a printout names the
    // product and period that the rows belong to.
    form.pmp = format_amount(found[0].text(3));
    form.shown_product = form.product;
    form.shown_from = form.from;
    form.shown_to = form.to;
}

}  // namespace kelmo::sales
