/*
 * Builds the invoice window: a WorkingWindow is built from frame_layout with the two tabs, an
 * InvoiceTab is placed on page 0, and the window runs on the tab the session selected.
 * invoice_window keeps the window on its stack until run returns.
 */
#include "invoice/invoice_window.h"

#include "gui/session.h"
#include "gui/working_window.h"
#include "invoice/invoice_tab.h"

namespace kelmo::invoice {

namespace {
gui::FrameLayout frame_layout() {
    gui::FrameLayout frame;
    frame.title = kInvoiceWindowTitle;
    frame.background = QColor(250, 213, 152);
    frame.tabs = {" FACTURE VENTE", " FERMER"};
    frame.width_less = 300;
    frame.height_less = 100;
    return frame;
}
}  // namespace

InvoiceWindow::InvoiceWindow(gui::Session& session, QWidget* parent)
    : window_(std::make_unique<gui::WorkingWindow>(frame_layout(), parent)) {
    // tab_ keeps the tab reachable through tab() once it has been added to page 0.
    tab_ = new InvoiceTab(window_->page(0), session);
    window_->add_page(0, tab_);
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::run(int tab) {
    window_->run(tab);
}

void invoice_window(gui::Session& session, QWidget* parent) {
    InvoiceWindow window(session, parent);
    // The window is destroyed when this returns, after run has returned.
    window.run(session.selected_entry);
}

}  // namespace kelmo::invoice
