/*
 * Builds the sales journal from the instalment-sale lines of FblfProd and the cash-sale lines of
 * fblc within a checked period. Client and product codes from both sources are gathered into sets,
 * so their names are read in one statement per table before any row is labelled. The lines are
 * ordered by day and kept when they match the client and product filters. A totals row is added
 * after them. The combo lists are read once through `tab_chosen`, and the `shown_` fields record
 * what the rows stand for, for the printout.
 */
#include "sales/sales_journal.h"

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

// Seven columns, matching the seven cells of each line row and of the totals row built below.
const std::vector<ListColumn>& SalesJournal::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Date", 76, Align::Left},     {"N° Bon", 92, Align::Left},
        {" Désignation du produit", 272, Align::Left},
        {"Qté", 55, Align::Right},     {" P. U.", 95, Align::Right},
        {" Montant", 124, Align::Right}, {" Client", 164, Align::Left}};
    return kColumns;
}

void SalesJournal::fill_sales_journal_lists() {
    std::optional<std::vector<std::string>> products = product_designations(store_);
    // When either query fails, neither list is replaced, so `form.products` stays empty and the
    // next `tab_chosen` tries again.
    if (!products) return;
    std::optional<std::vector<std::string>> clients = client_names(store_);
    if (!clients) return;
    form.products = std::move(*products);
    form.clients = std::move(*clients);
}

void SalesJournal::tab_chosen() {
    // After a fill that brought at least one designation, later tab choices make no query.
    if (form.products.empty()) fill_sales_journal_lists();
}

namespace {

// `day` orders the lines, while `date` is the text shown; `reference` already carries its "BLF N°
// " or "BLC N° " prefix.
struct Line {
    long long day = 0;
    std::string date, reference, client_code, product_code;
    long long quantity = 0, price = 0, amount = 0;
};

}  // namespace

void SalesJournal::show_sales_journal() {
    // Cleared first, so a bad period or a failed query leaves an empty list and not the rows of an
    // earlier display; the `shown_` fields then stay as they were.
    form.rows.clear();
    const std::optional<Period> period = check_period(op_, form.from, form.to, " ");
    if (!period) return;
    const std::string client_filter = form.client;
    const std::string product_filter = form.product;
    // Both bounds are included, as in `datenum>=? And datenum<=?`.
    const store::Params range{to_text(period->from), to_text(period->to)};
    std::vector<Line> lines;
    std::set<std::string> clients, products;
    // Both sources read as: number, date, day, client, product, quantity, price, amount.
    auto gather = [&](const Row& r, const char* prefix) {
        clients.insert(r.text(3));
        products.insert(r.text(4));
        lines.push_back({r.integer(2), r.text(1), prefix + r.text(0), r.text(3), r.text(4),
                         r.integer(5), r.integer(6), r.integer(7)});
    };
    if (!store_.for_each(store::kBlfProd,
                        "SELECT numdoc, datedoc, datenum, codeclient, codeprod, qte, pu, mnt "
                        "FROM FblfProd where datenum>=? And datenum<=? "
                        "order by datenum, numdoc, rowid",
                        range,
                        [&](const Row& r) {
                            gather(r, "BLF N° ");
                            return true;
                        }))
        return;
    // Every line from here on comes from fblc; this count is where the cash-sale lines begin.
    const size_t instalment_lines = lines.size();
    // Header rows (amount 0) and lines of no amount are not sales.
    if (!store_.for_each(store::kBlc,
                        "SELECT Numdoc, DateDoc, DateNum, Codeclient, CodeProd, Qte, Pu, Mnt "
                        "FROM fblc where datenum>=? And datenum<=? And Mnt>0 "
                        "order by datenum, numdoc, rowid",
                        range, [&](const Row& r) {
                            if (r.integer(7) > 0) gather(r, "BLC N° ");
                            return true;
                        }))
        return;
    NameBook names(store_);
    // Only after both sources are read are the names looked up, one statement per table.
    if (!names.read_clients(clients) || !names.read_products(products)) return;
    // By day as a number; on one day instalment-sale lines before cash-sale lines. Each
    // source comes ordered by day, so merging the two keeps that order.
    auto by_day = [](const Line& a, const Line& b) { return a.day < b.day; };
    // Example: instalment days 3,5 and cash days 3,4 merge to 3 (BLF), 3 (BLC), 4, 5. Both
    // `inplace_merge` and the `stable_sort` fallback keep instalment lines first on an equal day.
    const auto middle = lines.begin() + static_cast<long>(instalment_lines);
    if (std::is_sorted(lines.begin(), middle, by_day) && std::is_sorted(middle, lines.end(), by_day))
        std::inplace_merge(lines.begin(), middle, lines.end(), by_day);
    else
        std::stable_sort(lines.begin(), lines.end(), by_day);

    std::vector<ListRow> rows;
    rows.reserve(lines.size() + 1);
    long long total = 0;
    for (const Line& l : lines) {
        const std::string& client = names.client(l.client_code);
        // Filters compare with the looked-up name, not the code, and only exact equality passes;
        // an unknown product's designation is "".
        if (!client_filter.empty() && client != client_filter) continue;
        const std::string& designation = names.product(l.product_code);
        if (!product_filter.empty() && designation != product_filter) continue;
        // The total counts only the lines that pass both filters.
        total += l.amount;
        ListRow row = kit::make_row({l.date, l.reference, designation, format_amount(l.quantity),
                                     format_amount(l.price), format_amount(l.amount), client});
        // Rows at odd positions (the second, fourth and so on) are grey.
        if (rows.size() % 2 == 1) row.background = kJournalGrey;
        rows.push_back(std::move(row));
    }
    // "T O T A L" stands in the unit price column and the sum in the amount column.
    ListRow last = kit::totals_row({"", "", "", "", "T O T A L", format_amount(total), ""});
    last.background = kJournalTotalBack;
    last.foreground = Rgb{255, 255, 255};
    last.cell_backgrounds.assign(last.cells.size(), std::nullopt);
    // Only the first four cells are dark grey; `nullopt` leaves the rest on the row's own
    // background.
    for (size_t i = 0; i < 4; ++i) last.cell_backgrounds[i] = kJournalTotalGrey;
    rows.push_back(std::move(last));
    form.rows = std::move(rows);
    // The picker texts are kept, not the day numbers, so the printout shows the period as it was
    // typed.
    form.shown_from = form.from;
    form.shown_to = form.to;
    form.shown_client = client_filter;
    form.shown_product = product_filter;
}

}  // namespace kelmo::sales
