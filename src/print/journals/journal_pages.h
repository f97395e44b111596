// The widgets of the six journal tabs: fixed pixel layout, the moves of texts between the
// controls and each journal's logic around every operation, and the routing of events.
#pragma once

#include "gui/tab_page.h"
#include "print/journals/cash_journal.h"
#include "print/journals/purchase_journals.h"
#include "print/journals/stock_journal.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::journals {

// The "PERIODE DU :" and "AU :" pickers at the top right of a tab.
struct PeriodPickers {
    QDateEdit *from, *to;
};
PeriodPickers period_pickers(QWidget* page, const char* from_caption = "PERIODE DU :",
                             const char* to_caption = "AU :");

// Paints what changed now, while a journal is still being computed; the operator's clicks
// and keys wait until it ends.
void repaint_now();
// The same for a journal the operator may stop: true when Échap was pressed meanwhile (other
// clicks and keys are dropped).
bool repaint_or_stop();

class StockPage : public gui::TabPage {
    Q_OBJECT
  public:
    StockPage(QWidget* page, gui::Session& session);
    StockJournal& logic() { return logic_; }

    QCheckBox *positive, *zero, *negative;
    QPushButton *export_button, *open_button, *print_button, *show_button;
    QLabel* date;
    QLineEdit* progress;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    gui::Session& session_;
    StockJournal logic_;
};

class CashPage : public gui::TabPage {
    Q_OBJECT
  public:
    CashPage(QWidget* page, gui::Session& session);
    CashJournal& logic() { return logic_; }

    PeriodPickers period;
    QPushButton *print_button, *show_button;
    QProgressBar* progress;
    QLineEdit *total_receipts, *total_expenses, *difference;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    gui::Session& session_;
    CashJournal logic_;
};

class PaymentsPage : public gui::TabPage {
    Q_OBJECT
  public:
    PaymentsPage(QWidget* page, gui::Session& session);
    PaymentsJournal& logic() { return logic_; }

    PeriodPickers period;
    QCheckBox *cash, *cheque, *debit;
    QPushButton *print_button, *show_button;
    QProgressBar* progress;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    gui::Session& session_;
    PaymentsJournal logic_;
};

class ReceptionsPage : public gui::TabPage {
    Q_OBJECT
  public:
    ReceptionsPage(QWidget* page, gui::Session& session);
    ReceptionsJournal& logic() { return logic_; }
    // The tab was chosen: its supplier list is filled once.
    void tab_chosen() override;

    PeriodPickers period;
    QComboBox* supplier;
    QPushButton *print_button, *show_button;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    ReceptionsJournal logic_;
};

class MarginPage : public gui::TabPage {
    Q_OBJECT
  public:
    MarginPage(QWidget* page, gui::Session& session);
    MarginJournal& logic() { return logic_; }
    void tab_chosen() override;

    PeriodPickers period;
    QComboBox* product;
    QCheckBox *vf, *vc;
    QPushButton *print_button, *show_button;
    QProgressBar* progress;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    MarginJournal logic_;
};

class RegularisationsPage : public gui::TabPage {
    Q_OBJECT
  public:
    RegularisationsPage(QWidget* page, gui::Session& session);
    RegularisationsJournal& logic() { return logic_; }
    void tab_chosen() override;

    PeriodPickers period;
    QComboBox* product;
    QPushButton *print_button, *show_button;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    RegularisationsJournal logic_;
};

}  // namespace kelmo::journals
