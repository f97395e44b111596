/*
 * Builds the tab frame that the working windows share and routes keys and tab changes to the
 * TabPage registered for each tab. The constructor sizes the tab panel from the primary screen's
 * available area. It also installs the window as an application-wide event filter, removed in the
 * destructor, so Return and function keys typed in any of its controls reach the current page
 * first. Tab changes made through select_tab are muted by programmatic_. Changes made by the
 * operator carry the period, run the page's tab_chosen and emit tabChosen. opened() acts once,
 * before the first page initialisation, which run and run_on_document arrange.
 */
#include "gui/working_window.h"

#include <QApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>

#include "gui/tab_page.h"
#include "gui/widgets.h"

namespace kelmo::gui {

WorkingWindow::WorkingWindow(const FrameLayout& frame, QWidget* parent) : QDialog(parent) {
    setWindowTitle(frame.title);
    set_window_flags(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, frame.background);
    setPalette(pal);

    QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabs");
    // With the default margins, an available area of 1920 by 1040 gives a panel of 1820 by 990.
    tabs_->setGeometry(10, 10, desktop.width() - frame.width_less,
                       desktop.height() - frame.height_less);
    for (const QString& caption : frame.tabs) {
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        // The background colour shows only around the panel: the pages keep the
        // application's own colours instead of inheriting the window's.
        QPalette page_pal = page->palette();
        page_pal.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
        page->setPalette(page_pal);
        tabs_->addTab(page, caption);
    }
    connect(tabs_, &QTabWidget::currentChanged, this, &WorkingWindow::on_current_changed);
    // Installed on the whole application so that key presses are seen before the focused control
    // handles them. eventFilter keeps only those aimed at this window.
    qApp->installEventFilter(this);
}

WorkingWindow::~WorkingWindow() {
    qApp->removeEventFilter(this);
}

void WorkingWindow::add_page(int index, TabPage* page) {
    // A second page for the same index replaces the first in the map. pages_ only points to the
    // pages and never deletes them.
    pages_[index] = page;
}

TabPage* WorkingWindow::page_at(int index) const {
    const auto it = pages_.find(index);
    return it == pages_.end() ? nullptr : it->second;
}

// Every page learns of the opening. Then only the current page may run its initialisation, if it
// asks for it, since run's select_tab did not report the tab; that page also gets the focus. Later
// calls do nothing.
void WorkingWindow::opened() {
    if (opened_) return;
    opened_ = true;
    for (const auto& [index, page] : pages_) page->window_opened();
    if (TabPage* page = page_at(tabs_->currentIndex())) {
        if (page->initialised_when_opened_on()) page->tab_chosen();
        page->focus_first();
    }
}

QWidget* WorkingWindow::page(int index) const {
    return tabs_->widget(index);
}

namespace {
// Returns the first descendant picker, at any depth, whose kPeriodEnd property equals `end`, or
// null.
QDateEdit* period_end(QWidget* page, const char* end) {
    for (QDateEdit* d : page->findChildren<QDateEdit*>())
        if (d->property(kPeriodEnd).toString() == end) return d;
    return nullptr;
}
}  // namespace

// The leaving tab's dates are stored only when it has both ends. The entering tab then receives
// the stored period, even one saved from an earlier tab, so passing through a tab without a period
// keeps the last period. shown_ is -1 before the first selection, which skips the saving. Nothing
// is set until a valid from date has been stored.
void WorkingWindow::carry_period(int from_index, int to_index) {
    if (from_index >= 0 && from_index < tabs_->count()) {
        QDateEdit* from = period_end(tabs_->widget(from_index), "from");
        QDateEdit* to = period_end(tabs_->widget(from_index), "to");
        if (from && to) {
            period_from_ = from->date();
            period_to_ = to->date();
        }
    }
    if (!period_from_.isValid() || to_index < 0 || to_index >= tabs_->count()) return;
    if (QDateEdit* from = period_end(tabs_->widget(to_index), "from")) from->setDate(period_from_);
    if (QDateEdit* to = period_end(tabs_->widget(to_index), "to")) to->setDate(period_to_);
}

void WorkingWindow::select_tab(int index) {
    carry_period(shown_, index);
    shown_ = index;
    // programmatic_ is raised around setCurrentIndex so that on_current_changed ignores the signal
    // it triggers. The period and shown_ are updated here instead.
    programmatic_ = true;
    tabs_->setCurrentIndex(index);
    programmatic_ = false;
}

void run_maximised(QDialog& window) {
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // exec blocks until the window is closed.
    window.exec();
}

void WorkingWindow::run(int entry) {
    select_tab(entry);
    opened();
    run_maximised(*this);
}

void WorkingWindow::run_on_document(const std::function<bool()>& show, int entry) {
    // Runs opened() first, so pages know of the window before show loads a document into them. If
    // show returns true it has already moved to the document's tab, and run keeps that tab. The
    // opened() call inside run then does nothing.
    opened();
    run(show() ? tabs_->currentIndex() : entry);
}

void WorkingWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool WorkingWindow::eventFilter(QObject* watched, QEvent* event) {
    // Non-key events, and keys aimed at other windows, pass through untouched.
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    TabPage* page = page_at(tabs_->currentIndex());
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (page) page->handle_return(widget);
        // Return in any other control does nothing: no button is clicked, no box closes.
        return true;
    }
    // Auto-repeated keys are passed on, so holding a function key does not repeat its action. The
    // page's handle_key decides whether a key is consumed.
    if (key->isAutoRepeat() || !page) return false;
    const QKeySequence keys(key->keyCombination());
    return page->handle_key(keys);
}

void WorkingWindow::on_current_changed(int index) {
    if (programmatic_) return;
    // The caption must match exactly, leading space included. Closing skips the period, tab_chosen
    // and tabChosen.
    if (tabs_->tabText(index) == " FERMER") {
        close();
        return;
    }
    carry_period(shown_, index);
    shown_ = index;
    if (TabPage* page = page_at(index)) {
        page->tab_chosen();
        page->focus_first();
    }
    emit tabChosen(index);
}

}  // namespace kelmo::gui
