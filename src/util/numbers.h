// Amounts, prices and quantities are whole numbers of hundredths (1250 is 12.50).
// These helpers turn typed text into hundredths, hundredths into display text, and give
// the whole-number value that all arithmetic uses. All values are 64-bit.
#pragma once

#include <string>
#include <string_view>

namespace kelmo {

// A typed number: optional leading '-', digits, at most one '.' or ',', spaces ignored.
bool is_number(std::string_view typed);

// Digits an amount, price or quantity may have before its point.
inline constexpr int kAmountDigits = 13;
// The largest amount in hundredths that kAmountDigits allow: 9 999 999 999 999.99.
inline constexpr long long kMaxAmount = 999'999'999'999'999LL;

// A typed amount, price or quantity the files can hold: a number (is_number) with at most
// kAmountDigits digits before its point, leading zeros not counted. Its hundredths then
// stay below 10^15, so they are stored as an integer (never a REAL) and any sum of them a
// shop can make stays far inside 64 bits. Fields refuse what fails it with their own
// message, as they refuse text that is not a number.
bool is_amount(std::string_view typed);

// Typed amount to its hundredths text ("12.5" -> "1250", "0.05" -> "005"); not rounded.
std::string to_hundredths(std::string_view typed);

// Hundredths text to a decimal text without grouping ("1250" -> "12.50", "-000" -> "0.00").
std::string hundredths_to_decimal(std::string_view hundredths);

// Decimal text with its integer digits grouped by three ("-4321.50" -> "-4 321.50").
std::string group_thousands(std::string_view decimal);

// Hundredths text to display text ("987654321" -> "9 876 543.21").
std::string format_amount(std::string_view hundredths);
std::string format_amount(long long hundredths);

// Whole-number value: leading blanks skipped, optional sign, digits up to the first other
// character; 0 when there are none ("12.50" -> 12). Saturates instead of overflowing.
long long whole_value(std::string_view text);

}  // namespace kelmo
