/*
 * Converts between typed amounts, hundredths text and display text, and reads whole numbers. Typed
 * text is checked by is_number and is_amount and turned into hundredths by to_hundredths. It is
 * shown through hundredths_to_decimal and then group_thousands. The long long overload of
 * format_amount produces the same display text in a single pass.
 */
#include "util/numbers.h"

#include <limits>

#include "util/text.h"

namespace kelmo {

bool is_number(std::string_view typed) {
    std::string s = remove_spaces(trim(typed));
    if (!s.empty() && s[0] == '-') s.erase(0, 1);
    if (s.empty()) return false;
    int separators = 0;
    for (char c : s) {
        if (c == '.' || c == ',') {
            if (++separators > 1) return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool is_amount(std::string_view typed) {
    if (!is_number(typed)) return false;
    int digits = 0;
    for (char c : typed) {
        if (c == '.' || c == ',') break;
        // Spaces, the sign and leading zeros are skipped, so "-000123,45" counts 3 digits.
        if (c < '0' || c > '9' || (c == '0' && digits == 0)) continue;
        ++digits;
    }
    return digits <= kAmountDigits;
}

std::string to_hundredths(std::string_view typed) {
    std::string s = trim(typed);
    std::string result;
    size_t sep = s.find_first_of(".,");
    if (sep != std::string::npos) {
        // Only the first two decimals are kept, padded with zeros: "12.345" gives "1234" and
        // "12.5" gives "1250".
        std::string decimals = trim(s.substr(sep + 1, 2));
        decimals.resize(2, '0');
        result = s.substr(0, sep) + decimals;
    } else {
        result = s + "00";
    }
    return remove_spaces(result);
}

std::string hundredths_to_decimal(std::string_view hundredths) {
    std::string s;
    for (char c : trim(hundredths))
        if (c != '.' && c != ',') s += c;
    std::string sign;
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    // Padding to three digits leaves at least one digit before the point, so "5" becomes "005" and
    // then "0.05".
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    std::string result = sign + s.substr(0, s.size() - 2) + "." + s.substr(s.size() - 2);
    bool zero = true;
    for (char c : s)
        if (c != '0') zero = false;
    // A zero of any sign or length, such as "-000", gives "0.00" rather than "-0.00".
    if (zero) return "0.00";
    return trim(result);
}

std::string group_thousands(std::string_view decimal) {
    std::string s = remove_spaces(decimal);
    std::string integer = s;
    std::string fraction;
    // Only a separator third from the end marks a fraction, which is where hundredths_to_decimal
    // puts its point.
    if (s.size() >= 3 && (s[s.size() - 3] == '.' || s[s.size() - 3] == ',')) {
        integer = s.substr(0, s.size() - 3);
        fraction = s.substr(s.size() - 3);
    }
    std::string sign;
    if (!integer.empty() && integer[0] == '-') {
        sign = "-";
        integer.erase(0, 1);
    }
    std::string grouped;
    // The first group takes the leftover digits. "1234567" has 7, so it becomes "1", then "234"
    // and "567".
    size_t first = integer.size() % 3;
    if (first == 0 && !integer.empty()) first = 3;
    grouped = integer.substr(0, first);
    for (size_t i = first; i < integer.size(); i += 3) grouped += " " + integer.substr(i, 3);
    std::string result = trim(sign + grouped + fraction);
    if (result == "0") return "0.00";
    return result;
}

std::string format_amount(std::string_view hundredths) {
    return group_thousands(hundredths_to_decimal(hundredths));
}

// The same text as format_amount(to_text(hundredths)), written straight into one buffer:
// long journals format hundreds of thousands of amounts.
std::string format_amount(long long hundredths) {
    if (hundredths == 0) return "0.00";
    const bool negative = hundredths < 0;
    // Negating as unsigned keeps the smallest long long from overflowing.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(hundredths)
                                    : static_cast<unsigned long long>(hundredths);
    char buf[40];
    // Written from the right. Twenty digits, their spaces, the point and the sign fit in 40 bytes.
    char* p = buf + sizeof buf;
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    *--p = '.';
    int digits = 0;
    // -432150 writes "0", "5" and ".", then 1, 2, 3, a space and 4, giving "-4 321.50". 5 gives
    // "0.05", since the loop writes at least one digit.
    do {
        if (digits > 0 && digits % 3 == 0) *--p = ' ';
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v != 0);
    if (negative) *--p = '-';
    return std::string(p, buf + sizeof buf);
}

long long whole_value(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr long long kMax = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        // Checked before multiplying, so value * 10 + digit never passes the maximum. A negative
        // saturated value becomes minus the maximum.
        if (value > (kMax - digit) / 10) {
            value = kMax;  // out of range: saturate rather than wrap
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

}  // namespace kelmo
