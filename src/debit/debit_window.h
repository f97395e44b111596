// The window of postal direct-debit operations: the statement of a client's instalment
// file, the import of the post office's VO file, the unpaid instalments, and " FERMER"
// that closes it.
#pragma once

#include <memory>

class QWidget;

namespace kelmo::gui {
struct Session;
class WorkingWindow;
}  // namespace kelmo::gui

namespace kelmo::debit {

class CollectionsTab;
class ImportTab;
class StatementTab;

inline constexpr const char* kDebitWindowTitle =
    "Logiciel de vente par facilité - Opérations sur les prélèvements CCP";

enum DebitTab { kStatementTab = 0, kImportTab = 1, kCollectionsTab = 2 };

// Builds the window, opens it on the tab of session.selected_entry and returns when the
// operator closes it.
void open_debit_window(gui::Session& session, QWidget* parent);

// The window as built, before it runs (tests drive it directly).
class DebitWindow {
  public:
    DebitWindow(gui::Session& session, QWidget* parent);
    ~DebitWindow();

    gui::WorkingWindow& window() { return *window_; }
    StatementTab& statement() { return *statement_; }
    ImportTab& import() { return *import_; }
    CollectionsTab& collections() { return *collections_; }

    void run(int tab);

  private:
    std::unique_ptr<gui::WorkingWindow> window_;
    StatementTab* statement_;
    ImportTab* import_;
    CollectionsTab* collections_;
};

}  // namespace kelmo::debit
