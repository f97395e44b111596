// User accounts (table Fparam): the default accounts, the login check and the operations of
// the access-parameters window. Qt-free; the widgets only copy field texts in and out.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/store.h"
#include "util/operator.h"

namespace kelmo::app {

inline constexpr const char* kAdmin = "ADMIN";

// Waiting: the name has had three wrong codes or more and its wait is not over; the code
// was not checked.
enum class LoginResult { Admitted, WrongCode, UnknownUser, Waiting };

// The clock of the waits after wrong codes; tests give their own.
using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
inline std::chrono::steady_clock::time_point steady_now() {
    return std::chrono::steady_clock::now();
}

// The accounts delivered with the program, created on an empty table.
struct DeliveredAccount {
    const char* name;
    const char* code;
};
inline constexpr DeliveredAccount kDeliveredAccounts[] = {{kAdmin, "580471"}, {"VARO", "702638"}};

class Accounts {
  public:
    Accounts(store::Store& store, Operator& op, SteadyClock clock = steady_now)
        : store_(store), op_(op), clock_(std::move(clock)) {}

    // Names for the login box: "ADMIN" first, then every other account in table order.
    // Creates the two default accounts when the table has no row at all; they are listed
    // from the next start on (the second can be typed meanwhile).
    std::vector<std::string> fill_users_and_create_defaults();

    // Checks the typed code against the account's; on refusal tells the operator why (the
    // login window then empties both fields). A code still kept as plain text that matches
    // is replaced by its hash. After three wrong codes for a name, each further attempt
    // waits longer (1 s, 2 s, 4 s ... up to 30 s): meanwhile nothing is checked.
    LoginResult login_check(const std::string& user, const std::string& code);

    // Whole seconds, rounded up, before a code is checked again for `user` (0: none).
    int wait_left(const std::string& user) const;

    // The last admitted login used the code its account was delivered with.
    bool delivered_code_used() const { return delivered_code_used_; }

    // Every user name except the administrator's, in table order.
    std::vector<std::string> user_names();

  private:
    void note_wrong_code(const std::string& user);
    void replace_plain_code(const std::string& user, const std::string& stored,
                            const std::string& code);

    struct Failures {
        int count = 0;
        std::chrono::steady_clock::time_point until{};
    };

    store::Store& store_;
    Operator& op_;
    SteadyClock clock_;
    std::map<std::string, Failures> failures_;  // for this run only, never stored
    bool delivered_code_used_ = false;
};

// After a login with a delivered code: a box saying it must be changed. The menu command
// that opens "Paramètres d'accès" on the tab where `user` changes his code, when the
// operator asks for it.
std::optional<int> remind_delivered_code(Operator& op, const std::string& user);

// The access-parameters window's state and operations.
class AccessParameters {
  public:
    struct State {
        // Administrator tab.
        std::string admin_name = kAdmin;
        std::string admin_old_code;
        std::string admin_new_code;
        std::string managed_name;  // the middle group's name field
        bool management_enabled = false;
        std::vector<std::string> users;  // the users list
        // User tab.
        std::string user_name;
        std::string user_old_code;
        std::string user_new_code;
    };

    AccessParameters(store::Store& store, Operator& op, std::string session_user);

    State& state() { return state_; }
    const State& state() const { return state_; }

    // Fills the users list (on opening and after an addition).
    void fill_users();

    // "VALIDER" of the administrator: checks the administrator's code, unlocks the user
    // management and, when a new code is typed, changes it after confirmation.
    void validate_admin();

    // A click on row `row` of the users list: only the administrator's session may pick.
    void pick_user(int row);

    // "Valider" of the middle group: adds the typed name unless it exists.
    void add_user();

    // "Supprimer": removes the listed user named in the name field, after confirmation.
    void remove_user();

    // "Valider" of the user tab: changes a user's code given the old one.
    void validate_user();

  private:
    store::Store& store_;
    Operator& op_;
    std::string session_user_;
    State state_;
};

}  // namespace kelmo::app
