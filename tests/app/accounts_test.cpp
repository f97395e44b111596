// Accounts: defaults on an empty table, the login check, and the access-parameter rules.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>

#include "app/access_code.h"
#include "app/accounts.h"
#include "support/temp_data.h"

using kelmo::Answer;
using kelmo::app::AccessParameters;
using kelmo::app::Accounts;
using kelmo::app::code_matches;
using kelmo::app::is_hashed;
using kelmo::app::LoginResult;
using kelmo::store::kParam;

namespace {

std::vector<std::string> stored_names(kelmo::test::TempData& data) {
    std::vector<std::string> names;
    for (const auto& row : data.store().query(kParam, "select UserName from Fparam"))
        names.push_back(row.text(0));
    return names;
}

std::string stored_code(kelmo::test::TempData& data, const std::string& name) {
    return data.store().query(kParam, "select Mp from Fparam where UserName=?", {name}).first();
}

// The row holds a hash of `code`, not the code.
::testing::AssertionResult holds_hash_of(kelmo::test::TempData& data, const std::string& name,
                                         const std::string& code) {
    const std::string stored = stored_code(data, name);
    if (is_hashed(stored) && code_matches(stored, code)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " holds " << stored;
}

}  // namespace

TEST(Accounts, FirstStartOffersOnlyAdminAndCreatesBothDefaults) {
    kelmo::test::TempData data;
    Accounts accounts(data.store(), data.op());
    EXPECT_EQ(accounts.fill_users_and_create_defaults(), std::vector<std::string>{"ADMIN"});
    EXPECT_EQ(stored_names(data), (std::vector<std::string>{"ADMIN", "VARO"}));
    EXPECT_TRUE(holds_hash_of(data, "ADMIN", "580471"));
    EXPECT_TRUE(holds_hash_of(data, "VARO", "702638"));
    // Salted: the same code never gives the same hash twice.
    EXPECT_NE(kelmo::app::hash_code("580471"), kelmo::app::hash_code("580471"));

    // From the next start on, VARO is listed after ADMIN and nothing is added again.
    EXPECT_EQ(accounts.fill_users_and_create_defaults(),
              (std::vector<std::string>{"ADMIN", "VARO"}));
    EXPECT_EQ(stored_names(data).size(), 2u);
    EXPECT_TRUE(data.op().shown.empty());
}

TEST(Accounts, DefaultsAreNotCreatedWhenAnyAccountExists) {
    kelmo::test::TempData data;
    data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {"ALI", "1"});
    Accounts accounts(data.store(), data.op());
    EXPECT_EQ(accounts.fill_users_and_create_defaults(),
              (std::vector<std::string>{"ADMIN", "ALI"}));
    EXPECT_EQ(stored_names(data), std::vector<std::string>{"ALI"});
}

// An account table that can't be read is not an empty one: no default accounts, nobody
// admitted, no user added or removed, and only the store's report.
TEST(Accounts, UnreadableTableDecidesNothing) {
    kelmo::test::TempData data;
    data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {"ALI", "1"});
    sqlite3_exec(data.store().handle(kParam), "ALTER TABLE Fparam RENAME TO gone", nullptr,
                 nullptr, nullptr);
    Accounts accounts(data.store(), data.op());
    EXPECT_EQ(accounts.fill_users_and_create_defaults(), std::vector<std::string>{"ADMIN"});
    EXPECT_EQ(accounts.login_check("ALI", "1"), LoginResult::UnknownUser);
    EXPECT_EQ(data.op().shown.size(), 2u);  // one report each, nothing more
    for (const auto& box : data.op().shown) EXPECT_EQ(box.title, "Erreur");

    AccessParameters window(data.store(), data.op(), "ADMIN");
    window.state().managed_name = "KARIM";
    data.op().clear();
    window.add_user();
    EXPECT_EQ(data.op().shown.size(), 1u);
    window.state().users = {"ALI"};
    window.state().managed_name = "ALI";
    data.op().clear();
    data.op().answers = {Answer::Yes};
    window.remove_user();
    EXPECT_EQ(window.state().users, std::vector<std::string>{"ALI"});
    sqlite3_exec(data.store().handle(kParam), "ALTER TABLE gone RENAME TO Fparam", nullptr,
                 nullptr, nullptr);
    EXPECT_EQ(stored_names(data), std::vector<std::string>{"ALI"});
}

