// The sales journal tab " JOURNAL DE VENTE " as plain values: every sale line (instalment
// and cash) of a period, for one client or one product when asked, with its printout.
#pragma once

#include <string>
#include <vector>

#include "util/list_rows.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::sales {

inline constexpr Rgb kJournalNavy{0, 0, 128};
inline constexpr Rgb kJournalBack{240, 248, 255};
inline constexpr Rgb kJournalGrey{218, 218, 218};
inline constexpr Rgb kJournalTotalBack{65, 105, 225};
inline constexpr Rgb kJournalTotalGrey{169, 169, 169};

struct SalesJournalForm {
    std::string from, to;               // "PERIODE DU :" / "AU :" picker texts
    std::string client;                 // "CLIENT:" (editable box text)
    std::vector<std::string> clients;   // its entries
    std::string product;                // "PRODUIT:"
    std::vector<std::string> products;  // its entries
    std::vector<ListRow> rows;
    // What the rows show, for the printout: the period and filters of the last display.
    std::string shown_from, shown_to, shown_client, shown_product;
};

class SalesJournal {
  public:
    SalesJournal(store::Store& store, Operator& op) : store_(store), op_(op) {}

    static const std::vector<ListColumn>& columns();

    SalesJournalForm form;

    // Fills the product and client boxes (tab chosen while the product box is empty).
    void fill_sales_journal_lists();
    void tab_chosen();
    void show_sales_journal();
    void print_sales_journal();

  private:
    store::Store& store_;
    Operator& op_;
};

}  // namespace kelmo::sales
