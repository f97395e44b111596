// The Journals window: the stock, cash, receptions, payments, margin and regularisation
// journals, one tab each, and " FERMER" that closes it.
#pragma once

#include <memory>

class QWidget;

namespace kelmo::gui {
struct Session;
class WorkingWindow;
}  // namespace kelmo::gui

namespace kelmo::journals {

class StockPage;
class CashPage;
class PaymentsPage;
class ReceptionsPage;
class MarginPage;
class RegularisationsPage;

inline constexpr const char* kJournalsWindowTitle = "Logiciel de vente par facilité - Journaux";

// The tabs, in order.
enum JournalsTab {
    kStockTab = 0,
    kCashTab,
    kReceptionsTab,
    kPaymentsTab,
    kMarginTab,
    kRegularisationsTab,
};

// Builds the window, opens it on the tab of session.selected_entry (0 to 5) and returns
// when the operator closes it.
void journals_window(gui::Session& session, QWidget* parent);

// The window as built, before it runs (journals_window uses it; tests drive it directly).
class JournalsWindow {
  public:
    JournalsWindow(gui::Session& session, QWidget* parent);
    ~JournalsWindow();

    gui::WorkingWindow& window() { return *window_; }
    StockPage& stock() { return *stock_; }
    CashPage& cash() { return *cash_; }
    PaymentsPage& payments() { return *payments_; }
    ReceptionsPage& receptions() { return *receptions_; }
    MarginPage& margin() { return *margin_; }
    RegularisationsPage& regularisations() { return *regularisations_; }

    // Shows the window on `tab` without the tab-change initialisation and runs it.
    void run(int tab);

  private:
    std::unique_ptr<gui::WorkingWindow> window_;
    StockPage* stock_;
    CashPage* cash_;
    PaymentsPage* payments_;
    ReceptionsPage* receptions_;
    MarginPage* margin_;
    RegularisationsPage* regularisations_;
};

}  // namespace kelmo::journals
