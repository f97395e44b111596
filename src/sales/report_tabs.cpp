/*
 * Builds the widgets of the stock card, product movement and sales journal tabs and wires their
 * buttons and Return keys to the logic object each tab owns. The operations are passed to `run` of
 * gui::TabPage, and each tab's `pull` and `push` overrides are what copy texts between the widgets
 * and the logic's form. `pull` copies the typed product, period and client texts into the form.
 * `push` writes back the combo entries, the PMP or stock label and the rows the logic made.
 */
#include "sales/report_tabs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"

namespace kelmo::sales {

using gui::label;
using gui::set_text;
using gui::text_of;

namespace {

// "Produit:" and the period, in a frame at the top of the tab.
void product_and_period(QWidget* page, QComboBox*& product, QDateEdit*& from, QDateEdit*& to) {
    // The frame's top at 55 and height of 45 hold the row at y 66, so the product combo and both
    // pickers sit inside it.
    gui::frame(page, 10, 55, 900, 45);
    label(page, "Produit:", 20, 66, 60);
    product = gui::combo(page, "Produit:", 80, 66, 380);
    label(page, "Période du: ", 480, 66, 80);
    from = gui::date_picker(page, "Période du: ", 560, 66, 120);
    label(page, "au", 695, 66, 25);
    to = gui::date_picker(page, "au", 720, 66, 120);
    gui::mark_period(from, to);
}

}  // namespace

// --- Stock card ---------------------------------------------------------------------------

StockCardTab::StockCardTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op) {
    gui::heading(page, "FICHE DE STOCK");
    product_and_period(page, product, from, to);
    // The list spans y 110 to 460, so the buttons and the PMP label at 470 fall just below it.
    list = gui::make_list(page, QRect(10, 110, 900, 350), StockCard::columns(),
                          Rgb{250, 250, 210});
    list->setObjectName("stock card");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 470, 150);
    label(page, "PMP:", 330, 473, 40);
    // Starts empty; `push` fills it from `form.pmp` after a display.
    pmp = label(page, "", 370, 473, 150);
    pmp->setObjectName("PMP:");
    pmp->setAlignment(Qt::AlignCenter);
    show_button = gui::button(page, "(#F8) Afficher", 760, 470, 150);
    // `from_top` is called after `run` returns, so it acts on the list as the display left it.
    on_press(show_button, [this] {
        run([this] { logic_.show_stock_card(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_stock_card(); }); });
    // Return in the product box displays the card like F8 but leaves the list's scroll position
    // alone.
    on_return(product, [this] { run([this] { logic_.show_stock_card(); }); });
}

// This tab has no `tab_chosen`: its product list is handed in from outside.
void StockCardTab::set_products(const std::vector<std::string>& designations) {
    // Only the form is changed here; the combo gets these entries when `push` copies
    // `form.products` into it.
    run([this, &designations] { logic_.form.products = designations; });
}

void StockCardTab::focus_first() {
    gui::focus(product);
}

void StockCardTab::pull() {
    // Only the typed texts go to the form; the entry lists and rows stay as the logic last made
    // them.
    StockCardForm& f = logic_.form;
    f.product = text_of(product);
    f.from = text_of(from);
    f.to = text_of(to);
}

void StockCardTab::push() {
    const StockCardForm& f = logic_.form;
    gui::set_entries(product, f.products, f.product);
    set_text(pmp, f.pmp);
    list->set_rows(f.rows);
}

// --- Product movement ---------------------------------------------------------------------

