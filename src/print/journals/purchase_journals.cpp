/*
 * Builds the rows of three list journals from the store: purchase receipt lines with their
 * discounts, the margin per product over a period, and the stock regularisations. Each journal
 * class has filter fields (period text, supplier or product) that its caller fills. Its show
 * method clears rows_, checks the period with check_period, reads the period's rows, and resolves
 * codes to names with one CodeNames load per kind. It then appends formatted ListRows, ending with
 * a coloured totals row where the journal has totals. Every failed check, read or load returns
 * before any row is appended, so rows_ stays empty.
 */
#include "print/journals/purchase_journals.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"

namespace kelmo::journals {

// Every product designation, sorted by fr_key with rowid breaking ties so equal keys keep their
// entry order; duplicate designations are kept as separate entries.
std::vector<std::string> product_designations(store::Store& store) {
    std::vector<std::string> out;
    store.for_each(store::kProd, "SELECT Prod FROM FProd order by fr_key(prod), rowid", {},
                   [&](const store::Row& r) {
                       out.push_back(r.text(0));
                       return true;
                   });
    return out;
}

// --- Receptions -------------------------------------------------------------------------

ReceptionsJournal::ReceptionsJournal(store::Store& store, Operator& op) : store_(store), op_(op) {}

// A single static list shared by every instance and by the page that builds the list view. Its
// eight entries match, in order, the eight cells of each journal row; the totals row fills only
// the first seven.
const std::vector<ListColumn>& ReceptionsJournal::columns() {
    static const std::vector<ListColumn> kColumns = {{"Date", 76, Align::Left},
                                                     {" Références", 90, Align::Left},
                                                     {" Désignation du produit", 232, Align::Left},
                                                     {" Qté", 55, Align::Right},
                                                     {" P. U.", 95, Align::Right},
                                                     {" Mnt ", 124, Align::Right},
                                                     {" Remise", 100, Align::Right},
                                                     {" Fournisseur", 108, Align::Left}};
    return kColumns;
}

// Works in two passes. The first collects the distinct supplier codes used on receipts. The second
// walks every supplier in name order and keeps those whose code was seen, so the combo lists only
// suppliers that have receipts, sorted by name.
void ReceptionsJournal::fill_receipt_suppliers() {
    suppliers.clear();
    std::unordered_set<std::string> named;
    if (!store_.for_each(store::kBr, "SELECT distinct CodeFour FROM Fbr", {},
                         [&](const store::Row& r) {
                             named.insert(r.text(0));
                             return true;
                         }))
        return;
    std::vector<std::string> names;
    if (!store_.for_each(store::kFour,
                         "SELECT CodeFour, nom FROM Ffour order by fr_key(nom), rowid", {},
                         [&](const store::Row& r) {
                             if (named.count(r.text(0))) names.push_back(r.text(1));
                             return true;
                         }))
        return;
    // Assigned only after both reads succeed; any failure leaves suppliers empty, as cleared
    // above.
    suppliers = std::move(names);
}

void ReceptionsJournal::show_receptions_journal() {
    rows_.clear();
    const std::optional<Period> period = check_period(op_, from, to);
    if (!period) return;
    // Each receipt row is copied first so that all supplier and product codes can be resolved in
    // one batch before any list row is built.
    struct Line {
        std::string number, date, supplier, product;
        long long quantity, price, amount, discount;
    };
    std::vector<Line> lines;
    // One day in a fixed order: by receipt number, then in the order the rows were entered.
    if (!store_.for_each(store::kBr,
                         "SELECT Numdoc, DateDoc, CodeFour, CodeProd, Qte, Pu, Mnt, remise "
                         "FROM fbr where datenum>=? And datenum<=? "
                         "order by datenum, numdoc, rowid",
                         {period->from_text, period->to_text}, [&](const store::Row& r) {
                             lines.push_back({r.text(0), r.text(1), r.text(2), r.text(3),
                                              r.integer(4), r.integer(5), r.integer(6),
                                              r.integer(7)});
                             return true;
                         }))
        return;
    // Suppliers are resolved for every line, products only for lines without a discount, because
    // discount lines show kDiscountDesignation in place of a product name.
    std::vector<std::string> supplier_codes, product_codes;
    for (const Line& l : lines) {
        supplier_codes.push_back(l.supplier);
        if (l.discount <= 0) product_codes.push_back(l.product);
    }
    CodeNames supplier_names(store_, CodeNames::Suppliers);
    CodeNames designations(store_, CodeNames::Products);
    if (!supplier_names.load(supplier_codes) || !designations.load(product_codes)) return;

    long long amounts = 0, discounts = 0;
    for (Line& l : lines) {
        const std::string& name = supplier_names.name(l.supplier);
        // The filter compares the resolved supplier name with the combo text: an empty filter
        // keeps every supplier, and a typed name must match exactly.
        if (!supplier.empty() && supplier != name) continue;
        // A line with a discount counts only its discount. Its amount is zeroed, so it adds
        // nothing to the amounts total; for example, amount 5000 with discount 300 adds 0 to
        // amounts and 300 to discounts.
        if (l.discount > 0) l.amount = 0;
        // Header rows without a discount and lines worth nothing are left out.
        if (l.amount <= 0 && l.discount <= 0) continue;
        amounts += l.amount;
        discounts += l.discount;
        ListRow row;
        row.cells.reserve(8);
        row.cells.push_back(std::move(l.date));
        row.cells.push_back("BR N° " + l.number);
        row.cells.push_back(l.discount > 0 ? std::string(kDiscountDesignation)
                                           : designations.name(l.product));
        // Quantity, unit price, amount and discount, in the order of the Qté, P. U., Mnt and
        // Remise columns.
        for (long long amount : {l.quantity, l.price, l.amount, l.discount})
            row.cells.push_back(format_amount(amount));
        row.cells.push_back(name);
        // The stripe follows the number of rows already kept, so skipped lines do not break the
        // alternation: the second, fourth and later even-numbered shown rows are grey.
        if (rows_.size() % 2 == 1) row.background = kGreyRow;
        rows_.push_back(std::move(row));
    }
    // Seven cells under eight columns: TOTAUX sits under P. U., the amounts total under Mnt and
    // the discounts total under Remise, and the supplier column gets no cell.
    ListRow last =
        row_of({"", "", "", "", "TOTAUX", format_amount(amounts), format_amount(discounts)});
    colour_cells(last, 0, 3, kReceptionsTotalsGrey);
    colour_cells(last, 4, 6, kReceptionsTotalsBack, kReceptionsTotalsText);
    rows_.push_back(std::move(last));
}

// --- Margin -----------------------------------------------------------------------------

std::optional<std::vector<MarginLine>> margin_lines(store::Store& store, const Period& period,
                                                    bool instalments, bool cash,
                                                    const std::string& product,
                                                    const std::function<void(int)>& progress) {
    // Quantity and amount are summed across both sales tables and keyed by product code text, so a
    // product sold both ways gets one combined entry.
    struct Sold {
        long long quantity = 0, amount = 0;
    };
    std::unordered_map<std::string, Sold> sold;
    // Sums of one sales table by product over the period. Where its product index holds the
    // amount (data folders made since it does), one pass over that index groups the sums
    // without a sort (the '+' keeps SQLite off the day index); elsewhere the day index
    // finds the period's rows.
    auto read = [&](int db, const char* table, const char* index) {
        // Counts the index columns named mnt, case-insensitively. A non-zero count means the
        // product index holds the amount, which selects the '+' form of the query below.
        const store::Rows covering = store.query(
            db, "SELECT count(*) FROM pragma_index_info(?) WHERE lower(name)='mnt'", {index});
        if (!covering.ok()) return false;
        const std::string sql =
            std::string("select codeprod, sum(qte), sum(mnt) from ") + table +
            (covering.first() != "0"
                 ? " where +datenum>=CAST(? AS INTEGER) and +datenum<=CAST(? AS INTEGER)"
                 : " where datenum>=? and datenum<=?") +
            " group by codeprod";
        return store.for_each(db, sql, {period.from_text, period.to_text},
                              [&](const store::Row& r) {
                                  Sold& s = sold[r.text(0)];
                                  s.quantity += r.integer(1);
                                  s.amount += r.integer(2);
                                  return true;
                              });
    };
    // Each kind of sale is read only when its flag is set; with both flags off, sold stays empty
    // and no line comes out.
    if (cash && !read(store::kBlc, "fblc", "Fblc_prod")) return std::nullopt;
    if (instalments && !read(store::kBlfProd, "FblfProd", "FblfProd_prod")) return std::nullopt;
    std::vector<MarginLine> lines;
    int read_products = 0;
    const bool ok = store.for_each(
        store::kProd, "select Codeprod, Prod, Pa from FProd order by fr_key(prod), rowid", {},
        [&](const store::Row& r) {
            // Every product row is counted, whether or not it is filtered out, so progress follows
            // the read of FProd, reporting the count every kProgressEvery rows.
            ++read_products;
            if (progress && read_products % kProgressEvery == 0) progress(read_products);
            // The product filter compares the designation exactly.
            if (!product.empty() && product != r.text(1)) return true;
            auto it = sold.find(r.text(0));
            // Products with no sales, or whose summed quantity is zero or negative, are left out.
            if (it == sold.end() || it->second.quantity <= 0) return true;
            MarginLine line;
            line.code = r.integer(0);
            line.designation = r.text(1);
            line.quantity = it->second.quantity;
            // Pa and the quantity are both taken in hundredths, so their product has four
            // decimals; dividing by 100 brings it back to hundredths, cut towards zero. The
            // 128-bit product keeps a large price times quantity from overflowing before the
            // division. For example, Pa 250 and quantity 300 give 75000 / 100 = 750.
            line.purchase =
                static_cast<long long>(static_cast<__int128>(r.integer(2)) * line.quantity / 100);
            line.sales = it->second.amount;
            line.margin = line.sales - line.purchase;
            lines.push_back(std::move(line));
            return true;
        });
    if (!ok) return std::nullopt;
    // A final report with the full count, which the periodic reports reach only when it is a
    // multiple of kProgressEvery.
    if (progress) progress(read_products);
    // A stable sort on the numeric code keeps designation order among lines with equal codes.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const MarginLine& a, const MarginLine& b) { return a.code < b.code; });
    return lines;
}

MarginJournal::MarginJournal(store::Store& store, Operator& op) : store_(store), op_(op) {}

const std::vector<ListColumn>& MarginJournal::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Code", 50, Align::Center},         {"Désignation du produit", 280, Align::Left},
        {"Qté vendue", 80, Align::Right},    {"Valeur achat", 150, Align::Right},
        {"Valeur vente", 150, Align::Right}, {"MARGE", 150, Align::Right}};
    return kColumns;
}

