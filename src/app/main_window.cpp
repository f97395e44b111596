/*
 * Main window: a grey ground with a centred splash picture, a menu bar built from the main_menu
 * data and a toolbar of numbered picture buttons followed by disabled blank fillers. Every menu
 * action and button calls run_command, which hands the number to dispatch_command with the session
 * and the window opener. An EndSession outcome closes the window. closeEvent emits ended once, and
 * main connects it to the end-of-session backup and to quitting. The actions and buttons are kept
 * in maps by number, so menu_action and tool_button can look them up; both return null for an
 * unknown number.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "gui/catalogue.h"
#include "gui/widgets.h"

namespace kelmo::app {

namespace {

const QColor kGround(100, 100, 100);

QFrame* toolbar_separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(26);
    return line;
}

}  // namespace

MainWindow::MainWindow(gui::Session& session, WindowOpener& opener, QSize desktop, QWidget* parent)
    : QMainWindow(parent), session_(session), opener_(opener) {
    // An invalid size, such as the default QSize(), means the primary screen's free area is used.
    // Passing a size lays the window out for that desktop instead.
    if (!desktop.isValid()) desktop = QGuiApplication::primaryScreen()->availableGeometry().size();
    setWindowTitle("Kelmo 2019 (Logiciel de gestion Vente par facilité - Version 1)");
    gui::set_window_flags(this);
    setGeometry(0, 0, desktop.width(), desktop.height());

    auto* ground = new QWidget(this);
    ground->setObjectName("ground");
    ground->setAutoFillBackground(true);
    QPalette pal = ground->palette();
    pal.setColor(QPalette::Window, kGround);
    ground->setPalette(pal);
    setCentralWidget(ground);

    const QPixmap& picture = gui::picture(1);
    splash_ = new QLabel(ground);
    splash_->setObjectName("splash");
    splash_->setPixmap(picture);
    // desktop_ must be set before place_splash runs, since it centres the picture from this size
    // and not from the window's current one.
    desktop_ = desktop;

    build_menu();
    build_toolbar(desktop.width());
    place_splash();
    // The filter on the ground widget lets the splash move back to the centre whenever the central
    // area is resized.
    ground->installEventFilter(this);
}

void MainWindow::build_menu() {
    // The menus read at a size above the controls' own.
    QFont menu_font = font();
    menu_font.setPointSize(9);
    menuBar()->setFont(menu_font);
    for (const Menu& menu : main_menu()) {
        QMenu* qmenu = menuBar()->addMenu(QString::fromStdString(menu.title));
        qmenu->setFont(menu_font);
        for (const MenuItem& item : menu.items) {
            if (item.separator()) {
                qmenu->addSeparator();
                continue;
            }
            QAction* action = qmenu->addAction(QString::fromStdString(item.text));
            const int command = item.command;
            // The command is captured by value, so each action keeps its own number after the loop
            // moves on.
            connect(action, &QAction::triggered, this, [this, command] { run_command(command); });
            // If two items shared a number, the map would keep only the later action.
            actions_[command] = action;
        }
    }
}

// The buttons sit in a strip that clips at the window's edge, so that the blank fillers
// run to the right end without the toolbar folding them into an overflow menu.
void MainWindow::build_toolbar(int inner_width) {
    auto* toolbar = addToolBar("Outils");
    toolbar->setObjectName("toolbar");
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // With the toolbar fixed in place, its toggle action disabled and the window's context menu
    // turned off, the user has no way to hide or detach the toolbar.
    toolbar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    auto* strip = new QWidget(toolbar);
    strip->setObjectName("strip");
    // The Ignored horizontal policy keeps the strip's full width from being imposed on the
    // toolbar, so the strip is cut at the window's edge.
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    auto add_button = [&](int picture_number, bool separated) {
        const QPixmap& icon = gui::picture(picture_number);
        auto* button = new QToolButton(strip);
        button->setAutoRaise(true);
        button->setIcon(icon);
        button->setIconSize(icon.size());
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        if (separated) layout->addWidget(toolbar_separator(strip), 0, Qt::AlignVCenter);
        return button;
    };

    int width = 0;
    // Button 120 shows the blank picture; tool_command gives 0 for it, so that button gets a
    // tooltip but no connection.
    for (int n = kFirstToolButton; n <= kLastToolButton; ++n) {
        QToolButton* button = add_button(n, true);
        button->setObjectName(QString("tool_%1").arg(n));
        button->setToolTip(QString::fromStdString(tool_tip(n)));
        // Each picture opens the window it shows (119 ends the session like item 99).
        if (const int command = tool_command(n))
            connect(button, &QToolButton::clicked, this, [this, command] { run_command(command); });
        tool_buttons_[n] = button;
        // Only the picture widths are summed; layout margins, spacing and separators are left out
        // of the width passed to filler_button_count.
        width += gui::picture(n).width();
    }
    filler_buttons_ = filler_button_count(width, gui::picture(kBlankPicture).width(), inner_width);
    for (int i = 0; i < filler_buttons_; ++i) {
        // Fillers stand without separators, so that they do not read as a row of rules.
        QToolButton* button = add_button(kBlankPicture, false);
        button->setObjectName("filler");
        button->setEnabled(false);
    }
    // The stretch takes up any width left after the fillers, so the buttons stay packed to the
    // left.
    layout->addStretch(1);
    toolbar->addWidget(strip);
}

// The picture's place is counted from the top of the window's inner area, under the menu
// bar: the toolbar covers the top of that area.
void MainWindow::place_splash() {
    const QPixmap& picture = gui::picture(1);
    // The toolbar's height is the central widget's top less the menu bar's height. max(0, ...)
    // keeps a negative value from pushing the picture down.
    const int toolbar_height = centralWidget()->y() - (menuBar() ? menuBar()->height() : 0);
    // With a 1000-pixel-high desktop, a 400-pixel picture and a 30-pixel toolbar, the top is (1000
    // - 400) / 2 - 30 = 270.
    splash_->setGeometry((desktop_.width() - picture.width()) / 2,
                         (desktop_.height() - picture.height()) / 2 - std::max(0, toolbar_height),
                         picture.width(), picture.height());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) place_splash();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::run_command(int command) {
    if (dispatch_command(command, session_, opener_) == Outcome::EndSession) close();
}

QAction* MainWindow::menu_action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QToolButton* MainWindow::tool_button(int number) const {
    auto it = tool_buttons_.find(number);
    return it == tool_buttons_.end() ? nullptr : it->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing can happen twice, from "Fin de session" and from the close box; ended_ makes the
    // backup and quit run only once.
    if (!ended_) {
        ended_ = true;
        emit ended();
    }
}

}  // namespace kelmo::app
