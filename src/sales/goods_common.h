// Small helpers shared by the cash-sale and receipt logic files.
#pragma once

#include <string>

#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::sales::detail {

inline constexpr const char* kNumberRefusal = "Le n° de bon est incorrect !";

// The header row of a document found by its number: "+" keeps SQLite from walking the
// product-code index through every header row instead of the few rows of one number.
inline constexpr const char* kHeaderOnly = "+codeprod=9999";

// Amounts above this (hundredths) are refused: 13 digits before the point.
inline constexpr long long kMaxCents = 999999999999999LL;

// A typed figure within what an amount column holds: a number with at most 13 digits
// before the point (its hundredths then fit in 64 bits with room for a line's product).
inline bool within_bound(const std::string& typed) {
    if (!is_number(typed)) return false;
    std::string s = remove_spaces(trim(typed));
    if (!s.empty() && s[0] == '-') s.erase(0, 1);
    s = s.substr(0, s.find_first_of(".,"));
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos || s.size() - first <= 13;
}

}  // namespace kelmo::sales::detail
