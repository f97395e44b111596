/*
 * Builds the Journals window from a fixed frame (title, background, and seven tab captions ending
 * with " FERMER"), places one page on each of the six journal tabs, and runs the window on the tab
 * the session selected. JournalsWindow keeps a typed pointer to each page for its accessors, while
 * journals_window checks the requested tab and returns only when the window's run ends.
 */
#include "print/journals/journals_window.h"

#include "gui/session.h"
#include "gui/working_window.h"
#include "print/journals/journal_pages.h"

namespace kelmo::journals {

namespace {
gui::FrameLayout frame_layout() {
    gui::FrameLayout frame;
    frame.title = kJournalsWindowTitle;
    frame.background = QColor(255, 0, 255);
    // These captions must stay in the order of JournalsTab, with receptions third and payments
    // fourth, because the pages are added by those indexes.
    frame.tabs = {" JOURNAL DE STOCK",
                  " JOURNAL DE CAISSE",
                  " JOURNAL DES RECEPTIONS",
                  "JOURNAL DES VERSEMENTS",
                  " MARGE BENEFICIAIRE",
                  " JOURNAL DES BRS",
                  " FERMER"};
    frame.width_less = 100;
    frame.height_less = 50;
    return frame;
}
}  // namespace

JournalsWindow::JournalsWindow(gui::Session& session, QWidget* parent)
    : window_(std::make_unique<gui::WorkingWindow>(frame_layout(), parent)) {
    // Returns the page with its own type, so each member keeps its typed pointer.
    auto add = [this](int tab, auto* page) {
        window_->add_page(tab, page);
        return page;
    };
    stock_ = add(kStockTab, new StockPage(window_->page(kStockTab), session));
    cash_ = add(kCashTab, new CashPage(window_->page(kCashTab), session));
    receptions_ = add(kReceptionsTab, new ReceptionsPage(window_->page(kReceptionsTab), session));
    payments_ = add(kPaymentsTab, new PaymentsPage(window_->page(kPaymentsTab), session));
    margin_ = add(kMarginTab, new MarginPage(window_->page(kMarginTab), session));
    regularisations_ = add(kRegularisationsTab,
                           new RegularisationsPage(window_->page(kRegularisationsTab), session));
}

JournalsWindow::~JournalsWindow() = default;

void JournalsWindow::run(int tab) {
    window_->run(tab);
}

void journals_window(gui::Session& session, QWidget* parent) {
    // Any entry outside 0 to 5, such as the index of " FERMER", opens the window on the stock tab.
    const int entry =
        session.selected_entry >= kStockTab && session.selected_entry <= kRegularisationsTab
            ? session.selected_entry
            : kStockTab;
    JournalsWindow window(session, parent);
    window.run(entry);
}

}  // namespace kelmo::journals
