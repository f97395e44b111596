// The widgets of " Versement client" and " Versement fournisseur".
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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

// Builds one payment tab for either partner. The partner decides the heading, the name caption,
// the chooser colour and whether the account combo exists.
PaymentPage::PaymentPage(QWidget* page, gui::Session& session, Partner partner)
    : gui::TabPage(page),
      session_(session),
      logic_(session.store, session.op, session.numbers, partner) {
    const bool client = partner == Partner::Client;
    gui::heading(page, client ? "VERSEMENT CLIENT" : "VERSEMENT FOURNISSEUR");

    QFrame* head = gui::frame(page, 10, 60, 560, 40);
    label(head, "VERSEMENT N°", 10, 9, 100);
    previous_button = gui::picture_button(head, "previous", 6, 110, 6, 28, "Versement précédent");
    number = gui::field(head, "VERSEMENT N°", 142, 9, 80);
    number->setAlignment(Qt::AlignCenter);
    // Digits only, up to 18, as on the cash tab.
    detail::digits_only(number);
    next_button = gui::picture_button(head, "next", 7, 226, 6, 28, "Versement suivant");
    label(head, "Date de versement:", 280, 9, 135);
    date = gui::date_picker(head, "Date de versement:", 420, 9, 120);

    QFrame* who = gui::frame(page, 10, 105, 560, 70);
    const QString name_caption = client ? "Nom du client:" : "Nom du fournisseur:";
    label(who, name_caption, 10, 10, 135);
    name = gui::capitals(who, name_caption, 145, 10, 185);
    label(who, "Adresse:", 340, 10, 85);
    address = gui::capitals(who, "Adresse:", 430, 10, 120);
    label(who, "N° Téléphone:", 10, 40, 135);
    tel = gui::capitals(who, "N° Téléphone:", 145, 40, 185);
    label(who, "Solde initial:", 340, 40, 85);
    si = gui::read_only(who, "Solde initial:", 430, 40, 120, Rgb{240, 240, 240});
    si->setAlignment(Qt::AlignRight);

    QFrame* what = gui::frame(page, 10, 180, 560, 70);
    label(what, "Montant Versé:", 10, 10, 120);
    amount = gui::field(what, "Montant Versé:", 130, 10, 140);
    amount->setAlignment(Qt::AlignRight);
    label(what, "Mode de versement:", 290, 10, 130);
    mode = gui::combo(what, "Mode de versement:", 425, 10, 125);
    // account stays null on the client tab. Only the supplier tab gets the "Caisse (ou Cpte):"
    // combo, and neither pull nor push touches it.
    account = nullptr;
    if (client) {
        label(what, "Observations:", 10, 40, 120);
        obs = gui::capitals(what, "Observations:", 130, 40, 420);
    } else {
        label(what, "Caisse (ou Cpte):", 10, 40, 120);
        account = gui::combo(what, "Caisse (ou Cpte):", 130, 40, 120);
        label(what, "Observations:", 260, 40, 90);
        obs = gui::capitals(what, "Observations:", 350, 40, 200);
    }

    // Each balance is a caption plus a coloured, centred label whose object name is its caption.
    // push fills these labels from the form's balance texts.
    auto balance_text = [&](const QString& caption, int x) {
        label(page, caption, x, 262, 120);
        QLabel* l = label(page, "", x + 120, 258, 160, 23);
        l->setObjectName(caption);
        l->setFixedHeight(28);
        l->setAlignment(Qt::AlignCenter);
        gui::colours(l, Qt::black, QColor(175, 238, 238));
        return l;
    };
    old_balance = balance_text("ANCIEN SOLDE:", 10);
    new_balance = balance_text("NOUVEAU SOLDE:", 300);

    print_button = gui::button(page, "(#F2) Imprimer", 10, 298, 110);
    delete_button = gui::button(page, "(#Alt+#SUP) Supprimer", 125, 298, 160);
    refresh_button = gui::button(page, "Actualiser le solde", 290, 298, 135);
    new_button = gui::button(page, "(#F6) Nouveau versement", 430, 298, 170);
    validate_button = gui::button(page, "(#F5) Valider", 605, 298, 110);

    // The chooser lists partners found by name. Its second column is only 6 pixels wide and the
    // horizontal scroll bar is off.
    chooser = gui::make_list(page, QRect(590, 60, 200, 210),
                             {{" Sélectionnez ...", 190, Align::Left}, {"", 6, Align::Left}},
                             client ? Rgb{255, 222, 173} : Rgb{255, 255, 224});
    chooser->setObjectName("chooser");
    chooser->header()->setFont(gui::screen_font(23));
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Binds a button and its key to a PaymentTab member run through run. The empty key sequence is
    // passed for refresh, previous and next.
    auto press = [this](QPushButton* b, void (PaymentTab::*op)(), const QKeySequence& keys) {
        on_press(b, [this, op] { run([this, op] { (logic_.*op)(); }); }, keys);
    };
    press(new_button, &PaymentTab::new_payment, detail::key(Qt::Key_F6));
    press(delete_button, &PaymentTab::delete_payment, detail::alt_delete());
    press(refresh_button, &PaymentTab::refresh_balance, {});
    press(previous_button, &PaymentTab::previous_payment, {});
    press(next_button, &PaymentTab::next_payment, {});
    on_press(validate_button, [this] { run([this] { logic_.validate_payment(); }); },
             detail::key(Qt::Key_F5));
    // Printing pulls first, so the receipt uses the fields as they stand, and it bypasses both run
    // and push.
    on_press(print_button, [this] {
        pull();
        print_payment_receipt(session_.op, logic_, session_.user);
    }, detail::key(Qt::Key_F2));

    // Search as you type: only what the operator types starts a search.
    connect(name, &QLineEdit::textEdited, this, [this] {
        // textEdited is emitted only for the operator's own edits, not for setText, and the
        // pushing() check adds a further guard against push.
        if (!pushing()) run([this] { logic_.search_by_name(); });
    });
    connect(chooser, &gui::ListView::rowClicked, this,
            [this](int row) { run([this, row] { logic_.choose(row); }); });
    // "CHEQUE N°" chosen in the list: the cheque's number is typed next.
    connect(mode, &QComboBox::activated, this,
            [this] { gui::focus_after_number(mode->lineEdit()); });
    return_moves(amount, obs);
    // Return in the observations field validates the payment, as F5 does.
    on_return(obs, [this] { run([this] { logic_.validate_payment(); }); });
}

