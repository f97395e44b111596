/*
 * Builds the Sales and receptions window: its frame with eight tab captions, one page object for
 * each tab but the last, and the routing of a document to the tab that shows its kind. The product
 * movement tab gets a callback into that routing, so clicking one of its rows opens the document
 * in its own tab. The regularisation tab gets the stock card tab. The two `sales_window` functions
 * build the window on the stack and run it from the session's selected entry, one of them opening
 * a given document first.
 */
#include "sales/sales_window.h"

#include <QTabWidget>
#include <string>

#include "gui/session.h"
#include "gui/working_window.h"
#include "sales/goods_tab.h"
#include "sales/instalment_tab.h"
#include "sales/regularisation_tab.h"
#include "sales/report_tabs.h"

namespace kelmo::sales {

namespace {
gui::FrameLayout frame_layout() {
    gui::FrameLayout frame;
    frame.title = kSalesWindowTitle;
    frame.background = QColor(255, 0, 255);
    // Eight captions in tab order; no page is created for " FERMER".
    frame.tabs = {"VENTE PAR FACILITE",
                  " VENTE ORDINAIRE",
                  " JOURNAL DE VENTE",
                  " ACHAT ",
                  " FICHE DE STOCK ",
                  " MOUVEMENT PRODUIT ",
                  " BRS ",
                  " FERMER"};
    frame.width_less = 30;
    frame.height_less = 50;
    return frame;
}
}  // namespace

SalesWindow::SalesWindow(gui::Session& session, QWidget* parent)
    : window_(std::make_unique<gui::WorkingWindow>(frame_layout(), parent)) {
    instalment_ = new InstalmentTab(window_->page(kInstalmentTab), session);
    window_->add_page(kInstalmentTab, instalment_);
    cash_sale_ = new CashSaleTab(window_->page(kCashSaleTab), session);
    window_->add_page(kCashSaleTab, cash_sale_);
    receipt_ = new ReceiptTab(window_->page(kReceiptTab), session);
    window_->add_page(kReceiptTab, receipt_);
    sales_journal_ = new SalesJournalTab(window_->page(kSalesJournalTab), session);
    window_->add_page(kSalesJournalTab, sales_journal_);
    stock_card_ = new StockCardTab(window_->page(kStockCardTab), session);
    window_->add_page(kStockCardTab, stock_card_);
    // A click on a movement row shows its document in its own tab of this window.
    movement_ = new ProductMovementTab(window_->page(kMovementTab), session,
                                       [this](const PickedDocument& doc) {
                                           show_document({doc.kind, doc.number});
                                       });
    window_->add_page(kMovementTab, movement_);
    // Takes the stock card tab, which is why that tab is built first.
    regularisation_ =
        new RegularisationTab(window_->page(kRegularisationTab), session, stock_card_);
    window_->add_page(kRegularisationTab, regularisation_);
}

SalesWindow::~SalesWindow() = default;

void SalesWindow::run(int tab) {
    window_->run(tab);
}

bool SalesWindow::show_document(const gui::DocumentRef& doc) {
    // "BLF" goes to instalment sales, "BLC" to cash sales, "BR" to receipts and "BRS" to
    // regularisation; each tab is selected before it is asked to show the number as text.
    if (doc.kind == "BLF") {
        window_->select_tab(kInstalmentTab);
        instalment_->show_document(std::to_string(doc.number));
        return true;
    }
    if (doc.kind == "BLC") {
        window_->select_tab(kCashSaleTab);
        cash_sale_->show_document(std::to_string(doc.number));
        return true;
    }
    if (doc.kind == "BR") {
        window_->select_tab(kReceiptTab);
        receipt_->show_document(std::to_string(doc.number));
        return true;
    }
    if (doc.kind == "BRS") {
        window_->select_tab(kRegularisationTab);
        regularisation_->show_document(std::to_string(doc.number));
        return true;
    }
    // Any other kind selects no tab and shows nothing.
    return false;
}

void sales_window(gui::Session& session, QWidget* parent) {
    SalesWindow window(session, parent);
    window.run(session.selected_entry);
}

void sales_window(gui::Session& session, QWidget* parent, const gui::DocumentRef& doc) {
    SalesWindow window(session, parent);
    // The lambda reports through `show_document` whether the document's kind matched a tab.
    window.window().run_on_document([&] { return window.show_document(doc); },
                                    session.selected_entry);
}

}  // namespace kelmo::sales