TEST(Accounts, LoginCheck) {
    kelmo::test::TempData data;
    Accounts accounts(data.store(), data.op());
    accounts.fill_users_and_create_defaults();
    data.store().update(kParam, "Insert into Fparam(UserName)values (?)", {"NOUVEAU"});

    struct Case {
        std::string user, code;
        LoginResult result;
        std::string message;
    };
    const Case cases[] = {
        {"ADMIN", "580471", LoginResult::Admitted, ""},
        {"VARO", "702638", LoginResult::Admitted, ""},
        {"NOUVEAU", "", LoginResult::Admitted, ""},  // no code yet: an empty field matches
        {"NOUVEAU", "x", LoginResult::WrongCode, "Mot de passe incorrect !"},
        {"ADMIN", "580471 ", LoginResult::WrongCode, "Mot de passe incorrect !"},
        {"ADMIN", "", LoginResult::WrongCode, "Mot de passe incorrect !"},
        {"admin", "580471", LoginResult::UnknownUser, "Identifiant incorrect !"},
        {"", "", LoginResult::UnknownUser, "Identifiant incorrect !"},
        {"X\" OR \"1\"=\"1", "", LoginResult::UnknownUser, "Identifiant incorrect !"},
    };
    for (const Case& c : cases) {
        data.op().clear();
        EXPECT_EQ(accounts.login_check(c.user, c.code), c.result) << c.user << "/" << c.code;
        if (c.message.empty()) {
            EXPECT_TRUE(data.op().shown.empty());
        } else {
            ASSERT_EQ(data.op().shown.size(), 1u);
            EXPECT_EQ(data.op().shown[0].title, "Erreur");
            EXPECT_EQ(data.op().last(), c.message);
        }
    }
}

class AccessParametersTest : public ::testing::Test {
  protected:
    AccessParametersTest() {
        Accounts(data.store(), data.op()).fill_users_and_create_defaults();
        data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {"ALI", "11"});
    }
    AccessParameters open(const std::string& session_user) {
        AccessParameters window(data.store(), data.op(), session_user);
        window.fill_users();
        return window;
    }
    kelmo::test::TempData data;
};

TEST_F(AccessParametersTest, UsersListLeavesOutAdmin) {
    auto window = open("ADMIN");
    EXPECT_EQ(window.state().users, (std::vector<std::string>{"VARO", "ALI"}));
    EXPECT_FALSE(window.state().management_enabled);
}

TEST_F(AccessParametersTest, AdministratorChecks) {
    auto window = open("VARO");
    auto& s = window.state();
    s.admin_name = "VARO";
    s.admin_old_code = "580471";
    window.validate_admin();
    EXPECT_EQ(data.op().last(), "Nom administrateur incorrect!");
    EXPECT_FALSE(s.management_enabled);

    s.admin_name = "ADMIN";
    s.admin_old_code = "0000";
    window.validate_admin();
    EXPECT_EQ(data.op().last(), "Mot de passe incorrect!");
    EXPECT_EQ(data.op().shown.back().title, "Erreur");
    EXPECT_FALSE(s.management_enabled);

    // The right code with no new one only unlocks the user management.
    data.op().clear();
    s.admin_old_code = "580471";
    window.validate_admin();
    EXPECT_TRUE(s.management_enabled);
    EXPECT_TRUE(data.op().shown.empty());
    EXPECT_TRUE(holds_hash_of(data, "ADMIN", "580471"));
}

