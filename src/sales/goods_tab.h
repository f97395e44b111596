// The widgets of the tabs " VENTE ORDINAIRE" (CashSaleTab) and " ACHAT " (ReceiptTab):
// fixed pixel layout, the moves of field texts to and from their logic around every
// operation, and the routing of events, Return and function keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/tab_page.h"
#include "sales/cash_sale.h"
#include "sales/receipt.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::sales {

class GoodsTab : public gui::TabPage {
    Q_OBJECT
  public:
    ~GoodsTab() override;

    GoodsDocument& document() { return *logic_; }

    // Tab-change initialisation (the operator chose this tab).
    void tab_chosen() override;
    void focus_first() override;
    // Shows stored document `number` (a journal or the product movement tab picks one).
    void show_document(const std::string& number);
    // Shows the form's values in the controls.
    void refresh() { push(); }

    // Controls, named as their captions (tests and the window reach them by these).
    QLineEdit *number, *partner, *address, *tel, *code, *designation, *quantity, *unit_price,
        *amount, *mode, *total, *discount, *net, *paid, *remaining;
    QDateEdit* date;
    QComboBox* till;
    QLabel *purchase_price, *instalment_price, *cash_price, *wholesale_price, *stock;
    QRadioButton *cash_option, *cheque_option, *transfer_option, *credit_option;
    QCheckBox *loading_box = nullptr, *delivery_box = nullptr;  // cash sale only
    QPushButton *previous_button, *next_button, *clear_line_button, *print_button, *cancel_button,
        *delete_line_button, *add_line_button, *new_button, *save_button;
    gui::ListView *chooser, *lines;

  protected:
    GoodsTab(QWidget* page, gui::Session& session, std::unique_ptr<GoodsDocument> logic);

  private:
    void build(QWidget* page);
    void connect_events();
    std::vector<std::pair<QLineEdit*, std::string GoodsForm::*>> text_fields() const;
    void pull() override;
    void push() override;
    void print();

    gui::Session& session_;
    std::unique_ptr<GoodsDocument> logic_;
};

// " VENTE ORDINAIRE".
class CashSaleTab : public GoodsTab {
  public:
    CashSaleTab(QWidget* page, gui::Session& session);
    CashSale& logic() { return static_cast<CashSale&>(document()); }
};

// " ACHAT ".
class ReceiptTab : public GoodsTab {
  public:
    ReceiptTab(QWidget* page, gui::Session& session);
    Receipt& logic() { return static_cast<Receipt&>(document()); }
};

}  // namespace kelmo::sales
