// The invoice tab as plain values: the texts of its fields and the rows of its lists. The
// widget copies these to and from its controls around every operation.
#pragma once

#include <string>
#include <vector>

#include "kit/chooser.h"
#include "util/list_rows.h"

namespace kelmo::invoice {

// The four options of "Mode de paiement...".
enum class PaymentOption { Cash, Cheque, Transfer, OnAccount };

struct InvoiceForm {
    // Top frame.
    std::string number;                 // "N° Facture:" (editable box text)
    std::vector<std::string> numbers;   // its entries: every stored invoice, once
    std::string date;                   // "Date:" picker text, "dd/mm/yyyy"
    std::string client;                 // "Client:"
    std::string product;                // "Produit:" (editable box text)
    std::vector<std::string> products;  // its entries: every designation
    std::string unit;                   // "U.M.:"
    std::string quantity;               // "Quantité:"
    std::string unit_price;             // "Prix unitaire:"
    std::string amount;                 // "Montant:"

    // Lines: product code, designation, unit of measure, qty, unit price, amount.
    std::vector<ListRow> lines;

    // Payment and totals.
    PaymentOption option = PaymentOption::OnAccount;
    std::string mode;                       // the payment-mode field
    std::string rate = "19";                // "Taux TVA="
    std::string vat_label = "TVA (19%): ";  // caption of the VAT total: the rate it used
    std::string ht = "0.00";                // "Total HT:"
    std::string tva = "0.00";
    std::string timbre = "0.00";  // "TIMBRE:"
    std::string ttc = "0.00";     // "Total TTC:"

    // Clients offered while the name is typed.
    kit::Chooser chooser;
};

}  // namespace kelmo::invoice
