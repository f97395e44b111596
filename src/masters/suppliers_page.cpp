/*
 * SuppliersPage places the suppliers tab's widgets at fixed positions and wires buttons, row
 * clicks and Return keys to SuppliersTab operations through MasterPage helpers. read_form and
 * show_form copy the five texts between the line edits and tab_.form. change_form runs an
 * operation that alters only the form; change_list runs one that can alter the list. After each
 * operation the cursor goes where typing goes on.
 */
#include "masters/suppliers_page.h"

#include <QLineEdit>
#include <QPushButton>

#include "masters/page_widgets.h"

namespace kelmo::masters {

SuppliersPage::SuppliersPage(QWidget* page, gui::Session& session)
    : MasterPage(page, session),
      partner_(partner_rows(page, "supplier", "N O M :", 480, 610, 100)) {
    heading(page, "TABLE DES FOURNISSEURS");
    frame(page, 10, 50, 960, 110);

    label(page, "SOLDE INITIAL:", 480, 126, 120);
    si_ = field(page, "supplierSi", 610, 126, 80);

    QPushButton* remove = button(page, "Supprimer", 500, 176, 150);
    QPushButton* create = button(page, "Nouveau Fournisseur", 660, 176, 150);
    QPushButton* save = button(page, "Valider", 820, 176, 150);

    // Headers come from SuppliersTab::columns, so they line up with the cells the tab puts in each
    // row.
    list_ =
        gui::make_list(page, QRect(10, 221, 960, 200), SuppliersTab::columns(), Rgb{255, 192, 203});
    list_->setObjectName("supplierList");

    on_press(partner_.reset, [this] { clear_supplier_form(); });
    on_press(remove, [this] { delete_supplier(); });
    on_press(create, [this] { new_supplier(); });
    on_press(save, [this] { save_supplier(); });
    // A click on a row chooses that supplier and puts the cursor in the address, past the name.
    choose_on_click([this] { partner_.ad->setFocus(); });

    // Return: the name loads a known supplier; the opening balance saves.
    on_return(partner_.nom, [this] {
        // enter_name may replace the form with a stored supplier; either way the cursor moves on
        // to the address.
        change_form(&SuppliersTab::enter_name);
        partner_.ad->setFocus();
    });
    return_chain({partner_.ad, partner_.tel, si_}, [this] { save_supplier(); });
}

void SuppliersPage::read_form() {
    // The order must match SupplierForm's members: code, nom, ad, tel, si.
    tab_.form = {text_of(partner_.code), text_of(partner_.nom), text_of(partner_.ad),
                 text_of(partner_.tel), text_of(si_)};
}

void SuppliersPage::show_form() {
    const SupplierForm& f = tab_.form;
    partner_.code->setText(qs(f.code));
    show_from_start(partner_.nom, f.nom);
    show_from_start(partner_.ad, f.ad);
    partner_.tel->setText(qs(f.tel));
    si_->setText(qs(f.si));
}

void SuppliersPage::focus_first() {
    partner_.nom->setFocus();
}

void SuppliersPage::tab_chosen() {
    fill_once(&SuppliersTab::fill_supplier_list);
}

void SuppliersPage::clear_supplier_form() {
    change_form(&SuppliersTab::clear_supplier_form);
}

void SuppliersPage::new_supplier() {
    change_form(&SuppliersTab::new_supplier);
    // A fresh code is shown; the name is the next field to type.
    partner_.nom->setFocus();
}

void SuppliersPage::save_supplier() {
    // The cursor returns to the name only when the save changed the list; after a refused save it
    // stays in the field being corrected.
    if (change_list(&SuppliersTab::save_supplier).kind != RowChange::None) partner_.nom->setFocus();
}

void SuppliersPage::delete_supplier() {
    change_list(&SuppliersTab::delete_supplier);
}

}  // namespace kelmo::masters
