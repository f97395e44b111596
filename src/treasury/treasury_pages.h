// The widgets of the Treasury window's tabs: fixed pixel layouts, the moves of texts to and
// from each tab's logic around every operation, and the routing of events and keys.
#pragma once

#include "gui/tab_page.h"
#include "treasury/account_cards.h"
#include "treasury/cash_register.h"
#include "treasury/payments.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kelmo::gui {
struct Session;
class ListView;
}  // namespace kelmo::gui

namespace kelmo::treasury {

// " Opérations de caisse".
class CashPage : public gui::TabPage {
    Q_OBJECT
  public:
    CashPage(QWidget* page, gui::Session& session);
    CashRegister& logic() { return logic_; }
    void tab_chosen() override;
    void window_opened() override;
    void focus_first() override;
    void show_document(long long number);

    QLineEdit *number, *receipt, *expense, *reason, *opening, *receipts, *expenses, *balance;
    QDateEdit* date;
    QCheckBox* show_all;
    QPushButton *delete_button, *new_button, *validate_button, *refresh_button;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    CashRegister logic_;
};

// " Versement client" and " Versement fournisseur".
class PaymentPage : public gui::TabPage {
    Q_OBJECT
  public:
    PaymentPage(QWidget* page, gui::Session& session, Partner partner);
    PaymentTab& logic() { return logic_; }
    void tab_chosen() override;
    void focus_first() override;
    void show_document(long long number);
    // Shows the logic's values in the controls.
    void refresh() { push(); }

    QLineEdit *number, *name, *address, *tel, *si, *amount, *obs;
    QComboBox *mode, *account;
    QDateEdit* date;
    QLabel *old_balance, *new_balance;
    QPushButton *previous_button, *next_button, *print_button, *delete_button, *refresh_button,
        *new_button, *validate_button;
    gui::ListView* chooser;

  private:
    void pull() override;
    void push() override;
    gui::Session& session_;
    PaymentTab logic_;
};

// "Fiche client" and "Fiche fournisseur".
class CardPage : public gui::TabPage {
    Q_OBJECT
  public:
    CardPage(QWidget* page, gui::Session& session, Partner partner);
    AccountCard& logic() { return logic_; }
    void tab_chosen() override;
    void focus_first() override;

    QComboBox* name;
    QDateEdit *from, *to;
    QLineEdit *si, *new_balance;
    QPushButton *print_button, *show_button;
    QProgressBar* progress;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    gui::Session& session_;
    AccountCard logic_;
};

// "Etat global (CLIENTS)" and "Etat global (Fournisseurs)".
class BalancesPage : public gui::TabPage {
    Q_OBJECT
  public:
    BalancesPage(QWidget* page, gui::Session& session, Partner partner);
    GlobalBalances& logic() { return logic_; }

    QDateEdit *from, *to;
    QCheckBox* show_zero;
    QPushButton *print_button, *show_button;
    QProgressBar* progress;
    QLabel* small_text;
    gui::ListView* list;

  private:
    void pull() override;
    void push() override;
    gui::Session& session_;
    GlobalBalances logic_;
};

}  // namespace kelmo::treasury
