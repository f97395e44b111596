// The widgets of " Opérations de caisse".
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/upper_case.h"
#include "gui/widgets.h"
#include "treasury/page_kit.h"
#include "treasury/treasury_pages.h"

namespace kelmo::treasury {

using gui::label;
using gui::set_text;
using gui::text_of;

// Builds the cash tab at fixed pixel positions and connects each button, the check box and list
// clicks to CashRegister. Handlers go through run, while pull and push copy values between the
// widgets and logic_.form.
CashPage::CashPage(QWidget* page, gui::Session& session)
    : gui::TabPage(page), logic_(session.store, session.op, session.numbers) {
    gui::heading(page, "OPERATIONS DE CAISSE");
    QFrame* entry = gui::frame(page, 10, 60, 540, 100);
    label(entry, "N° OPERATION:", 10, 10, 100);
    number = gui::field(entry, "N° OPERATION:", 115, 10, 80);
    // The number field accepts digits only, at most 18 of them, so a typed number never carries a
    // sign.
    detail::digits_only(number);
    label(entry, "DATE:", 240, 10, 50);
    date = gui::date_picker(entry, "DATE:", 295, 10, 110);
    label(entry, "RECETTE:", 10, 40, 100);
    receipt = gui::field(entry, "RECETTE:", 115, 40, 110);
    label(entry, "DEPENSE:", 240, 40, 70);
    expense = gui::field(entry, "DEPENSE:", 315, 40, 110);
    label(entry, "MOTIF:", 10, 70, 100);
    reason = gui::capitals(entry, "MOTIF:", 115, 70, 410);
    for (QLineEdit* f : {receipt, expense}) f->setAlignment(Qt::AlignRight);

    delete_button = gui::button(page, "(#Alt+#SUP) Supprimer", 10, 170, 170);
    new_button = gui::button(page, "(#F6) Nouvelle opération", 190, 170, 170);
    validate_button = gui::button(page, "(#F5) Valider", 370, 170, 180);

    list = gui::make_list(page, QRect(10, 205, 540, 200), CashRegister::columns(), Rgb{0, 0, 128});
    list->setObjectName("cashList");
    gui::colours(list, QColor(250, 250, 220), QColor(0, 0, 128));

    QFrame* totals = gui::frame(page, 10, 415, 300, 122);
    // Only the opening balance is editable. The three totals are grey read-only fields that push
    // fills from the form.
    auto amount = [&](const QString& caption, int y, bool editable) {
        label(totals, caption, 10, y, 130);
        QLineEdit* f = editable ? gui::field(totals, caption, 150, y, 135)
                                : gui::read_only(totals, caption, 150, y, 135, Rgb{240, 240, 240});
        f->setAlignment(Qt::AlignRight);
        return f;
    };
    opening = amount("SOLDE INITIAL: ", 8, true);
    receipts = amount("TOTAL RECETTES : ", 36, false);
    expenses = amount("TOTAL DEPENSES : ", 64, false);
    balance = amount("NOUVEAU SOLDE: ", 92, false);
    show_all = gui::check_box(page, "Afficher toutes les opérations de caisse", 330, 420, 300);
    refresh_button = gui::button(page, "(#F9) Actualiser les soldes", 330, 452, 220);

    // Once the new number is allocated, focus moves to the receipt field, which is the first one
    // the operator fills.
    on_press(new_button, [this] {
        run([this] { logic_.new_cash_operation(); });
        gui::focus(receipt);
    }, detail::key(Qt::Key_F6));
    on_press(validate_button, [this] { run([this] { logic_.validate_cash_operation(); }); },
             detail::key(Qt::Key_F5));
    on_press(delete_button, [this] { run([this] { logic_.delete_cash_operation(); }); },
             detail::alt_delete());
    on_press(refresh_button, [this] { run([this] { logic_.refresh_balances(); }); },
             detail::key(Qt::Key_F9));
    // push calls setChecked, and that also emits toggled. The pushing() check stops this
    // programmatic change from clearing or reloading the list through show_all_operations.
    connect(show_all, &QCheckBox::toggled, this, [this](bool on) {
        if (!pushing()) run([this, on] { logic_.show_all_operations(on); });
    });
    connect(list, &gui::ListView::rowClicked, this,
            [this](int row) { run([this, row] { logic_.pick_row(row); }); });
    return_chain({receipt, expense, reason});
}

// Only the fields the operator can edit are read back. The totals, the check box and the list are
// output only, so their widget text never reaches the form.
void CashPage::pull() {
    CashForm& f = logic_.form;
    f.number = text_of(number);
    f.date = text_of(date);
    f.receipt = text_of(receipt);
    f.expense = text_of(expense);
    f.reason = text_of(reason);
    f.opening = text_of(opening);
}

// Every field is rewritten from the form, including the read-only totals and the list rows, so
// whatever CashRegister changed becomes visible.
void CashPage::push() {
    const CashForm& f = logic_.form;
    set_text(number, f.number);
    gui::set_date(date, f.date);
    set_text(receipt, f.receipt);
    set_text(expense, f.expense);
    set_text(reason, f.reason);
    set_text(opening, f.opening);
    set_text(receipts, f.receipts);
    set_text(expenses, f.expenses);
    set_text(balance, f.balance);
    show_all->setChecked(f.show_all);
    list->set_rows(f.rows);
}

void CashPage::tab_chosen() {
    run([this] { logic_.tab_chosen(); });
}

void CashPage::window_opened() {
    run([this] { logic_.window_opened(); });
}

void CashPage::focus_first() {
    gui::focus(receipt);
}

// pull comes first so that fields load_cash_operation leaves alone, such as the opening balance,
// keep what the operator typed when push rewrites every widget.
void CashPage::show_document(long long n) {
    pull();
    logic_.load_cash_operation(n);
    push();
}

}  // namespace kelmo::treasury
