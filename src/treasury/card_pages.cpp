// The widgets of the account cards and of the global statements.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "treasury/page_kit.h"
#include "treasury/treasury_pages.h"
#include "treasury/treasury_print.h"

namespace kelmo::treasury {

using gui::label;
using gui::set_text;
using gui::text_of;

// Builds the card tab at fixed positions; the same layout serves clients and suppliers, with
// captions, alignment and list colour chosen by partner.
CardPage::CardPage(QWidget* page, gui::Session& session, Partner partner)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op, partner) {
    initialise_when_opened_on();
    const bool client = partner == Partner::Client;
    gui::heading(page, client ? "FICHE CLIENT" : "FICHE FOURNISSEUR");
    label(page, client ? "PERIODE DU: " : "Période du: ", 540, 24, 90);
    from = gui::date_picker(page, "from", 630, 24, 110);
    label(page, client ? "AU: " : "au: ", 760, 24, 40);
    to = gui::date_picker(page, "to", 800, 24, 110);
    gui::mark_period(from, to);

    QFrame* who = gui::frame(page, 10, 60, 900, 40);
    label(who, client ? "CLIENT:" : "Client/Fournisseur:", 10, 9, 130);
    name = gui::combo(who, "name", 140, 9, 250);
    label(who, "Solde initial:", 405, 9, 90);
    si = gui::read_only(who, "Solde initial:", 495, 9, 130, Rgb{240, 240, 240});
    si->setAlignment(Qt::AlignCenter);
    label(who, "Nouveau solde:", 640, 9, 100);
    new_balance = gui::read_only(who, "Nouveau solde:", 745, 9, 145, Rgb{240, 240, 240});
    // Client balances are centred while supplier balances are right-aligned; the opening balance
    // box is centred for both.
    new_balance->setAlignment(client ? Qt::AlignCenter : Qt::AlignRight);

    print_button = gui::button(page, "(#F2) Imprimer", 10, 108, 110);
    // The maximum of 300 matches the 0 to 300 range of CardForm::progress, which push copies in
    // unchanged.
    progress = gui::progress_bar(page, 130, 115, 640, 300);
    show_button = gui::button(page, "(#F8) Afficher", 780, 108, 130);

    // Columns come from AccountCard::columns for the same partner, so the rows the logic fills
    // line up with them.
    list = gui::make_list(page, QRect(10, 145, 900, 350), AccountCard::columns(partner),
                          client ? Rgb{250, 250, 210} : Rgb{240, 230, 140});
    list->setObjectName("card");
    list->setFont(gui::screen_font(23));

    // F8 and the button share this handler; from_top runs only once run has returned, on the rows
    // the display left in the list.
    on_press(
        show_button,
        [this] {
            run([this] { logic_.show_card(); });
            list->from_top();
        },
        detail::key(Qt::Key_F8));
    // pull copies the name and period texts into logic_.form before printing, because the printer
    // is handed logic_ rather than the widgets; pull leaves rows and balances as they are.
    on_press(print_button, [this] {
        pull();
        print_account_card(session_.op, logic_, session_.user);
    }, detail::key(Qt::Key_F2));
    // Return in the name box shows the card like F8, but without moving the list to the top.
    on_return(name, [this] { run([this] { logic_.show_card(); }); });
}

// Copies only what the operator can edit; the balances, progress and rows belong to the logic and
// travel the other way in push.
void CardPage::pull() {
    CardForm& f = logic_.form;
    f.name = text_of(name);
    f.from = text_of(from);
    f.to = text_of(to);
}

// Writes every form field back, including the name entries together with the current name.
void CardPage::push() {
    const CardForm& f = logic_.form;
    gui::set_entries(name, f.names, f.name);
    gui::set_date(from, f.from);
    gui::set_date(to, f.to);
    set_text(si, f.si);
    set_text(new_balance, f.new_balance);
    progress->setValue(f.progress);
    list->set_rows(f.rows);
}

void CardPage::tab_chosen() {
    run([this] { logic_.tab_chosen(); });
}

// The name box gets focus first, as it is the field the operator fills before showing a card.
void CardPage::focus_first() {
    gui::focus(name);
}

// Follows the card page's pattern without a name box: the statement covers every partner of the
// kind in the period.
BalancesPage::BalancesPage(QWidget* page, gui::Session& session, Partner partner)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op, partner) {
    const bool client = partner == Partner::Client;
    gui::heading(page, client ? "FICHE GLOBALE DES SOLDES CLIENTS"
                              : "FICHE GLOBALE DES SOLDES FOURNISSEURS");
    label(page, "Période du: ", 690, 24, 90);
    from = gui::date_picker(page, "from", 780, 24, 110);
    label(page, "au: ", 910, 24, 30);
    to = gui::date_picker(page, "to", 940, 24, 110);
    gui::mark_period(from, to);

    gui::frame(page, 10, 60, 1050, 42);
    print_button = gui::button(page, "(#F2) Imprimer", 18, 67, 120);
    show_button = gui::button(page, "(#F8) Afficher", 932, 67, 120);

    list = gui::make_list(page, QRect(10, 110, 1050, 320), GlobalBalances::columns(partner),
                          Rgb{255, 215, 0});
    list->setObjectName("balances");
    // Starts checked, matching the default of BalancesForm::show_zero.
    show_zero = gui::check_box(page, "Afficher les soldes nuls", 10, 440, 200, true);
    // The maximum of 2000 matches the 0 to 2000 range of BalancesForm::progress.
    progress = gui::progress_bar(page, 210, 444, 850, 2000);
    small_text = label(page, "", 10, 466, 200);

    on_press(
        show_button,
        [this] {
            run([this] { logic_.show_balances(); });
            list->from_top();
        },
        detail::key(Qt::Key_F8));
    on_press(print_button, [this] {
        pull();
        print_global_balances(session_.op, logic_, session_.user);
    }, detail::key(Qt::Key_F2));
}

// Unlike the card page, the check box state is pulled as well, so a show or a print follows the
// current choice about zero balances.
void BalancesPage::pull() {
    BalancesForm& f = logic_.form;
    f.from = text_of(from);
    f.to = text_of(to);
    f.show_zero = show_zero->isChecked();
}

void BalancesPage::push() {
    const BalancesForm& f = logic_.form;
    gui::set_date(from, f.from);
    gui::set_date(to, f.to);
    show_zero->setChecked(f.show_zero);
    progress->setValue(f.progress);
    set_text(small_text, f.small_text);
    list->set_rows(f.rows);
}

}  // namespace kelmo::treasury
