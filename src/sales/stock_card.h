// The stock card tab " FICHE DE STOCK " as plain values: one product's stock at the start
// of a period, then every movement of the period in date order with the running stock.
// Regularisations count like the other movements, so the card ends at the product's stock.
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

struct StockCardForm {
    std::string product;                // "Produit:" (editable box text)
    std::vector<std::string> products;  // its entries
    std::string from, to;               // "Période du: " / "au" picker texts
    std::string pmp;                    // "PMP:" the product's average purchase price
    std::vector<ListRow> rows;
    // What the rows show, for the printout: the product and period of the last display.
    std::string shown_product, shown_from, shown_to;
};

class StockCard {
  public:
    StockCard(store::Store& store, Operator& op) : store_(store), op_(op) {}

    static const std::vector<ListColumn>& columns();

    StockCardForm form;

    void show_stock_card();
    void print_stock_card();

  private:
    store::Store& store_;
    Operator& op_;
};

}  // namespace kelmo::sales