TEST_F(AccessParametersTest, AdministratorChangesHisCodeOnYesOnly) {
    auto window = open("ADMIN");
    auto& s = window.state();
    s.admin_old_code = "580471";
    s.admin_new_code = "999";
    data.op().answers = {Answer::No, Answer::Cancel};
    window.validate_admin();
    window.validate_admin();
    EXPECT_TRUE(holds_hash_of(data, "ADMIN", "580471"));
    EXPECT_EQ(data.op().shown[0].title, "Nouveau mot de passe");
    EXPECT_EQ(data.op().shown[0].text, "Etes-vous sûr de vouloir modifier le mot de passe?");

    data.op().clear();
    data.op().answers = {Answer::Yes};
    window.validate_admin();
    EXPECT_TRUE(holds_hash_of(data, "ADMIN", "999"));
    EXPECT_EQ(data.op().shown.back(),
              (kelmo::test::Shown{"message", "Confirmation", "Le Mot de passe a été modifié !"}));
}

TEST_F(AccessParametersTest, OnlyTheAdministratorSessionPicksFromTheList) {
    auto other = open("VARO");
    other.pick_user(1);
    EXPECT_EQ(other.state().managed_name, "");

    auto admin = open("ADMIN");
    admin.pick_user(1);
    EXPECT_EQ(admin.state().managed_name, "ALI");
    admin.pick_user(7);  // no such row
    EXPECT_EQ(admin.state().managed_name, "ALI");
}

TEST_F(AccessParametersTest, AddingAUser) {
    auto window = open("VARO");  // any session may type a name to add
    auto& s = window.state();
    s.managed_name = "KARIM";
    window.add_user();
    EXPECT_EQ(s.users, (std::vector<std::string>{"VARO", "ALI", "KARIM"}));
    EXPECT_EQ(stored_code(data, "KARIM"), "");
    // The new user logs in with an empty code until he sets one.
    EXPECT_EQ(Accounts(data.store(), data.op()).login_check("KARIM", ""), LoginResult::Admitted);

    // An existing name, or a blank one, does nothing and says nothing.
    for (const char* name : {"ALI", "ADMIN", "", "   "}) {
        s.managed_name = name;
        window.add_user();
    }
    EXPECT_EQ(stored_names(data).size(), 4u);
    EXPECT_EQ(s.users.size(), 3u);
    EXPECT_TRUE(data.op().shown.empty());
}

TEST_F(AccessParametersTest, RemovingAUser) {
    auto window = open("ADMIN");
    auto& s = window.state();

    // ADMIN is never listed, so it can't be removed; nor can a name not in the list.
    for (const char* name : {"ADMIN", "PERSONNE"}) {
        s.managed_name = name;
        window.remove_user();
    }
    EXPECT_TRUE(data.op().shown.empty());
    EXPECT_EQ(stored_names(data).size(), 3u);

    s.managed_name = "ALI";
    data.op().answers = {Answer::No};
    window.remove_user();
    EXPECT_EQ(stored_names(data).size(), 3u);
    EXPECT_EQ(data.op().shown.back().title, "Supprimer un utilisateur");
    EXPECT_EQ(data.op().last(), "Etes-vous sûr de vouloir supprimer cet utilisateur?");

    data.op().answers = {Answer::Yes};
    window.remove_user();
    EXPECT_EQ(stored_names(data), (std::vector<std::string>{"ADMIN", "VARO"}));
    EXPECT_EQ(s.users, std::vector<std::string>{"VARO"});
    EXPECT_EQ(s.managed_name, "");
}

