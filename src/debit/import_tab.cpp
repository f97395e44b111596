/*
 * Lays out the VO import tab at fixed positions and wires its three buttons to the VoImport logic,
 * each action wrapped in the page's run. While an operation works, the logic reports progress
 * through on_progress, which moves the bar at once. push later copies the logic's rows, progress
 * value and apply flag back into the widgets.
 */
#include "debit/import_tab.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"

namespace kelmo::debit {

ImportTab::ImportTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op) {
    gui::heading(page, "IMPORTATION DU FICHIER VO");
    gui::label(page, "Date de référence:", 660, 20, 120);
    reference_date = gui::date_picker(page, "reference_date", 790, 20, 110);
    list = gui::make_list(page, QRect(20, 60, 900, 350),
                          {{"N° C. C. P.", 100, Align::Center},
                           {"NOM DU CLIENT", 250, Align::Left},
                           {"MONTANT    ", 120, Align::Right},
                           {"DATE", 100, Align::Center},
                           {"COMPTE DEBITE", 120, Align::Center},
                           {"Ccc", 50, Align::Center},
                           {"REF.", 100, Align::Center}},
                          Rgb{240, 248, 255});
    list->setObjectName("import_list");
    gui::colours(list, QColor(0, 0, 128), QColor(240, 248, 255));
    list->setFont(gui::screen_font(14));
    apply_button = gui::button(page, "Appliquer la mise à jour", 20, 420, 200);
    show_button = gui::button(page, "Afficher", 370, 420, 200);
    import_button = gui::button(page, "Importer le fichier VO", 720, 420, 200);
    // The bar's end is kProgressEnd, the value the logic reports when an apply finishes, before it
    // sets the bar back to 0.
    progress = gui::progress_bar(page, 20, 460, 900, kProgressEnd);
    // Apply starts disabled and is enabled only by push, when the logic has set apply_enabled.
    apply_button->setEnabled(false);

    // The bar shows the work as it goes; only the bar is repainted, no event is handled
    // before the operation ends.
    logic_.on_progress = [this](int value) {
        progress->setValue(value);
        progress->repaint();
    };
    on_press(import_button, [this] { run([this] { logic_.import_vo_file(); }); });
    on_press(show_button, [this] { run([this] { logic_.show_vo_import(); }); });
    on_press(apply_button, [this] { run([this] { logic_.apply_vo_debits(); }); });
}

ImportTab::~ImportTab() = default;

// Mirrors the logic's state into the list, the bar and the apply button, so what an operation left
// behind is what the operator sees.
void ImportTab::push() {
    gui::show_rows(list, logic_.rows);
    progress->setValue(logic_.progress);
    apply_button->setEnabled(logic_.apply_enabled);
}

}  // namespace kelmo::debit
