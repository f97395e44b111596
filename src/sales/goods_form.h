// The cash-sale and receipt tabs as plain values: the texts of their fields, the option
// and check boxes, and the rows of their lists. The widgets copy these to and from their
// controls around every operation.
#pragma once

#include <string>
#include <vector>

#include "kit/chooser.h"
#include "kit/rows.h"
#include "util/list_rows.h"

namespace kelmo::sales {

// The four payment options under "Mode de payement:".
enum class PayOption { Cash, Cheque, Transfer, OnCredit };

struct GoodsForm {
    // Header band.
    std::string number;   // "N° BON:"
    std::string date;     // "Date:" picker text, "dd/mm/yyyy"
    std::string partner;  // "CLIENT:" / "FOURNISSEUR:"
    std::string address;  // "ADRESSE:"
    std::string tel;      // "N° TEL. :"

    // Line band.
    std::string code;         // "Code produit:"
    std::string designation;  // "Désignation:"
    std::string quantity;     // "Quantité:"
    std::string unit_price;   // "P. U.:"
    std::string amount;       // "Montant:"

    // Product panel.
    std::string purchase_price;    // "Prix d'achat :"
    std::string instalment_price;  // "Prix de vente VF :"
    std::string cash_price;        // "Prix de vente VC :"
    std::string wholesale_price;   // "Prix de vente VG :" (no such price is kept)
    std::string stock;             // "S T O C K :"

    // Payment.
    std::string mode = "ESPECE";  // "Mode de payement:"
    PayOption option = PayOption::Cash;
    std::string till;             // "Caisse de versement:"
    bool print_loading = false;   // "Imprimer Bon de chargement" (cash sale)
    bool print_delivery = false;  // "Imprimer Bon de livraison" (cash sale)

    // Totals.
    std::string total;      // "TOTAL HT :"
    std::string discount;   // "REMISE :"
    std::string net;        // "NET A PAYER:"
    std::string paid;       // "VERSEMENT:"
    std::string remaining;  // "RESTE A PAYER :"

    // Lists.
    kit::Chooser chooser;        // " Sélectionnez ..."
    std::vector<ListRow> lines;  // reference, designation, qty, unit price, amount
};

}  // namespace kelmo::sales
