#include "app/accounts.h"

#include <algorithm>

#include "app/access_code.h"
#include "util/text.h"

namespace kelmo::app {

using store::kParam;

namespace {

// The hash to store for a new code, or nothing after telling the operator.
std::optional<std::string> hash_or_report(Operator& op, const std::string& code) {
    auto hash = hash_code(code);
    if (!hash) op.message("Erreur", "Le code d'accès n'a pas pu être chiffré !");
    return hash;
}

constexpr int kFreeAttempts = 3;
constexpr int kLongestWaitSeconds = 30;

// The wait after the `failures`-th wrong code: none for the first ones, then 1 s, 2 s, 4 s...
std::chrono::seconds wait_after(int failures) {
    if (failures < kFreeAttempts) return std::chrono::seconds(0);
    const int doublings = std::min(failures - kFreeAttempts, 5);  // 2^5 passes the longest
    return std::chrono::seconds(std::min(1 << doublings, kLongestWaitSeconds));
}

}  // namespace

std::vector<std::string> Accounts::fill_users_and_create_defaults() {
    std::vector<std::string> names{kAdmin};
    const store::Rows rows = store_.query(kParam, "SELECT * FROM FParam");
    // A table that could not be read (reported) is not an empty one: no default account
    // is added over accounts that may be there.
    if (!rows.ok()) return names;
    for (const auto& row : rows) {
        if (row.text(0) != kAdmin) names.push_back(row.text(0));
    }
    if (rows.empty()) {
        std::vector<std::string> hashes;
        for (const DeliveredAccount& account : kDeliveredAccounts) {
            auto hash = hash_or_report(op_, account.code);
            if (!hash) return names;
            hashes.push_back(*hash);
        }
        store::Store::Transaction transaction(store_, kParam);
        for (size_t i = 0; i < hashes.size(); ++i)
            if (!store_.update(kParam, "Insert into Fparam(UserName,Mp)values (?,?)",
                               {kDeliveredAccounts[i].name, hashes[i]}))
                return names;
        transaction.commit();
    }
    return names;
}

LoginResult Accounts::login_check(const std::string& user, const std::string& code) {
    delivered_code_used_ = false;
    if (wait_left(user) > 0) return LoginResult::Waiting;
    auto rows = store_.query(kParam, "select * from Fparam where username=?", {user});
    if (!rows.ok()) return LoginResult::UnknownUser;  // reported: nobody is admitted
    if (rows.empty()) {
        op_.message("Erreur", "Identifiant incorrect !");
        return LoginResult::UnknownUser;
    }
    const std::string stored = rows[0].text(1);
    if (!code_matches(stored, code)) {
        note_wrong_code(user);
        op_.message("Erreur", "Mot de passe incorrect !");
        return LoginResult::WrongCode;
    }
    // An account without code has nothing to hide: it stays empty until he sets one.
    if (!stored.empty() && !is_hashed(stored)) replace_plain_code(user, stored, code);
    failures_.erase(user);
    delivered_code_used_ =
        std::any_of(std::begin(kDeliveredAccounts), std::end(kDeliveredAccounts),
                    [&](const DeliveredAccount& a) { return user == a.name && code == a.code; });
    return LoginResult::Admitted;
}

int Accounts::wait_left(const std::string& user) const {
    auto it = failures_.find(user);
    if (it == failures_.end()) return 0;
    const auto left = it->second.until - clock_();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void Accounts::note_wrong_code(const std::string& user) {
    Failures& failures = failures_[user];
    ++failures.count;
    failures.until = clock_() + wait_after(failures.count);
}

// In a transaction of its own, and only over the text that was read: a row that another
// program changed meanwhile is left to it. A write that fails is reported; the login,
// whose code was right, goes on.
void Accounts::replace_plain_code(const std::string& user, const std::string& stored,
                                  const std::string& code) {
    const auto hash = hash_code(code);
    if (!hash) return;
    store::Store::Transaction transaction(store_, kParam);
    if (store_.update(kParam, "Update Fparam set mp=? where username=? and mp=?",
                      {*hash, user, stored}))
        transaction.commit();
}

std::optional<int> remind_delivered_code(Operator& op, const std::string& user) {
    const int pressed = op.ask_choice(
        "Code d'accès",
        "Le code d'accès de " + user + " est celui livré avec le programme : il doit être changé.",
        {"Paramètres d'accès", "Plus tard"});
    if (pressed != 0) return std::nullopt;
    // The administrator changes his code on his own tab (item 61), the others on theirs (62).
    return user == kAdmin ? 61 : 62;
}

std::vector<std::string> Accounts::user_names() {
    std::vector<std::string> names;
    for (const auto& row : store_.query(kParam, "select * from fparam ")) {
        if (row.text(0) != kAdmin) names.push_back(row.text(0));
    }
    return names;
}

AccessParameters::AccessParameters(store::Store& store, Operator& op, std::string session_user)
    : store_(store), op_(op), session_user_(std::move(session_user)) {}

void AccessParameters::fill_users() {
    state_.users = Accounts(store_, op_).user_names();
}

void AccessParameters::validate_admin() {
    if (state_.admin_name != kAdmin) {
        op_.message("Erreur", "Nom administrateur incorrect!");
        return;
    }
    auto rows = store_.query(kParam, "select * from fparam where username='ADMIN'");
    if (rows.empty()) return;
    if (!code_matches(rows[0].text(1), state_.admin_old_code)) {
        op_.message("Erreur", "Mot de passe incorrect!");
        return;
    }
    state_.management_enabled = true;
    if (state_.admin_new_code.empty()) return;
    if (op_.ask_yes_no_cancel("Nouveau mot de passe",
                              "Etes-vous sûr de vouloir modifier le mot de passe?") != Answer::Yes)
        return;
    const auto hash = hash_or_report(op_, state_.admin_new_code);
    if (hash && store_.update(kParam, "Update fparam set mp=? where username='ADMIN'", {*hash}))
        op_.message("Confirmation", "Le Mot de passe a été modifié !");
}

void AccessParameters::pick_user(int row) {
    if (session_user_ != kAdmin) return;
    if (row < 0 || row >= static_cast<int>(state_.users.size())) return;
    state_.managed_name = state_.users[row];
}

void AccessParameters::add_user() {
    // A blank name would create an account nobody can pick or type.
    const std::string name = trim(state_.managed_name);
    if (name.empty()) return;
    {
        store::Store::Transaction transaction(store_, kParam);
        const store::Rows same =
            store_.query(kParam, "Select * from fparam where username=?", {name});
        if (!same.ok() || !same.empty()) return;
        if (!store_.update(kParam, "Insert into Fparam(UserName)values (?)", {name}) ||
            !transaction.commit())
            return;
    }
    fill_users();
}

void AccessParameters::remove_user() {
    const std::string name = state_.managed_name;
    auto it = std::find(state_.users.begin(), state_.users.end(), name);
    if (it == state_.users.end()) return;
    if (op_.ask_yes_no_cancel("Supprimer un utilisateur",
                              "Etes-vous sûr de vouloir supprimer cet utilisateur?") != Answer::Yes)
        return;
    // The list shows what the table holds: a delete that failed (reported) leaves the name.
    if (!store_.update(kParam, "Delete from Fparam where username=?", {name})) return;
    state_.users.erase(std::find(state_.users.begin(), state_.users.end(), name));
    state_.managed_name.clear();
}

void AccessParameters::validate_user() {
    const std::string name = state_.user_name;
    const std::string old_code = state_.user_old_code;
    const std::string new_code = state_.user_new_code;
    auto rows = store_.query(kParam, "Select * from fparam where username=?", {name});
    if (!rows.empty()) {
        if (code_matches(rows[0].text(1), old_code)) {
            if (!new_code.empty() &&
                op_.ask_yes_no_cancel("Modifier mot de passe",
                                      "Etes-vous sûr de vouloir modifier le mot de passe?") ==
                    Answer::Yes) {
                if (const auto hash = hash_or_report(op_, new_code))
                    store_.update(kParam, "Update Fparam set mp=? where username=?", {*hash, name});
            }
        } else {
            op_.message("Erreur", "Mot de passe incorrect !");
        }
    }
    state_.user_old_code.clear();
    state_.user_new_code.clear();
}

}  // namespace kelmo::app
