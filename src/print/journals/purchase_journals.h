// The receptions journal (purchase receipt lines and the discounts granted), the margin per
// product over a period, and the regularisations journal.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/journals/journal_common.h"
#include "print/print_job.h"
#include "util/list_rows.h"

namespace kelmo::journals {

inline constexpr Rgb kReceptionsListBack{240, 230, 140};
inline constexpr Rgb kReceptionsTotalsGrey{128, 128, 128};
inline constexpr Rgb kReceptionsTotalsBack{46, 139, 87};
inline constexpr Rgb kReceptionsTotalsText{255, 250, 240};
inline constexpr Rgb kMarginListBack{238, 232, 170};
inline constexpr Rgb kMarginListText{47, 79, 79};
inline constexpr Rgb kMarginTotalGrey{205, 205, 205};
inline constexpr Rgb kMarginTotalBack{65, 105, 225};
inline constexpr Rgb kMarginTotalText{255, 255, 255};
inline constexpr Rgb kRegularisationsListBack{240, 230, 140};

inline constexpr const char* kDiscountDesignation = "Remise accordée sur achat";
inline constexpr int kMarginProgressEnd = 800;

class ReceptionsJournal {
  public:
    ReceptionsJournal(store::Store& store, Operator& op);
    static const std::vector<ListColumn>& columns();

    std::string from, to;
    std::string supplier;                // the filter, as typed
    std::vector<std::string> suppliers;  // the filter's entries
    const std::vector<ListRow>& rows() const { return rows_; }

    // The suppliers some receipt names, in name order.
    void fill_receipt_suppliers();
    void show_receptions_journal();
    print::PrintOutcome print_receptions_journal();

  private:
    store::Store& store_;
    Operator& op_;
    std::vector<ListRow> rows_;
};

// One product's sales over a period, in hundredths.
struct MarginLine {
    long long code = 0;
    std::string designation;
    long long quantity = 0, purchase = 0, sales = 0, margin = 0;
};

// The products sold in the period (cash sales when `cash`, instalment sales when
// `instalments`), by product code, each with its value at its current purchase price; only
// the product named `product` when it is not empty. Four grouped sums however many
// products. `progress` gets the number of products read.
std::optional<std::vector<MarginLine>> margin_lines(store::Store& store, const Period& period,
                                                    bool instalments, bool cash,
                                                    const std::string& product,
                                                    const std::function<void(int)>& progress = {});

class MarginJournal {
  public:
    MarginJournal(store::Store& store, Operator& op);
    static const std::vector<ListColumn>& columns();

    std::string from, to;
    std::string product;
    std::vector<std::string> products;
    bool instalments = true, cash = true;  // "VF", "VC"
    int progress = 0;                      // 0 to kMarginProgressEnd
    std::function<void()> show_progress;
    const std::vector<ListRow>& rows() const { return rows_; }

    void fill_margin_products();
    void show_margin();
    print::PrintOutcome print_margin();

  private:
    store::Store& store_;
    Operator& op_;
    std::vector<ListRow> rows_;
};

class RegularisationsJournal {
  public:
    RegularisationsJournal(store::Store& store, Operator& op);
    static const std::vector<ListColumn>& columns();

    std::string from, to;
    std::string product;
    std::vector<std::string> products;
    const std::vector<ListRow>& rows() const { return rows_; }

    void fill_regularisation_products();
    void show_regularisations_journal();
    print::PrintOutcome print_regularisations_journal();

  private:
    store::Store& store_;
    Operator& op_;
    std::vector<ListRow> rows_;
};

// Every designation, in alphabetical order (the product filters' entries).
std::vector<std::string> product_designations(store::Store& store);

}  // namespace kelmo::journals
