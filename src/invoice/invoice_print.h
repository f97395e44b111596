// The printed sales invoice: what the tab shows (its fields, its totals and the rows of its
// line list), never what the tables hold.
#pragma once

#include "print/print_job.h"

namespace kelmo::invoice {

class SalesInvoice;

// "Imprimer". Lines that do not fit on the first page go on over further pages under the
// column header again; the totals, the amount in words and the signature come after the
// last line, on a page of their own when they do not fit under it.
print::PrintOutcome print_invoice(Operator& op, const SalesInvoice& invoice);

}  // namespace kelmo::invoice
