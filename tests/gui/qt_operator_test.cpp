// The Qt operator's box with buttons of its own: their texts, in order, and the index of
// the one pressed.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/qt_operator.h"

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
};

QTEST_MAIN(QtOperatorTest)
#include "qt_operator_test.moc"
