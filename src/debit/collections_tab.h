// The widgets of the tab "ECHEANCES IMPAYEES": the date, the filters, the list and its
// buttons; a double click opens the sale in the instalment tab.
#pragma once

#include "debit/collections.h"
#include "gui/tab_page.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::debit {

class CollectionsTab : public gui::TabPage {
    Q_OBJECT
  public:
    CollectionsTab(QWidget* page, gui::Session& session);
    ~CollectionsTab() override;

    Collections& logic() { return logic_; }
    void focus_first() override;

    QDateEdit* as_of;
    QLineEdit *client, *min_days;
    QComboBox *bucket, *sort;
    QCheckBox* by_client;
    gui::ListView* list;
    QPushButton *print_button, *letter_button, *export_button, *show_button;

  private:
    void pull() override;
    void push() override;
    void open_row(int row);

    gui::Session& session_;
    Collections logic_;
};

}  // namespace kelmo::debit
