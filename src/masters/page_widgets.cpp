/*
 * Builds the widgets the Tables pages share and passes a single row change on to a list view.
 * partner_rows lays out two rows of labelled fields, with the reset button at the end of the first
 * row. show_change turns the RowChange from a tab operation into the one list call it needs, so
 * the list is never reloaded whole.
 */
#include "masters/page_widgets.h"

#include <QLineEdit>
#include <QPushButton>

#include "gui/upper_case.h"

namespace kelmo::masters {

QPushButton* reset_button(QWidget* page, int x, int y) {
    return gui::picture_button(page, "reset", 10, x, y, 30, "Initialiser les champs de saisie...");
}

PartnerRows partner_rows(QWidget* page, const std::string& prefix, const QString& name_caption,
                         int right_label_x, int right_field_x, int second_row_y) {
    // The right label stops 10 pixels short of its field. For example, a label at 480 and a field
    // at 600 give a label 110 wide.
    const int label_width = right_field_x - right_label_x - 10;
    PartnerRows rows;
    label(page, "Code interne:", 20, 70, 140);
    rows.code = read_only(page, qs(prefix + "Code"), 170, 70, 50, {176, 217, 214});
    label(page, name_caption, right_label_x, 70, label_width);
    rows.nom = gui::capitals(page, qs(prefix + "Name"), right_field_x, 70, 250);
    rows.reset = reset_button(page, 920, 65);

    label(page, "ADRESSE:", 20, second_row_y, 140);
    rows.ad = gui::capitals(page, qs(prefix + "Address"), 170, second_row_y, 250);
    label(page, "N° TELEPHONE:", right_label_x, second_row_y, label_width);
    rows.tel = field(page, qs(prefix + "Tel"), right_field_x, second_row_y, 250);
    return rows;
}

void show_change(gui::ListView* list, const std::vector<ListRow>& rows, RowChange change) {
    // `rows` is the vector after the operation, so Replaced and Appended read the new content at
    // `change.index`. None leaves the list untouched.
    switch (change.kind) {
        case RowChange::None:
            return;
        case RowChange::Replaced:
            list->set_row(change.index, rows[change.index]);
            return;
        case RowChange::Appended:
            list->append_row(rows[change.index]);
            return;
        case RowChange::Removed:
            list->remove_row(change.index);
            return;
    }
}

}  // namespace kelmo::masters
