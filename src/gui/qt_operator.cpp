/*
 * Implements the Operator interface with Qt dialogs: message, yes/no, yes/no/cancel and choice
 * boxes, file and folder pickers, a wait cursor and a throttled progress dialog. Each box is
 * parented to the application's active window, or to the widget given at construction when none is
 * active. The message and question boxes and the open-file dialog first call
 * TabPage::show_running, so the tab whose operation is running shows its current values under the
 * box. A QMessageBox whose text would be taller than the usable screen is swapped for
 * scrolling_box, and the index of the button pressed there is mapped back to the caller's return
 * type.
 */
#include "gui/qt_operator.h"

#include "gui/tab_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>

namespace kelmo::gui {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Falls back when the application has no active window, so boxes still get an owner.
QWidget* active_parent(QWidget* fallback) {
    QWidget* w = QApplication::activeWindow();
    return w ? w : fallback;
}
}  // namespace

// The translator is parented to the application, so it lives as long as the application does; it
// is installed only when the qtbase French catalogue loads from Qt's translations folder.
void use_french_dialogs(QCoreApplication& app) {
    auto* french = new QTranslator(&app);
    if (french->load(QLocale(QLocale::French), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(french);
}

void QtOperator::waiting(bool on) {
    // Qt stacks override cursors, so each waiting(true) needs exactly one matching waiting(false).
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
    // A finished task closes the dialog and invalidates the clock, so the first call of the next
    // task draws at once.
    if (done >= total) {
        progress_.reset();
        progress_clock_.invalidate();
        return;
    }
    if (!progress_) {
        // Made on the first unfinished call: it has no cancel button, blocks input to every
        // window, and shows at once instead of after Qt's default delay.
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
    // Per mille, computed in long long: done 3 of total 7 gives 3000 / 7 = 428; the total > 0 test
    // guards the division.
    progress_->setValue(static_cast<int>(total > 0 ? done * 1000 / total : 0));
    // User input is not processed here, only deferred, so keys and clicks made during the task do
    // not reach the windows under the dialog.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
// The part of the screen a box may take, with room left for its window frame.
QRect free_area(QWidget* parent) {
    // Falls back to the primary screen without a parent, and to a fixed area without any screen;
    // an available area of 1920x1040 at (0,0) gives 1880x980.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 700);
    return QRect(free.x(), free.y(), free.width() - 40, free.height() - 60);
}

// A message box grows with its text and would push its buttons off the screen: such a
// text goes in the scrolling box instead.
bool too_tall(const QMessageBox& box, QWidget* parent) {
    // The box is built only to be measured here; its size hint already includes the whole text.
    return box.sizeHint().height() > free_area(parent).height();
}

// `text` in a read-only scrolling field, as tall as its lines need and never taller than the
// screen, with `buttons` under it ("OK" named report_ok). Gives the index of the button
// pressed; Escape and the close box give the last one.
int scrolling_box(QWidget* parent, const std::string& title, const std::string& text,
                  const std::vector<std::string>& buttons, int default_button,
                  const std::function<void()>& print) {
    TabPage::show_running();
    // The lambdas below capture `print`, `pressed` and `box` by reference; this is valid because
    // the buttons are children of the box, which is destroyed before the function returns.
    QDialog box(parent);
    box.setObjectName("report");
    box.setWindowTitle(q(title));
    auto* layout = new QVBoxLayout(&box);
    auto* lines = new QPlainTextEdit(&box);
    lines->setObjectName("report_text");
    lines->setReadOnly(true);
    // Lines are not wrapped, so the width computed below from the widest line is the width the
    // text needs.
    lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    lines->setPlainText(q(text));
    layout->addWidget(lines);
    auto* row = new QDialogButtonBox(&box);
    if (print) {
        QPushButton* printing = row->addButton("Imprimer", QDialogButtonBox::ActionRole);
        printing->setObjectName("report_print");
        QObject::connect(printing, &QPushButton::clicked, &box, [&print] { print(); });
    }
    // Starts at the last button, the answer for Escape and the close box; with no buttons this is
    // -1.
    int pressed = static_cast<int>(buttons.size()) - 1;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        QPushButton* b = row->addButton(q(buttons[i]), QDialogButtonBox::AcceptRole);
        b->setObjectName(buttons[i] == "OK" ? QString("report_ok")
                                            : QString("report_button_%1").arg(i));
        // Without auto-default, Return presses only the button marked default, not whichever
        // button has the focus.
        b->setAutoDefault(false);
        if (i == default_button) b->setDefault(true);
        QObject::connect(b, &QPushButton::clicked, &box, [&box, &pressed, i] {
            pressed = i;
            box.accept();
        });
    }
    layout->addWidget(row);

    const QRect free = free_area(parent);
    const QFontMetrics metrics(lines->font());
    int widest = 0;
    for (const QString& line : lines->toPlainText().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int frame = 2 * lines->frameWidth() + 2 * int(lines->document()->documentMargin());
    // One spare line beyond the text, plus frame, button row, three spacings and the layout's
    // margins: 10 lines of 16 pixels give 176 pixels before the additions.
    const int wanted_height = metrics.lineSpacing() * (lines->blockCount() + 1) + frame +
                              row->sizeHint().height() + 3 * layout->spacing() +
                              layout->contentsMargins().top() + layout->contentsMargins().bottom();
    // At least 500 wide, at most the free width: a widest line of 300 pixels still gives 500.
    const int width = std::min(free.width(), std::max(500, widest + frame + 60));
    const int height = std::min(free.height(), wanted_height);
    box.setMaximumSize(free.size());
    box.resize(width, height);
    // The 40 and 60 taken off by free_area are added back, so the box is centred on the whole
    // available area: 1880 free (1920 available) with width 800 gives x = (1920 - 800) / 2 = 560.
    box.move(free.x() + (free.width() + 40 - width) / 2,
             free.y() + (free.height() + 60 - height) / 2);
    // Only the buttons accept the dialog, so a rejection is Escape or the close box.
    if (box.exec() != QDialog::Accepted) pressed = static_cast<int>(buttons.size()) - 1;
    return pressed;
}
}  // namespace

void QtOperator::message(const std::string& title, const std::string& text) {
    TabPage::show_running();
    QWidget* parent = active_parent(parent_);
    QMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::Ok, parent);
    // A text too tall for the screen falls back to the scrolling box with a single OK.
    if (too_tall(box, parent)) {
        scrolling_box(parent, title, text, {"OK"}, 0, nullptr);
        return;
    }
    box.exec();
}

void QtOperator::show_report(const std::string& title, const std::string& text,
                             const std::function<void()>& print) {
    // A report always uses the scrolling box, whatever its length; an empty `print` leaves out the
    // Imprimer button.
    scrolling_box(active_parent(parent_), title, text, {"OK"}, 0, print);
}

namespace {
// A Yes/No box in French; `no_by_default` makes Return answer No.
bool yes_no(QWidget* parent, const std::string& title, const std::string& text,
            bool no_by_default) {
    TabPage::show_running();
    QMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::Yes | QMessageBox::No,
                    parent);
    // Index 0 is Oui; Escape and the close box give the last index, Non, so they answer false.
    if (too_tall(box, parent))
        return scrolling_box(parent, title, text, {"Oui", "Non"}, no_by_default ? 1 : 0,
                             nullptr) == 0;
    // The standard buttons are relabelled in French whether or not a translator is installed.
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
    QWidget* parent = active_parent(parent_);
    QMessageBox box(QMessageBox::Question, q(title), q(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    if (too_tall(box, parent)) {
        // Escape and the close box give index 2, which maps to Cancel.
        const int pressed = scrolling_box(parent, title, text, {"Oui", "Non", "Annuler"}, 0, nullptr);
        return pressed == 0 ? Answer::Yes : pressed == 1 ? Answer::No : Answer::Cancel;
    }
    box.button(QMessageBox::Yes)->setText("Oui");
    box.button(QMessageBox::No)->setText("Non");
    box.button(QMessageBox::Cancel)->setText("Annuler");
    // The default case covers Cancel, and Escape on the message box, which QMessageBox maps to its
    // Cancel button.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

int QtOperator::ask_choice(const std::string& title, const std::string& text,
                           const std::vector<std::string>& buttons, int default_button) {
    TabPage::show_running();
    QWidget* parent = active_parent(parent_);
    QMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::NoButton, parent);
    // With no buttons the scrolling box would have nothing to press, so an empty `buttons` always
    // uses the message box.
    if (too_tall(box, parent) && !buttons.empty())
        return scrolling_box(parent, title, text, buttons, default_button, nullptr);
    std::vector<QPushButton*> added;
    for (const std::string& b : buttons)
        added.push_back(box.addButton(q(b), QMessageBox::AcceptRole));
    if (!added.empty()) {
        // The index is converted to size_t before clamping: with three buttons, 5 gives 2, and -1
        // wraps to a huge value that is also clamped to 2.
        box.setDefaultButton(added[std::clamp<size_t>(default_button, 0, added.size() - 1)]);
        box.setEscapeButton(added.back());  // Escape and the close box press the last
    }
    box.exec();
    auto it = std::find(added.begin(), added.end(), box.clickedButton());
    // A press on no button of `buttons` gives -1.
    return it == added.end() ? -1 : static_cast<int>(it - added.begin());
}

std::optional<std::string> QtOperator::choose_file(const std::string& title,
                                                   const std::string& filter) {
    return choose_file_from(title, filter, "");
}

std::optional<std::string> QtOperator::choose_file_from(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& preselected) {
    TabPage::show_running();
    // `preselected` is resolved against the current working directory; an empty name starts the
    // dialog there.
    QString file = QFileDialog::getOpenFileName(
        active_parent(parent_), q(title), QDir::current().filePath(q(preselected)), q(filter));
    // Qt returns an empty name when the dialog is cancelled.
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

std::optional<std::string> QtOperator::choose_save_file(const std::string& title,
                                                       const std::string& filter,
                                                       const std::string& proposed) {
    QString file = QFileDialog::getSaveFileName(active_parent(parent_), q(title), q(proposed),
                                                q(filter));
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
    // Without a printer dialog handed in, the operator is told that no printer is available, and
    // nullptr is returned.
    if (!printer_dialog_) {
        message("Erreur", "Aucune imprimante n'est disponible !");
        return nullptr;
    }
    return printer_dialog_(active_parent(parent_));
}

}  // namespace kelmo::gui
