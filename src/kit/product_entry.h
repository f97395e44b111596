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
// chooser offers; by code, the one of that product code or reference. Nothing when none
// is named so (or a query failed, reported).
std::optional<std::string> typed_product_by_designation(store::Store& store, const Chooser& chooser,
                                                        const std::string& designation);
std::optional<std::string> typed_product_by_code(store::Store& store, const std::string& code);

}  // namespace kelmo::kit
