/*
 * Keeps the tabs' list rows in step with the files without refilling them, and wraps key lookups
 * so that a failed query is told apart from a missing key. guard_use builds on look_up_key, and
 * put_row and remove_row build on find_row.
 */
#include "masters/master_lists.h"

#include "store/store.h"
#include "util/operator.h"

namespace kelmo::masters {

void stripe_rows(std::vector<ListRow>& rows) {
    // Starts at index 1 and touches only every second row; the others keep their colour.
    for (size_t i = 1; i < rows.size(); i += 2) rows[i].background = kAlternateRow;
}

int find_row(const std::vector<ListRow>& rows, const std::string& code) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].cell(0) == code) return static_cast<int>(i);
    return -1;
}

KeyLookup look_up_key(store::Store& store, int db, const char* sql, const std::string& value) {
    KeyLookup found;
    found.ok = store.for_each(db, sql, {value}, [&found](const store::Row& r) {
        found.key = r.text(0);
        return false;  // the first row is enough
    });
    // A key seen before a failure is dropped, so callers never act on a partial result.
    if (!found.ok) found.key.reset();
    return found;
}

std::optional<std::string> first_key(store::Store& store, int db, const char* sql,
                                     const std::string& value) {
    return look_up_key(store, db, sql, value).key;
}

Guard guard_use(store::Store& store, Operator& op, const char* title, const RecordUse& use,
                const std::string& value) {
    const KeyLookup number = look_up_key(store, use.db, use.sql, value);
    if (!number.ok) return Guard::Failed;
    if (!number.key) return Guard::Free;
    op.message(title, use.message + *number.key);
    return Guard::Used;
}

RowChange put_row(std::vector<ListRow>& rows, ListRow row) {
    const int index = find_row(rows, row.cell(0));
    if (index < 0) {
        rows.push_back(std::move(row));
        return {RowChange::Appended, static_cast<int>(rows.size()) - 1};
    }
    // The replaced row keeps its stripe; an appended row keeps its own colour.
    row.background = rows[index].background;
    rows[index] = std::move(row);
    return {RowChange::Replaced, index};
}

RowChange remove_row(std::vector<ListRow>& rows, const std::string& code) {
    const int index = find_row(rows, code);
    if (index < 0) return {};
    rows.erase(rows.begin() + index);
    return {RowChange::Removed, index};
}

}  // namespace kelmo::masters
