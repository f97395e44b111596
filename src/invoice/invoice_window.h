// The Invoice window: the tab " FACTURE VENTE" and " FERMER" that closes it.
#pragma once

#include <memory>

class QWidget;

namespace kelmo::gui {
struct Session;
class WorkingWindow;
}  // namespace kelmo::gui

namespace kelmo::invoice {

class InvoiceTab;

inline constexpr const char* kInvoiceWindowTitle = "Logiciel de vente par facilité - facture";

// Builds the window, opens it on the tab of session.selected_entry and returns when the
// operator closes it.
void invoice_window(gui::Session& session, QWidget* parent);

// The window as built, before it runs (invoice_window uses it; tests drive it directly).
class InvoiceWindow {
  public:
    InvoiceWindow(gui::Session& session, QWidget* parent);
    ~InvoiceWindow();

    gui::WorkingWindow& window() { return *window_; }
    InvoiceTab& tab() { return *tab_; }

    void run(int tab);

  private:
    std::unique_ptr<gui::WorkingWindow> window_;
    InvoiceTab* tab_;
};

}  // namespace kelmo::invoice
