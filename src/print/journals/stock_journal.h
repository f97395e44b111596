// The stock journal tab: for every product its initial quantity, entries, exits, final
// stock, weighted average purchase price and stock value, over every movement recorded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/print_job.h"
#include "util/list_rows.h"

namespace kelmo {
class Operator;
}
namespace kelmo::store {
class Store;
}

namespace kelmo::journals {

// Colours of the stock journal.
inline constexpr Rgb kStockListBack{253, 245, 230};
inline constexpr Rgb kStockListText{128, 0, 128};
inline constexpr Rgb kValueBack{255, 215, 0};  // the "Valeur" column
inline constexpr Rgb kValueText{0, 0, 205};
inline constexpr Rgb kStockTotalBack{105, 105, 105};
inline constexpr Rgb kStockTotalText{255, 255, 255};

// The file the journal is exported to, in the working folder.
inline constexpr const char* kStockExportFile = "journal_stock.xls";

// One product's figures, in hundredths.
struct StockLine {
    std::string code, designation;
    long long initial = 0, in = 0, out = 0, final = 0, pa = 0;
};

// Every product in designation order with its stock by sums: five grouped sums, each over
// one table, whatever the number of products. `progress` is called between the reads.
// Nothing when a query failed (reported).
std::optional<std::vector<StockLine>> stock_lines(store::Store& store,
                                                  const std::function<void()>& progress = {});

// Purchase price x quantity, both in hundredths: hundredths, the fraction cut (towards zero).
long long value_of(long long price, long long quantity);

class StockJournal {
  public:
    // `open_file` starts the spreadsheet program on a file, without waiting.
    using Opener = std::function<void(const std::string& path)>;

    StockJournal(store::Store& store, Operator& op);

    static const std::vector<ListColumn>& columns();

    // The tab's controls.
    bool show_positive = true, show_zero = true, show_negative = true;
    std::string date;      // "ARRETE AU", today when the window opened
    std::string progress;  // the one-line progress text
    // The window shows `progress` now (a long journal keeps the window painting).
    std::function<void()> show_progress;

    const std::vector<ListRow>& rows() const { return rows_; }

    void show_stock_journal();
    print::PrintOutcome print_stock_journal(const std::string& user);
    // Writes the journal as shown to kStockExportFile in `folder`; the path written, or ""
    // when it could not be (said to the operator).
    std::string export_stock_journal(const std::string& folder);
    // Opens the exported file; says so when there is none yet.
    void open_stock_export(const std::string& folder, const Opener& open_file);

  private:
    store::Store& store_;
    Operator& op_;
    std::vector<ListRow> rows_;
};

}  // namespace kelmo::journals
