// The widgets of the instalment tab "VENTE PAR FACILITE": fixed pixel layout, the moves of
// field texts to and from the logic around every operation, and the routing of events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/tab_page.h"
#include "sales/instalment_sale.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::sales {

class InstalmentTab : public gui::TabPage {
    Q_OBJECT
  public:
    InstalmentTab(QWidget* page, gui::Session& session);
    ~InstalmentTab() override;

    InstalmentSale& logic() { return logic_; }

    // Tab-change initialisation (the operator chose this tab).
    void tab_chosen() override;
    // Shows stored document `number` (the product movement tab picks one this way).
    void show_document(const std::string& number);
    // Shows the form's values in the controls.
    void refresh() { push(); }

    // Controls, named as their captions (tests and the window reach them by these).
    QLineEdit *number, *file_number, *client_id, *client, *address, *tel, *ccp, *debit_day;
    QLineEdit *code, *designation, *quantity, *unit_price;
    QLineEdit *total, *discount, *first_payment, *first_date, *net, *months, *monthly, *per_month,
        *instalment, *tr_field, *paid, *obs;
    QComboBox *occupation, *mode;
    QDateEdit *date, *paid_date;
    QLabel *balance, *count_text, *purchase_price, *instalment_price, *cash_price, *stock,
        *months_left, *remaining, *unpaid_caption, *unpaid;
    QPushButton *previous_button, *next_button, *print_button, *delete_line_button, *cancel_button,
        *new_button, *add_line_button, *record_payment_button, *delete_payment_button,
        *calendar_button, *save_button;
    gui::ListView *chooser, *lines, *calendar, *payments;
    QProgressBar* progress;

  private:
    void build(QWidget* page);
    void build_schedule(QWidget* page);
    void connect_events();
    // The text fields and the form values they hold, both ways.
    std::vector<std::pair<QLineEdit*, std::string InstalmentForm::*>> text_fields() const;
    // Field texts to the form, and the form back to the controls.
    void pull() override;
    void push() override;
    void print();

    gui::Session& session_;
    InstalmentSale logic_;
};

}  // namespace kelmo::sales
