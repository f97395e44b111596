// The initial-balances window: labels before and after the first save.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/initial_balances_window.h"
#include "support/temp_data.h"

using kelmo::app::InitialBalancesWindow;

// Each slot builds its own data set and an ADMIN session, so nothing saved in one slot is visible
// in another.
class InitialBalancesWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Heading at (20, 20), the row at y = 70 inside the frame at (10, 50), "Valider" at
    // (710, 105); positions in the window. The balance field starts where its 130-pixel
    // label ends rather than under it.
    void controls_at_their_places() {
        kelmo::test::TempData data;
        kelmo::gui::Session session{data.store(), data.op(), "ADMIN"};
        InitialBalancesWindow window(session);
        // The heading is found by its text among all the child labels, and the last match is kept.
        QLabel* heading = nullptr;
        for (QLabel* l : window.findChildren<QLabel*>())
            if (l->text() == "SOLDES INITIAUX") heading = l;
        QVERIFY(heading);
        // geometry() is relative to the parent while the row widgets are mapped into window
        // coordinates; the balance field's x of 164 is its label's 20, plus the label's 140-pixel
        // width, plus 4.
        const QRect cases[][2] = {
            {heading->geometry(), QRect(20, 20, 300, 30)},
            {QRect(window.balance_label->mapTo(&window, QPoint()), window.balance_label->size()),
             QRect(20, 70, 140, 22)},
            {QRect(window.balance->mapTo(&window, QPoint()), window.balance->size()),
             QRect(164, 70, 90, 22)},
            {QRect(window.account_label->mapTo(&window, QPoint()), window.account_label->size()),
             QRect(300, 70, 126, 22)},
            {QRect(window.account->mapTo(&window, QPoint()), window.account->size()),
             QRect(430, 70, 100, 22)},
            {window.validate->geometry(), QRect(710, 105, 100, 30)},
        };
        for (const auto& c : cases) QCOMPARE(c[0], c[1]);
        // Both forms of the labels' texts show whole.
        for (auto [label, texts] :
             {std::pair{window.balance_label,
                        QStringList{"SOLDE INITIAL CAISSE:", "Solde initial de caisse:"}},
              std::pair{window.account_label, QStringList{"N° DE COMPTE CCP:", "N° de compte CCP:"}}})
            for (const QString& text : texts)
                QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width(),
                         qPrintable(text));
    }

    void labels_follow_the_stored_row() {
        kelmo::test::TempData data;
        kelmo::gui::Session session{data.store(), data.op(), "ADMIN"};
        {
            // The first window is scoped so that it is destroyed before a second window reads what
            // was saved.
            InitialBalancesWindow window(session);
            QCOMPARE(window.windowTitle(),
                     QString("Logiciel de vente par facilité - Configurer les soldes initiaux"));
            QCOMPARE(window.balance_label->text(), QString("SOLDE INITIAL CAISSE:"));
            QCOMPARE(window.account_label->text(), QString("N° DE COMPTE CCP:"));
            // With no stored row, the labels are in capitals and the balance field is empty.
            QCOMPARE(window.balance->text(), QString());
            window.balance->setText("1000");
            window.account->setText("1234567");
            QTest::mouseClick(window.validate, Qt::LeftButton);
            // The confirmation is the last message recorded by the op, and the typed balance keeps
            // its raw form.
            QCOMPARE(data.op().last(), std::string("Configuration enregistrée!"));
            QCOMPARE(window.balance->text(), QString("1000"));  // stays as typed
        }
        // A new window on the same session reads the stored row: the labels switch to mixed case,
        // and 1000 comes back with a space between thousands and two decimals.
        InitialBalancesWindow window(session);
        QCOMPARE(window.balance_label->text(), QString("Solde initial de caisse:"));
        QCOMPARE(window.account_label->text(), QString("N° de compte CCP:"));
        QCOMPARE(window.balance->text(), QString("1 000.00"));
        QCOMPARE(window.account->text(), QString("1234567"));
    }
};

QTEST_MAIN(InitialBalancesWindowTest)
#include "initial_balances_window_test.moc"
