#include "store/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <thread>

#include "util/collate.h"
#include "util/numbers.h"
#include "util/operator.h"

namespace kelmo::store {

namespace {

const std::string kEmpty;

// Files one connection can hold: the main one and SQLite's limit of attached ones.
constexpr size_t kMaxFilesPerTransaction = 11;

int french_order(void*, int a_size, const void* a, int b_size, const void* b) {
    return collate_french(std::string_view(static_cast<const char*>(a), a_size),
                          std::string_view(static_cast<const char*>(b), b_size));
}

// fr_key(text): the text's French sort key, so that "order by fr_key(prod)" computes each
// key once and sorts a long list by bytes.
void french_key(sqlite3_context* context, int, sqlite3_value** values) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const std::string key =
        french_sort_key(std::string_view(text, sqlite3_value_bytes(values[0])));
    sqlite3_result_blob(context, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string path_of(const std::string& folder, int db) {
    for (const DataFile& file : data_files())
        if (file.db == db) return folder + "/" + file.name;
    return {};
}

}  // namespace

const std::string& Row::text(int col) const {
    return (col >= 0 && col < size()) ? values_[col] : kEmpty;
}

long long Row::integer(int col) const {
    if (col >= 0 && col < static_cast<int>(is_integer_.size()) && is_integer_[col])
        return integers_[col];
    return whole_value(text(col));
}

const std::string& Rows::first() const { return rows_.empty() ? kEmpty : rows_[0].text(0); }

// Owns one prepared statement.
struct Store::Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// A connection holding several files, for the transactions that name them.
struct Store::Hub {
    std::vector<int> dbs;  // sorted
    sqlite3* connection = nullptr;
    ~Hub() { sqlite3_close_v2(connection); }
    bool holds(int db) const { return std::binary_search(dbs.begin(), dbs.end(), db); }
};

// The open transaction.
struct Store::Scope {
    Hub* hub = nullptr;
    bool spoilt = false;  // a statement failed (reported once) or a joined part gave up
};

// Waits for a file another program holds, up to the busy timeout, and tells the operator
// that the window is busy meanwhile.
struct Store::Waiter {
    Operator& op;
    int timeout_ms;
    bool shown = false;
    std::chrono::steady_clock::time_point since;

    static int on_busy(void* self, int count) {
        auto* w = static_cast<Waiter*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (count == 0) w->since = now;
        if (!w->shown) {
            w->shown = true;
            w->op.waiting(true);
        }
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - w->since).count();
        if (waited >= w->timeout_ms) return 0;
        const long long pause = std::min<long long>({count < 5 ? 5 : 50, w->timeout_ms - waited});
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        return 1;
    }

    // After each statement: the window is usable again.
    void done() {
        if (!shown) return;
        shown = false;
        op.waiting(false);
    }
};

Store::Store(Operator& op) : op_(op) {}

Store::~Store() {
    scope_.reset();
    hubs_.clear();
    for (auto& [db, connection] : connections_) sqlite3_close_v2(connection);
}

sqlite3* Store::connect(const std::string& path, std::string& error) {
    sqlite3* connection = nullptr;
    // A store and its connections live on one thread: no lock around every column read.
    if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) !=
        SQLITE_OK) {
        error = connection ? sqlite3_errmsg(connection) : "out of memory";
        sqlite3_close_v2(connection);
        return nullptr;
    }
    sqlite3_busy_handler(connection, &Waiter::on_busy, waiter_.get());
    sqlite3_create_collation_v2(connection, "FR", SQLITE_UTF8, nullptr, &french_order, nullptr);
    sqlite3_create_function_v2(connection, "fr_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, &french_key, nullptr, nullptr, nullptr);
    return connection;
}

std::unique_ptr<Store> Store::open(Operator& op, const std::string& folder,
                                   int busy_timeout_ms) {
    std::unique_ptr<Store> store(new Store(op));
    store->folder_ = folder;
    store->busy_timeout_ms_ = busy_timeout_ms;
    store->waiter_.reset(new Waiter{op, busy_timeout_ms});
    for (const DataFile& file : data_files()) {
        const std::string path = folder + "/" + file.name;
        std::string error;
        sqlite3* connection = store->connect(path, error);
        // A file that is read-only, not a database, or without its tables would fail at
        // every statement: it stops the start like a missing file.
        bool usable = connection && !sqlite3_db_readonly(connection, "main");
        for (size_t i = 0; usable && i < file.tables.size(); ++i) {
            const std::string probe = "SELECT * FROM " + file.tables[i] + " LIMIT 0";
            usable = sqlite3_exec(connection, probe.c_str(), nullptr, nullptr, nullptr) ==
                     SQLITE_OK;
        }
        if (connection) store->connections_.emplace_back(file.db, connection);
        if (!usable) {
            store->waiter_->done();
            op.message("Info", "Ouverture " + path + " impossible!");
            return nullptr;
        }
    }
    store->waiter_->done();
    return store;
}

