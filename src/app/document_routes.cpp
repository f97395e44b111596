/*
 * Maps a document's kind code to the working window that shows it, then opens that window modally
 * over whichever window is active, falling back to the parent passed in.
 */
#include "app/document_routes.h"

#include <QApplication>

#include "gui/session.h"
#include "sales/sales_window.h"
#include "treasury/treasury_window.h"

namespace kelmo::app {

DocumentWindow window_for(const std::string& kind) {
    if (kind == "BLF" || kind == "BLC" || kind == "BR") return DocumentWindow::Sales;
    if (kind == "CC" || kind == "VR" || kind == "VE") return DocumentWindow::Treasury;
    // Any other kind code, the empty string included, gives None, so open_document_window then
    // returns without opening anything.
    return DocumentWindow::None;
}

void open_document_window(gui::Session& session, QWidget* parent, const gui::DocumentRef& doc) {
    // The window opened stacks over the journal that asked for it.
    QWidget* over = QApplication::activeWindow() ? QApplication::activeWindow() : parent;
    switch (window_for(doc.kind)) {
        case DocumentWindow::Sales:
            return sales::sales_window(session, over, doc);
        case DocumentWindow::Treasury:
            return treasury::treasury_window(session, over, doc);
        case DocumentWindow::None:
            return;
    }
}

}  // namespace kelmo::app
