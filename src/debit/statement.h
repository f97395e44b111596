// The statement tab's logic ("RELEVE DES OPERATIONS ECHEANCES"): a client who bought on
// instalments, one of the client's file numbers, the sale's schedule figures and every
// instalment paid with the running balance; and its printout. Qt-free.
#pragma once

#include <string>
#include <vector>

#include "print/print_job.h"
#include "util/list_rows.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::debit {

// The tab as plain values. The value fields hold their texts as shown, each followed by
// one space.
struct StatementForm {
    std::string client;                     // the client box's text
    std::vector<std::string> clients;       // its entries
    std::string ccp;                        // "N° CCP: "
    std::string file_number;                // the file-number box's text
    std::vector<std::string> file_numbers;  // its entries
    std::string doc_number, date, total, discount, first_payment, net, months, monthly, per_month,
        per_instalment;
    std::vector<ListRow> payments;  // the statement list
};

class DebitStatement {
  public:
    DebitStatement(store::Store& store, Operator& op);

    StatementForm form;
    const std::string& client_code() const { return client_code_; }

    // The tab became current: the clients who have instalment sales, by name.
    void fill_statement_clients();
    // The client box changed: `index` is the entry chosen (-1 when typed), so that two
    // clients of one name stay apart. Clears the document shown first.
    void choose_statement_client(int index = -1);
    // The file-number box changed: the document of that file number among the client's.
    void show_statement_document(int index = -1);
    // "Afficher les échéances".
    void show_statement_payments();
    // "Imprimer le relevé".
    print::PrintOutcome print_statement();

  private:
    void clear_document();

    store::Store& store_;
    Operator& op_;
    std::string client_code_;
    long long net_ = 0;                      // the net to pay of the document shown, in hundredths
    std::vector<std::string> client_codes_;  // beside form.clients
    std::vector<std::string> doc_numbers_;   // beside form.file_numbers
};

}  // namespace kelmo::debit