void MarginJournal::fill_margin_products() {
    products = product_designations(store_);
}

void MarginJournal::show_margin() {
    rows_.clear();
    progress = 0;
    const std::optional<Period> period = check_period(op_, from, to);
    if (!period) return;
    // The callback caps the reported product count at kMarginProgressEnd and repaints through
    // show_progress when one is set; with more products than that, the bar stays full until the
    // read ends.
    const auto lines = margin_lines(store_, *period, instalments, cash, product, [this](int n) {
        progress = std::min(n, kMarginProgressEnd);
        if (show_progress) show_progress();
    });
    if (!lines) return;
    // Set to the end here, because the last reported count may be below the cap.
    progress = kMarginProgressEnd;
    long long total = 0;
    for (const MarginLine& l : *lines) {
        // Only margins are totalled; the quantity, purchase and sales columns get no total.
        total += l.margin;
        ListRow row =
            row_of({std::to_string(l.code), l.designation, format_amount(l.quantity),
                    format_amount(l.purchase), format_amount(l.sales), format_amount(l.margin)});
        row.foreground = kMarginListText;
        rows_.push_back(std::move(row));
    }
    // TOTAL sits under Valeur vente and the sum under MARGE. Cells 0 to 5 are greyed first, then
    // cells 4 and 5 are recoloured, so the later call decides those two.
    ListRow last = row_of({"", "", "", "", "TOTAL", format_amount(total)});
    colour_cells(last, 0, 5, kMarginTotalGrey);
    colour_cells(last, 4, 5, kMarginTotalBack, kMarginTotalText);
    rows_.push_back(std::move(last));
}

