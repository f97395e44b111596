// The payment tabs " Versement client" (fVerR) and " Versement fournisseur" (fVerE) as
// plain values: one logic for both, told apart by the partner.
#pragma once

#include <string>
#include <vector>

#include "kit/chooser.h"
#include "kit/document_cursor.h"

namespace kelmo {
class Operator;
}

namespace kelmo::treasury {

enum class Partner { Client, Supplier };

struct PaymentForm {
    std::string number;   // "VERSEMENT N°"
    std::string date;     // "Date de versement:" picker text
    std::string name;     // "Nom du client:" / "Nom du fournisseur:"
    std::string address;  // "Adresse:"
    std::string tel;      // "N° Téléphone:"
    std::string si;       // "Solde initial:"
    std::string amount;   // "Montant Versé:"
    std::string mode;     // "Mode de versement:" (editable box text)
    std::vector<std::string> modes;  // its entries
    std::string obs;                 // "Observations:"
    std::string old_balance;         // "ANCIEN SOLDE:"
    std::string new_balance;         // "NOUVEAU SOLDE:"
    kit::Chooser chooser;            // " Sélectionnez ..."
};

// The mode as stored when it is accepted: every cash mode ("ESPECE", "ESPECES",
// "ESPECE 2") becomes exactly "ESPECE", a cheque keeps its text, "VO" stays; nothing when
// it is refused.
std::optional<std::string> accepted_mode(const std::string& typed);

class PaymentTab {
  public:
    PaymentTab(store::Store& store, Operator& op, store::NumberBook& numbers, Partner partner);

    PaymentForm form;
    Partner partner() const { return partner_; }
    // The code of the partner shown (chosen, shown with a payment or validated); "" none.
    const std::string& partner_code() const { return partner_code_; }

    // The operator chose the tab: the mode box refilled, a number when the field is empty.
    void tab_chosen();
    // The name field was typed in: the names that hold the text. After a payment was
    // validated, typing a name starts the next payment under a new number.
    void search_by_name();
    // A click on chooser row `row`: that partner's fields.
    void choose(int row);

    // "(#F6) Nouveau versement".
    void new_payment();
    // "(#F5) Valider": true when the payment was stored.
    bool validate_payment();
    // "(#Alt+#SUP) Supprimer".
    void delete_payment();
    // The arrows.
    void previous_payment();
    void next_payment();
    // Shows stored payment `number`; the fields are emptied when there is none.
    bool load_payment(long long number);
    // "Actualiser le solde": the partner's balance before and after this payment.
    void refresh_balance();

  private:
    struct Names;
    const Names& names() const;
    void clear_fields();
    void clear_partner_fields();
    bool show_partner(const std::string& code);
    // The stored payment `number` as a sentence naming it; "" when none.
    std::string describe(const std::string& number, bool& failed);
    // The partner the payment goes to: its code, or "" to create one; nothing to stop.
    std::optional<std::string> resolve_partner(const std::string& name);

    store::Store& store_;
    Operator& op_;
    Partner partner_;
    kit::DocumentCursor cursor_;
    std::string partner_code_;
    bool validated_ = false;  // the fields show the payment just validated
};

}  // namespace kelmo::treasury