bool Store::reopen() {
    scope_.reset();
    hubs_.clear();
    for (auto& [db, connection] : connections_) sqlite3_close_v2(connection);
    connections_.clear();
    std::unique_ptr<Store> fresh = open(op_, folder_, busy_timeout_ms_);
    if (!fresh) return false;
    // The connections call their own waiter: it moves with them.
    std::swap(connections_, fresh->connections_);
    std::swap(waiter_, fresh->waiter_);
    return true;
}

Store::ReadAll::ReadAll(Store& store) : store_(store) {
    if (store_.scope_) {
        store_.report(0, "read of every file inside a transaction", "BEGIN", {});
        return;
    }
    const std::function<bool(const Row&)> ignore = [](const Row&) { return true; };
    for (const DataFile& file : data_files()) {
        sqlite3* connection = store_.handle(file.db);
        if (!connection ||
            sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            store_.report(file.db, connection ? sqlite3_errmsg(connection) : "no such database",
                          "BEGIN", {});
            release();
            return;
        }
        held_.push_back(file.db);
        // The first read takes the file's shared lock, kept until the end of the transaction.
        if (!store_.run(file.db, "SELECT count(*) FROM sqlite_master", {}, &ignore)) {
            release();
            return;
        }
    }
    ok_ = true;
}

Store::ReadAll::~ReadAll() {
    release();
}

void Store::ReadAll::release() {
    for (int db : held_)
        if (sqlite3* connection = store_.handle(db);
            connection && !sqlite3_get_autocommit(connection))
            sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    held_.clear();
    ok_ = false;
}

sqlite3* Store::handle(int db) const {
    for (const auto& [number, connection] : connections_)
        if (number == db) return connection;
    return nullptr;
}

std::string Store::statement_with_values(std::string_view sql, const Params& params) {
    std::string out;
    size_t next = 0;
    for (char c : sql) {
        if (c == '?' && next < params.size()) {
            out += '"' + params[next++] + '"';
        } else {
            out += c;
        }
    }
    return out;
}

void Store::report(int db, const std::string& error, std::string_view sql, const Params& params) {
    op_.message("Erreur", error + "    Db=" + std::to_string(db) +
                              " query$= " + statement_with_values(sql, params));
}

bool Store::run(int db, std::string_view sql, const Params& params,
                const std::function<bool(const Row&)>* row) {
    // A transaction that could not begin holds every file: nothing of its operation runs.
    const bool in_scope = scope_ && (!scope_->hub || scope_->hub->holds(db));
    // A spoilt transaction has had its one report: the rest of the operation is not run.
    if (in_scope && scope_->spoilt) return false;
    sqlite3* connection = in_scope ? scope_->hub->connection : handle(db);
    auto fail = [&](const std::string& error) {
        waiter_->done();
        report(db, error, sql, params);
        if (scope_) scope_->spoilt = true;
        return false;
    };
    if (!connection) return fail("no such database");
    Statement s;
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &s.stmt,
                           nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(connection));
    if (!s.stmt) return true;  // nothing but blanks or a comment
    if (scope_ && !in_scope && !sqlite3_stmt_readonly(s.stmt))
        return fail("write outside the open transaction");
    if (sqlite3_bind_parameter_count(s.stmt) != static_cast<int>(params.size()))
        return fail("wrong number of values");
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(s.stmt, static_cast<int>(i + 1), params[i].data(),
                          static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
    // One row refilled for every step: its texts keep their room from row to row.
    Row current({});
    for (;;) {
        int rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(connection));
        if (!row) continue;
        const int n = sqlite3_column_count(s.stmt);
        current.values_.resize(n);
        current.integers_.resize(n);
        current.is_integer_.assign(n, 0);
        for (int c = 0; c < n; ++c) {
            std::string& value = current.values_[c];
            // An integer is written out here as SQLite writes it, and kept for integer(),
            // which then reads what whole_value() would read from its text (the smallest
            // integer, which whole_value() saturates, is read from its text).
            if (sqlite3_column_type(s.stmt, c) == SQLITE_INTEGER) {
                const long long v = sqlite3_column_int64(s.stmt, c);
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                value.assign(digits, end);
                current.integers_[c] = v;
                current.is_integer_[c] = v != std::numeric_limits<long long>::min();
                continue;
            }
            const unsigned char* text = sqlite3_column_text(s.stmt, c);
            if (text)
                value.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s.stmt, c));
            else
                value.clear();
        }
        if (!(*row)(current)) break;
    }
    waiter_->done();
    return true;
}

Rows Store::query(int db, std::string_view sql, const Params& params) {
    Rows rows;
    std::function<bool(const Row&)> collect = [&rows](const Row& r) {
        rows.push_back(r);
        return true;
    };
    if (!run(db, sql, params, &collect)) return Rows::failed();
    return rows;
}