// --- Regularisations --------------------------------------------------------------------

RegularisationsJournal::RegularisationsJournal(store::Store& store, Operator& op)
    : store_(store), op_(op) {}

const std::vector<ListColumn>& RegularisationsJournal::columns() {
    static const std::vector<ListColumn> kColumns = {{"Date", 90, Align::Center},
                                                     {" N° Doc.", 70, Align::Center},
                                                     {" Désignation du produit", 260, Align::Left},
                                                     {" Qté entrée", 80, Align::Right},
                                                     {" Qté sortie", 80, Align::Right},
                                                     {" Observations", 200, Align::Center}};
    return kColumns;
}

void RegularisationsJournal::fill_regularisation_products() {
    products = product_designations(store_);
}

void RegularisationsJournal::show_regularisations_journal() {
    rows_.clear();
    const std::optional<Period> period = check_period(op_, from, to);
    if (!period) return;
    // Whole rows are kept and read by position: 0 document number, 1 date, 3 product code, 4
    // quantity in, 5 quantity out, 6 observations. These positions depend on the column order of
    // fbrs.
    std::vector<store::Row> found;
    if (!store_.for_each(store::kBrs,
                         "SELECT * FROM fbrs where datenum>=? and datenum<=? "
                         "order by datenum, numdoc, rowid",
                         {period->from_text, period->to_text}, [&](const store::Row& r) {
                             found.push_back(r);
                             return true;
                         }))
        return;
    std::vector<std::string> codes;
    for (const store::Row& r : found) codes.push_back(r.text(3));
    CodeNames designations(store_, CodeNames::Products);
    if (!designations.load(codes)) return;
    for (const store::Row& r : found) {
        const std::string& designation = designations.name(r.text(3));
        // The product filter compares the resolved designation exactly; an empty filter keeps
        // every row.
        if (!product.empty() && product != designation) continue;
        ListRow row = row_of({r.text(1), r.text(0), designation, format_amount(r.integer(4)),
                              format_amount(r.integer(5)), r.text(6)});
        // Shown rows alternate, the second, fourth and later even-numbered ones grey, whatever
        // rows the filter skips.
        if (rows_.size() % 2 == 1) row.background = kGreyRow;
        rows_.push_back(std::move(row));
    }
}

}  // namespace kelmo::journals
