// The Treasury window: the cash register, the client and supplier payments, the account
// cards and the global balances, one tab each, and " FERMER" that closes it.
#pragma once

#include <memory>

class QWidget;

namespace kelmo::gui {
struct DocumentRef;
struct Session;
class WorkingWindow;
}  // namespace kelmo::gui

namespace kelmo::treasury {

class CashPage;
class PaymentPage;
class CardPage;
class BalancesPage;

inline constexpr const char* kTreasuryWindowTitle = "Logiciel de vente par facilité - Trésorerie";

// The tabs, in order.
enum TreasuryTab {
    kCashTab = 0,
    kClientPaymentTab = 1,
    kSupplierPaymentTab = 2,
    kClientCardTab = 3,
    kSupplierCardTab = 4,
    kClientBalancesTab = 5,
    kSupplierBalancesTab = 6,
};

// Builds the window, opens it on the tab of session.selected_entry (0 to 6) and returns
// when the operator closes it.
void treasury_window(gui::Session& session, QWidget* parent);

// The same, opened on the tab of `doc` with the document loaded (a journal line): "CC" a
// cash register operation, "VR" a client payment, "VE" a supplier payment.
void treasury_window(gui::Session& session, QWidget* parent, const gui::DocumentRef& doc);

// The window as built, before it runs (treasury_window uses it; tests drive it directly).
class TreasuryWindow {
  public:
    TreasuryWindow(gui::Session& session, QWidget* parent);
    ~TreasuryWindow();

    gui::WorkingWindow& window() { return *window_; }
    CashPage& cash() { return *cash_; }
    PaymentPage& client_payments() { return *client_payments_; }
    PaymentPage& supplier_payments() { return *supplier_payments_; }
    CardPage& client_card() { return *client_card_; }
    CardPage& supplier_card() { return *supplier_card_; }
    BalancesPage& client_balances() { return *client_balances_; }
    BalancesPage& supplier_balances() { return *supplier_balances_; }

    // Shows the window on `tab` without the tab-change initialisation and runs it.
    void run(int tab);

    // Selects the tab that holds documents of `doc`'s kind and loads it there; false for a
    // kind this window does not hold.
    bool show_document(const gui::DocumentRef& doc);

  private:
    std::unique_ptr<gui::WorkingWindow> window_;
    CashPage* cash_;
    PaymentPage *client_payments_, *supplier_payments_;
    CardPage *client_card_, *supplier_card_;
    BalancesPage *client_balances_, *supplier_balances_;
};

}  // namespace kelmo::treasury
