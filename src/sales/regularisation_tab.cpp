/*
 * Builds the " BRS " tab's widgets at fixed pixel positions and ties them to a Regularisation
 * object that holds all the logic. pull copies the widget texts into logic_.form and push writes
 * the form back, including the read-only stock labels and the product entries. connect_events
 * sends each button and most Return keys to a Regularisation operation through run, which is given
 * a lambda around the call. The product list is read once, when the window opens, and handed to
 * the stock card tab as well.
 */
#include "sales/regularisation_tab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/session.h"
#include "gui/upper_case.h"
#include "gui/widgets.h"
#include "sales/report_common.h"
#include "sales/report_tabs.h"

namespace kelmo::sales {

using gui::focus;
using gui::label;
using gui::set_text;
using gui::text_of;

RegularisationTab::RegularisationTab(QWidget* page, gui::Session& session,
                                     StockCardTab* stock_card)
    : gui::TabPage(page),
      session_(session),
      stock_card_(stock_card),
      logic_(session.store, session.op, session.numbers) {
    // build must run before connect_events, because the events attach to the widget pointers that
    // build creates.
    build(page);
    connect_events();
    pull();  // the picker's date
}

RegularisationTab::~RegularisationTab() = default;

void RegularisationTab::build(QWidget* page) {
    gui::heading(page, "REGULARISATION MANUELLE DE STOCK");
    gui::frame(page, 10, 60, 640, 250);
    label(page, "N° BRS:", 30, 80, 110);
    previous_button = gui::picture_button(page, "previous", 6, 140, 77, 28, "Numéro précédent");
    number = gui::field(page, "N° BRS:", 172, 80, 60);
    next_button = gui::picture_button(page, "next", 7, 236, 77, 28, "Numéro suivant");
    label(page, "Date:", 300, 80, 50);
    date = gui::date_picker(page, "Date:", 350, 80, 120);
    label(page, "Produit:", 30, 120, 110);
    product = gui::combo(page, "Produit:", 140, 120, 480);
    label(page, "Quantité entrée:", 30, 160, 110);
    quantity_in = gui::field(page, "Quantité entrée:", 140, 160, 100);
    label(page, "Quantité sortie:", 300, 160, 110);
    quantity_out = gui::field(page, "Quantité sortie:", 410, 160, 100);
    label(page, "Observations:", 30, 200, 110);
    obs = gui::capitals(page, "Observations:", 140, 200, 480);
    label(page, "Ancien stock:", 30, 245, 110);
    old_stock = label(page, "", 140, 245, 100);
    label(page, "Nouveau stock:", 300, 245, 110);
    new_stock = label(page, "", 410, 245, 100);
    // The two stock labels are read-only results, so they are set apart from the input fields by
    // centring and a pale background.
    for (QLabel* l : {old_stock, new_stock}) {
        l->setAlignment(Qt::AlignCenter);
        gui::colours(l, Qt::black, QColor(241, 242, 204));
    }
    // These labels were created with an empty text, so their object names are set to their
    // captions afterwards.
    old_stock->setObjectName("Ancien stock:");
    new_stock->setObjectName("Nouveau stock:");
    delete_button = gui::button(page, "Supprimer", 30, 320, 150);
    validate_button = gui::button(page, "Valider", 250, 320, 150);
    new_button = gui::button(page, "Nouveau Brs", 470, 320, 150);
}

void RegularisationTab::pull() {
    RegularisationForm& f = logic_.form;
    f.number = text_of(number);
    f.date = text_of(date);
    f.product = text_of(product);
    f.quantity_in = text_of(quantity_in);
    f.quantity_out = text_of(quantity_out);
    f.obs = text_of(obs);
}

void RegularisationTab::push() {
    const RegularisationForm& f = logic_.form;
    set_text(number, f.number);
    gui::set_date(date, f.date);
    gui::set_entries(product, f.products, f.product);
    set_text(quantity_in, f.quantity_in);
    set_text(quantity_out, f.quantity_out);
    set_text(obs, f.obs);
    set_text(old_stock, f.old_stock);
    set_text(new_stock, f.new_stock);
}

void RegularisationTab::tab_chosen() {
    run([this] { logic_.tab_chosen(); });
}

void RegularisationTab::window_opened() {
    // Returning when the stock card already has entries keeps this to one read per window; with no
    // stock card, nothing is filled here at all.
    if (!stock_card_ || !stock_card_->logic().form.products.empty()) return;
    // fill_product_lists: this tab's box and the stock card's, once per window.
    const std::optional<std::vector<std::string>> designations =
        product_designations(session_.store);
    // A failed read leaves both boxes as they are; an empty table still fills them, with an empty
    // list.
    if (!designations) return;
    run([this, &designations] { logic_.form.products = *designations; });
    // The stock card gets the same sorted designations, so both boxes list the products in the
    // same order.
    stock_card_->set_products(*designations);
}

void RegularisationTab::focus_first() {
    focus(product);
}

void RegularisationTab::show_document(const std::string& n) {
    // pull comes first so the form keeps the picker's date: load_regularisation replaces the date
    // only when it finds the number.
    pull();
    logic_.form.number = n;
    logic_.load_regularisation();
    push();
}

void RegularisationTab::connect_events() {
    // op is a pointer to a Regularisation member; any bool it returns, as validate_regularisation
    // does, is discarded.
    auto on_click = [this](QPushButton* b, auto op) {
        on_press(b, [this, op] { run([this, op] { (logic_.*op)(); }); });
    };
    on_click(new_button, &Regularisation::new_regularisation);
    on_click(validate_button, &Regularisation::validate_regularisation);
    on_click(delete_button, &Regularisation::delete_regularisation);
    on_click(previous_button, &Regularisation::previous_regularisation);
    on_click(next_button, &Regularisation::next_regularisation);

    // Return in the number field shows the regularisation of that number.
    on_return(number, [this] { run([this] { logic_.load_regularisation(); }); });
    return_moves(product, quantity_in);
    // pull is needed because quantity_in_given reads form.quantity_in. A positive entry skips
    // "Quantité sortie:"; an empty, zero or unreadable entry goes to it.
    on_return(quantity_in, [this] {
        pull();
        focus(logic_.quantity_in_given() ? static_cast<QWidget*>(obs) : quantity_out);
    });
    return_moves(quantity_out, obs);
    // Return in Observations validates, just as the Valider button does.
    on_return(obs, [this] { run([this] { logic_.validate_regularisation(); }); });
}

}  // namespace kelmo::sales
