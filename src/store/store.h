// The data store: the seventeen files opened once under their numbers, and the two
// runners through which every statement goes.
//
// Statements are written with '?' where a value goes and the values are bound, never
// spliced into the text: a typed quote can't change a statement, and a value equal to a
// column name ("PROD") stays a value. Every value is bound as text, as typed; the column's
// affinity decides what SQLite keeps (hundredths text "1250" lands as the integer 1250).
//
// A failing statement is reported to the operator in a box titled "Erreur":
//   "{error}    Db={db} query$= {statement}"
// with each value shown in place between double quotes. The caller learns of it (a false
// flag, Rows::ok(), an empty optional) and ends its operation: nothing is decided on a
// failed lookup and nothing is confirmed after a failed write.
//
// Several rows written by one operation, in one file or several, land together: a
// Transaction names the files the operation touches and, while it is open, every statement
// on those files runs on one connection holding all of them (the first file as main, the
// others attached), so one COMMIT writes them all or none, even when the process is
// killed half-way (SQLite's super-journal in rollback-journal mode).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/schema.h"

struct sqlite3;

namespace kelmo {
class Operator;
}

namespace kelmo::store {

using Params = std::vector<std::string>;

// One row of a result, read by position. NULL and out-of-range columns read as "" or 0.
class Row {
public:
    explicit Row(std::vector<std::string> values) : values_(std::move(values)) {}
    const std::string& text(int col) const;
    long long integer(int col) const;
    int size() const { return static_cast<int>(values_.size()); }

private:
    friend class Store;  // refills one row in place while a statement steps
    std::vector<std::string> values_;
    // The values SQLite holds as integers, read as such: integer() needs no parsing then.
    std::vector<long long> integers_;
    std::vector<char> is_integer_;
};

// All rows of a query.
class Rows {
public:
    // False when the query failed (reported): there are no rows, and no conclusion may be
    // drawn from their absence.
    bool ok() const { return ok_; }
    bool empty() const { return rows_.empty(); }
    size_t size() const { return rows_.size(); }
    const Row& operator[](size_t i) const { return rows_[i]; }
    std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
    std::vector<Row>::const_iterator end() const { return rows_.end(); }
    // First column of the first row ("" when there is none): lookups and sums.
    const std::string& first() const;

    void push_back(Row row) { rows_.push_back(std::move(row)); }
    static Rows failed() {
        Rows r;
        r.ok_ = false;
        return r;
    }

private:
    std::vector<Row> rows_;
    bool ok_ = true;
};

class Store {
public:
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    static constexpr int kBusyTimeoutMs = 20000;

    // Opens the files of `folder` in order, read-write and never creating one, each with a
    // busy timeout. When one can't be opened, can't be written, is not a database or lacks
    // one of its tables, shows "Ouverture {folder}/{file} impossible!" titled "Info",
    // doesn't try the others and returns nullptr.
    static std::unique_ptr<Store> open(Operator& op, const std::string& folder = "Data",
                                       int busy_timeout_ms = kBusyTimeoutMs);

    // Runs a select; on failure reports it and returns no rows.
    Rows query(int db, std::string_view sql, const Params& params = {});

    // Runs a select row by row without keeping the rows (long reports). Stops early when
    // `row` returns false. Returns false on failure (reported).
    bool for_each(int db, std::string_view sql, const Params& params,
                  const std::function<bool(const Row&)>& row);

    // Runs an insert, update or delete; on failure reports it and returns false.
    bool update(int db, std::string_view sql, const Params& params = {});

    // Largest value of a key plus one, as digits: 1 for an empty table; nothing when the
    // query failed (reported), so that no number is ever guessed.
    std::optional<std::string> next_number(std::string_view numbering_sql, int db);

    // Sum of one column as hundredths; 0 over no rows (the NULL of an empty sum); nothing
    // when the query failed (reported).
    std::optional<long long> sum(int db, std::string_view sql, const Params& params = {});

    // One operation's writes, in one file or several, committed together. Name every file
    // the operation writes, and those whose reads must see its own writes (a stock
    // recompute after a line). Rolls back unless commit() succeeded.
    //
    // While it is open, a statement that fails is reported once and the transaction is
    // spoilt: later statements on its files fail without a second report, and commit()
    // rolls back. A write to a file it does not name is refused as a fault of the program.
    // A transaction opened inside another joins it when it names no other file; leaving it
    // without commit() spoils the outer one.
    class Transaction {
    public:
        Transaction(Store& store, std::vector<int> dbs);
        Transaction(Store& store, int db) : Transaction(store, std::vector<int>{db}) {}
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Began, and nothing has failed since.
        bool ok() const;
        // True when every write landed. A COMMIT that fails is reported and rolled back.
        bool commit();

    private:
        Store& store_;
        bool nested_ = false;
        bool began_ = false;
        bool done_ = false;
    };

    // Every file as it stands at one instant: while it lives, each file's own connection
    // holds a read transaction, so no program can commit to any of them meanwhile. The
    // files are taken in the order of their numbers, the order in which a transaction's
    // COMMIT locks them, so a writer half-way through its commit is waited for and never
    // waits for this in turn. A file another program is writing is waited for (the busy
    // timeout), then reported once: ok() is false and nothing is held.
    class ReadAll {
      public:
        explicit ReadAll(Store& store);
        ~ReadAll();
        ReadAll(const ReadAll&) = delete;
        ReadAll& operator=(const ReadAll&) = delete;
        bool ok() const { return ok_; }

      private:
        void release();
        Store& store_;
        std::vector<int> held_;
        bool ok_ = false;
    };

    // Closes every file and opens the folder's files again, as open() does: their files
    // were replaced. False when one can't be opened (reported as by open()); the store then
    // holds no file and every statement fails.
    bool reopen();

    Operator& op() { return op_; }
    sqlite3* handle(int db) const;
    const std::string& folder() const { return folder_; }
    // True while a transaction is open.
    bool in_transaction() const { return scope_ != nullptr; }

    // The statement as the failure report shows it: each '?' replaced by "value".
    static std::string statement_with_values(std::string_view sql, const Params& params);

private:
    explicit Store(Operator& op);
    struct Statement;
    struct Hub;
    struct Scope;
    struct Waiter;
    bool run(int db, std::string_view sql, const Params& params,
             const std::function<bool(const Row&)>* row);
    void report(int db, const std::string& error, std::string_view sql, const Params& params);
    sqlite3* connect(const std::string& path, std::string& error);
    Hub* hub_for(const std::vector<int>& dbs);
    bool begin(const std::vector<int>& dbs);
    void end(bool commit_it, bool& committed);

    Operator& op_;
    std::string folder_;
    int busy_timeout_ms_ = kBusyTimeoutMs;
    std::unique_ptr<Waiter> waiter_;
    std::vector<std::pair<int, sqlite3*>> connections_;
    std::vector<std::unique_ptr<Hub>> hubs_;
    std::unique_ptr<Scope> scope_;
};

}  // namespace kelmo::store
