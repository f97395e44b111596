// The Sales and receptions window: the working window for everything that moves goods,
// one tab each, and " FERMER" that closes it.
#pragma once

#include <memory>

class QWidget;

namespace kelmo::gui {
struct DocumentRef;
struct Session;
class WorkingWindow;
}  // namespace kelmo::gui

namespace kelmo::sales {

class InstalmentTab;
class CashSaleTab;
class ReceiptTab;
class ProductMovementTab;
class RegularisationTab;
class SalesJournalTab;
class StockCardTab;

inline constexpr const char* kSalesWindowTitle =
    "Logiciel de vente par facilité - Ventes et réceptions";

// The tabs, in order.
enum SalesTab {
    kInstalmentTab = 0,
    kCashSaleTab = 1,
    kSalesJournalTab = 2,
    kReceiptTab = 3,
    kStockCardTab = 4,
    kMovementTab = 5,
    kRegularisationTab = 6,
};

// Builds the window, opens it on the tab of session.selected_entry (0 to 6) and returns
// when the operator closes it.
void sales_window(gui::Session& session, QWidget* parent);

// The same, opened on the tab of `doc` with the document loaded (a journal line).
void sales_window(gui::Session& session, QWidget* parent, const gui::DocumentRef& doc);

// The window as built, before it runs (sales_window uses it; tests drive it directly).
class SalesWindow {
  public:
    SalesWindow(gui::Session& session, QWidget* parent);
    ~SalesWindow();

    gui::WorkingWindow& window() { return *window_; }
    InstalmentTab& instalment() { return *instalment_; }
    CashSaleTab& cash_sale() { return *cash_sale_; }
    ReceiptTab& receipt() { return *receipt_; }
    SalesJournalTab& sales_journal() { return *sales_journal_; }
    StockCardTab& stock_card() { return *stock_card_; }
    ProductMovementTab& movement() { return *movement_; }
    RegularisationTab& regularisation() { return *regularisation_; }

    // Shows the window on `tab` without the tab-change initialisation and runs it.
    void run(int tab);

    // Selects the tab that holds documents of `doc`'s kind and loads it there ("BLF" on
    // the instalment tab, "BLC" on the cash-sale tab, "BR" on the receipt tab, "BRS" on the
    // regularisation tab); false for a kind this window does not hold.
    bool show_document(const gui::DocumentRef& doc);

  private:
    std::unique_ptr<gui::WorkingWindow> window_;
    InstalmentTab* instalment_;
    CashSaleTab* cash_sale_;
    ReceiptTab* receipt_;
    SalesJournalTab* sales_journal_;
    StockCardTab* stock_card_;
    ProductMovementTab* movement_;
    RegularisationTab* regularisation_;
};

}  // namespace kelmo::sales
