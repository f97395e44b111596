// A product as the document tabs show it beside their line fields, and the product the
// operator named by typing its designation or code and pressing Return: the same panel and
// price as a click in the chooser gives.
#pragma once

#include <optional>
#include <string>

#include "kit/chooser.h"

namespace kelmo::store {
class Store;
}

namespace kelmo::kit {

struct ProductPanel {
    std::string code, designation;
    std::string purchase_price;    // "Prix d'achat :" (the average purchase price)
    std::string instalment_price;  // "Prix de vente VF :"
    std::string cash_price;        // "Prix de vente VC :"
    std::string stock;             // "S T O C K :", whole units
};

// The panel of product `code`; nothing when there is none or the query failed (reported).
std::optional<ProductPanel> product_panel(store::Store& store, const std::string& code);

// The product typed: by designation, the one of that designation, else the only entry the
// chooser offers; `by_code`, the one of that product code or reference. Nothing when none
// is named so (or a query failed, reported).
std::optional<std::string> typed_product(store::Store& store, const Chooser& chooser,
                                         const std::string& code, const std::string& designation,
                                         bool by_code);

// Shows the panel of product `code` in `form` (any form with the panel's fields); false
// when there is none.
template <typename Form>
bool show_product_panel(store::Store& store, Form& form, const std::string& code) {
    const std::optional<ProductPanel> p = product_panel(store, code);
    if (!p) return false;
    form.designation = p->designation;
    form.purchase_price = p->purchase_price;
    form.instalment_price = p->instalment_price;
    form.cash_price = p->cash_price;
    form.stock = p->stock;
    return true;
}

}  // namespace kelmo::kit
