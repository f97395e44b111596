// A date field takes a date typed whole, in the forms people type, moves by a day with Up and
// Down, and lets Return walk on to the next field.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "gui/tab_page.h"
#include "gui/widgets.h"
#include "gui/working_window.h"
#include "util/dates.h"

using namespace kelmo;

namespace {
// Test page with one date picker and one line field chained by Return; the end of the chain stores
// the picker's text in read.
struct Page : gui::TabPage {
    explicit Page(QWidget* page) : gui::TabPage(page) {
        from = gui::date_picker(page, "from", 10, 10, 120);
        next = gui::field(page, "next", 10, 40, 100);
        // Return in from moves to next, and Return in next runs the callback; the impossible-date
        // test relies on that to see what the operation would get.
        return_chain({from, next}, [this] { read = gui::text_of(from); });
    }
    void focus_first() override { from->setFocus(); }
    QDateEdit* from;
    QLineEdit* next;
    std::string read;
};
}  // namespace

class DateFieldTest : public QObject {
    Q_OBJECT
    std::unique_ptr<gui::WorkingWindow> window;
    Page* page = nullptr;

    // Ctrl+A selects the whole date first, so the typed text replaces all of it rather than one
    // section.
    void retype(const QString& typed) {
        page->from->setFocus();
        QTest::keyClick(page->from, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(page->from, typed);
    }

  private slots:
    void init() {
        // A fixed clock makes "today" 13/12/2026, which the last test expects as the picker's
        // opening date.
        set_fixed_clock(LocalDateTime{{2026, 12, 13}, 10, 0, 0});
        window = std::make_unique<gui::WorkingWindow>(
            gui::FrameLayout{"Essai", QColor(1, 2, 3), {"UN", " FERMER"}});
        page = new Page(window->page(0));
        window->add_page(0, page);
        window->select_tab(0);
        window->opened();
        window->show();
        // The window must be active before key clicks, or they may not reach the focused picker.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() {
        // The window is destroyed before the clock is released, so nothing built on it reads the
        // real clock.
        window.reset();
        set_fixed_clock(std::nullopt);
    }

    void typed_forms_are_read_whole_data() {
        QTest::addColumn<QString>("typed");
        // All four forms must read as 01/01/2025; "1-1-25" shows that a two-digit year is read as
        // 2025 and dashes are accepted.
        for (const char* t : {"01/01/2025", "1/1/2025", "01012025", "1-1-25"})
            QTest::newRow(t) << t;
    }
    void typed_forms_are_read_whole() {
        QFETCH(QString, typed);
        retype(typed);
        QCOMPARE(gui::text_of(page->from), std::string("01/01/2025"));
        // Return both commits the date and moves on to next.
        QTest::keyClick(page->from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), page->next);
        QCOMPARE(page->from->date(), QDate(2025, 1, 1));
        QCOMPARE(page->from->text(), QString("01/01/2025"));
    }

    // An impossible date reaches the operation as typed, so that its own check refuses it.
    void an_impossible_date_is_handed_on_as_typed() {
        retype("31/02/2025");
        // 31/02/2025 is kept as typed instead of being corrected to a real date, so the
        // operation's own check can refuse it.
        QCOMPARE(gui::text_of(page->from), std::string("31/02/2025"));
        page->next->setFocus();
        // Return on the last field of the chain runs the callback, which reads the picker.
        QTest::keyClick(page->next, Qt::Key_Return);
        QCOMPARE(page->read, std::string("31/02/2025"));
        // Letters are not taken at all.
        retype("ab");
        QVERIFY(!page->from->text().contains('a'));
        QVERIFY(!page->from->text().contains('b'));
    }

    void up_and_down_move_by_a_day() {
        // Up on 31 January gives 1 February, so the whole date moves by a day instead of the day
        // wrapping within its month.
        page->from->setDate(QDate(2025, 1, 31));
        page->from->setFocus();
        QTest::keyClick(page->from, Qt::Key_Up);
        QCOMPARE(page->from->date(), QDate(2025, 2, 1));
        QTest::keyClick(page->from, Qt::Key_Down);
        QTest::keyClick(page->from, Qt::Key_Down);
        QCOMPARE(page->from->date(), QDate(2025, 1, 30));
    }

    // A period chosen in one report is the period of the next report shown in the window.
    void the_tabs_of_a_window_share_the_period() {
        gui::WorkingWindow reports(
            gui::FrameLayout{"Essai", QColor(1, 2, 3), {"UN", "DEUX", "TROIS", " FERMER"}});
        QDateEdit *from[2], *to[2];
        for (int i = 0; i < 2; ++i) {
            from[i] = gui::date_picker(reports.page(i), "from", 10, 10, 120);
            to[i] = gui::date_picker(reports.page(i), "to", 150, 10, 120);
            // mark_period links each tab's from and to pickers so that the period follows the
            // operator from tab to tab; the lone DATE picker on tab 2 is not marked.
            gui::mark_period(from[i], to[i]);
        }
        QDateEdit* single = gui::date_picker(reports.page(2), "DATE:", 10, 10, 120);
        reports.select_tab(0);
        reports.show();
        from[0]->setDate(QDate(2025, 3, 1));
        to[0]->setDate(QDate(2025, 3, 31));
        reports.tabs()->setCurrentIndex(2);
        // The unlinked picker keeps today's date from the fixed clock.
        QCOMPARE(single->date(), QDate(2026, 12, 13));  // a lone date is not a period
        reports.tabs()->setCurrentIndex(1);
        QCOMPARE(from[1]->date(), QDate(2025, 3, 1));
        QCOMPARE(to[1]->date(), QDate(2025, 3, 31));
        to[1]->setDate(QDate(2025, 4, 30));
        reports.select_tab(0);
        // A change made on tab 1 flows back to tab 0 when it is selected again, so the sharing
        // works in both directions.
        QCOMPARE(to[0]->date(), QDate(2025, 4, 30));
    }

    void a_picker_opens_on_today_with_its_calendar() {
        QCOMPARE(page->from->date(), QDate(2026, 12, 13));
        QVERIFY(page->from->calendarPopup());
    }
};

QTEST_MAIN(DateFieldTest)
#include "date_field_test.moc"
