#include "sales/quick_product.h"

#include "masters/products.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::sales {

bool save_quick_product(store::Store& store, Operator& op, QuickProduct& p) {
    if (trim(p.designation).empty()) {
        op.message("Erreur", "La désignation du Produit est incorrecte !");
        return false;
    }
    for (std::string* f : {&p.initial, &p.purchase, &p.wholesale, &p.cash, &p.instalment})
        if (trim(*f).empty()) *f = "0";
    // What is stored must be a number the files hold as whole hundredths ("P.V. GROS:" is
    // not stored).
    const char* refusal = nullptr;
    if (!is_amount(p.initial))
        refusal = "Quantité initiale incorrecte !";
    else if (!is_amount(p.purchase))
        refusal = "Prix d'achat incorrect !";
    else if (!is_amount(p.cash) || !is_amount(p.instalment))
        refusal = "Prix de vente incorrect !";
    if (refusal) {
        op.message("Erreur", refusal);
        return false;
    }
    auto cents = [](const std::string& s) { return to_text(whole_value(to_hundredths(s))); };
    // The code is allocated and taken in one transaction; the stock is left to the next
    // recompute.
    masters::ProductRecord product{"",
                                   trim(p.designation),
                                   cents(p.initial),
                                   cents(p.purchase),
                                   cents(p.instalment),
                                   cents(p.cash),
                                   std::nullopt};
    if (!masters::insert_new_product(store, product)) return false;
    op.message("Confirmation", "Le nouveau produit a été ajouté dans la table ! ");
    return true;
}

}  // namespace kelmo::sales
