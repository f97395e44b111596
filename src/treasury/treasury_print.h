// The printouts of the Treasury window: the payment receipt of the payment tabs, the
// account cards and the global statements. Each prints what its tab shows.
#pragma once

#include <string>

#include "print/print_job.h"

namespace kelmo::treasury {

class PaymentTab;
class AccountCard;
class GlobalBalances;

// "(#F2) Imprimer" on a payment tab: "RECU DE VERSEMENT N° ..." on one page.
print::PrintOutcome print_payment_receipt(Operator& op, const PaymentTab& tab,
                                          const std::string& user);

// "(#F2) Imprimer" on "Fiche client" / "Fiche fournisseur".
print::PrintOutcome print_account_card(Operator& op, const AccountCard& card,
                                       const std::string& user);

// "(#F2) Imprimer" on "Etat global (CLIENTS)" / "Etat global (Fournisseurs)".
print::PrintOutcome print_global_balances(Operator& op, const GlobalBalances& balances,
                                          const std::string& user);

}  // namespace kelmo::treasury
