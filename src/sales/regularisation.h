// The regularisation tab " BRS " as plain values and its operations: the one document
// whose only purpose is to correct a product's stock (FBrs, one row per document). Every
// operation reads the form afresh and writes its results back to it.
#pragma once

#include <string>
#include <vector>

#include "kit/document_cursor.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
class NumberBook;
}  // namespace store
}  // namespace kelmo

namespace kelmo::sales {

struct RegularisationForm {
    std::string number;                  // "N° BRS:"
    std::string date;                    // "Date:" picker text, "dd/mm/yyyy"
    std::string product;                 // "Produit:" (editable box text)
    std::vector<std::string> products;   // its entries
    std::string quantity_in;             // "Quantité entrée:"
    std::string quantity_out;            // "Quantité sortie:"
    std::string obs;                     // "Observations:"
    std::string old_stock;               // "Ancien stock:" (read-only)
    std::string new_stock;               // "Nouveau stock:" (read-only)
};

class Regularisation {
  public:
    Regularisation(store::Store& store, Operator& op, store::NumberBook& numbers);

    RegularisationForm form;
    const kit::DocumentCursor& cursor() const { return cursor_; }

    // The next free number, noted as the limit of "Numéro suivant"; nothing when the
    // numbering failed (reported).
    std::optional<long long> new_regularisation_number();
    void clear_regularisation_form();
    void new_regularisation();
    // True when the regularisation and its product's stock were written.
    bool validate_regularisation();
    void load_regularisation();
    void delete_regularisation();
    void previous_regularisation();
    void next_regularisation();

    // Return in "Quantité entrée:": true when the focus goes to "Observations:" (a
    // quantity was entered), false for "Quantité sortie:".
    bool quantity_in_given() const;
    // Tab-change initialisation: a new regularisation when the number field is empty.
    void tab_chosen();

  private:
    // The number to write: the owned one, or a new one when the field holds no number.
    // Nothing (with its message) when the field names another document.
    std::optional<long long> number_to_write();
    // Browsing: loads `n` when it exists, otherwise an empty form.
    void browse_to(long long n);

    store::Store& store_;
    Operator& op_;
    kit::DocumentCursor cursor_;
    // The product of the regularisation loaded (its code), "" for a new one.
    std::string loaded_code_;
};

}  // namespace kelmo::sales
