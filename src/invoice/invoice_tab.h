// The widgets of the tab " FACTURE VENTE": fixed pixel layout, the moves of field texts to
// and from the logic around every operation, and the routing of events.
#pragma once

#include "gui/tab_page.h"
#include "invoice/sales_invoice.h"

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

namespace kelmo::invoice {

class InvoiceTab : public gui::TabPage {
    Q_OBJECT
  public:
    InvoiceTab(QWidget* page, gui::Session& session);
    ~InvoiceTab() override;

    SalesInvoice& logic() { return logic_; }

    void window_opened() override;
    void focus_first() override;
    // Shows the form's values in the controls.
    void refresh() { push(); }

    // Controls, named as their captions (tests reach them by these).
    QComboBox *number, *product;
    QDateEdit* date;
    QLineEdit *client, *unit, *quantity, *unit_price, *amount, *mode, *rate;
    QRadioButton *cash, *cheque, *transfer, *on_account;
    QLabel *ht, *vat_caption, *tva, *timbre, *ttc;
    QPushButton *print_button, *cancel_button, *delete_button, *new_button, *save_button;
    gui::ListView *lines, *chooser;

  private:
    void build(QWidget* page);
    void build_payment(QWidget* page);
    void connect_events();
    void pull() override;
    void push() override;
    void print();

    gui::Session& session_;
    SalesInvoice logic_;
};

}  // namespace kelmo::invoice