bool Store::for_each(int db, std::string_view sql, const Params& params,
                     const std::function<bool(const Row&)>& row) {
    return run(db, sql, params, &row);
}

bool Store::update(int db, std::string_view sql, const Params& params) {
    return run(db, sql, params, nullptr);
}

std::optional<std::string> Store::next_number(std::string_view numbering_sql, int db) {
    Rows rows = query(db, numbering_sql);
    if (!rows.ok()) return std::nullopt;
    return std::to_string(whole_value(rows.first()) + 1);
}

std::optional<long long> Store::sum(int db, std::string_view sql, const Params& params) {
    Rows rows = query(db, sql, params);
    if (!rows.ok()) return std::nullopt;
    return whole_value(rows.first());
}

Store::Hub* Store::hub_for(const std::vector<int>& dbs) {
    for (const auto& hub : hubs_)
        if (hub->dbs == dbs) return hub.get();
    auto hub = std::make_unique<Hub>();
    hub->dbs = dbs;
    std::string error;
    hub->connection = connect(path_of(folder_, dbs.front()), error);
    if (!hub->connection) {
        report(dbs.front(), error, "BEGIN IMMEDIATE", {});
        return nullptr;
    }
    for (size_t i = 1; i < dbs.size(); ++i) {
        const std::string sql = "ATTACH DATABASE ? AS d" + std::to_string(dbs[i]);
        Statement s;
        const std::string path = path_of(folder_, dbs[i]);
        if (sqlite3_prepare_v2(hub->connection, sql.c_str(), -1, &s.stmt, nullptr) != SQLITE_OK ||
            sqlite3_bind_text(s.stmt, 1, path.c_str(), -1, SQLITE_TRANSIENT) != SQLITE_OK ||
            sqlite3_step(s.stmt) != SQLITE_DONE) {
            waiter_->done();
            report(dbs[i], sqlite3_errmsg(hub->connection), sql, {path});
            return nullptr;
        }
    }
    hubs_.push_back(std::move(hub));
    return hubs_.back().get();
}

bool Store::begin(const std::vector<int>& dbs) {
    // Until the transaction ends, its operation runs inside it or not at all: a scope
    // that could not begin is spoilt from the start.
    scope_ = std::make_unique<Scope>();
    scope_->spoilt = true;
    if (dbs.empty() || dbs.size() > kMaxFilesPerTransaction) {
        report(dbs.empty() ? 0 : dbs.front(), "too many files in one transaction",
               "BEGIN IMMEDIATE", {});
        return false;
    }
    Hub* hub = hub_for(dbs);
    if (!hub) return false;
    // IMMEDIATE takes the write lock of every file now: a file another program holds makes
    // the operation wait here, and fail here, before anything is written.
    if (sqlite3_exec(hub->connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        waiter_->done();
        report(dbs.front(), sqlite3_errmsg(hub->connection), "BEGIN IMMEDIATE", {});
        return false;
    }
    waiter_->done();
    scope_->hub = hub;
    scope_->spoilt = false;
    return true;
}

void Store::end(bool commit_it, bool& committed) {
    committed = false;
    if (!scope_) return;
    if (!scope_->hub) {
        scope_.reset();
        return;
    }
    sqlite3* connection = scope_->hub->connection;
    if (commit_it && !scope_->spoilt) {
        if (sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            committed = true;
        } else {
            waiter_->done();
            report(scope_->hub->dbs.front(), sqlite3_errmsg(connection), "COMMIT", {});
        }
    }
    waiter_->done();
    // A failed statement may already have ended the transaction (a full disk does); a
    // failed COMMIT leaves it open. Either way no transaction outlives the operation.
    if (!committed && !sqlite3_get_autocommit(connection))
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    scope_.reset();
}

Store::Transaction::Transaction(Store& store, std::vector<int> files) : store_(store) {
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    if (store_.scope_) {
        nested_ = true;
        for (int db : files) {
            if (store_.scope_->hub && !store_.scope_->hub->holds(db)) {
                if (!store_.scope_->spoilt)
                    store_.report(db, "file outside the open transaction", "BEGIN", {});
                store_.scope_->spoilt = true;
                return;
            }
        }
        began_ = true;
        return;
    }
    store_.begin(files);
    began_ = true;  // begun or spoilt: either way it ends the scope
}

Store::Transaction::~Transaction() {
    if (done_ || !began_) return;
    if (nested_) {
        if (store_.scope_) store_.scope_->spoilt = true;
        return;
    }
    bool committed = false;
    store_.end(false, committed);
}

bool Store::Transaction::ok() const {
    return began_ && !done_ && store_.scope_ && !store_.scope_->spoilt;
}

bool Store::Transaction::commit() {
    if (!began_ || done_) return false;
    done_ = true;
    if (nested_) return store_.scope_ && !store_.scope_->spoilt;
    bool committed = false;
    store_.end(true, committed);
    return committed;
}

}  // namespace kelmo::store
