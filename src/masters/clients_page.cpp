/*
 * Builds the clients tab's widgets and wires their buttons, shortcuts and Return keys to
 * ClientsTab operations. Each operation runs through change_form or change_list, with read_form
 * copying the widgets into tab_.form and show_form copying the form back; both follow ClientForm's
 * field order. The occupation box is filled from the tab once and keeps whatever the operator had
 * typed in it.
 */
#include "masters/clients_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "masters/page_widgets.h"

namespace kelmo::masters {

ClientsPage::ClientsPage(QWidget* page, gui::Session& session)
    : MasterPage(page, session), partner_(partner_rows(page, "client", "CLIENT:", 500, 620, 95)) {
    heading(page, "TABLE DES CLIENTS");
    frame(page, 10, 50, 960, 160);

    label(page, "FONCTION:", 20, 120, 140);
    fonc_ = gui::combo(page, "clientFonc", 170, 120, 150);
    label(page, "DATE NAISSANCE:", 500, 120, 115);
    date_ = field(page, "clientDateN", 620, 120, 150);

    label(page, "N° C.C.P.:", 20, 145, 140);
    ccp_ = field(page, "clientCcp", 170, 145, 150);
    label(page, "SOLDE INITIAL:", 500, 145, 110);
    si_ = field(page, "clientSi", 620, 145, 80);

    instalment_ = gui::option(page, "CLIENT Vente par facilité", 170, 170, 250);
    instalment_->setObjectName("clientInstalment");
    // Checked at start to match ClientForm's default vf of true.
    instalment_->setChecked(true);
    cash_ = gui::option(page, "CLIENT Vente cash", 620, 170, 200);
    cash_->setObjectName("clientCash");

    QPushButton* remove = button(page, "(#Alt+#SUP) Supprimer", 450, 225, 170);
    QPushButton* create = button(page, "(#F6) Nouveau Client", 630, 225, 170);
    QPushButton* save = button(page, "(#F5) Valider", 810, 225, 160);

    list_ =
        gui::make_list(page, QRect(10, 265, 960, 280), ClientsTab::columns(), Rgb{216, 205, 232});
    list_->setObjectName("clientList");
    // The columns take the list's whole width, its frame included: a scroll bar would only
    // move them by those two pixels and hide the last row.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    on_press(partner_.reset, [this] { clear_client_form(); });
    on_press(remove, [this] { delete_client(); }, QKeySequence(Qt::ALT | Qt::Key_Delete));
    on_press(create, [this] { new_client(); }, QKeySequence(Qt::Key_F6));
    on_press(save, [this] { save_client(); }, QKeySequence(Qt::Key_F5));
    choose_on_click([] {});

    // Return: the name and the postal account load a known client; the opening balance
    // saves.
    return_chain({partner_.ad, partner_.tel, fonc_, date_, ccp_});
    on_return(partner_.nom, [this] {
        change_form(&ClientsTab::enter_name);
        // After the lookup the cursor goes on to the address, whether or not a client was found.
        partner_.ad->setFocus();
    });
    on_return(ccp_, [this] {
        change_form(&ClientsTab::enter_ccp);
        si_->setFocus();
    });
    on_return(si_, [this] { save_client(); });
}

void ClientsPage::read_form() {
    tab_.form = {text_of(partner_.code), text_of(partner_.nom), text_of(partner_.ad),
                 text_of(partner_.tel),  text_of(fonc_),        text_of(date_),
                 text_of(ccp_),          text_of(si_),          instalment_->isChecked()};
}

void ClientsPage::show_form() {
    const ClientForm& f = tab_.form;
    partner_.code->setText(qs(f.code));
    show_from_start(partner_.nom, f.nom);
    show_from_start(partner_.ad, f.ad);
    partner_.tel->setText(qs(f.tel));
    fonc_->setEditText(qs(f.fonc));
    date_->setText(qs(f.dateN));
    ccp_->setText(qs(f.ccp));
    si_->setText(qs(f.si));
    (f.vf ? instalment_ : cash_)->setChecked(true);
}

void ClientsPage::fill_occupation_box() {
    // A box already holding entries is left as it is, so reopening the window does not add them
    // twice.
    if (fonc_->count() > 0) return;
    tab_.fill_occupation_box();
    const QString typed = fonc_->currentText();
    for (const std::string& fonc : tab_.occupations()) fonc_->addItem(qs(fonc));
    // In an editable box, adding the first entry makes it current and replaces the edit text, so
    // the typed text is put back.
    fonc_->setEditText(typed);
}

void ClientsPage::focus_first() {
    partner_.nom->setFocus();
}

void ClientsPage::tab_chosen() {
    // The occupation box is filled only when fill_once returns true for the list.
    if (fill_once(&ClientsTab::fill_client_list)) fill_occupation_box();
}

void ClientsPage::clear_client_form() {
    change_form(&ClientsTab::clear_client_form);
}

void ClientsPage::new_client() {
    change_form(&ClientsTab::new_client);
    partner_.nom->setFocus();
}

void ClientsPage::save_client() {
    // The cursor returns to the name only when the save changed the list; after a refusal it stays
    // where it was.
    if (change_list(&ClientsTab::save_client).kind != RowChange::None) partner_.nom->setFocus();
}

void ClientsPage::delete_client() {
    change_list(&ClientsTab::delete_client);
}

}  // namespace kelmo::masters