TEST_F(AccessParametersTest, UserChangesHisCode) {
    auto window = open("VARO");
    auto& s = window.state();
    auto submit = [&](const std::string& name, const std::string& old_code,
                      const std::string& new_code) {
        s.user_name = name;
        s.user_old_code = old_code;
        s.user_new_code = new_code;
        window.validate_user();
        EXPECT_EQ(s.user_old_code, "");
        EXPECT_EQ(s.user_new_code, "");
    };

    submit("VARO", "bad", "1");
    EXPECT_EQ(data.op().shown.back(),
              (kelmo::test::Shown{"message", "Erreur", "Mot de passe incorrect !"}));
    data.op().clear();
    submit("PERSONNE", "", "1");   // unknown names are ignored
    submit("VARO", "702638", "");  // no new code: nothing to do
    EXPECT_TRUE(data.op().shown.empty());
    EXPECT_TRUE(holds_hash_of(data, "VARO", "702638"));

    data.op().answers = {Answer::Cancel};
    submit("VARO", "702638", "4321");
    EXPECT_TRUE(holds_hash_of(data, "VARO", "702638"));
    EXPECT_EQ(data.op().shown.back().title, "Modifier mot de passe");

    data.op().clear();
    data.op().answers = {Answer::Yes};
    submit("VARO", "702638", "4321");
    EXPECT_TRUE(holds_hash_of(data, "VARO", "4321"));
    ASSERT_EQ(data.op().shown.size(), 1u);  // the question, and no note after it

    // A user added without a code sets his first one with an empty old code.
    data.store().update(kParam, "Insert into Fparam(UserName)values (?)", {"KARIM"});
    data.op().answers = {Answer::Yes};
    submit("KARIM", "", "55");
    EXPECT_TRUE(holds_hash_of(data, "KARIM", "55"));

    // A code still kept as text (ALI's, written by another program) is checked as text.
    data.op().answers = {Answer::Yes};
    submit("ALI", "11", "77");
    EXPECT_TRUE(holds_hash_of(data, "ALI", "77"));
}

// Rows written by an older version or by another program keep the code as text: it is
// compared as text, and once it matches the row gets its hash; a wrong code changes nothing.
TEST(Accounts, PlainCodeIsReplacedByItsHashOnItsFirstLogin) {
    kelmo::test::TempData data;
    data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {"ALI", "11"});
    data.store().update(kParam, "Insert into Fparam(UserName)values (?)", {"KARIM"});
    Accounts accounts(data.store(), data.op());

    EXPECT_EQ(accounts.login_check("ALI", "12"), LoginResult::WrongCode);
    EXPECT_EQ(stored_code(data, "ALI"), "11");
    EXPECT_EQ(accounts.login_check("ALI", "11"), LoginResult::Admitted);
    EXPECT_TRUE(holds_hash_of(data, "ALI", "11"));
    EXPECT_EQ(accounts.login_check("ALI", "11"), LoginResult::Admitted);
    EXPECT_EQ(accounts.login_check("ALI", "12"), LoginResult::WrongCode);

    // A user added without code logs in with an empty field, and stays without one.
    EXPECT_EQ(accounts.login_check("KARIM", ""), LoginResult::Admitted);
    EXPECT_EQ(accounts.login_check("KARIM", "0"), LoginResult::WrongCode);
    EXPECT_EQ(stored_code(data, "KARIM"), "");
    EXPECT_EQ(data.op().texts(), std::vector<std::string>(3, "Mot de passe incorrect !"));
}

// The code was right: a hash that cannot be written is reported and the login goes on.
TEST(Accounts, HashThatCannotBeWrittenIsReportedAndTheLoginGoesOn) {
    kelmo::test::TempData data;
    data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {"ALI", "11"});
    sqlite3_exec(data.store().handle(kParam),
                 "CREATE TRIGGER no_update BEFORE UPDATE ON Fparam BEGIN SELECT "
                 "RAISE(ABORT, 'lecture seule'); END",
                 nullptr, nullptr, nullptr);
    Accounts accounts(data.store(), data.op());
    EXPECT_EQ(accounts.login_check("ALI", "11"), LoginResult::Admitted);
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].title, "Erreur");
    EXPECT_EQ(stored_code(data, "ALI"), "11");
}

