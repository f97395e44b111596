// The access-parameters window: tabs, locked user management, and who may pick a user.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/access_parameters_window.h"
#include "app/accounts.h"
#include "support/temp_data.h"

using kelmo::app::AccessParametersWindow;

// Each private slot is one test. QTEST_MAIN runs the slots, with init before each one and cleanup
// after it.
class AccessParametersWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        data_ = std::make_unique<kelmo::test::TempData>();
        // Gives every test ADMIN and VARO with their default codes. ADMIN's code is the one typed
        // below to unlock.
        kelmo::app::Accounts(data_->store(), data_->op()).fill_users_and_create_defaults();
    }
    void cleanup() { data_.reset(); }

    void opens_locked_with_the_users_listed() {
        kelmo::gui::Session session{data_->store(), data_->op(), "ADMIN", 1};
        AccessParametersWindow window(session);
        QCOMPARE(window.windowTitle(), QString("Logiciel de vente par facilité"));
        QCOMPARE(window.tabs()->count(), 3);
        QCOMPARE(window.tabs()->tabText(0), QString("Paramètres d'accès (ADMIN)"));
        QCOMPARE(window.tabs()->tabText(1), QString("Paramètres d'accès (Utilisateur)"));
        QCOMPARE(window.tabs()->tabText(2), QString(" FERMER"));
        QCOMPARE(window.admin_name->text(), QString("ADMIN"));
        // Management stays locked until the administrator code is validated.
        QVERIFY(!window.managed_name->isEnabled());
        QVERIFY(!window.add_button->isEnabled());
        QVERIFY(!window.remove_button->isEnabled());
        // ADMIN is never listed, so the one row is VARO.
        QCOMPARE(window.users->row_count(), 1);
        QCOMPARE(window.users->text(0, 0), QString("VARO"));
        QCOMPARE(window.users->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("LISTE DES UTILISATEURS"));
    }

    void administrator_code_unlocks_then_add_and_pick() {
        kelmo::gui::Session session{data_->store(), data_->op(), "ADMIN"};
        AccessParametersWindow window(session);
        // ADMIN's default code, as created in init.
        window.admin_old_code->setText("580471");
        QTest::mouseClick(window.admin_validate, Qt::LeftButton);
        QVERIFY(window.managed_name->isEnabled());
        QVERIFY(window.add_button->isEnabled());

        window.managed_name->setText("");
        // Lower-case letters typed into the name field appear as capitals.
        QTest::keyClicks(window.managed_name, "karim");
        QCOMPARE(window.managed_name->text(), QString("KARIM"));
        QTest::mouseClick(window.add_button, Qt::LeftButton);
        QCOMPARE(window.users->row_count(), 2);

        // Adding it again does nothing.
        QTest::mouseClick(window.add_button, Qt::LeftButton);
        // A duplicate name neither adds a row nor shows a message.
        QCOMPARE(window.users->row_count(), 2);
        QVERIFY(data_->op().shown.empty());

        // Clearing first shows that the click, not earlier typing, fills the field.
        window.managed_name->clear();
        click_row(window, 0);
        QCOMPARE(window.managed_name->text(), QString("VARO"));
    }

    void other_sessions_cannot_pick_from_the_list() {
        kelmo::gui::Session session{data_->store(), data_->op(), "VARO"};
        AccessParametersWindow window(session);
        // Unlocking works from any session, yet picking from the list stays refused.
        window.admin_old_code->setText("580471");
        QTest::mouseClick(window.admin_validate, Qt::LeftButton);
        QVERIFY(window.managed_name->isEnabled());
        click_row(window, 0);
        QCOMPARE(window.managed_name->text(), QString());
    }

    void user_tab_empties_the_code_fields() {
        kelmo::gui::Session session{data_->store(), data_->op(), "VARO"};
        AccessParametersWindow window(session);
        window.user_name->setText("VARO");
        // The code fields are emptied after a refused code too, not only after an accepted one.
        window.user_old_code->setText("wrong");
        window.user_new_code->setText("1");
        QTest::mouseClick(window.user_validate, Qt::LeftButton);
        QCOMPARE(data_->op().last(), std::string("Mot de passe incorrect !"));
        QCOMPARE(window.user_name->text(), QString("VARO"));
        QCOMPARE(window.user_old_code->text(), QString());
        QCOMPARE(window.user_new_code->text(), QString());
    }

  private:
    static void click_row(AccessParametersWindow& window, int row) {
        // The window is shown first so the list is laid out and row_rect gives where the row
        // really is.
        window.show();
        QTest::mouseClick(window.users->viewport(), Qt::LeftButton, {},
                          window.users->row_rect(row).center());
    }

    // Rebuilt in init and dropped in cleanup, so no test sees another test's accounts.
    std::unique_ptr<kelmo::test::TempData> data_;
};

QTEST_MAIN(AccessParametersWindowTest)
#include "access_parameters_window_test.moc"
