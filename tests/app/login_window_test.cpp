// The login window's keyboard behaviour and what a refused login leaves on screen.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "app/login_window.h"
#include "support/temp_data.h"

using kelmo::app::Accounts;
using kelmo::app::LoginWindow;

// Each slot gets a fresh data set, an Accounts whose clock reads now_, and a login window that is
// shown and active.
class LoginWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // init runs before every slot; the clock lambda captures this, so advancing now_ moves time
    // for the accounts without any real waiting.
    void init() {
        data_ = std::make_unique<kelmo::test::TempData>();
        now_ = {};
        accounts_ =
            std::make_unique<Accounts>(data_->store(), data_->op(), [this] { return now_; });
        window_ = std::make_unique<LoginWindow>(*accounts_);
        window_->show();
        // The user box is filled after the window is shown and before any slot reads it.
        window_->fill_users();
        // The focus and key checks need this window to be the active one.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // Objects are destroyed in the reverse of their construction order, since each one was built
    // from the one created before it.
    void cleanup() {
        window_.reset();
        accounts_.reset();
        data_.reset();
    }

    void frame() {
        QCOMPARE(window_->windowTitle(), QString("Kelmo 2020 (Logiciel de vente par facilité)"));
        QCOMPARE(window_->size(), QSize(650, 470));
    }

    // Under the banner, the frame at x = 5; its row 20 pixels below its top, the button 5
    // pixels higher; x positions are the window's.
    void controls_at_their_places() {
        auto label = [&](const char* text) -> QWidget* {
            for (QLabel* l : window_->findChildren<QLabel*>())
                if (l->text() == text) return l;
            // A missing label yields nullptr, which the QVERIFY in the loop below reports.
            return nullptr;
        };
        QFrame* frame = nullptr;
        // Only an exact QFrame counts, not subclasses such as QLabel, which also derive from
        // QFrame; the last plain frame found is kept.
        for (QFrame* f : window_->findChildren<QFrame*>())
            if (f->metaObject() == &QFrame::staticMetaObject) frame = f;
        QVERIFY(frame);
        // The frame's top is at 405, so its row sits at 425 and the button at 420.
        QCOMPARE(frame->geometry(), QRect(5, 405, 630, 50));
        struct Case {
            QWidget* widget;
            int x, y, width;
        };
        const Case cases[] = {{label("Utilisateur :"), 20, 425, 80},
                              {window_->user_box(), 100, 425, 130},
                              {label("Code d'accès :"), 250, 425, 100},
                              {window_->code_field(), 350, 425, 100},
                              {window_->validate_button(), 480, 420, 100}};
        for (const Case& c : cases) {
            QVERIFY(c.widget);
            const QPoint at = c.widget->mapTo(window_.get(), QPoint(0, 0));
            QCOMPARE(at, QPoint(c.x, c.y));
            QCOMPARE(c.widget->width(), c.width);
        }
        QCOMPARE(window_->validate_button()->height(), 30);
        QVERIFY(window_->code_field()->echoMode() == QLineEdit::Password);
    }

    void first_start_offers_only_admin() {
        // On a fresh data set the box offers ADMIN alone.
        QCOMPARE(window_->user_box()->count(), 1);
        QCOMPARE(window_->user_box()->itemText(0), QString("ADMIN"));
    }

    void enter_in_user_box_moves_to_code_without_checking() {
        window_->user_box()->setFocus();
        window_->user_box()->setEditText("NOBODY");
        QTest::keyClick(window_->user_box(), Qt::Key_Return);
        QVERIFY(window_->code_field()->hasFocus());
        // Return in the user box only moves focus: no message is shown, and the unknown name stays
        // as typed.
        QVERIFY(data_->op().shown.empty());
        QCOMPARE(window_->user_box()->currentText(), QString("NOBODY"));
    }

    void typed_letters_become_capitals() {
        window_->user_box()->setFocus();
        // Typing replaces the selected text, and lowercase input ends up in capitals.
        window_->user_box()->lineEdit()->selectAll();
        QTest::keyClicks(window_->user_box()->lineEdit(), "varo");
        QCOMPARE(window_->user_box()->currentText(), QString("VARO"));
    }

    void typed_default_account_is_admitted() {
        window_->user_box()->setEditText("VARO");
        window_->code_field()->setFocus();
        QTest::keyClicks(window_->code_field(), "702638");
        QTest::keyClick(window_->code_field(), Qt::Key_Return);
        // VARO is not in the box's list, yet the typed name is admitted when its code matches,
        // with no message shown.
        QVERIFY(window_->admitted_user().has_value());
        QCOMPARE(*window_->admitted_user(), std::string("VARO"));
        QVERIFY(data_->op().shown.empty());
    }

    void refusals_empty_both_fields() {
        struct Case {
            const char* user;
            const char* code;
            const char* message;
        };
        // A trailing space makes the code wrong, so codes are compared as typed; an unknown name
        // gets a different message from a wrong code.
        const Case cases[] = {{"ADMIN", "123", "Mot de passe incorrect !"},
                              {"ADMIN", "580471 ", "Mot de passe incorrect !"},
                              {"INCONNU", "580471", "Identifiant incorrect !"}};
        for (const Case& c : cases) {
            // Messages are cleared each round so that last() and shown.back() refer to this
            // refusal.
            data_->op().clear();
            window_->user_box()->setEditText(c.user);
            window_->code_field()->setText(c.code);
            window_->code_field()->setFocus();
            QTest::keyClick(window_->code_field(), Qt::Key_Return);
            QVERIFY(!window_->admitted_user());
            QCOMPARE(data_->op().last(), std::string(c.message));
            QCOMPARE(data_->op().shown.back().title, std::string("Erreur"));
            // After a refusal both fields are emptied and the window stays open for another try.
            QCOMPARE(window_->user_box()->currentText(), QString());
            QCOMPARE(window_->code_field()->text(), QString());
            QVERIFY(window_->isVisible());
        }
    }

    void validate_button_checks() {
        window_->user_box()->setEditText("ADMIN");
        window_->code_field()->setText("580471");
        QTest::mouseClick(window_->validate_button(), Qt::LeftButton);
        QCOMPARE(*window_->admitted_user(), std::string("ADMIN"));
    }

    void enter_on_the_button_checks_nothing() {
        window_->user_box()->setEditText("ADMIN");
        window_->code_field()->setText("580471");
        window_->validate_button()->setFocus();
        // Return on the focused Valider button submits nothing, unlike a mouse click on it.
        QTest::keyClick(window_->validate_button(), Qt::Key_Return);
        QVERIFY(!window_->admitted_user());
        QVERIFY(window_->isVisible());
    }

    // After the third wrong code the window says how long the name waits; an attempt
    // meanwhile is not checked and leaves what was typed; after the wait the code is checked.
    void wrong_codes_make_the_name_wait() {
        QVERIFY(window_->wait_label()->text().isEmpty());
        auto submit = [&](const char* code) {
            window_->user_box()->setEditText("ADMIN");
            window_->code_field()->setText(code);
            window_->code_field()->setFocus();
            QTest::keyClick(window_->code_field(), Qt::Key_Return);
        };
        for (int i = 0; i < 2; ++i) submit("1");
        QVERIFY(window_->wait_label()->text().isEmpty());
        // The first two wrong codes set no wait; the third one shows a one-second wait.
        submit("1");
        QCOMPARE(window_->wait_label()->text(), QString("Patientez 1 s"));
        QVERIFY(window_->wait_label()->isVisible());

        data_->op().clear();
        // During the wait even the right code is not checked: no admission, no message, and the
        // typed code stays in the field.
        submit("580471");
        QVERIFY(!window_->admitted_user());
        QVERIFY(data_->op().shown.empty());
        QCOMPARE(window_->code_field()->text(), QString("580471"));
        QCOMPARE(window_->wait_label()->text(), QString("Patientez 1 s"));

        now_ += std::chrono::seconds(1);
        // The label does not refresh by itself here; show_wait is called after the clock moves
        // past the wait, and then the label is empty.
        window_->show_wait();
        QVERIFY(window_->wait_label()->text().isEmpty());
        // Return resubmits the code left in the field by the blocked attempt.
        QTest::keyClick(window_->code_field(), Qt::Key_Return);
        QCOMPARE(*window_->admitted_user(), std::string("ADMIN"));
    }

    void picking_a_name_moves_to_code() {
        window_->user_box()->setFocus();
        // Emitting activated directly has the same effect as picking the first list item.
        emit window_->user_box()->activated(0);
        QVERIFY(window_->code_field()->hasFocus());
    }

  private:
    // Read only through the Accounts clock lambda; init resets it for each slot.
    std::chrono::steady_clock::time_point now_{};
    std::unique_ptr<kelmo::test::TempData> data_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<LoginWindow> window_;
};

QTEST_MAIN(LoginWindowTest)
#include "login_window_test.moc"
