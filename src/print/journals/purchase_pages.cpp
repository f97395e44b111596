// The receptions, margin and regularisations tabs: a period, a filter chosen among the
// suppliers or products, the list and its printout.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "print/journals/journal_pages.h"

namespace kelmo::journals {

using gui::text_of;

// --- Receptions --------------------------------------------------------------------------

ReceptionsPage::ReceptionsPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op) {
    initialise_when_opened_on();
    gui::heading(page, "JOURNAL DES RECEPTIONS");
    period = period_pickers(page);
    gui::frame(page, 10, 55, 900, 45);
    print_button = gui::button(page, "(#F2) Imprimer", 20, 63, 130);
    gui::label(page, "FOURNISSEUR:", 290, 66, 100);
    supplier = gui::combo(page, "supplier", 390, 66, 320);
    show_button = gui::button(page, "(#F8) Afficher", 770, 63, 130);
    list = gui::make_list(page, QRect(10, 110, 900, 350), ReceptionsJournal::columns(),
                          kReceptionsListBack);
    list->setObjectName("receptionsList");
    // Runs the journal through run, then scrolls the list back to its first row so a new result is
    // seen from the top.
    on_press(show_button, [this] {
        run([this] { logic_.show_receptions_journal(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_receptions_journal(); }); });
}

void ReceptionsPage::tab_chosen() {
    // Suppliers are loaded when the tab is chosen while the list is empty, so an empty result is
    // loaded again on the next choice.
    if (logic_.suppliers.empty()) run([this] { logic_.fill_receipt_suppliers(); });
}

// Copies the controls' text into the journal's filter fields, which show_receptions_journal reads;
// the period stays as typed text for check_period.
void ReceptionsPage::pull() {
    logic_.from = text_of(period.from);
    logic_.to = text_of(period.to);
    logic_.supplier = text_of(supplier);
}

void ReceptionsPage::push() {
    // Fills the supplier combo from the journal's list, passing the current filter text too, and
    // replaces the list's rows with the journal's rows.
    gui::set_entries(supplier, logic_.suppliers, logic_.supplier);
    list->set_rows(logic_.rows());
}

// --- Margin ------------------------------------------------------------------------------

MarginPage::MarginPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op) {
    initialise_when_opened_on();
    gui::heading(page, "MARGE BENEFICIAIRE");
    period = period_pickers(page);
    gui::frame(page, 10, 60, 900, 45);
    // The frame's title breaks its top line, as a group's title does.
    QLabel* options = gui::label(page, "Options", 16, 48, 60);
    options->setAlignment(Qt::AlignCenter);
    // The width is the title's text advance plus 8 pixels, and the filled background covers the
    // frame's line behind the title.
    options->resize(options->fontMetrics().horizontalAdvance(options->text()) + 8,
                    options->height());
    options->setAutoFillBackground(true);
    gui::label(page, "PRODUIT:", 20, 72, 80);
    product = gui::combo(page, "product", 100, 72, 360);
    const QColor blue(0, 0, 255);
    gui::label(page, "TYPE DE VENTE>>", 490, 72, 150, 22, blue);
    vf = gui::check_box(page, "VF", 650, 72, 60, true);
    vc = gui::check_box(page, "VC", 720, 72, 60, true);
    for (QCheckBox* box : {vf, vc}) {
        box->setFont(gui::screen_font(22));
        gui::colours(box, blue);
    }
    list =
        gui::make_list(page, QRect(10, 115, 900, 350), MarginJournal::columns(), kMarginListBack);
    list->setObjectName("marginList");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 475, 120);
    // The bar's maximum is the same kMarginProgressEnd that caps MarginJournal::progress.
    progress = gui::progress_bar(page, 140, 482, 640, kMarginProgressEnd);
    show_button = gui::button(page, "(#F8) Afficher", 790, 475, 120);

    // Called from inside show_margin while products are read; repaint_now lets the bar move before
    // the run returns.
    logic_.show_progress = [this] {
        progress->setValue(logic_.progress);
        repaint_now();
    };
    on_press(show_button, [this] {
        run([this] { logic_.show_margin(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_margin(); }); });
}

void MarginPage::tab_chosen() {
    if (logic_.products.empty()) run([this] { logic_.fill_margin_products(); });
}

void MarginPage::pull() {
    logic_.from = text_of(period.from);
    logic_.to = text_of(period.to);
    logic_.product = text_of(product);
    // VF sets instalment sales and VC cash sales; with both unticked, margin_lines reads no sales
    // and the list holds only the TOTAL row.
    logic_.instalments = vf->isChecked();
    logic_.cash = vc->isChecked();
}

void MarginPage::push() {
    gui::set_entries(product, logic_.products, logic_.product);
    // The bar shows the journal's last progress: 0 after a failed period check, and full after a
    // successful show.
    progress->setValue(logic_.progress);
    list->set_rows(logic_.rows());
}

// --- Regularisations ---------------------------------------------------------------------

RegularisationsPage::RegularisationsPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op) {
    initialise_when_opened_on();
    gui::heading(page, "JOURNAL DES BRS");
    period = period_pickers(page);
    gui::frame(page, 10, 55, 900, 45);
    gui::label(page, "Produit:", 20, 66, 80);
    product = gui::combo(page, "product", 100, 66, 360);
    list = gui::make_list(page, QRect(10, 110, 900, 350), RegularisationsJournal::columns(),
                          kRegularisationsListBack);
    list->setObjectName("regularisationsList");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 470, 120);
    show_button = gui::button(page, "(#F8) Afficher", 790, 470, 120);
    on_press(show_button, [this] {
        // Like the other tabs, shows the result from its first row.
        run([this] { logic_.show_regularisations_journal(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_regularisations_journal(); }); });
}

void RegularisationsPage::tab_chosen() {
    // Designations are loaded when the tab is chosen while the list is empty.
    if (logic_.products.empty()) run([this] { logic_.fill_regularisation_products(); });
}

void RegularisationsPage::pull() {
    logic_.from = text_of(period.from);
    logic_.to = text_of(period.to);
    // The product filter is compared with designations exactly, so a typed name must match a whole
    // designation.
    logic_.product = text_of(product);
}

void RegularisationsPage::push() {
    gui::set_entries(product, logic_.products, logic_.product);
    list->set_rows(logic_.rows());
}

}  // namespace kelmo::journals
