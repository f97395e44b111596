// The cash tab " Opérations de caisse" as plain values: cash receipts and expenses that
// belong to no document (table fcaisse), and the cash balance shown on request.
#pragma once

#include <string>
#include <vector>

#include "kit/document_cursor.h"
#include "treasury/cash_balance.h"
#include "util/list_rows.h"

namespace kelmo {
class Operator;
}

namespace kelmo::treasury {

struct CashForm {
    std::string number;   // "N° OPERATION:"
    std::string date;     // "DATE:" picker text
    std::string receipt;  // "RECETTE:"
    std::string expense;  // "DEPENSE:"
    std::string reason;   // "MOTIF:"
    bool show_all = false;  // "Afficher toutes les opérations de caisse"
    std::vector<ListRow> rows;  // N/O, date, reason, receipt, expense

    std::string opening;   // "SOLDE INITIAL: " (editable)
    std::string receipts;  // "TOTAL RECETTES : "
    std::string expenses;  // "TOTAL DEPENSES : "
    std::string balance;   // "NOUVEAU SOLDE: "
};

class CashRegister {
  public:
    CashRegister(store::Store& store, Operator& op, store::NumberBook& numbers);

    CashForm form;

    static const std::vector<ListColumn>& columns();

    // The window opened: "SOLDE INITIAL: " shows the stored opening balance.
    void window_opened();
    // The operator chose the tab: a number when the field is empty.
    void tab_chosen();

    // "(#F6) Nouvelle opération".
    void new_cash_operation();
    // "(#F5) Valider": true when the operation was stored.
    bool validate_cash_operation();
    // "(#Alt+#SUP) Supprimer".
    void delete_cash_operation();
    // A click on a list row: the operation goes into the fields.
    void pick_row(int row);
    // "Afficher toutes les opérations de caisse" ticked or cleared.
    void show_all_operations(bool on);
    // "(#F9) Actualiser les soldes".
    void refresh_balances();
    // Loads stored operation `number` into the fields (a journal line); false when none.
    bool load_cash_operation(long long number);

  private:
    void clear_entry();
    ListRow row_of(const std::string& number) const;
    // The operation stored under `number`, as a sentence naming it; "" when none.
    std::string describe(const std::string& number, bool& failed);

    store::Store& store_;
    Operator& op_;
    kit::DocumentCursor cursor_;
};

}  // namespace kelmo::treasury
