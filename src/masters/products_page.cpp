/*
 * Lays out the products page and binds its buttons, shortcuts, list clicks and Return chain to
 * ProductsTab through the MasterPage helpers. Each operation copies the field texts into
 * tab_.form, runs, and shows the form again. Save and delete also redraw only the list row that
 * changed. The list itself is filled the first time the tab is chosen.
 */
#include "masters/products_page.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/desktop.h"
#include "masters/page_widgets.h"

namespace kelmo::masters {

ProductsPage::ProductsPage(QWidget* page, gui::Session& session) : MasterPage(page, session) {
    heading(page, "TABLE DES PRODUITS");
    frame(page, 10, 50, 970, 80);

    label(page, "Code interne:", 20, 70, 90);
    code_ = read_only(page, "productCode", 110, 70, 50, {176, 217, 214});
    label(page, "DESIGNATION:", 180, 70, 90);
    prod_ = gui::capitals(page, "designation", 275, 70, 300);
    label(page, "Quantité initiale:", 600, 70, 110);
    qi_ = field(page, "qi", 715, 70, 80);

    label(page, "Prix d'achat:", 20, 95, 90);
    pa_ = field(page, "pa", 110, 95, 80);
    label(page, "Prix de vente facilité:", 205, 95, 145);
    pvf_ = field(page, "pvf", 350, 95, 80);
    label(page, "Prix de vente CASH:", 445, 95, 130);
    pvc_ = field(page, "pvc", 575, 95, 80);
    QLabel* stock_label = label(page, "STOCK:", 690, 95, 80);
    stock_label->setFont(gui::screen_font(23));
    stock_ = read_only(page, "productStock", 775, 95, 60, {238, 232, 170});
    stock_->setFont(gui::screen_font(23));

    button(page, "Imprimer", 10, 215, 110);  // no action attached
    QPushButton* remove = button(page, "Supprimer", 130, 215, 110);
    QPushButton* exporter = button(page, "Exporter vers fichier excel", 250, 215, 200);
    QPushButton* create = button(page, "Nouveau produit", 460, 215, 150);
    QPushButton* save = button(page, "(#F5) Valider", 620, 215, 150);

    list_ =
        gui::make_list(page, QRect(10, 255, 970, 270), ProductsTab::columns(), Rgb{250, 231, 148});
    list_->setObjectName("productList");

    on_press(remove, [this] { delete_product(); }, QKeySequence(Qt::ALT | Qt::Key_Delete));
    on_press(exporter, [this] { export_products(); });
    on_press(create, [this] { new_product(); }, QKeySequence(Qt::Key_F6));
    on_press(save, [this] { save_product(); }, QKeySequence(Qt::Key_F5));
    // A click on a row only fills the form; nothing runs after it.
    choose_on_click([] {});

    // Return: designation -> initial quantity -> purchase price -> instalment price -> cash
    // price, which saves.
    return_chain({prod_, qi_, pa_, pvf_, pvc_}, [this] { save_product(); });
}

void ProductsPage::read_form() {
    // The braced initialiser is positional, so the order must stay code, prod, qi, pa, pvf, pvc,
    // stock as in ProductForm.
    tab_.form = {text_of(code_), text_of(prod_), text_of(qi_),   text_of(pa_),
                 text_of(pvf_),  text_of(pvc_),  text_of(stock_)};
}

void ProductsPage::show_form() {
    const ProductForm& f = tab_.form;
    code_->setText(qs(f.code));
    show_from_start(prod_, f.prod);
    qi_->setText(qs(f.qi));
    pa_->setText(qs(f.pa));
    pvf_->setText(qs(f.pvf));
    pvc_->setText(qs(f.pvc));
    stock_->setText(qs(f.stock));
}

void ProductsPage::focus_first() {
    prod_->setFocus();
}

void ProductsPage::tab_chosen() {
    fill_once(&ProductsTab::fill_product_list);
}

void ProductsPage::new_product() {
    // The new product is not stored yet, so the list is left as it is.
    change_form(&ProductsTab::new_product);
    prod_->setFocus();
}

void ProductsPage::save_product() {
    // Focus returns to the designation only when the save changed a row. A refused save leaves the
    // cursor where it was.
    if (change_list(&ProductsTab::save_product).kind != RowChange::None) prod_->setFocus();
}

void ProductsPage::delete_product() {
    change_list(&ProductsTab::delete_product);
}

void ProductsPage::export_products() {
    // The file is written into the process's current directory and opened with the desktop's
    // handler.
    tab_.export_products(QDir::currentPath().toStdString(), gui::open_with_desktop);
}

}  // namespace kelmo::masters
