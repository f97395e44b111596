// The widgets of the three report tabs of the Sales and receptions window: " FICHE DE
// STOCK ", " MOUVEMENT PRODUIT " and " JOURNAL DE VENTE ". Each moves its texts to its
// logic around every operation and shows the rows it made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/tab_page.h"
#include "sales/product_movement.h"
#include "sales/sales_journal.h"
#include "sales/stock_card.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::sales {

class StockCardTab : public gui::TabPage {
    Q_OBJECT
  public:
    StockCardTab(QWidget* page, gui::Session& session);
    StockCard& logic() { return logic_; }
    // The designations filled when the window opens.
    void set_products(const std::vector<std::string>& designations);
    void focus_first() override;

    QComboBox* product;
    QDateEdit *from, *to;
    gui::ListView* list;
    QLabel* pmp;
    QPushButton *print_button, *show_button;

  private:
    void pull() override;
    void push() override;
    StockCard logic_;
};

class ProductMovementTab : public gui::TabPage {
    Q_OBJECT
  public:
    // `open` shows a document in its tab of the window.
    ProductMovementTab(QWidget* page, gui::Session& session,
                       std::function<void(const PickedDocument&)> open_document);
    ProductMovement& logic() { return logic_; }
    void tab_chosen() override;
    void focus_first() override;

    QComboBox* product;
    QDateEdit *from, *to;
    gui::ListView *receipts, *sales;
    QLabel* stock;
    QPushButton *print_button, *show_button;

  private:
    void pull() override;
    void push() override;
    void open(const std::optional<PickedDocument>& doc);
    ProductMovement logic_;
    std::function<void(const PickedDocument&)> open_;
};

class SalesJournalTab : public gui::TabPage {
    Q_OBJECT
  public:
    SalesJournalTab(QWidget* page, gui::Session& session);
    SalesJournal& logic() { return logic_; }
    void tab_chosen() override;
    void focus_first() override;

    QDateEdit *from, *to;
    QComboBox *client, *product;
    gui::ListView* list;
    QPushButton *print_button, *show_button;

  private:
    void pull() override;
    void push() override;
    SalesJournal logic_;
};

}  // namespace kelmo::sales
