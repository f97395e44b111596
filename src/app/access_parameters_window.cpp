/*
 * Builds the access-parameters window with two pages: the first lets the administrator change his
 * own code and add or remove users shown in a list, the second lets a user change his code. All
 * state lives in `logic_`, and the widgets only show it. Every button and every list click goes
 * through `apply`, which copies every field's text into that state, runs one logic operation, then
 * writes the whole state back into the widgets. The constructor fills the user list before the
 * first `show_state`, so the list is shown on opening.
 */
#include "app/access_parameters_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "gui/list_view.h"
#include "gui/widgets.h"

namespace kelmo::app {

namespace {

// The first two captions match `page(0)` and `page(1)`, which the constructor fills.
gui::FrameLayout frame_layout() {
    return {"Logiciel de vente par facilité",
            QColor(100, 100, 100),
            {"Paramètres d'accès (ADMIN)", "Paramètres d'accès (Utilisateur)", " FERMER"},
            30,
            50};
}

// Puts the text first, as the other local helpers do, and passes everything else on unchanged.
QLabel* label(const QString& text, QWidget* parent, int x, int y, int width) {
    return gui::label(parent, text, x, y, width);
}

// Name fields are built with `capitals` and code fields with `field`, and code fields hide what is
// typed.
QLineEdit* field(QWidget* parent, int x, int y, int width, bool password, bool capitals) {
    QLineEdit* f = capitals ? gui::capitals(parent, QString(), x, y, width)
                            : gui::field(parent, QString(), x, y, width);
    if (password) f->setEchoMode(QLineEdit::Password);
    return f;
}

// Every button here gets the same height of 30.
QPushButton* button(const QString& text, QWidget* parent, int x, int y, int width) {
    return gui::button(parent, text, x, y, width, 30);
}

using gui::text_of;

}  // namespace

AccessParametersWindow::AccessParametersWindow(gui::Session& session, QWidget* parent)
    : gui::WorkingWindow(frame_layout(), parent), logic_(session.store, session.op, session.user) {
    // The admin frame is sized from the available width of the primary screen, not from the
    // window.
    const int desktop_width = QGuiApplication::primaryScreen()->availableGeometry().width();
    build_admin_tab(page(0), desktop_width);
    build_user_tab(page(1));
    logic_.fill_users();
    show_state();
}

// The frame is drawn on the page itself, so every position below is relative to the page. At a
// desktop width of 1920, the frame is 1740 wide.
void AccessParametersWindow::build_admin_tab(QWidget* page, int desktop_width) {
    gui::heading(page, "Paramètres d'accès (ADMIN)");
    gui::frame(page, 10, 50, desktop_width - 180, 140);
    QWidget* frame = page;
    const int top = 50;

    // Each field starts after the longest label before it.
    label("ADMINISTRATEUR :", frame, 20, top + 10, 150);
    // 172 is the label's x of 20 plus its width of 150, plus 2 pixels.
    admin_name = field(frame, 172, top + 10, 100, false, true);
    label("Ancien mot de passe :", frame, 20, top + 37, 150);
    admin_old_code = field(frame, 172, top + 37, 100, true, false);
    label("Nouveau mot de passe :", frame, 20, top + 64, 150);
    admin_new_code = field(frame, 172, top + 64, 100, true, false);
    admin_validate = button("VALIDER", frame, 172, top + 98, 100);

    label("Aouter/Supprimer un utilisateur >>", frame, 400, top + 10, 218);
    managed_name = field(frame, 622, top + 10, 140, false, true);
    add_button = button("Valider", frame, 622, top + 44, 140);
    remove_button = button("Supprimer", frame, 622, top + 80, 140);

    // The list has two columns: the names, and a narrow empty one that each row fills with "".
    users = gui::make_list(frame, QRect(810, top, 300, 140),
                           {{"LISTE DES UTILISATEURS", 200, Align::Left}, {"", 10, Align::Left}},
                           Rgb{175, 238, 238});

    // All three buttons go through `apply`, so the logic always sees the text as currently typed.
    connect(admin_validate, &QPushButton::clicked, this,
            [this] { apply([this] { logic_.validate_admin(); }); });
    // The clicked row's index goes to `on_user_clicked`.
    connect(users, &gui::ListView::rowClicked, this, &AccessParametersWindow::on_user_clicked);
    connect(add_button, &QPushButton::clicked, this,
            [this] { apply([this] { logic_.add_user(); }); });
    connect(remove_button, &QPushButton::clicked, this,
            [this] { apply([this] { logic_.remove_user(); }); });
}

void AccessParametersWindow::build_user_tab(QWidget* page) {
    gui::heading(page, "Paramètres d'accès (Utilisateur)");
    gui::frame(page, 10, 50, 1060, 50);
    QWidget* frame = page;
    // Each label ends 8 pixels before its field: 15+135=150 against 158, 268+180=448 against 456,
    // and 546+190=736 against 744.
    const int y = 50 + 14;
    // Each label ends a few pixels before its field.
    label("NOM UTILISATEUR >>", frame, 15, y, 135)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    user_name = field(frame, 158, y, 100, false, true);
    label("ANCIEN MOT DE PASSE >>", frame, 268, y, 180)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    user_old_code = field(frame, 456, y, 80, true, false);
    label("NOUVEAU MOT DE PASSE >>", frame, 546, y, 190)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    user_new_code = field(frame, 744, y, 80, true, false);
    // Raised by 4 pixels against the fields, since the button is 30 high.
    user_validate = button("Valider", frame, 850, y - 4, 100);
    connect(user_validate, &QPushButton::clicked, this,
            [this] { apply([this] { logic_.validate_user(); }); });
}

// All seven fields are read whichever button was pressed, so an operation may use any of them.
void AccessParametersWindow::read_fields() {
    auto& s = logic_.state();
    s.admin_name = text_of(admin_name);
    s.admin_old_code = text_of(admin_old_code);
    s.admin_new_code = text_of(admin_new_code);
    s.managed_name = text_of(managed_name);
    s.user_name = text_of(user_name);
    s.user_old_code = text_of(user_old_code);
    s.user_new_code = text_of(user_new_code);
}

// Every field is rewritten from the state, so whatever the logic cleared or changed shows at once.
// `management_enabled` turns on or off all three user-management widgets together.
void AccessParametersWindow::show_state() {
    const auto& s = logic_.state();
    admin_name->setText(QString::fromStdString(s.admin_name));
    admin_old_code->setText(QString::fromStdString(s.admin_old_code));
    admin_new_code->setText(QString::fromStdString(s.admin_new_code));
    managed_name->setText(QString::fromStdString(s.managed_name));
    for (QWidget* w : {static_cast<QWidget*>(managed_name), static_cast<QWidget*>(add_button),
                       static_cast<QWidget*>(remove_button)})
        w->setEnabled(s.management_enabled);
    user_name->setText(QString::fromStdString(s.user_name));
    user_old_code->setText(QString::fromStdString(s.user_old_code));
    user_new_code->setText(QString::fromStdString(s.user_new_code));
    show_users();
}

// The rows are built in the order of `state().users`, so a clicked row index is also an index into
// that list.
void AccessParametersWindow::show_users() {
    std::vector<ListRow> rows;
    for (const auto& name : logic_.state().users) {
        ListRow row{{name, ""}};
        row.foreground = Rgb{53, 116, 228};
        rows.push_back(row);
    }
    // Only what changed is redrawn: the operator's selection stays.
    users->set_rows(rows);
}

// The order matters: reading first gives the operation the typed text, and showing last displays
// its result.
void AccessParametersWindow::apply(const std::function<void()>& operation) {
    read_fields();
    operation();
    show_state();
}

// `row` is the position in the list, which `show_users` built from `state().users` in that order.
void AccessParametersWindow::on_user_clicked(int row) {
    apply([this, row] { logic_.pick_user(row); });
}

void access_parameters_window(gui::Session& session, QWidget* parent) {
    // The window is a local, so it is destroyed as soon as `run` returns.
    AccessParametersWindow window(session, parent);
    window.run(session.selected_entry);
}

}  // namespace kelmo::app
