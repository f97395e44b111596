// The Qt operator's boxes: a long report fits the screen, shows every line (scrolling), keeps
// OK in reach, and "Imprimer" prints without closing it; a box with buttons of its own gives
// the index of the one pressed, and Return presses its default button.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "gui/qt_operator.h"
#include "support/offscreen_screen.h"

using namespace kelmo;

namespace {

// What the box looked like, read while it is shown.
struct Seen {
    bool shown = false;
    bool fits = false;  // inside the screen's free area
    bool ok_in_reach = false;
    bool scrolls = false;
    int lines = 0;
    int height = 0, free_height = 0;
    bool has_print = false;
    int printed_while_open = 0;
    bool open_after_print = false;
};

std::string report_of(int lines) {
    std::string text = "Mise à jour terminée ! ";
    for (int i = 1; i < lines; ++i)
        text += "\n" + std::to_string(4000000 + i) + " CLIENT " + std::to_string(i) +
                " 4 800.00 15/03/2025 : Aucun BLF ne correspond à ce dossier!0999";
    return text;
}

// Shows a report of `lines` lines, looks at the box, presses "Imprimer" when there is one,
// then OK.
Seen show(int lines, bool printable) {
    gui::QtOperator op;
    Seen seen;
    int printed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.shown = true;
        const QRect free = box->screen()->availableGeometry();
        seen.height = box->frameGeometry().height();
        seen.free_height = free.height();
        seen.fits = free.contains(box->frameGeometry());
        auto* ok = box->findChild<QPushButton*>("report_ok");
        seen.ok_in_reach = ok && ok->isVisible() &&
                           free.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
        auto* text = box->findChild<QPlainTextEdit*>("report_text");
        if (text) {
            seen.scrolls = text->verticalScrollBar()->maximum() > 0;
            seen.lines = text->blockCount();
        }
        auto* print = box->findChild<QPushButton*>("report_print");
        seen.has_print = print != nullptr;
        if (print) {
            QTest::mouseClick(print, Qt::LeftButton);
            seen.printed_while_open = printed;
            seen.open_after_print = box->isVisible();
        }
        if (ok) QTest::mouseClick(ok, Qt::LeftButton);
        box->close();
    });
    std::function<void()> print;
    if (printable) print = [&printed] { ++printed; };
    op.show_report("Termin", report_of(lines), print);
    return seen;
}

}  // namespace

class QtOperatorTest : public QObject {
    Q_OBJECT

  private slots:
    void choice_gives_the_index_of_the_button_pressed() {
        struct Case {
            int press;  // index of the button clicked, -1 for the Escape key
            int expected;
        };
        for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, 2}}) {
            kelmo::gui::QtOperator op;
            QStringList texts;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->text(), QString("Texte"));
                for (QAbstractButton* b : box->buttons()) texts << b->text();
                if (c.press < 0)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->buttons()[c.press]->click();
            });
            QCOMPARE(op.ask_choice("Titre", "Texte", {"Un", "Deux", "Trois"}), c.expected);
            QCOMPARE(texts, (QStringList{"Un", "Deux", "Trois"}));
        }
    }

    void return_presses_the_default_button() {
        kelmo::gui::QtOperator op;
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(op.ask_choice("Confirmation", "Texte",
                               {"Remplacer", "Enregistrer comme nouveau", "Annuler"}, 2),
                 2);
    }

    void long_report_fits_the_screen_and_prints() {
        const Seen seen = show(300, true);
        QVERIFY(seen.shown);
        QVERIFY2(seen.fits,
                 qPrintable(QString("%1 px on %2").arg(seen.height).arg(seen.free_height)));
        QVERIFY(seen.ok_in_reach);
        QVERIFY(seen.scrolls);
        QCOMPARE(seen.lines, 300);
        QVERIFY(seen.has_print);
        QCOMPARE(seen.printed_while_open, 1);
        QVERIFY(seen.open_after_print);
    }

    // A message or a question of many lines on a 1366x768 screen: the box fits, its text
    // scrolls, its buttons are in reach and answer as in the plain box.
    void long_message_and_question_fit_the_screen() {
        struct Case {
            bool question;
            int press;  // index of the button pressed
        };
        for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, 1}}) {
            gui::QtOperator op;
            QRect box_area, free;
            bool buttons_in_reach = false, scrolls = false;
            QTimer::singleShot(0, [&] {
                QWidget* box = QApplication::activeModalWidget();
                QVERIFY(box);
                free = box->screen()->availableGeometry();
                box_area = box->frameGeometry();
                auto* text = box->findChild<QPlainTextEdit*>("report_text");
                scrolls = text && text->verticalScrollBar()->maximum() > 0;
                QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
                buttons_in_reach = !buttons.isEmpty();
                for (QPushButton* b : buttons)
                    buttons_in_reach = buttons_in_reach && b->isVisible() &&
                                       free.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
                const QString wanted = c.question ? (c.press == 0 ? "Oui" : "Non") : "OK";
                for (QPushButton* b : buttons)
                    if (b->text() == wanted) QTest::mouseClick(b, Qt::LeftButton);
            });
            if (c.question)
                QCOMPARE(op.ask_yes_no("Confirmation", report_of(300)), c.press == 0);
            else
                op.message("Termin", report_of(300));
            QCOMPARE(free.size(), QSize(1366, 768));
            QVERIFY2(free.contains(box_area),
                     qPrintable(QString("%1 px on %2").arg(box_area.height()).arg(free.height())));
            QVERIFY(scrolls);
            QVERIFY(buttons_in_reach);
        }
    }

    void short_report_is_as_tall_as_its_lines() {
        const Seen seen = show(3, false);
        QVERIFY(seen.shown);
        QVERIFY(seen.fits);
        QVERIFY(!seen.scrolls);
        QVERIFY(seen.height < seen.free_height / 2);
        QVERIFY(!seen.has_print);
    }
};

// The boxes are looked at on a 1366x768 screen, the smallest the shop's computers have.
int main(int argc, char** argv) {
    test::OffscreenScreen screen(1366, 768);
    QApplication app(argc, argv);
    QtOperatorTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "qt_operator_test.moc"
