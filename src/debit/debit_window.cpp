/*
 * Builds the direct-debit window from a fixed frame layout, then creates the three tab pages on
 * the working window's pages and registers each under the same index. open_debit_window builds the
 * window on the stack and runs it from the tab in session.selected_entry, so the window and its
 * tabs last only until run returns.
 */
#include "debit/debit_window.h"

#include "debit/collections_tab.h"
#include "debit/import_tab.h"
#include "debit/statement_tab.h"
#include "gui/session.h"
#include "gui/working_window.h"

namespace kelmo::debit {

namespace {
gui::FrameLayout frame_layout() {
    gui::FrameLayout frame;
    frame.title = kDebitWindowTitle;
    frame.background = QColor(255, 0, 255);
    // Four captions: the first three match DebitTab's indexes 0 to 2, and " FERMER" is the fourth,
    // with no page added here.
    frame.tabs = {"RELEVE DES OPERATIONS ECHEANCES", "IMPORTER LE FICHIER VO", "ECHEANCES IMPAYEES",
                  " FERMER"};
    frame.width_less = 30;
    frame.height_less = 50;
    return frame;
}
}  // namespace

DebitWindow::DebitWindow(gui::Session& session, QWidget* parent)
    : window_(std::make_unique<gui::WorkingWindow>(frame_layout(), parent)) {
    // Each tab is built on the page the working window holds for its index, then added under that
    // same index; the raw pointers serve the accessors.
    statement_ = new StatementTab(window_->page(kStatementTab), session);
    window_->add_page(kStatementTab, statement_);
    import_ = new ImportTab(window_->page(kImportTab), session);
    window_->add_page(kImportTab, import_);
    collections_ = new CollectionsTab(window_->page(kCollectionsTab), session);
    window_->add_page(kCollectionsTab, collections_);
}

DebitWindow::~DebitWindow() = default;

void DebitWindow::run(int tab) {
    window_->run(tab);
}

void open_debit_window(gui::Session& session, QWidget* parent) {
    DebitWindow window(session, parent);
    window.run(session.selected_entry);
}

}  // namespace kelmo::debit
