/*
 * Login dialog: run shows it, fills the user box from the accounts and blocks until a user is
 * admitted or the window is closed. Each attempt goes to Accounts::login_check. On success the
 * name is kept and the dialog accepts. On refusal the wait for that name is shown, and a 250 ms
 * timer polls wait_left until it reaches zero. Enter is caught by an event filter on the user box,
 * its line edit and the code field, and by keyPressEvent elsewhere, and all of these go through
 * on_enter.
 */
#include "app/login_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "gui/catalogue.h"
#include "gui/upper_case.h"

namespace kelmo::app {

namespace {
constexpr int kWidth = 650;
constexpr int kHeight = 470;

bool is_enter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

LoginWindow::LoginWindow(Accounts& accounts, QWidget* parent)
    : QDialog(parent), accounts_(accounts) {
    setWindowTitle("Kelmo 2020 (Logiciel de vente par facilité)");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    resize(kWidth, kHeight);
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres the window on the primary screen's free area: on a 1920-pixel-wide screen starting
    // at x = 0, the left edge is (1920 - 650) / 2 = 635.
    move(screen.x() + (screen.width() - kWidth) / 2, screen.y() + (screen.height() - kHeight) / 2);

    const QPixmap& banner = gui::picture(0);
    auto* banner_label = new QLabel(this);
    banner_label->setPixmap(banner);
    banner_label->setGeometry(0, 0, banner.width(), banner.height());

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setGeometry(5, banner.height(), 630, 50);
    // The row's x positions are the window's; the frame starts at x = 5. The row is 20
    // pixels below the frame's top and the button 5 pixels higher.
    const int row = 20;
    auto* user_label = new QLabel("Utilisateur :", frame);
    user_label->setGeometry(20 - 5, row, 80, 24);
    user_box_ = new QComboBox(frame);
    user_box_->setObjectName("user");
    user_box_->setEditable(true);
    // NoInsert keeps a typed name out of the list, so the box only offers the names fill_users
    // loaded.
    user_box_->setInsertPolicy(QComboBox::NoInsert);
    gui::make_upper_case(user_box_);
    user_box_->setGeometry(100 - 5, row, 130, 24);
    auto* code_label = new QLabel("Code d'accès :", frame);
    code_label->setGeometry(250 - 5, row, 100, 24);
    code_field_ = new QLineEdit(frame);
    code_field_->setObjectName("code");
    code_field_->setEchoMode(QLineEdit::Password);
    code_field_->setGeometry(350 - 5, row, 100, 24);
    validate_ = new QPushButton("Valider", frame);
    validate_->setObjectName("validate");
    validate_->setAutoDefault(false);
    validate_->setGeometry(480 - 5, row - 5, 100, 30);

    // Above the code field, empty unless a name must wait before its next attempt.
    wait_label_ = new QLabel(frame);
    wait_label_->setObjectName("wait");
    wait_label_->setGeometry(350 - 5, 2, 230, 18);
    wait_timer_ = new QTimer(this);
    wait_timer_->setInterval(250);
    connect(wait_timer_, &QTimer::timeout, this, &LoginWindow::show_wait);

    user_box_->installEventFilter(this);
    // The editable combo box passes keys to its inner line edit, so both need the filter for Enter
    // to be caught before they handle it.
    user_box_->lineEdit()->installEventFilter(this);
    code_field_->installEventFilter(this);
    connect(validate_, &QPushButton::clicked, this, &LoginWindow::login_check);
    connect(user_box_, &QComboBox::activated, this, &LoginWindow::on_user_chosen);
    user_box_->setFocus();
}

void LoginWindow::fill_users() {
    // Clearing first keeps a second call from listing the names twice.
    user_box_->clear();
    for (const auto& name : accounts_.fill_users_and_create_defaults())
        user_box_->addItem(QString::fromStdString(name));
    // The first name is offered selected, so typing another replaces it.
    user_box_->lineEdit()->selectAll();
}

std::optional<std::string> LoginWindow::run() {
    show();
    raise();
    activateWindow();
    fill_users();
    // exec returns either after accept(), when admitted_ is set, or when the window is closed,
    // when admitted_ stays empty.
    exec();
    return admitted_;
}

bool LoginWindow::eventFilter(QObject* watched, QEvent* event) {
    if (is_enter(event)) {
        on_enter();
        // Returning true stops the watched widget from also handling Enter.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LoginWindow::keyPressEvent(QKeyEvent* event) {
    // Enter is the window's own command and Escape does not close it: only the close box
    // ends the program from here.
    if (is_enter(event)) {
        on_enter();
        return;
    }
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void LoginWindow::on_enter() {
    // After a refused attempt the code field keeps focus and the user box does not, so the last
    // test does nothing. Enter in the code field therefore only ever submits.
    if (code_field_->hasFocus()) login_check();
    if (admitted_) return;
    if (user_box_->hasFocus() || user_box_->lineEdit()->hasFocus()) code_field_->setFocus();
}

void LoginWindow::on_user_chosen(int index) {
    // An index of -1, or an empty entry, leaves the focus where it is.
    if (index >= 0 && !user_box_->itemText(index).isEmpty()) code_field_->setFocus();
}

void LoginWindow::login_check() {
    const std::string user = user_box_->currentText().toStdString();
    const std::string code = code_field_->text().toStdString();
    const LoginResult result = accounts_.login_check(user, code);
    if (result == LoginResult::Admitted) {
        wait_timer_->stop();
        admitted_ = user;
        accept();
        return;
    }
    // The refused name is remembered so that the timer's calls to show_wait keep asking about the
    // same name, even after the box is cleared.
    waiting_user_ = user;
    show_wait();
    // An attempt made during the wait was not checked: what was typed stays for the next.
    if (result == LoginResult::Waiting) return;
    // Both calls are needed: setCurrentIndex(-1) drops the selection, but an editable box can
    // still show the typed text until setEditText empties it.
    user_box_->setCurrentIndex(-1);
    user_box_->setEditText(QString());
    code_field_->clear();
}

void LoginWindow::show_wait() {
    const int seconds = accounts_.wait_left(waiting_user_);
    // With no wait left the timer stops, so it runs only while some wait remains. A wait of 3
    // shows "Patientez 3 s" and is re-read every 250 ms until it reaches 0.
    if (seconds <= 0) {
        wait_timer_->stop();
        wait_label_->clear();
        return;
    }
    wait_label_->setText(QString("Patientez %1 s").arg(seconds));
    if (!wait_timer_->isActive()) wait_timer_->start();
}

}  // namespace kelmo::app
