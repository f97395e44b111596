/*
 * Builds the Treasury window from a fixed frame layout. It creates one page object per tab on the
 * widget the frame provides for that tab, then registers each page under its tab index. The entry
 * functions build a new window on each call and run it, either on a chosen tab or on a journal
 * document, which show_document routes by kind to the cash page or to a payment page.
 */
#include "treasury/treasury_window.h"

#include <QTabWidget>

#include "gui/session.h"
#include "gui/working_window.h"
#include "treasury/treasury_pages.h"

namespace kelmo::treasury {

namespace {
gui::FrameLayout frame_layout() {
    gui::FrameLayout frame;
    frame.title = kTreasuryWindowTitle;
    frame.background = QColor(255, 0, 255);
    // The labels follow TreasuryTab order, so label i belongs to tab index i; " FERMER" comes
    // eighth, and no page is added for it.
    frame.tabs = {" Opérations de caisse ",     " Versement client",
                  " Versement fournisseur",     "Fiche client",
                  "Fiche fournisseur",          "Etat global (CLIENTS)",
                  "Etat global (Fournisseurs)", " FERMER"};
    frame.width_less = 100;
    frame.height_less = 50;
    return frame;
}
}  // namespace

TreasuryWindow::TreasuryWindow(gui::Session& session, QWidget* parent)
    : window_(std::make_unique<gui::WorkingWindow>(frame_layout(), parent)) {
    gui::WorkingWindow& w = *window_;
    // Every page is built first on its own tab widget, and only then are the pages registered with
    // add_page.
    cash_ = new CashPage(w.page(kCashTab), session);
    client_payments_ = new PaymentPage(w.page(kClientPaymentTab), session, Partner::Client);
    supplier_payments_ = new PaymentPage(w.page(kSupplierPaymentTab), session, Partner::Supplier);
    client_card_ = new CardPage(w.page(kClientCardTab), session, Partner::Client);
    supplier_card_ = new CardPage(w.page(kSupplierCardTab), session, Partner::Supplier);
    client_balances_ = new BalancesPage(w.page(kClientBalancesTab), session, Partner::Client);
    supplier_balances_ = new BalancesPage(w.page(kSupplierBalancesTab), session, Partner::Supplier);
    w.add_page(kCashTab, cash_);
    w.add_page(kClientPaymentTab, client_payments_);
    w.add_page(kSupplierPaymentTab, supplier_payments_);
    w.add_page(kClientCardTab, client_card_);
    w.add_page(kSupplierCardTab, supplier_card_);
    w.add_page(kClientBalancesTab, client_balances_);
    w.add_page(kSupplierBalancesTab, supplier_balances_);
}

TreasuryWindow::~TreasuryWindow() = default;

void TreasuryWindow::run(int tab) {
    window_->run(tab);
}

// "CC" goes to the cash page, "VR" to client payments and "VE" to supplier payments. The tab is
// selected before the document is loaded; any other kind returns false without selecting a tab.
bool TreasuryWindow::show_document(const gui::DocumentRef& doc) {
    if (doc.kind == "CC") {
        window_->select_tab(kCashTab);
        cash_->show_document(doc.number);
        return true;
    }
    if (doc.kind == "VR" || doc.kind == "VE") {
        PaymentPage* page = doc.kind == "VR" ? client_payments_ : supplier_payments_;
        window_->select_tab(doc.kind == "VR" ? kClientPaymentTab : kSupplierPaymentTab);
        page->show_document(doc.number);
        return true;
    }
    return false;
}

void treasury_window(gui::Session& session, QWidget* parent) {
    // An entry outside 0 to 6 falls back to the cash tab; for example, 9 opens tab 0.
    const int entry =
        session.selected_entry >= kCashTab && session.selected_entry <= kSupplierBalancesTab
            ? session.selected_entry
            : kCashTab;
    TreasuryWindow window(session, parent);
    window.run(entry);
}

void treasury_window(gui::Session& session, QWidget* parent, const gui::DocumentRef& doc) {
    TreasuryWindow window(session, parent);
    // Here selected_entry is passed on without the range check of the other overload.
    window.window().run_on_document([&] { return window.show_document(doc); },
                                    session.selected_entry);
}

}  // namespace kelmo::treasury
