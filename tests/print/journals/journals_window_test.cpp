// The Journals window: what only the widgets show (captions, tab-change initialisation,
// the opening date, double clicks that open a document, boxes that empty a list).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "print/journals/journal_pages.h"
#include "print/journals/journals_window.h"
#include "support/temp_data.h"
#include "util/dates.h"
#include "util/numbers.h"

using namespace kelmo;

// init and cleanup run around every test slot. Each test therefore starts with a new data folder
// and session, a clock pinned at 10/03/2025 09:30, and the same rows: one supplier, one product, a
// receipt line, a cash operation and a cash sale header, all on that day.
class JournalsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempData> data;
    std::unique_ptr<gui::Session> session;
    std::unique_ptr<journals::JournalsWindow> window;
    // Documents the window asked the session to open, recorded by the open_document hook set in
    // init instead of opening anything.
    std::vector<gui::DocumentRef> opened;

    store::Store& db() { return data->store(); }

    // The tab is selected before opened() so the opening tab gets the same setup as a tab change.
    // The window is then shown and made active, since the key tests send keys to
    // QApplication::focusWidget(). QVERIFY here returns from open only.
    void open(int entry) {
        window = std::make_unique<journals::JournalsWindow>(*session, nullptr);
        window->window().select_tab(entry);
        window->window().opened();
        window->window().show();
        QApplication::setActiveWindow(&window->window());
        QVERIFY(QTest::qWaitForWindowActive(&window->window()));
    }

    // QVERIFY in a void helper returns from the helper, not the test slot; the failure is still
    // recorded.
    void insert(int file, const char* sql, const store::Params& values) {
        QVERIFY(db().update(file, sql, values));
    }

  private slots:
    void init() {
        // The clock is pinned before the window exists, which is why the stock page's date reads
        // 10/03/2025.
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
        data = std::make_unique<test::TempData>();
        session =
            std::make_unique<gui::Session>(gui::Session{data->store(), data->op(), "admin", 0});
        opened.clear();
        session->open_document = [this](const gui::DocumentRef& doc) { opened.push_back(doc); };
        insert(store::kFour, "insert into Ffour (CodeFour,nom) values ('1','ETS CONDOR')", {});
        insert(store::kProd,
               "insert into FProd (Codeprod,Prod,Qi,Pa) values ('1','TABLE','100','500')", {});
        // All dated rows below share this day number, so they fall on the window's opening date.
        const std::string today = day_number_text("10/03/2025");
        insert(store::kBr,
               "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) values "
               "('4','10/03/2025',?,'1','1','100','500','500')",
               {today});
        insert(store::kCaisse,
               "insert into fcaisse values ('7','10/03/2025',?,'1000','0','APPORT')", {today});
        insert(store::kBlc,
               "insert into Fblc values ('3','10/03/2025',?,'1','9999','0','0','0','0','2000','0',"
               "'2000','0','ESPECE')",
               {today});
    }
    void cleanup() {
        // The window is destroyed before the clock is unpinned, while the data folder it reads
        // still exists; the folder and session are replaced by the next init.
        window.reset();
        set_fixed_clock(std::nullopt);
    }

    void frame_and_tabs() {
        open(journals::kStockTab);
        QCOMPARE(window->window().windowTitle(), QString(journals::kJournalsWindowTitle));
        QStringList titles;
        for (int i = 0; i < window->window().tabs()->count(); ++i)
            titles << window->window().tabs()->tabText(i);
        // Captions are compared exactly, leading spaces included; only the payments caption has
        // none.
        QCOMPARE(titles, QStringList({" JOURNAL DE STOCK", " JOURNAL DE CAISSE",
                                      " JOURNAL DES RECEPTIONS", "JOURNAL DES VERSEMENTS",
                                      " MARGE BENEFICIAIRE", " JOURNAL DES BRS", " FERMER"}));
        QCOMPARE(window->stock().date->text(), QString("10/03/2025"));
        QTest::mouseClick(window->stock().show_button, Qt::LeftButton);
        QCOMPARE(window->stock().list->row_count(), 2);
        QCOMPARE(window->stock().list->text(0, 1), QString("TABLE"));
    }

    // The tab the window opens on starts with its choice lists filled, as after a tab change.
    void opening_tab_fills_its_choice_lists() {
        open(journals::kReceptionsTab);
        QCOMPARE(window->receptions().supplier->count(), 1);
        QCOMPARE(window->margin().product->count(), 0);  // other tabs wait for their turn
        window->window().tabs()->setCurrentIndex(journals::kMarginTab);
        QVERIFY(window->margin().product->count() == 1);
        // Coming back does not add the supplier a second time: the list still holds one entry.
        window->window().tabs()->setCurrentIndex(journals::kReceptionsTab);
        QCOMPARE(window->receptions().supplier->count(), 1);
        QCOMPARE(window->receptions().supplier->itemText(0), QString("ETS CONDOR"));
    }

    void double_click_opens_the_document_of_the_line() {
        open(journals::kCashTab);
        journals::CashPage& cash = window->cash();
        QTest::mouseClick(cash.show_button, Qt::LeftButton);
        // Four rows for the day's cash. The 30.00 receipts total is 3000 hundredths, the 1000 of
        // cash operation 7 plus the 2000 of sale 3.
        QCOMPARE(cash.list->row_count(), 4);
        QCOMPARE(cash.total_receipts->text(), QString("30.00"));
        auto double_click = [&](int row) {
            // A double click starts with a press on the row.
            const QPoint at = cash.list->row_rect(row).center();
            QTest::mouseClick(cash.list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(cash.list->viewport(), Qt::LeftButton, {}, at);
        };
        double_click(0);  // the opening balance names no document
        double_click(2);
        // Row 0 adds nothing, so the single opened document is cash operation 7 from init, of kind
        // CC.
        QCOMPARE(static_cast<int>(opened.size()), 1);
        QCOMPARE(QString::fromStdString(opened[0].kind), QString("CC"));
        QCOMPARE(opened[0].number, 7LL);
    }

    // The keys named on the buttons work, and a list shown again starts at its first row.
    void f8_shows_and_a_refilled_list_starts_at_its_first_row() {
        open(journals::kCashTab);
        journals::CashPage& cash = window->cash();
        // Keys go to whichever widget has focus, which is why open waits for the window to be
        // active; F8 acts on the current tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(cash.list->row_count(), 4);
        cash.list->select_row(3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        // After a refill no row is current or selected, and the view is scrolled to the top, so
        // the row under the viewport's top-left corner is row 0.
        QCOMPARE(cash.list->current_row(), -1);
        QVERIFY(cash.list->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(cash.list->indexAt(QPoint(5, 5)).row(), 0);
        window->window().tabs()->setCurrentIndex(journals::kStockTab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(window->stock().list->row_count(), 2);
    }

    // The largest values a shop's lists hold show uncut, and every column stays inside its
    // list: a balance or a total up to the largest amount, the five-year totals of a busy
    // shop elsewhere.
    void the_largest_values_show_uncut() {
        open(journals::kCashTab);
        const std::string largest = format_amount(-kMaxAmount);  // -9 999 999 999 999.99
        const std::string five_years = format_amount(99'999'999'999'99LL);
        const std::string price = format_amount(99'999'999'99LL);
        struct Case {
            gui::ListView* list;
            int column;
            std::string text;
        };
        const std::vector<Case> cases = {
            {window->cash().list, 2, five_years},     {window->cash().list, 3, five_years},
            {window->cash().list, 4, largest},        {window->stock().list, 6, price},
            {window->stock().list, 7, largest},       {window->receptions().list, 4, price},
            {window->receptions().list, 4, "TOTAUX"}, {window->receptions().list, 5, five_years},
            {window->receptions().list, 6, price},    {window->margin().list, 3, largest},
            {window->margin().list, 4, largest},      {window->margin().list, 5, largest},
            {window->cash().list, 1, "VERSEMENT SUR ACHAT BR N° 7498 ( SARL MEZIANE STARLIGHT 13 )"},
            {window->cash().list, 6, "50000"},        {window->payments().list, 2, five_years},
            {window->payments().list, 5, "50000"},
            {window->receptions().list, 2, "CHAUFFE-EAU STARLIGHT 157-16267"},
        };
        for (const Case& c : cases) {
            ListRow row;
            // One row, empty except for the cell under test, is enough, since the check is about
            // that column's width.
            row.cells.assign(static_cast<size_t>(c.list->rows_model().columnCount()), "");
            row.cells[static_cast<size_t>(c.column)] = c.text;
            c.list->set_rows(std::vector<ListRow>{row});
            // cut reports whether the cell's text does not fit its column; the message names the
            // list, column, text and width so a failure shows which case broke.
            QVERIFY2(!c.list->cut(0, c.column),
                     qPrintable(QString("%1 column %2: %3 in %4 px")
                                    .arg(c.list->objectName())
                                    .arg(c.column)
                                    .arg(QString::fromStdString(c.text))
                                    .arg(c.list->columnWidth(c.column))));
            const int columns = c.list->rows_model().columnCount();
            // Right edge of the last column, in viewport coordinates.
            const int right = c.list->header()->sectionViewportPosition(columns - 1) +
                              c.list->columnWidth(columns - 1);
            // Room left inside the frame after a vertical scroll bar's width, so the columns still
            // fit when a long list adds a scroll bar.
            const int inside = c.list->width() - 2 * c.list->frameWidth() -
                               c.list->verticalScrollBar()->sizeHint().width();
            QVERIFY2(right <= inside, qPrintable(c.list->objectName()));
        }
    }

    void ticking_a_mode_empties_the_payments_list() {
        open(journals::kPaymentsTab);
        journals::PaymentsPage& payments = window->payments();
        QTest::mouseClick(payments.show_button, Qt::LeftButton);
        QCOMPARE(payments.list->row_count(), 2);
        payments.cash->setChecked(false);
        QCOMPARE(payments.list->row_count(), 2);
        payments.cash->setChecked(true);
        // Only the tick empties the list; the untick just before it left both rows.
        QCOMPARE(payments.list->row_count(), 0);
        const QPoint at = QPoint(5, 5);
        QTest::mouseDClick(payments.list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(opened.empty());
    }

    // Events are posted rather than sent, so they wait in the queue until repaint_or_stop
    // processes it. With only the click and the space key queued it returns false and the box
    // keeps its state; with an Escape queued for the list it returns true, and the window stays
    // open.
    void a_long_journal_drops_clicks_and_keys_but_hears_escape() {
        open(journals::kPaymentsTab);
        journals::PaymentsPage& payments = window->payments();
        const bool was = payments.cash->isChecked();
        QWidget* box = payments.cash;
        // The press carries the left button both as the cause and as held; the release carries
        // NoButton as held, as Qt expects after a release.
        QApplication::postEvent(box, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5),
                                                     box->mapToGlobal(QPointF(5, 5)),
                                                     Qt::LeftButton, Qt::LeftButton, {}));
        QApplication::postEvent(box, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(5, 5),
                                                     box->mapToGlobal(QPointF(5, 5)),
                                                     Qt::LeftButton, Qt::NoButton, {}));
        QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, {}));
        QVERIFY(!journals::repaint_or_stop());
        QCOMPARE(payments.cash->isChecked(), was);
        QApplication::postEvent(payments.list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        QVERIFY(journals::repaint_or_stop());
        QVERIFY(window->window().isVisible());
    }
};

// QTEST_MAIN supplies main with a QApplication and runs every private slot. The .moc include is
// needed because this Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(JournalsWindowTest)
#include "journals_window_test.moc"
