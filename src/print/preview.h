// The print preview every "Imprimer" opens first: the job's pages on screen (zoom, pages),
// "Imprimer…" for the printer dialog and "Enregistrer en PDF…" for a PDF file under a name
// proposed from the printout ("Facture-12.pdf").
//
// Program start-up hands it to the Qt operator as its printer choice:
//     op.set_printer_dialog([&op](QWidget* parent) { return print::preview_target(op, parent); });
// The job is drawn again for every target (the preview's printer, the printer chosen, the
// PDF file), each time with that target's own page size and font metrics.
#pragma once

#include <functional>
#include <memory>

#include "util/operator.h"
#include "util/print_target.h"

class QWidget;

namespace kelmo::print {

using PrinterChoice = std::function<std::unique_ptr<PrintTarget>(QWidget* parent)>;

// A target that shows each job in the preview window. `printers` is the printer dialog
// (show_printer_dialog); the PDF file is chosen through `op`.
std::unique_ptr<PrintTarget> preview_target(Operator& op, QWidget* parent,
                                            PrinterChoice printers = {});

}  // namespace kelmo::print
