// The working window sends Return, the function keys and the tab-change initialisation to
// the tab shown, and to no other.
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "gui/qt_operator.h"
#include "gui/tab_page.h"
#include "gui/widgets.h"
#include "gui/working_window.h"

using namespace kelmo;

namespace {
// A tab whose operation confirms what it stored: its logic's value goes to the field only
// when the operation's values are pushed.
struct ConfirmingPage : gui::TabPage {
    // Keeps the operator by reference, so the operator passed in must outlive the page; the field
    // is placed on the page widget it is given.
    ConfirmingPage(QWidget* page, Operator& op) : gui::TabPage(page), op(op) {
        number = gui::field(page, "number", 10, 10, 100);
    }
    // The value is stored before the message is shown. While this box is open,
    // a_box_shows_over_the_operations_values expects the field to read "42", and only push writes
    // that field.
    void validate() {
        run([this] {
            stored = "42";
            op.message("Confirmation", "Bon validé !");
        });
    }
    // The only step that copies the logic's value into the field; until it runs the field keeps
    // what it had.
    void push() override { gui::set_text(number, stored); }

    Operator& op;
    QLineEdit* number;
    std::string stored;
};

// Each handler only bumps a counter, so a test can tell which tab's handlers ran and how many
// times.
struct Page : gui::TabPage {
    explicit Page(QWidget* page) : gui::TabPage(page) {
        first = gui::field(page, "first", 10, 10, 100);
        second = gui::field(page, "second", 10, 40, 100);
        last = gui::field(page, "last", 10, 70, 100);
        button = gui::button(page, "(#F5) Valider", 10, 100, 100);
        // Return or Enter on first moves to second, then to last; on last it runs the save, as
        // return_walks_the_chain_and_runs_the_last_field traces.
        return_chain({first, second, last}, [this] { ++saved; });
        // The same handler serves the click and F5, which is also named in the label.
        on_press(button, [this] { ++pressed; }, QKeySequence(Qt::Key_F5));
        // Bound to Alt+Delete only; a plain Delete is left to the field, as checked with "abc"
        // becoming "bc".
        on_key(QKeySequence(Qt::ALT | Qt::Key_Delete), [this] { ++deleted; });
    }
    void tab_chosen() override { ++chosen; }
    void window_opened() override { ++opened; }
    // The tests expect the cursor on first both when the window opens and after each tab change.
    void focus_first() override { first->setFocus(); }

    QLineEdit *first, *second, *last;
    QPushButton* button;
    int saved = 0, pressed = 0, deleted = 0, chosen = 0, opened = 0;
};
}  // namespace

class TabPageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<gui::WorkingWindow> window;
    // Set anew by every init; read only between init and cleanup.
    Page *one = nullptr, *two = nullptr;

  private slots:
    // Tab 1 is selected before opened(), and the window is shown only after both. The first test
    // expects this selection not to count as a choice, while both pages get opened exactly once.
    void init() {
        window = std::make_unique<gui::WorkingWindow>(
            gui::FrameLayout{"Essai", QColor(1, 2, 3), {"UN", "DEUX", " FERMER"}});
        one = new Page(window->page(0));
        two = new Page(window->page(1));
        window->add_page(0, one);
        window->add_page(1, two);
        window->select_tab(1);
        window->opened();
        window->show();
        // Key clicks reach the focused widget only once the window is active; waiting for this
        // avoids racing the window manager.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // A fresh window per test, so counters and focus never carry over from one test to the next.
    void cleanup() { window.reset(); }

    void the_tab_opened_on_is_not_initialised_but_gets_the_cursor() {
        QCOMPARE(two->chosen, 0);
        QCOMPARE(one->opened, 1);
        QCOMPARE(two->opened, 1);
        QCOMPARE(QApplication::focusWidget(), two->first);
        // Changing tabs counts as a choice for the page shown and moves the cursor to its first
        // field.
        window->tabs()->setCurrentIndex(0);
        QCOMPARE(one->chosen, 1);
        QCOMPARE(QApplication::focusWidget(), one->first);
        window->tabs()->setCurrentIndex(1);
        QCOMPARE(two->chosen, 1);
    }

    void return_walks_the_chain_and_runs_the_last_field() {
        two->first->setFocus();
        QTest::keyClick(two->first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), two->second);
        // Key_Enter is the keypad key; it must walk the chain just as Return does.
        QTest::keyClick(two->second, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), two->last);
        QTest::keyClick(two->last, Qt::Key_Return);
        QCOMPARE(two->saved, 1);
        // Return on a button clicks nothing and closes nothing.
        two->button->setFocus();
        // The button has focus, yet Return neither presses it nor closes the window.
        QTest::keyClick(two->button, Qt::Key_Return);
        QCOMPARE(two->pressed, 0);
        QVERIFY(window->isVisible());
        QCOMPARE(one->saved, 0);
    }

    void function_keys_reach_the_tab_shown_only() {
        two->first->setFocus();
        // F5 and Alt+Delete go to tab two only; tab one's counter stays at 0.
        QTest::keyClick(two->first, Qt::Key_F5);
        QTest::keyClick(two->first, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(two->pressed, 1);
        QCOMPARE(two->deleted, 1);
        QCOMPARE(one->pressed, 0);
        window->tabs()->setCurrentIndex(0);
        // After the switch, the focus widget is one->first, so F5 now reaches tab one and leaves
        // two->pressed at 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(one->pressed, 1);
        QCOMPARE(two->pressed, 1);
        // A plain Delete is the field's own key.
        one->first->setText("abc");
        one->first->setCursorPosition(0);
        // With the cursor at 0, Delete removes the character after it: "abc" becomes "bc".
        QTest::keyClick(one->first, Qt::Key_Delete);
        QCOMPARE(one->first->text(), QString("bc"));
        QCOMPARE(one->deleted, 0);
    }

    // A confirmation box shows over the values it confirms, not over the form as it was.
    void a_box_shows_over_the_operations_values() {
        // The operator is parented to the working window, so its boxes are modal over it.
        gui::QtOperator op(window.get());
        auto* page = new ConfirmingPage(window->page(0), op);
        QString behind_the_box;
        // A zero-delay timer fires inside the box's modal loop. It reads the field at that moment,
        // then closes the box so validate can return.
        QTimer::singleShot(0, [&] {
            behind_the_box = page->number->text();
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        page->validate();
        QCOMPARE(behind_the_box, QString("42"));
    }

    void the_key_named_on_a_button_presses_it() {
        int printed = 0;
        // No key is passed, so F2 must come from the "(#F2)" in the label.
        two->on_press(gui::button(window->page(1), "(#F2) Imprimer", 10, 130, 100),
                      [&] { ++printed; });
        two->first->setFocus();
        QTest::keyClick(two->first, Qt::Key_F2);
        QCOMPARE(printed, 1);
        // "#Alt+#SUP" is read as Alt+Delete, a label with no parentheses names no key, and
        // "(#F12)" is read as F12.
        QCOMPARE(gui::keys_named_in("(#Alt+#SUP) Supprimer la ligne"),
                 QKeySequence(Qt::ALT | Qt::Key_Delete));
        QCOMPARE(gui::keys_named_in("Exporter"), QKeySequence());
        QCOMPARE(gui::keys_named_in("(#F12) Fin"), QKeySequence(Qt::Key_F12));
    }

    // A long task's bar shows from its first step and goes when the task ends.
    void a_long_task_shows_a_progress_bar_until_it_ends() {
        gui::QtOperator op(window.get());
        // A first step of 0 out of 10 must already make the bar appear.
        op.progress("Sauvegarde des données en cours…", 0, 10);
        auto* bar = window->findChild<QProgressDialog*>();
        QVERIFY(bar);
        // Polled, because the dialog may become visible only after events are processed.
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->labelText(), QString("Sauvegarde des données en cours…"));
        // A step equal to the maximum ends the task; the dialog must then be gone from the
        // window's children, not merely hidden.
        op.progress("Sauvegarde des données en cours…", 10, 10);
        QVERIFY(!window->findChild<QProgressDialog*>());
    }

    void the_button_and_its_key_do_the_same() {
        // A mouse click runs the same handler as F5 does.
        QTest::mouseClick(two->button, Qt::LeftButton);
        QCOMPARE(two->pressed, 1);
    }
};

QTEST_MAIN(TabPageTest)
#include "tab_page_test.moc"
