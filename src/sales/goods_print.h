// The delivery note of a cash sale and the receipt note of a purchase receipt: what the tab
// shows (its fields and the rows of its line list), never what the tables hold. The tab
// saves the document before printing, so that the note and the file agree.
#pragma once

#include "print/print_job.h"

namespace kelmo::sales {

class CashSale;
class Receipt;

// "(#F2) Imprimer" of " VENTE ORDINAIRE": "BON DE LIVRAISON".
print::PrintOutcome print_cash_delivery_note(Operator& op, const CashSale& sale);
// "(#F2) Imprimer" of " ACHAT ": "BON DE RECEPTION".
print::PrintOutcome print_receipt_note(Operator& op, const Receipt& receipt);

}  // namespace kelmo::sales
