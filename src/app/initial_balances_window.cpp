/*
 * Dialog for entering initial balances, a thin view over logic_, which is built from the session's
 * store and operator. The constructor lays out two labelled fields, opens the logic and copies its
 * state into the widgets. Valider copies the fields back into that state and asks the logic to
 * save. The free function keeps the dialog on its stack for as long as run lasts.
 */
#include "app/initial_balances_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/widgets.h"
#include "gui/working_window.h"

namespace kelmo::app {

namespace {
constexpr int kRow = 70 - 50;  // y = 70 in the window, inside the frame at y = 50
}

InitialBalancesWindow::InitialBalancesWindow(gui::Session& session, QWidget* parent)
    : QDialog(parent), logic_(session.store, session.op) {
    setWindowTitle("Logiciel de vente par facilité - Configurer les soldes initiaux");
    gui::set_window_flags(this);

    gui::heading(this, "SOLDES INITIAUX")->setGeometry(20, 20, 300, 30);

    QFrame* frame = gui::frame(this, 10, 50, 800, 50);
    balance_label = new QLabel(frame);
    // The labels are as wide as their texts, in capitals or not; each field starts after
    // its label.
    balance_label->setGeometry(20 - 10, kRow, 140, 22);
    balance = new QLineEdit(frame);
    balance->setObjectName("balance");
    balance->setAlignment(Qt::AlignRight);
    // The -10 turns window coordinates into frame coordinates, since the frame starts at x = 10: a
    // field at x = 164 in the window sits at 154 in the frame.
    balance->setGeometry(164 - 10, kRow, 90, 22);
    account_label = new QLabel(frame);
    account_label->setGeometry(300 - 10, kRow, 126, 22);
    account = new QLineEdit(frame);
    account->setObjectName("account");
    account->setGeometry(430 - 10, kRow, 100, 22);

    validate = new QPushButton("Valider", this);
    validate->setAutoDefault(false);
    validate->setGeometry(710, 105, 100, 30);
    connect(validate, &QPushButton::clicked, this, &InitialBalancesWindow::on_validate);

    // open must run before show_state, which reads the labels and values open has put in the
    // state; otherwise the fields show whatever the state held before.
    logic_.open();
    show_state();
}

void InitialBalancesWindow::show_state() {
    // The labels also come from the state, so their texts are whatever the logic sets and are
    // never fixed here.
    auto& s = logic_.state();
    balance_label->setText(QString::fromStdString(s.balance_label));
    account_label->setText(QString::fromStdString(s.account_label));
    balance->setText(QString::fromStdString(s.balance));
    account->setText(QString::fromStdString(s.account));
}

void InitialBalancesWindow::on_validate() {
    // The typed text is written into the state before saving, because save_initial_balances works
    // from the state, not from the widgets.
    auto& s = logic_.state();
    s.balance = balance->text().toStdString();
    s.account = account->text().toStdString();
    logic_.save_initial_balances();
}

void InitialBalancesWindow::run() {
    gui::run_maximised(*this);
}

void initial_balances_window(gui::Session& session, QWidget* parent) {
    InitialBalancesWindow window(session, parent);
    window.run();
}

}  // namespace kelmo::app