// After three wrong codes for a name each further attempt waits longer: 1 s, 2 s, 4 s ...
// up to 30 s. An attempt made meanwhile is not checked, even with the right code. The
// other names do not wait; the right code after the wait admits and forgets the count.
TEST(Accounts, WrongCodesMakeTheNameWaitLongerAndLonger) {
    kelmo::test::TempData data;
    for (const char* name : {"ALI", "BOB"})
        data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {name, "11"});
    auto now = std::chrono::steady_clock::time_point{};
    Accounts accounts(data.store(), data.op(), [&] { return now; });
    using std::chrono::milliseconds;
    using std::chrono::seconds;

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(accounts.login_check("ALI", "0"), LoginResult::WrongCode);
        EXPECT_EQ(accounts.wait_left("ALI"), 0);
    }
    for (int expected : {1, 2, 4, 8, 16, 30, 30}) {
        EXPECT_EQ(accounts.login_check("ALI", "0"), LoginResult::WrongCode);
        EXPECT_EQ(accounts.wait_left("ALI"), expected);
        data.op().clear();
        now += seconds(expected) - milliseconds(500);
        EXPECT_EQ(accounts.wait_left("ALI"), 1);  // whole seconds, rounded up
        EXPECT_EQ(accounts.login_check("ALI", "11"), LoginResult::Waiting);
        EXPECT_TRUE(data.op().shown.empty());
        EXPECT_EQ(accounts.wait_left("BOB"), 0);
        now += milliseconds(500);
        EXPECT_EQ(accounts.wait_left("ALI"), 0);
    }
    EXPECT_EQ(accounts.login_check("ALI", "11"), LoginResult::Admitted);
    EXPECT_EQ(accounts.login_check("ALI", "0"), LoginResult::WrongCode);
    EXPECT_EQ(accounts.wait_left("ALI"), 0);
    // Held in memory for the run only: another run starts afresh.
    EXPECT_EQ(Accounts(data.store(), data.op()).wait_left("ALI"), 0);
}

// A login with a code delivered with the program is followed by a box that says it must be
// changed; its button opens "Paramètres d'accès" on the tab where that user changes it.
TEST(Accounts, DeliveredCodeIsToBeChanged) {
    kelmo::test::TempData data;
    Accounts accounts(data.store(), data.op());
    accounts.fill_users_and_create_defaults();
    data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)", {"ALI", "580471"});
    struct Case {
        std::string user, code;
        bool delivered;
    };
    const Case cases[] = {{"ADMIN", "580471", true}, {"VARO", "702638", true},
                          {"ALI", "580471", false}, {"VARO", "1", false}};
    for (const Case& c : cases) {
        accounts.login_check(c.user, c.code);
        EXPECT_EQ(accounts.delivered_code_used(), c.delivered) << c.user << "/" << c.code;
    }

    auto& op = data.op();
    op.clear();
    op.pressed = {0, 0, 1, -1};
    EXPECT_EQ(kelmo::app::remind_delivered_code(op, "ADMIN"), 61);
    EXPECT_EQ(op.shown.back(),
              (kelmo::test::Shown{"choice", "Code d'accès",
                                  "Le code d'accès de ADMIN est celui livré avec le programme : "
                                  "il doit être changé."}));
    EXPECT_EQ(op.last_buttons, (std::vector<std::string>{"Paramètres d'accès", "Plus tard"}));
    EXPECT_EQ(kelmo::app::remind_delivered_code(op, "VARO"), 62);
    EXPECT_EQ(kelmo::app::remind_delivered_code(op, "VARO"), std::nullopt);
    EXPECT_EQ(kelmo::app::remind_delivered_code(op, "VARO"), std::nullopt);
}

// What a copy of DbParam.db shows to anyone who reads it with the sqlite3 tool, once every
// account has logged in: no code in clear.
TEST(Accounts, CopiedAccountFileShowsNoCode) {
    kelmo::test::TempData data;
    Accounts accounts(data.store(), data.op());
    accounts.fill_users_and_create_defaults();
    data.store().update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)",
                        {"ALI", "A1B2C3D4E5"});
    const std::pair<std::string, std::string> logins[] = {
        {"ADMIN", "580471"}, {"VARO", "702638"}, {"ALI", "A1B2C3D4E5"}};
    for (const auto& [user, code] : logins)
        ASSERT_EQ(accounts.login_check(user, code), LoginResult::Admitted) << user;

    const std::string command =
        "sqlite3 -readonly '" + data.folder() + "/DbParam.db' 'select * from Fparam' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) shown.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << shown;

    EXPECT_NE(shown.find("ADMIN|$argon2id$"), std::string::npos) << shown;
    EXPECT_NE(shown.find("VARO|$argon2id$"), std::string::npos) << shown;
    EXPECT_NE(shown.find("ALI|$argon2id$"), std::string::npos) << shown;
    for (const auto& [user, code] : logins) EXPECT_EQ(shown.find(code), std::string::npos) << shown;
}
