// The window of postal direct-debit operations: what only the widgets show (captions, the
// tab the menu asks for without its initialisation, the tab change that fills the client
// box, the apply button, the choice of a client in the box).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

#include "debit/collections_tab.h"
#include "debit/debit_window.h"
#include "debit/import_tab.h"
#include "debit/statement_tab.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

// Qt Test runs init before and cleanup after each private slot, so every test gets its own
// temporary data, session and window, and nothing carries over from one test to the next.
class DebitWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempData> data;
    std::unique_ptr<gui::Session> session;
    // Replaced by each call to open and null before it, so every use of window() needs open first.
    std::unique_ptr<debit::DebitWindow> window;

    store::Store& db() { return data->store(); }

    // Acts like a menu entry: the requested tab is selected before opened() and show(). The
    // statement test shows that a tab reached this way is not initialised; only a later tab change
    // fills it.
    void open(int entry) {
        window = std::make_unique<debit::DebitWindow>(*session, nullptr);
        window->window().select_tab(entry);
        window->window().opened();
        window->window().show();
    }

  private slots:
    void init() {
        data = std::make_unique<test::TempData>();
        session =
            std::make_unique<gui::Session>(gui::Session{data->store(), data->op(), "admin", 0});
        // Clients 1 and 2 get sales below and client 3 gets none, so the statement box later lists
        // two names and never SANS BON.
        db().update(store::kClient,
                    "insert into fclient (CodeClient,nom,ccp) values (1,'ZOHRA','0004025817'),"
                    "(2,'AMINE','77'),(3,'SANS BON','5')");
        // Sale 10's net of 2400000 hundredths is what the statement tab later shows as 24 000.00.
        db().update(store::kBlf,
                    "insert into fBLf (numdoc,datedoc,codeclient,netApayer,NumDos) values "
                    "(10,'01/02/2025',1,2400000,'0123'),(11,'01/02/2025',2,100000,'124')");
    }
    // Destroys the members in the reverse of their creation: the window first, since it is built
    // on the session, and the data last.
    void cleanup() {
        window.reset();
        session.reset();
        data.reset();
    }

    // The current tab is 1 because of open(1). No file has been imported yet, so the apply button
    // starts disabled.
    void frameAndCaptions() {
        open(1);
        QTabWidget* tabs = window->window().tabs();
        QCOMPARE(window->window().windowTitle(),
                 QString("Logiciel de vente par facilité - Opérations sur les prélèvements CCP"));
        QCOMPARE(tabs->count(), 4);
        QCOMPARE(tabs->tabText(0), QString("RELEVE DES OPERATIONS ECHEANCES"));
        QCOMPARE(tabs->tabText(1), QString("IMPORTER LE FICHIER VO"));
        QCOMPARE(tabs->tabText(2), QString("ECHEANCES IMPAYEES"));
        QCOMPARE(tabs->tabText(3), QString(" FERMER"));
        QCOMPARE(tabs->currentIndex(), 1);
        debit::ImportTab& import = window->import();
        QCOMPARE(import.apply_button->text(), QString("Appliquer la mise à jour"));
        QVERIFY(!import.apply_button->isEnabled());
        QCOMPARE(import.progress->maximum(), 2000);
        QCOMPARE(
            import.list->rows_model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QString("N° C. C. P."));
    }

    // The statement tab opened from the menu starts empty; choosing it fills the box.
    void statementTabIsFilledWhenChosen() {
        open(0);
        debit::StatementTab& st = window->statement();
        QCOMPARE(st.client->count(), 0);
        // Leaving the tab and coming back is needed. Setting the index that is already current
        // emits no change, and only the change fills the box.
        window->window().tabs()->setCurrentIndex(1);
        window->window().tabs()->setCurrentIndex(0);
        // Two names in sorted order, AMINE before ZOHRA, so index 1 below is ZOHRA. SANS BON has
        // no sale and is left out.
        QCOMPARE(st.client->count(), 2);
        QCOMPARE(st.client->itemText(0), QString("AMINE"));
        st.client->setCurrentIndex(1);
        QCOMPARE(st.ccp->text(), QString("0004025817"));
        QCOMPARE(st.file_number->count(), 1);
        st.file_number->setCurrentIndex(0);
        // 2400000 hundredths, shown with a space between the thousands and a trailing space.
        QCOMPARE(st.net->text(), QString("24 000.00 "));
        QTest::mouseClick(st.show_button, Qt::LeftButton);
        // init inserts no payment for sale 10, so no row appears, not even a totals row.
        QCOMPARE(st.payments->row_count(), 0);
        st.client->setCurrentIndex(0);
        // Choosing another client clears the previous sale's figures and shows the new client's
        // CCP.
        QCOMPARE(st.net->text(), QString(""));
        QCOMPARE(st.ccp->text(), QString("77"));
    }

    void importButtonFillsTheList() {
        open(1);
        test::TempDir dir;
        const std::string path = (dir.path() / "fvo.txt").string();
        // One record in vo_line's layout. Characters 7 to 10 of its reference are 0123, which is
        // sale 10's file number.
        std::ofstream(path)
            << "0004025817MR  ZOHRA                  0000000001250015/03/20255061728394"
               "0  REF000012301\n";
        // The import button takes its file from this queue of operator choices.
        data->op().choices.push_back(path);
        QTest::mouseClick(window->import().import_button, Qt::LeftButton);
        // The single record gives two rows, and both are checked below for clipped cells.
        QCOMPARE(window->import().list->row_count(), 2);
        QCOMPARE(window->import().list->text(0, 1), QString("ZOHRA"));
        // The reference and the amounts show whole.
        for (int column : {0, 2, 3, 4, 6}) QVERIFY(!window->import().list->cut(0, column));
        // Column 2 of the second row must also show whole.
        QVERIFY(!window->import().list->cut(1, 2));
        // A successful import enables the apply button and fills the progress bar to its maximum
        // of 2000.
        QVERIFY(window->import().apply_button->isEnabled());
        QCOMPARE(window->import().progress->value(), 2000);
    }

    // Item 24's tab: F8 shows the sales owing as of the date typed; a double click on a
    // sale's row opens it, a totals row opens nothing.
    void unpaidTabShowsTheListAndOpensTheSale() {
        // Sale 12 of client 1 is first due 15/01/2025, over twelve months of 10000 hundredths,
        // with no payment. The arrears and day figures checked below follow from this schedule and
        // the date typed.
        db().update(store::kBlf,
                    "insert into fBLf (numdoc,datedoc,datenum,codeclient,Jp,DateFirstV,netApayer,"
                    "nbreMois,mensualite,NbreTranche,MntParTranche,NumDos) values "
                    "(12,'15/01/2025',0,1,'','15/01/2025',120000,12,10000,1,10000,'0125')");
        std::vector<gui::DocumentRef> opened;
        // Records what a double click would open instead of opening it.
        session->open_document = [&](const gui::DocumentRef& doc) { opened.push_back(doc); };
        open(debit::kCollectionsTab);
        QCOMPARE(window->window().tabs()->currentIndex(), 2);
        debit::CollectionsTab& tab = window->collections();
        // The field starts at the current date. This test sets no fixed clock, so it compares with
        // stamp_now rather than with a literal.
        QCOMPARE(tab.as_of->text(), QString::fromStdString(stamp_now().date));
        tab.as_of->setDate(QDate(2025, 4, 20));
        // F8 in the date field shows the list.
        QTest::keyClick(tab.as_of, Qt::Key_F8);
        QCOMPARE(tab.list->text(0, 0), QString("ZOHRA"));
        QCOMPARE(tab.list->text(0, debit::kArrearsCell), QString("300.00"));
        QCOMPARE(tab.list->text(0, debit::kDaysCell), QString("64"));
        const int rows = tab.list->row_count();
        QCOMPARE(tab.list->text(rows - 1, 0), QString("   TOTAUX"));
        // A single click comes before the double click, selecting the row first.
        auto double_click = [&](int row) {
            const QPoint at = tab.list->row_rect(row).center();
            QTest::mouseClick(tab.list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tab.list->viewport(), Qt::LeftButton, {}, at);
        };
        // The last row is the totals row, and a double click on it must open nothing.
        double_click(rows - 1);
        QVERIFY(opened.empty());
        double_click(0);
        QCOMPARE(static_cast<int>(opened.size()), 1);
        QCOMPARE(QString::fromStdString(opened[0].kind), QString("BLF"));
        QCOMPARE(opened[0].number, 12LL);
        // A click on the title "IMPAYE" sorts by arrears.
        QTest::mouseClick(
            tab.list->header()->viewport(), Qt::LeftButton, {},
            QPoint(tab.list->header()->sectionViewportPosition(debit::kArrearsCell) + 5, 5));
        // The sort box follows the header click; index 1 is the arrears order.
        QCOMPARE(tab.sort->currentIndex(), 1);
        // Grouped by client: the same client's row, which opens no sale.
        tab.by_client->setChecked(true);
        // Grouped rows give a count of sales per client. A double click on one opens nothing, so
        // opened keeps its single entry.
        QCOMPARE(tab.list->text(0, debit::kNumberCell), QString("1 vente"));
        double_click(0);
        QCOMPARE(static_cast<int>(opened.size()), 1);
        // An impossible date: refused, nothing shown.
        tab.as_of->setFocus();
        // Ctrl+A selects the field's text so that the typed date replaces it. 30/02/2025 does not
        // exist, so the show button must empty the list and warn.
        QTest::keyClick(tab.as_of, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tab.as_of, "30/02/2025");
        QTest::mouseClick(tab.show_button, Qt::LeftButton);
        QCOMPARE(tab.list->row_count(), 0);
        QCOMPARE(QString::fromStdString(data->op().last()),
                 QString("Date de situation incorrecte !"));
    }
};

QTEST_MAIN(DebitWindowTest)
#include "debit_window_test.moc"