// The read-only opening balance, the two balances and the chooser are not read back. PaymentTab
// computes them itself.
void PaymentPage::pull() {
    PaymentForm& f = logic_.form;
    f.number = text_of(number);
    f.date = text_of(date);
    f.name = text_of(name);
    f.address = text_of(address);
    f.tel = text_of(tel);
    f.amount = text_of(amount);
    f.mode = text_of(mode);
    f.obs = text_of(obs);
}

void PaymentPage::push() {
    const PaymentForm& f = logic_.form;
    set_text(number, f.number);
    gui::set_date(date, f.date);
    set_text(name, f.name);
    // The address is rewritten only when it changed. The cursor goes back to the start unless the
    // field has focus, so the operator's cursor is not moved while typing.
    if (text_of(address) != f.address) {
        // A long address shows from its first letter.
        set_text(address, f.address);
        if (!address->hasFocus()) address->setCursorPosition(0);
    }
    set_text(tel, f.tel);
    set_text(si, f.si);
    set_text(amount, f.amount);
    // The combo receives form.modes as entries and form.mode as its current text.
    gui::set_entries(mode, f.modes, f.mode);
    set_text(obs, f.obs);
    set_text(old_balance, f.old_balance);
    set_text(new_balance, f.new_balance);
    chooser->set_rows(f.chooser.rows());
}

void PaymentPage::tab_chosen() {
    run([this] { logic_.tab_chosen(); });
}

void PaymentPage::focus_first() {
    gui::focus(name);
}

// pull first, then load, then push, as on the cash tab.
void PaymentPage::show_document(long long n) {
    pull();
    logic_.load_payment(n);
    push();
}

}  // namespace kelmo::treasury
