// What the journals share: the period check, the colours of their rows, and the names and
// designations their rows show, looked up once per code however many rows name it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "util/list_rows.h"

namespace kelmo {
class Operator;
}
namespace kelmo::store {
class Store;
}

namespace kelmo::journals {

// Background of every second row (the second, fourth, ...) of a journal.
inline constexpr Rgb kGreyRow{218, 218, 218};

// The refusals of a period, each in an "Erreur" box.
struct PeriodMessages {
    const char* bad_start;
    const char* bad_end;
    const char* reversed;
};
inline constexpr PeriodMessages kPeriodMessages{"Date début incorrecte ! ",
                                                "Date fin incorrecte ! ", "Dates incorrectes ! "};
// The payments journal words them its own way.
inline constexpr PeriodMessages kPaymentsPeriodMessages{
    "Date debut incorrecte !", "Date fin incorrecte !", "Dates incorrectes !"};

// Two dates as day numbers, both days included.
struct Period {
    long long from = 0;
    long long to = 0;
    std::string from_text, to_text;  // the day numbers' digits, as statements bind them
};

// The period of two "dd/mm/yyyy" texts; nothing after showing the refusal (an impossible
// date such as 31/02 is refused like a malformed one).
std::optional<Period> check_period(Operator& op, const std::string& from, const std::string& to,
                                   const PeriodMessages& messages = kPeriodMessages);

// The way to the rows of `table` dated within [from, to] (day numbers, `column` indexed):
// true when reading the whole table costs less than a lookup per row through the index,
// i.e. when the days hold more than a few hundredths of the table's. Nothing when the
// query failed (reported).
std::optional<bool> worth_a_scan(store::Store& store, int db, const std::string& table,
                                 const std::string& column, long long from, long long to);
// The conditions `column` within the period (bound to its first and last day) and `column`
// before it (bound to its first day), through the index or by a scan.
std::string days_within(const std::string& column, bool scan);
std::string days_before(const std::string& column, bool scan);

// A row of the given cells.
ListRow row_of(std::vector<std::string> cells);

// The same colour in cells [first, last] of `row` (the row's own colour elsewhere).
void colour_cells(ListRow& row, size_t first, size_t last, std::optional<Rgb> back,
                  std::optional<Rgb> front = std::nullopt);

// Names of codes: clients, suppliers or product designations. load() reads the codes a
// journal needs in one pass: one query per code for a few, one scan of the table for many.
class CodeNames {
  public:
    enum Kind { Clients, Suppliers, Products };
    CodeNames(store::Store& store, Kind kind) : store_(store), kind_(kind) {}

    // False when a query failed (reported). Codes may repeat.
    bool load(const std::vector<std::string>& codes);
    // The same for codes already read as numbers (whole_value of their texts).
    bool load_keys(std::unordered_set<long long> keys);
    // Every code's name, in one scan: cheaper than gathering the codes of a long list.
    bool load_all();
    // The name of a loaded code; "inconnu" for a client or supplier nobody has, "" for an
    // unknown product.
    const std::string& name(const std::string& code) const;
    const std::string& name_of_key(long long key) const;

  private:
    store::Store& store_;
    Kind kind_;
    std::unordered_map<long long, std::string> names_;  // by code as a number
};

// Texts many rows share (dates, modes), each held once: rows keep its index.
class TextPool {
  public:
    uint32_t index(const std::string& text);
    const std::string& text(uint32_t index) const { return texts_[index]; }

  private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, uint32_t> indexes_;
    uint32_t last_ = UINT32_MAX;  // rows read in order of days often repeat the last text
};

// The list is long: the window repaints every this many rows.
inline constexpr int kProgressEvery = 500;

}  // namespace kelmo::journals
