#include "gui/qt_operator.h"

#include "gui/tab_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTranslator>

namespace kelmo::gui {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QWidget* active_parent(QWidget* fallback) {
    QWidget* w = QApplication::activeWindow();
    return w ? w : fallback;
}
}  // namespace

void use_french_dialogs(QCoreApplication& app) {
    auto* french = new QTranslator(&app);
    if (french->load(QLocale(QLocale::French), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(french);
}

void QtOperator::waiting(bool on) {
    if (!on) {
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The event loop is held by the statement: let the cursor reach the screen now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QtOperator::QtOperator(QWidget* parent) : parent_(parent) {}

QtOperator::~QtOperator() = default;

void QtOperator::progress(const std::string& title, long long done, long long total) {
    if (done >= total) {
        progress_.reset();
        progress_clock_.invalidate();
        return;
    }
    if (!progress_) {
        progress_ = std::make_unique<QProgressDialog>(active_parent(parent_));
        progress_->setWindowTitle(q(title));
        progress_->setLabelText(q(title));
        progress_->setCancelButton(nullptr);
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setMinimumDuration(0);
        progress_->setRange(0, 1000);
    }
    // The task holds the event loop and calls often: the bar and the windows under it are
    // drawn some forty times a second.
    if (progress_clock_.isValid() && progress_clock_.elapsed() < 25) return;
    progress_clock_.start();
    progress_->setValue(static_cast<int>(total > 0 ? done * 1000 / total : 0));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtOperator::message(const std::string& title, const std::string& text) {
    TabPage::show_running();
    QMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::Ok,
                    active_parent(parent_));
    box.exec();
}

namespace {
// A Yes/No box in French; `no_by_default` makes Return answer No.
bool yes_no(QWidget* parent, const std::string& title, const std::string& text,
            bool no_by_default) {
    TabPage::show_running();
    QMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText("Oui");
    box.button(QMessageBox::No)->setText("Non");
    if (no_by_default) box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
}  // namespace

bool QtOperator::ask_yes_no(const std::string& title, const std::string& text) {
    return yes_no(active_parent(parent_), title, text, false);
}

bool QtOperator::ask_yes_no_default_no(const std::string& title, const std::string& text) {
    return yes_no(active_parent(parent_), title, text, true);
}

Answer QtOperator::ask_yes_no_cancel(const std::string& title, const std::string& text) {
    TabPage::show_running();
    QMessageBox box(QMessageBox::Question, q(title), q(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    active_parent(parent_));
    box.button(QMessageBox::Yes)->setText("Oui");
    box.button(QMessageBox::No)->setText("Non");
    box.button(QMessageBox::Cancel)->setText("Annuler");
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

std::optional<std::string> QtOperator::choose_file(const std::string& title,
                                                   const std::string& filter) {
    return choose_file_from(title, filter, "");
}

std::optional<std::string> QtOperator::choose_file_from(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& preselected) {
    TabPage::show_running();
    QString file = QFileDialog::getOpenFileName(
        active_parent(parent_), q(title), QDir::current().filePath(q(preselected)), q(filter));
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

std::optional<std::string> QtOperator::choose_folder(const std::string& title,
                                                     const std::string& start) {
    QString dir = QFileDialog::getExistingDirectory(active_parent(parent_), q(title), q(start));
    if (dir.isEmpty()) return std::nullopt;
    return dir.toStdString();
}

std::unique_ptr<PrintTarget> QtOperator::choose_printer() {
    if (!printer_dialog_) {
        message("Erreur", "Aucune imprimante n'est disponible !");
        return nullptr;
    }
    return printer_dialog_(active_parent(parent_));
}

}  // namespace kelmo::gui
