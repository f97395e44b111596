// What the three pages of the Tables window share: the code, name, address and telephone
// rows of the partner forms, the reset button, and the page template that keeps a tab's
// logic and its list in step.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/tab_page.h"
#include "gui/widgets.h"
#include "masters/master_lists.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace kelmo::masters {

using gui::button;
using gui::field;
using gui::frame;
using gui::heading;
using gui::label;
using gui::qs;
using gui::read_only;
using gui::show_from_start;
using gui::text_of;

// The reset picture button (image 10) with its tool tip.
QPushButton* reset_button(QWidget* page, int x, int y);

// Redraws only the row an operation changed.
void show_change(gui::ListView* list, const std::vector<ListRow>& rows, RowChange change);

// The rows the clients and suppliers forms share: the code and the name (in the right
// column, with the reset button at its end), then the address and the telephone. Object
// names are `prefix` followed by "Code", "Name", "Address" and "Tel".
struct PartnerRows {
    QLineEdit* code;
    QLineEdit* nom;
    QLineEdit* ad;
    QLineEdit* tel;
    QPushButton* reset;
};
PartnerRows partner_rows(QWidget* page, const std::string& prefix, const QString& name_caption,
                         int right_label_x, int right_field_x, int second_row_y);

// What the three pages share: the tab's logic and its list, the fill the first time the
// tab is chosen, and the round trip of an operation through the form and the list. `Tab`
// is ProductsTab, ClientsTab or SuppliersTab.
template <typename Tab>
class MasterPage : public gui::TabPage {
  public:
    Tab& tab() { return tab_; }
    gui::ListView* list() const { return list_; }

  protected:
    MasterPage(QWidget* page, gui::Session& session)
        : gui::TabPage(page), tab_(session.store, session.op) {}

    virtual void read_form() = 0;
    virtual void show_form() = 0;

    // Runs `fill` and shows its rows, the first time only; false when already done. Rows
    // saved before then are only a few of the table's, so they do not count as a fill.
    bool fill_once(void (Tab::*fill)()) {
        if (filled_) return false;
        filled_ = true;
        (tab_.*fill)();
        list_->set_rows(tab_.rows());
        return true;
    }

    // Form in, the operation, form out: operations that leave the list as it is.
    void change_form(void (Tab::*operation)()) {
        read_form();
        (tab_.*operation)();
        show_form();
    }

    // Form in, the operation, then the row it changed and the form out.
    RowChange change_list(RowChange (Tab::*operation)()) {
        read_form();
        const RowChange change = (tab_.*operation)();
        show_change(list_, tab_.rows(), change);
        show_form();
        return change;
    }

    // A click on a list row puts its cells into the form, then runs `then`.
    template <typename Then>
    void choose_on_click(Then then) {
        connect(list_, &gui::ListView::rowClicked, this, [this, then](int row) {
            tab_.choose_row(row);
            show_form();
            then();
        });
    }

    Tab tab_;
    gui::ListView* list_ = nullptr;

  private:
    bool filled_ = false;
};

}  // namespace kelmo::masters
