/*
 * Builds the Tables window as a frame with three tabs, one page object per tab, and runs it on a
 * tab picked from the session. Each page is built on the widget given by page(tab), then
 * registered under the same tab with add_page.
 */
#include "masters/tables_window.h"

#include "gui/session.h"
#include "masters/clients_page.h"
#include "masters/products_page.h"
#include "masters/suppliers_page.h"

namespace kelmo::masters {

namespace {

gui::FrameLayout frame_layout() {
    gui::FrameLayout frame;
    frame.title = "Logiciel de vente par facilité - Tables";
    frame.background = QColor(33, 33, 255);
    // Titles in the order of the Tab values 0, 1 and 2, which page() and add_page use as indexes.
    frame.tabs = {"TABLE DES PRODUITS", " TABLE DES CLIENTS", " TABLE DES FOURNISSEURS"};
    frame.width_less = 100;
    frame.height_less = 50;
    return frame;
}

}  // namespace

TablesWindow::TablesWindow(gui::Session& session, QWidget* parent)
    : gui::WorkingWindow(frame_layout(), parent),
      products_(new ProductsPage(page(Products), session)),
      clients_(new ClientsPage(page(Clients), session)),
      suppliers_(new SuppliersPage(page(Suppliers), session)) {
    add_page(Products, products_);
    add_page(Clients, clients_);
    add_page(Suppliers, suppliers_);
}

void TablesWindow::open_on(int entry) {
    select_tab(entry);
    opened();
}

void tables_window(gui::Session& session, QWidget* parent) {
    // An entry outside 0 to 2 opens the products tab; for example, 5 gives 0.
    const int entry = session.selected_entry >= TablesWindow::Products &&
                              session.selected_entry <= TablesWindow::Suppliers
                          ? session.selected_entry
                          : TablesWindow::Products;
    TablesWindow window(session, parent);
    window.run(entry);
}

}  // namespace kelmo::masters
