// Hundredths to display text as format_amount gives it ("-1 234.50", "0.00"), without its
// round trip through decimal text: the global statements show five amounts for each of tens
// of thousands of partners.
#pragma once

#include <string>

namespace kelmo::treasury {

inline std::string amount_text(long long hundredths) {
    if (hundredths == 0) return "0.00";
    const bool negative = hundredths < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(hundredths)
                                    : static_cast<unsigned long long>(hundredths);
    char buf[40];
    int i = sizeof buf;
    buf[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
    buf[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
    buf[--i] = '.';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) buf[--i] = ' ';
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
        ++digits;
    } while (v > 0);
    if (negative) buf[--i] = '-';
    return std::string(buf + i, sizeof buf - i);
}

}  // namespace kelmo::treasury