ProductMovementTab::ProductMovementTab(QWidget* page, gui::Session& session,
                                       std::function<void(const PickedDocument&)> open_document)
    : gui::TabPage(page), logic_(session.store, session.op), open_(std::move(open_document)) {
    initialise_when_opened_on();
    gui::heading(page, "MOUVEMENT PRODUIT");
    product_and_period(page, product, from, to);
    label(page, "A C H A T", 200, 108, 120);
    label(page, "V E N T E", 680, 108, 120);
    // The receipts and sales lists sit side by side, each 470 wide, at x 10 and x 490, under the
    // captions placed at y 108.
    receipts = gui::make_list(page, QRect(10, 132, 470, 350), ProductMovement::receipt_columns(),
                              Rgb{250, 250, 210});
    receipts->setObjectName("A C H A T");
    sales = gui::make_list(page, QRect(490, 132, 470, 350), ProductMovement::sale_columns(),
                           Rgb{255, 235, 205});
    sales->setObjectName("V E N T E");
    print_button = gui::button(page, "(#F2) Imprimer", 10, 492, 150);
    label(page, "STOCK :", 330, 494, 110, 24);
    stock = label(page, "", 440, 494, 150, 24);
    stock->setObjectName("STOCK :");
    stock->setAlignment(Qt::AlignCenter);
    stock->setFixedHeight(28);
    show_button = gui::button(page, "(#F8) Afficher", 810, 492, 150);
    on_press(show_button, [this] {
        run([this] { logic_.show_product_movement(); });
        receipts->from_top();
        sales->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_product_movement(); }); });
    // A click asks the logic for the document of that row in its own list, so receipt and sale row
    // numbers never mix.
    connect(receipts, &gui::ListView::rowClicked, this,
            [this](int row) { open(logic_.receipt_at(row)); });
    connect(sales, &gui::ListView::rowClicked, this,
            [this](int row) { open(logic_.sale_at(row)); });
    // As on the stock card, Return displays without scrolling the lists back to the top.
    on_return(product, [this] { run([this] { logic_.show_product_movement(); }); });
}

void ProductMovementTab::open(const std::optional<PickedDocument>& doc) {
    // Nothing happens when the logic finds no document for the row, or when the tab was built with
    // an empty callback.
    if (doc && open_) open_(*doc);
}

void ProductMovementTab::tab_chosen() {
    run([this] { logic_.tab_chosen(); });
}

void ProductMovementTab::focus_first() {
    gui::focus(product);
}

void ProductMovementTab::pull() {
    ProductMovementForm& f = logic_.form;
    f.product = text_of(product);
    f.from = text_of(from);
    f.to = text_of(to);
}

void ProductMovementTab::push() {
    const ProductMovementForm& f = logic_.form;
    gui::set_entries(product, f.products, f.product);
    set_text(stock, f.stock);
    receipts->set_rows(f.receipts);
    sales->set_rows(f.sales);
}

// --- Sales journal ------------------------------------------------------------------------

SalesJournalTab::SalesJournalTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op) {
    initialise_when_opened_on();
    gui::heading(page, "JOURNAL DE VENTE");
    // Unlike the other two tabs, the period pickers stand on their own line at y 62, and the frame
    // below at y 92 holds the client and product boxes.
    label(page, "PERIODE DU :", 20, 62, 100);
    from = gui::date_picker(page, "PERIODE DU :", 120, 62, 120);
    label(page, "AU :", 260, 62, 40);
    to = gui::date_picker(page, "AU :", 300, 62, 120);
    gui::mark_period(from, to);
    gui::frame(page, 10, 92, 900, 45);
    label(page, "CLIENT:", 20, 103, 60);
    client = gui::combo(page, "CLIENT:", 80, 103, 330);
    label(page, "PRODUIT:", 430, 103, 70);
    product = gui::combo(page, "PRODUIT:", 500, 103, 390);
    list = gui::make_list(page, QRect(10, 147, 900, 350), SalesJournal::columns(),
                          kJournalBack);
    list->setObjectName("journal");
    list->setFont(gui::screen_font(8));
    // Navy text on the same pale back the list was made with.
    gui::colours(list, gui::to_qcolor(kJournalNavy), gui::to_qcolor(kJournalBack));
    print_button = gui::button(page, "Imprimer", 10, 507, 150);
    show_button = gui::button(page, "Afficher", 760, 507, 150);
    on_press(show_button, [this] {
        run([this] { logic_.show_sales_journal(); });
        list->from_top();
    });
    on_press(print_button, [this] { run([this] { logic_.print_sales_journal(); }); });
    // Only the product box's Return displays the journal; the client box is handed with it to
    // `return_moves`.
    return_moves(client, product);
    on_return(product, [this] { run([this] { logic_.show_sales_journal(); }); });
}

void SalesJournalTab::tab_chosen() {
    run([this] { logic_.tab_chosen(); });
}

void SalesJournalTab::focus_first() {
    // The journal starts on its client box, where the other two tabs start on the product box.
    gui::focus(client);
}

void SalesJournalTab::pull() {
    SalesJournalForm& f = logic_.form;
    f.from = text_of(from);
    f.to = text_of(to);
    f.client = text_of(client);
    f.product = text_of(product);
}

void SalesJournalTab::push() {
    const SalesJournalForm& f = logic_.form;
    gui::set_entries(client, f.clients, f.client);
    gui::set_entries(product, f.products, f.product);
    list->set_rows(f.rows);
}

}  // namespace kelmo::sales
