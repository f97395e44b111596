// The product movement tab " MOUVEMENT PRODUIT " as plain values: the receipts and the
// sales of one product over a period side by side, with their totals and the product's
// current stock. A click on a row names the document to open.
#pragma once

#include <optional>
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

struct ProductMovementForm {
    std::string product;                // "Produit:" (editable box text)
    std::vector<std::string> products;  // its entries: the products that ever moved
    std::string from, to;               // "Période du: " / "au" picker texts
    std::vector<ListRow> receipts;      // "A C H A T"
    std::vector<ListRow> sales;         // "V E N T E"
    std::string stock;                  // "STOCK :" whole units
    std::string shown_product, shown_from, shown_to;  // of the last display (printout)
};

// A document a row names: its kind as the window knows it ("BR", "BLF", "BLC") and number.
struct PickedDocument {
    std::string kind;
    long long number = 0;
    bool operator==(const PickedDocument&) const = default;
};

class ProductMovement {
  public:
    ProductMovement(store::Store& store, Operator& op) : store_(store), op_(op) {}

    static const std::vector<ListColumn>& receipt_columns();
    static const std::vector<ListColumn>& sale_columns();

    ProductMovementForm form;

    // Fills the product box with the designations of the products that have a receipt or a
    // sale line.
    void fill_movement_products();
    void show_product_movement();
    void print_product_movement();
    // Tab-change initialisation: the product box is filled while it is empty.
    void tab_chosen();

    // The document of receipt row / sale row `row`; nothing for the totals row or outside.
    std::optional<PickedDocument> receipt_at(int row) const;
    std::optional<PickedDocument> sale_at(int row) const;

  private:
    store::Store& store_;
    Operator& op_;
};

}  // namespace kelmo::sales
