/*
 * Shows the Installer's form in a fixed-size Qt window and routes the operator's edits and clicks
 * into it. with_window_hooks gives the logic a show hook, which copies the form into the widgets
 * and paints at once. It also gives a wait hook built on a local event loop, and both hooks
 * exclude user input while install runs. show_form is the one place the widgets are written from
 * the form, and installing_ blocks closing during install.
 */
#include "installer/installer_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "gui/catalogue.h"

namespace kelmo::installer {

namespace {
// The widgets below are placed in absolute coordinates against this fixed size.
constexpr int kWidth = 531;  // the banner's width
constexpr int kHeight = 430;

QFont status_font(bool steps) {
    gui::install_font_substitutions();
    QFont font(steps ? "trebuchet ms" : "calibri", steps ? 9 : 12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QColor status_colour(bool steps) {
    return steps ? QColor(150, 97, 160) : QColor(58, 68, 197);
}
}  // namespace

// Called in the member initialiser, before the widgets exist. The Installer constructor calls no
// show and this window's constructor ends with show_form, so the hook first runs against built
// widgets.
Installer::Surroundings InstallerWindow::with_window_hooks(Installer::Surroundings s,
                                                           InstallerWindow* w) {
    // Each step repaints at once; clicks wait until the installation has ended.
    s.show = [w] {
        w->show_form();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    if (!s.wait)
        s.wait = [](int milliseconds) {
            // A local loop quitting on a single-shot timer keeps painting during the pause instead
            // of blocking the thread.
            QEventLoop loop;
            QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        };
    return s;
}

InstallerWindow::InstallerWindow(Operator& op, Installer::Surroundings surroundings,
                                 QWidget* parent)
    : QWidget(parent), installer_(op, with_window_hooks(std::move(surroundings), this)) {
    setWindowTitle("Installation du logiciel Kelmov2 - Vente par facilité v.2 (2022)");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);
    // Centred in the primary screen's free area: on 1920x1040 at 0,0 the window goes to 694,305.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.x() + (screen.width() - kWidth) / 2, screen.y() + (screen.height() - kHeight) / 2);

    const QPixmap banner(":/installer/installer_banner.jpg");
    auto* banner_label = new QLabel(this);
    banner_label->setPixmap(banner);
    banner_label->setGeometry(2, 2, banner.width(), banner.height());
    // Every row below is placed from the banner's height; a banner that fails to load is a null
    // pixmap of height 0 and moves them up.
    const int y = banner.height();

    auto* separator = new QFrame(this);
    separator->setFrameStyle(QFrame::Box | QFrame::Plain);
    separator->setGeometry(5, y + 5, kWidth - 10, 3);

    auto* label = new QLabel("Dossier d'installation:", this);
    // Label and button as wide as their texts, still clear of the controls beside them.
    label->setGeometry(20, y + 25, 130, 20);
    folder_ = new QLineEdit(this);
    folder_->setObjectName("folder");
    folder_->setGeometry(150, y + 25, 360, 20);

    choose_ = new QPushButton("Choisir un autre dossier...", this);
    choose_->setObjectName("choose");
    choose_->setGeometry(150, y + 55, 180, 30);
    install_ = new QPushButton("Installer", this);
    install_->setObjectName("install");
    install_->setGeometry(360, y + 55, 150, 30);

    auto* progress_frame = new QFrame(this);
    progress_frame->setObjectName("progress_frame");
    progress_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    progress_frame->setGeometry(10, y + 55, kWidth - 20, 40);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    // The bar sits inside the frame, which spans y+55 to y+95.
    progress_->setGeometry(20, y + 71, kWidth - 40, 15);

    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setGeometry(20, y + 100, kWidth - 40, 20);

    // The frame and the bar share the buttons' rows: the buttons stay on top, clickable.
    choose_->raise();
    install_->raise();

    // textEdited fires on typing only, not on setText, so show_form writing the field does not
    // echo back into the form.
    connect(folder_, &QLineEdit::textEdited, this,
            [this](const QString& text) { installer_.form().folder = text.toStdString(); });
    connect(choose_, &QPushButton::clicked, this, &InstallerWindow::on_choose);
    connect(install_, &QPushButton::clicked, this, &InstallerWindow::on_install);
    show_form();
}

void InstallerWindow::show_form() {
    const Installer::Form& form = installer_.form();
    const QString folder = QString::fromStdString(form.folder);
    // setText would also move the field's cursor, so writing only on a change leaves the text
    // being typed undisturbed.
    if (folder_->text() != folder) folder_->setText(folder);
    const QString status = QString::fromStdString(form.status);
    if (status_->text() != status) status_->setText(status);
    // One line: a long status takes a smaller size rather than losing its end.
    QFont font = status_font(form.status_shows_steps);
    // Shrinks by half points down to 7: a status too wide at 9 tries 8.5, 8 and so on, and stays
    // at 7 even if still too wide.
    while (font.pointSizeF() > 7 &&
           QFontMetrics(font).horizontalAdvance(status) > status_->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    status_->setFont(font);
    QPalette palette = status_->palette();
    palette.setColor(QPalette::WindowText, status_colour(form.status_shows_steps));
    status_->setPalette(palette);
    // The form's progress ends at 200 while the bar's range stops at 100.
    progress_->setValue(std::min(form.progress, 100));
    choose_->setEnabled(form.buttons_enabled);
    install_->setEnabled(form.buttons_enabled);
}

void InstallerWindow::on_choose() {
    installer_.choose_other_folder();
    show_form();
}

void InstallerWindow::on_install() {
    // install runs to its end inside this call, repainting through the hooks; installing_ covers
    // that span for closeEvent.
    installing_ = true;
    const Installer::Outcome outcome = installer_.install();
    installing_ = false;
    show_form();
    // Only a finished installation closes the window; after NotStarted or Stopped the operator can
    // correct the folder and try again. installing_ is already false here, so this close is
    // accepted.
    if (outcome == Installer::Outcome::Finished) {
        emit finished();
        close();
    }
}

void InstallerWindow::closeEvent(QCloseEvent* event) {
    // Half an installation is worse than none: the window stays until the copy has ended.
    if (installing_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace kelmo::installer
