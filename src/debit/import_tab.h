// The widgets of the import tab "IMPORTER LE FICHIER VO": the import list, its three
// buttons and the progress bar.
#pragma once

#include "debit/vo_import.h"
#include "gui/tab_page.h"

class QDateEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::debit {

class ImportTab : public gui::TabPage {
    Q_OBJECT
  public:
    ImportTab(QWidget* page, gui::Session& session);
    ~ImportTab() override;

    VoImport& logic() { return logic_; }

    QDateEdit* reference_date;
    gui::ListView* list;
    QPushButton *apply_button, *show_button, *import_button;
    QProgressBar* progress;

  private:
    void push() override;

    VoImport logic_;
};

}  // namespace kelmo::debit
