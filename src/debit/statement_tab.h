// The widgets of the statement tab "RELEVE DES OPERATIONS ECHEANCES".
#pragma once

#include "debit/statement.h"
#include "gui/tab_page.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::debit {

class StatementTab : public gui::TabPage {
    Q_OBJECT
  public:
    StatementTab(QWidget* page, gui::Session& session);
    ~StatementTab() override;

    DebitStatement& logic() { return logic_; }

    // The operator chose this tab: the client box is filled.
    void tab_chosen() override;

    QComboBox *client, *file_number;
    QLineEdit* ccp;
    QLineEdit *doc_number, *date, *total, *discount, *first_payment, *net, *months, *monthly,
        *per_month, *per_instalment;
    gui::ListView* payments;
    QPushButton *print_button, *show_button;

  private:
    std::vector<std::pair<QLineEdit*, std::string StatementForm::*>> value_fields() const;
    void pull() override;
    void push() override;

    gui::Session& session_;
    DebitStatement logic_;
};

}  // namespace kelmo::debit
