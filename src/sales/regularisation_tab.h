// The widgets of the tab " BRS ": fixed pixel layout, the moves of field texts to and from
// the logic around every operation, and the routing of events.
#pragma once

#include <string>

#include "gui/tab_page.h"
#include "sales/regularisation.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
}

namespace kelmo::sales {

class StockCardTab;

class RegularisationTab : public gui::TabPage {
    Q_OBJECT
  public:
    // `stock_card` shares the list of designations filled when the window opens.
    RegularisationTab(QWidget* page, gui::Session& session, StockCardTab* stock_card);
    ~RegularisationTab() override;

    Regularisation& logic() { return logic_; }

    void tab_chosen() override;
    // Fills this tab's product box and the stock card's when the latter is empty.
    void window_opened() override;
    void focus_first() override;
    // Shows stored regularisation `number` (a product movement or journal line).
    void show_document(const std::string& number);

    QLineEdit *number, *quantity_in, *quantity_out, *obs;
    QComboBox* product;
    QDateEdit* date;
    QLabel *old_stock, *new_stock;
    QPushButton *previous_button, *next_button, *delete_button, *validate_button, *new_button;

  private:
    void build(QWidget* page);
    void connect_events();
    void pull() override;
    void push() override;

    gui::Session& session_;
    StockCardTab* stock_card_;
    Regularisation logic_;
};

}  // namespace kelmo::sales
