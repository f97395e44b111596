// What the goods tabs of the Sales and receptions window share: the combo lists of
// designations and client names, the period check of the reports, the names of the
// partners and products their rows show, and the quantity check of typed quantities.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/list_rows.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::sales {

// Every product designation / client name in French alphabetical order; nothing when the
// query failed (reported).
std::optional<std::vector<std::string>> product_designations(store::Store& store);
std::optional<std::vector<std::string>> client_names(store::Store& store);

struct Period {
    long long from = 0;  // day numbers, both days included
    long long to = 0;
};

// The period of a report from its two picker texts: "Date début incorrecte !",
// "Date fin incorrecte !" or "Dates incorrectes !" (each followed by `tail`: the sales
// journal's texts end with a space) in an "Erreur" box, and nothing.
std::optional<Period> check_period(Operator& op, const std::string& from, const std::string& to,
                                   const char* tail = "");

// Names by code for the rows of one report, each code looked up once; "inconnu" for a
// code no record has. A report of many rows reads the names of all its codes at once, one
// statement per table, before it labels its rows.
class NameBook {
  public:
    explicit NameBook(store::Store& store) : store_(store) {}
    // False when the query failed (reported): the report then ends.
    bool read_clients(const std::set<std::string>& codes);
    bool read_suppliers(const std::set<std::string>& codes);
    bool read_products(const std::set<std::string>& codes);
    const std::string& client(const std::string& code);
    const std::string& supplier(const std::string& code);
    // The designation; "" for a code no product has.
    const std::string& product(const std::string& code);

  private:
    store::Store& store_;
    std::unordered_map<std::string, std::string> clients_, suppliers_, products_;
};

// A typed quantity as hundredths: an amount (is_amount), not negative; an empty text is 0.
// Nothing for anything else.
std::optional<long long> typed_quantity(const std::string& typed);

// Alternating row colours of the stock card and the product movement lists.
inline constexpr Rgb kPaleYellow{254, 248, 185};
inline constexpr Rgb kPaleBlue{220, 236, 249};
inline constexpr Rgb kDarkGrey{97, 97, 97};
inline constexpr Rgb kLightBlue{130, 188, 239};

// Colours `row` for position `index` in a list that alternates pale yellow and pale blue
// from its first row.
void alternate(ListRow& row, size_t index);

// A totals row whose cells [0, split) are dark grey and the others light blue.
ListRow report_totals_row(std::vector<std::string> cells, size_t split);

}  // namespace kelmo::sales
