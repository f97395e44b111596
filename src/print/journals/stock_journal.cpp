/*
 * Computes each product's stock from every recorded movement, then shows, exports or opens the
 * stock journal. stock_lines makes five grouped sums, one per table and column, into maps keyed by
 * product code. It then walks FProd in designation order, combining each product's initial
 * quantity with its entries and exits. show_stock_journal turns those lines into rows, filtered by
 * the sign of the final stock, with a value column and a total. export_stock_journal writes rows_
 * as last shown, so it needs a prior show, and open_stock_export opens only a file already
 * exported.
 */
#include "print/journals/stock_journal.h"

#include <filesystem>
#include <unordered_map>

#include "masters/spreadsheet.h"
#include "print/journals/journal_common.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"

namespace kelmo::journals {

namespace {

using Sums = std::unordered_map<std::string, long long>;

// One grouped sum per product code of one table.
bool read_sums(store::Store& store, int db, const char* sql, Sums& sums) {
    return store.for_each(db, sql, {}, [&](const store::Row& r) {
        // Adds rather than assigns, so a code that appears on several rows is summed.
        sums[r.text(0)] += r.integer(1);
        return true;
    });
}

long long sum_of(const Sums& sums, const std::string& code) {
    auto it = sums.find(code);
    // A code absent from a table counts as no movement.
    return it == sums.end() ? 0 : it->second;
}

}  // namespace

long long value_of(long long price, long long quantity) {
    // For example, price 1250 and quantity 300 give 375000 / 100 = 3750. The 128-bit product
    // avoids long long overflow before the division, and the division cuts towards zero, so -150
    // times 3 gives -450 / 100 = -4.
    return static_cast<long long>(static_cast<__int128>(price) * quantity / 100);
}

std::optional<std::vector<StockLine>> stock_lines(store::Store& store,
                                                  const std::function<void()>& progress) {
    struct Source {
        int db;
        const char* sql;
        Sums sums;
    };
    // Entries come from receipts (fbr qte) and regularisations in (fBrs qe); exits come from
    // instalment sales, cash sales and regularisations out (fBrs qs). The indices 0–1 and 2–4 used
    // below depend on this order.
    Source sources[] = {
        {store::kBr, "select codeprod, SUM(qte) from fbr group by codeprod", {}},
        {store::kBrs, "select codeprod, SUM(qe) from fBrs group by codeprod", {}},
        {store::kBlfProd, "select codeprod, SUM(qte) from FblfProd group by codeprod", {}},
        {store::kBlc, "select codeprod, SUM(qte) from fblc group by codeprod", {}},
        {store::kBrs, "select codeprod, SUM(qs) from fBrs group by codeprod", {}}};
    for (Source& s : sources) {
        if (!read_sums(store, s.db, s.sql, s.sums)) return std::nullopt;
        // Called once after each of the five reads.
        if (progress) progress();
    }
    std::vector<StockLine> lines;
    const bool ok = store.for_each(
        store::kProd, "select Codeprod, Prod, Qi, Pa from FProd order by fr_key(prod), rowid", {},
        [&](const store::Row& r) {
            StockLine line;
            line.code = r.text(0);
            line.designation = r.text(1);
            line.initial = r.integer(2);
            line.pa = r.integer(3);
            line.in = sum_of(sources[0].sums, line.code) + sum_of(sources[1].sums, line.code);
            line.out = sum_of(sources[2].sums, line.code) + sum_of(sources[3].sums, line.code) +
                       sum_of(sources[4].sums, line.code);
            // For example, initial 1000, entries 500 and exits 200 give a final stock of 1300.
            line.final = line.initial + line.in - line.out;
            lines.push_back(std::move(line));
            return true;
        });
    if (!ok) return std::nullopt;
    return lines;
}

StockJournal::StockJournal(store::Store& store, Operator& op) : store_(store), op_(op) {}

const std::vector<ListColumn>& StockJournal::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Code P.", 60, Align::Center},    {"Désignation du produit", 300, Align::Left},
        {"Q. initiale", 70, Align::Right}, {"Q. entrée", 70, Align::Right},
        {"Q. sortie", 70, Align::Right},   {"Stock final", 70, Align::Right},
        {"P. M. P.", 95, Align::Right},    {"Valeur", 150, Align::Right}};
    return kColumns;
}

void StockJournal::show_stock_journal() {
    rows_.clear();
    auto lines = stock_lines(store_, show_progress);
    if (!lines) {
        progress.clear();
        return;
    }
    long long total = 0;
    int shown = 0;
    for (size_t i = 0; i < lines->size(); ++i) {
        StockLine& l = (*lines)[i];
        // Each line falls into exactly one sign class and is kept only when that class's flag is
        // set.
        const bool wanted = l.final > 0 ? show_positive : l.final == 0 ? show_zero : show_negative;
        if (wanted) {
            // Valued at the product's Pa times its final stock.
            const long long value = value_of(l.pa, l.final);
            total += value;
            ListRow row;
            row.cells.reserve(8);
            row.cells.push_back(l.code);  // still shown as the progress below
            row.cells.push_back(std::move(l.designation));
            for (long long amount : {l.initial, l.in, l.out, l.final, l.pa, value})
                row.cells.push_back(format_amount(amount));
            row.foreground = kStockListText;
            // Counts shown rows only, so every second shown row is grey, starting with the second.
            if (++shown % 2 == 0) row.background = kGreyRow;
            colour_cells(row, 7, 7, kValueBack, kValueText);
            rows_.push_back(std::move(row));
        }
        // Progress follows lines read, not rows shown, once every kProgressEvery products.
        if (show_progress && (i + 1) % kProgressEvery == 0) {
            progress = l.code;
            show_progress();
        }
    }
    // T O T A L sits under P. M. P. and the sum of values under Valeur; all eight cells take the
    // totals colours.
    ListRow last = row_of({"", "", "", "", "", "", "T O T A L", format_amount(total)});
    colour_cells(last, 0, 7, kStockTotalBack, kStockTotalText);
    rows_.push_back(std::move(last));
    // Cleared on both exits, so no stale progress text is left after a show.
    progress.clear();
}

std::string StockJournal::export_stock_journal(const std::string& folder) {
    const std::string written = masters::export_list(
        op_, folder, kStockExportFile, {"JOURNAL DE STOCK", "ARRETE AU", date}, columns(), rows_);
    if (!written.empty()) op_.message("Confirmation", "Journal de stock exporté vers " + written);
    return written;
}

void StockJournal::open_stock_export(const std::string& folder, const Opener& open_file) {
    const std::filesystem::path path = std::filesystem::path(folder) / kStockExportFile;
    std::error_code error;
    // The error_code overload does not throw; an error counts as a missing file.
    if (!std::filesystem::exists(path, error)) {
        op_.message("Erreur", "Le fichier " + path.string() +
                                  " n'existe pas : exportez d'abord le journal !");
        return;
    }
    // Passes an absolute path to the opener.
    if (open_file) open_file(std::filesystem::absolute(path).string());
}

}  // namespace kelmo::journals
