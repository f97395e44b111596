// Typed amounts and document numbers as the tabs read them: an amount's hundredths (its
// range is is_amount's), and a document number, a positive whole number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::kit {

// The hundredths of a typed or displayed amount ("1 234.50" -> 123450; "" -> 0).
inline long long amount_cents(std::string_view text) {
    return whole_value(to_hundredths(text));
}

// The hundredths of a typed amount the files can hold (is_amount); nothing for other text,
// the empty text included. Every amount, price and quantity field reads its text so.
inline std::optional<long long> typed_amount(std::string_view text) {
    if (!is_amount(text)) return std::nullopt;
    return amount_cents(text);
}

// A document number as typed: digits only (blanks around them ignored), above zero and at
// most 18 digits. "12,", "1.5", "-3" and "" are not numbers of a document.
inline std::optional<long long> typed_document_number(std::string_view typed) {
    const std::string s = trim(typed);
    if (s.empty() || s.size() > 18) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    const long long n = whole_value(s);
    if (n <= 0) return std::nullopt;
    return n;
}

}  // namespace kelmo::kit
