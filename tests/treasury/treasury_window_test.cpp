// The Treasury window and the widgets of its tabs: what only the widgets show (captions,
// tab-change initialisation, Return, function keys, clicks in the lists, journal opening).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "support/temp_data.h"
#include "treasury/treasury_pages.h"
#include "treasury/treasury_window.h"
#include "util/dates.h"

using namespace kelmo;

// A Qt Test class: Qt runs init() before each private slot and cleanup() after it, so every test
// gets a fresh store, one client, a cash account and the stored client payment number 4.
class TreasuryWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempData> data;
    // Declared after `data` and before `window`, so the window is destroyed before the session it
    // refers to.
    std::unique_ptr<gui::Session> session;
    std::unique_ptr<treasury::TreasuryWindow> window;

    store::Store& db() { return data->store(); }

    // Shows the window and waits until it is active, so key clicks reach the focused widget; a
    // failed QVERIFY here returns only from this helper.
    void open(int entry = 0) {
        window = std::make_unique<treasury::TreasuryWindow>(*session, nullptr);
        window->window().select_tab(entry);
        window->window().opened();
        window->window().show();
        QApplication::setActiveWindow(&window->window());
        QVERIFY(QTest::qWaitForWindowActive(&window->window()));
    }
    // Setting the current index again emits no change in Qt, so another tab is chosen first to
    // make the selection set-up run.
    void choose_tab(int index) {
        window->window().tabs()->setCurrentIndex(index == 0 ? 1 : 0);
        window->window().tabs()->setCurrentIndex(index);
    }
    void click_row(gui::ListView* list, int row) {
        QVERIFY(row < list->row_count());
        // Clicks the centre of the row's rectangle on the list's viewport.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->row_rect(row).center());
    }

  private slots:
    void init() {
        // The clock is fixed at 10/03/2025 09:30.
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
        data = std::make_unique<test::TempData>();
        session =
            std::make_unique<gui::Session>(gui::Session{data->store(), data->op(), "admin", 0});
        db().update(store::kClient,
                    "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
                    "(?,?,?,?,?,?,?,?,?)",
                    {"1", "BENALI", "ORAN", "0550", "", "", "", "0", "1"});
        // A cash balance of -5000 hundredths is shown as "-50.00".
        db().update(store::kCpte, "insert into FCpte (si,cpteccp) values (?,?)", {"-5000", "1"});
        // A stored payment number 4 of 4 000.00 from client 1, which makes 5 the next number and
        // -4 000.00 the client's balance.
        db().update(store::kVer,
                    "insert into fVerR (numdoc,DateDoc,DateNum,CodeClient,Mnt,Modep,obs) values "
                    "(?,?,?,?,?,?,?)",
                    {"4", "01/03/2025", day_number_text("01/03/2025"), "1", "400000", "ESPECE",
                     "AVANCE"});
    }
    void cleanup() {
        window.reset();
        set_fixed_clock(std::nullopt);
    }

    // Eight tabs are shown; the eighth, " FERMER", hides the window when chosen.
    void frame_and_tabs() {
        open();
        QCOMPARE(window->window().windowTitle(),
                 QString("Logiciel de vente par facilité - Trésorerie"));
        QStringList titles;
        for (int i = 0; i < window->window().tabs()->count(); ++i)
            titles << window->window().tabs()->tabText(i);
        QCOMPARE(titles, (QStringList{" Opérations de caisse ", " Versement client",
                                      " Versement fournisseur", "Fiche client",
                                      "Fiche fournisseur", "Etat global (CLIENTS)",
                                      "Etat global (Fournisseurs)", " FERMER"}));
        QCOMPARE(window->window().palette().color(QPalette::Window), QColor(255, 0, 255));
        const QStringList headings = {"OPERATIONS DE CAISSE",
                                      "VERSEMENT CLIENT",
                                      "VERSEMENT FOURNISSEUR",
                                      "FICHE CLIENT",
                                      "FICHE FOURNISSEUR",
                                      "FICHE GLOBALE DES SOLDES CLIENTS",
                                      "FICHE GLOBALE DES SOLDES FOURNISSEURS"};
        for (int i = 0; i < headings.size(); ++i)
            QCOMPARE(window->window().page(i)->findChild<QLabel*>("heading")->text(), headings[i]);
        window->window().tabs()->setCurrentIndex(7);
        QVERIFY(!window->window().isVisible());
    }

    // Opening on a tab does not initialise it; only choose_tab() does.
    void tab_change_initialisation() {
        open(1);
        auto& pay = window->client_payments();
        // Opened on the tab: no initialisation, the mode box empty.
        QCOMPARE(pay.number->text(), QString());
        QCOMPARE(pay.mode->count(), 0);
        // The stored opening balance shows from the start, negative as it is.
        QCOMPARE(window->cash().opening->text(), QString("-50.00"));
        choose_tab(1);
        QCOMPARE(pay.mode->count(), 3);
        QCOMPARE(pay.mode->itemText(1), QString("CHEQUE N°"));
        // The number follows the stored payment 4.
        QCOMPARE(pay.number->text(), QString("5"));
        // "CHEQUE N°" chosen in the box: the cursor waits after "N° " for the number.
        pay.mode->setFocus();
        pay.mode->setCurrentIndex(0);
        // Down moves from item 0 to item 1; the chosen text ends with a space after "N°".
        QTest::keyClick(pay.mode, Qt::Key_Down);
        QCOMPARE(pay.mode->currentText(), QString("CHEQUE N° "));
        QCOMPARE(pay.mode->lineEdit()->cursorPosition(), int(pay.mode->currentText().size()));
        QVERIFY(!pay.mode->lineEdit()->hasSelectedText());
        choose_tab(0);
        QCOMPARE(window->cash().number->text(), QString("1"));
        // The card's names fill when the tab is chosen.
        db().update(store::kBlf, "insert into fBLf (numdoc,codeclient) values (?,?)", {"1", "1"});
        choose_tab(3);
        QCOMPARE(window->client_card().name->count(), 1);
    }

    // F5 adds the entry, F9 totals it, Alt+Delete asks before deleting, and F6 starts a new one.
    void function_keys_press_their_buttons() {
        open(0);
        auto& cash = window->cash();
        choose_tab(0);
        cash.receipt->setFocus();
        QTest::keyClicks(cash.receipt, "100");
        cash.reason->setText("APPORT");
        QTest::keyClick(cash.receipt, Qt::Key_F5);
        QCOMPARE(cash.list->row_count(), 1);
        QCOMPARE(cash.number->text(), QString("2"));
        QTest::keyClick(cash.receipt, Qt::Key_F9);
        // The 4 000.00 client payment plus the 100.00 entry give 4 100.00; with the -50.00 opening
        // the balance is 4 050.00.
        QCOMPARE(cash.receipts->text(), QString("4 100.00"));
        QCOMPARE(cash.balance->text(), QString("4 050.00"));
        click_row(cash.list, 0);
        QCOMPARE(cash.number->text(), QString("1"));
        // The queued answer No declines the yes/no question, so the row stays.
        data->op().answers = {Answer::No};
        QTest::keyClick(cash.receipt, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(data->op().shown.back().kind, std::string("yes_no"));
        QCOMPARE(cash.list->row_count(), 1);
        QTest::keyClick(cash.receipt, Qt::Key_F6);
        QCOMPARE(cash.number->text(), QString("2"));
        QVERIFY(cash.receipt->hasFocus());
        // Number fields take digits only.
        cash.number->clear();
        QTest::keyClicks(cash.number, "12,5");
        // The comma is dropped, so "12,5" becomes 125.
        QCOMPARE(cash.number->text(), QString("125"));
    }

    // Lower-case typing shows in capitals, and clicking a chooser row fills the client fields.
    void payment_by_name_return_and_keys() {
        open(0);
        choose_tab(1);
        auto& pay = window->client_payments();
        QCOMPARE(pay.number->text(), QString("5"));
        pay.name->setFocus();
        QTest::keyClicks(pay.name, "ben");
        QCOMPARE(pay.name->text(), QString("BEN"));
        QCOMPARE(pay.chooser->row_count(), 1);
        click_row(pay.chooser, 0);
        QCOMPARE(pay.name->text(), QString("BENALI"));
        QCOMPARE(pay.address->text(), QString("ORAN"));
        // Opening 0 minus the stored 4 000.00 payment.
        QCOMPARE(pay.old_balance->text(), QString("-4 000.00"));
        pay.amount->setText("250");
        pay.amount->setFocus();
        // Return on the amount moves focus to obs; Return on obs validates.
        QTest::keyClick(pay.amount, Qt::Key_Return);
        QVERIFY(pay.obs->hasFocus());
        QTest::keyClick(pay.obs, Qt::Key_Return);  // Valider
        QCOMPARE(db().query(store::kVer, "select count(*) from fVerR").first(), std::string("2"));
        QCOMPARE(pay.amount->text(), QString("250.00"));
        // -4 000.00 - 250.00 gives -4 250.00, and the mode returns to "ESPECE".
        QCOMPARE(pay.new_balance->text(), QString("-4 250.00"));
        QCOMPARE(pay.mode->currentText(), QString("ESPECE"));
        QTest::keyClick(pay.obs, Qt::Key_F6);
        // F6 gives a blank form with the next number; the previous button reloads payment 5.
        QCOMPARE(pay.number->text(), QString("6"));
        QCOMPARE(pay.name->text(), QString());
        QTest::mouseClick(pay.previous_button, Qt::LeftButton);
        QCOMPARE(pay.number->text(), QString("5"));
        QCOMPARE(pay.name->text(), QString("BENALI"));
    }

    // Runs without show() or select_tab().
    void journal_line_opens_its_tab_with_the_document() {
        window = std::make_unique<treasury::TreasuryWindow>(*session, nullptr);
        window->window().opened();
        QVERIFY(window->show_document({"VR", 4}));
        QCOMPARE(window->window().tabs()->currentIndex(), 1);
        QCOMPARE(window->client_payments().number->text(), QString("4"));
        QCOMPARE(window->client_payments().amount->text(), QString("4 000.00"));
        QCOMPARE(window->client_payments().name->text(), QString("BENALI"));
        // The cash tab accepts number 9 even though no cash row was inserted.
        QVERIFY(window->show_document({"CC", 9}));
        QCOMPARE(window->window().tabs()->currentIndex(), 0);
        QCOMPARE(window->cash().number->text(), QString("9"));
        // A "BLF" document opens no tab here, so false is returned.
        QVERIFY(!window->show_document({"BLF", 1}));
    }

    // F8 on the card's name shows the card.
    void card_and_balances_show_on_f8() {
        db().update(store::kBlf,
                    "insert into fBLf (numdoc,datedoc,datenum,codeclient,netApayer) values "
                    "(?,?,?,?,?)",
                    {"1", "05/03/2025", day_number_text("05/03/2025"), "1", "1000000"});
        open(3);
        auto& card = window->client_card();
        card.from->setDate(QDate(2025, 3, 1));
        card.name->setEditText("BENALI");
        card.name->setFocus();
        QTest::keyClick(card.name, Qt::Key_F8);
        QCOMPARE(card.list->row_count(), 4);
        // The 10 000.00 delivery minus the 4 000.00 payment gives 6 000.00.
        QCOMPARE(card.new_balance->text(), QString("6 000.00"));
        choose_tab(5);
        auto& balances = window->client_balances();
        // Zero balances are shown by default.
        QVERIFY(balances.show_zero->isChecked());
        QTest::mouseClick(balances.show_button, Qt::LeftButton);
        QCOMPARE(balances.list->row_count(), 2);  // and the totals row
        QCOMPARE(balances.list->text(0, 6), QString("6 000.00"));
        // Column 6 of the client row and of the totals row both hold 6 000.00, since there is only
        // one client.
        QCOMPARE(balances.list->text(1, 6), QString("6 000.00"));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots; the .moc include supplies the Q_OBJECT
// code of a class declared in a .cpp file.
QTEST_MAIN(TreasuryWindowTest)
#include "treasury_window_test.moc"
