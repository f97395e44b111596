/*
 * Converts between "dd/mm/yyyy" text, calendar dates and day numbers, and reads the clock. Text
 * becomes a number through day_number, which checks the mask, the digits and the calendar.
 * read_typed_date accepts looser input, rebuilds the strict text with format_date and lets
 * day_number decide whether the date exists. The way back goes through civil_from_days and
 * format_date. local_now returns the time set by set_fixed_clock when there is one, otherwise
 * local system time, and stamp_now turns that into text, a day number and a time.
 */
#include "util/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "util/numbers.h"
#include "util/text.h"

namespace kelmo {

namespace {

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Days since 01/01/1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and 29
    // February falls at the year's end. Example for 01/01/1970: y becomes 1969, era 4, yoe 369,
    // doy 306 and doe 135080, and 4*146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

CivilDate civil_from_days(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March. The int -9 added to the unsigned mp wraps to mp - 9, so mp 10
    // gives January. The year then steps forward for January and February.
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// A function-local static, created on first use. set_fixed_clock writes it and local_now reads it.
std::optional<LocalDateTime>& fixed_clock() {
    static std::optional<LocalDateTime> fixed;
    return fixed;
}

}  // namespace

int days_in_month(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, since kDays is indexed by m - 1. day_number checks the month before
    // calling.
    return (m == 2 && is_leap(y)) ? 29 : kDays[m - 1];
}

long long day_number_of(const CivilDate& d) {
    return days_from_civil(d.year, d.month, d.day) * kSecondsPerDay;
}

bool is_valid_date(std::string_view date) {
    std::string s = trim(date);
    if (s.size() < 4) return false;
    // Reads fixed positions. "5/3/2025" takes its month from "/2", which whole_value reads as 0,
    // so only two-digit days and months pass.
    long long day = whole_value(s.substr(0, 2));
    long long month = s.size() > 3 ? whole_value(s.substr(3, 2)) : 0;
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

long long day_number(std::string_view date) {
    std::string s = trim(date);
    if (s.size() != 10 || s[2] != '/' || s[5] != '/') return -1;
    std::string_view v(s);
    if (!all_digits(v.substr(0, 2)) || !all_digits(v.substr(3, 2)) || !all_digits(v.substr(6, 4)))
        return -1;
    int day = static_cast<int>(whole_value(v.substr(0, 2)));
    int month = static_cast<int>(whole_value(v.substr(3, 2)));
    int year = static_cast<int>(whole_value(v.substr(6, 4)));
    // Refusing years before 1970 keeps every valid number at zero or above, so -1 cannot be a
    // date. For example "15/03/2025" is 20162 days, which gives 1741996800.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return -1;
    return days_from_civil(year, month, day) * kSecondsPerDay;
}

std::string day_number_text(std::string_view date) { return to_text(day_number(date)); }

std::string format_date(const CivilDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buf;
}

std::optional<CivilDate> read_typed_date(std::string_view typed) {
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    // Runs of digits between separators.
    std::string parts[3];
    int count = 0;
    bool in_digits = false;
    for (char c : typed) {
        if (c >= '0' && c <= '9') {
            if (!in_digits) {
                if (count == 3) return std::nullopt;
                ++count;
                in_digits = true;
            }
            parts[count - 1] += c;
        } else if (c == '/' || c == '-' || c == '.' || c == ' ') {
            if (!in_digits) return std::nullopt;  // two separators in a row
            in_digits = false;
        } else {
            return std::nullopt;
        }
    }
    // A single run of 8 or 6 digits is split as ddmmyyyy or ddmmyy. "010125" becomes 01, 01 and
    // 25, so 01/01/2025.
    if (count == 1 && (parts[0].size() == 8 || parts[0].size() == 6)) {
        // Digits only: ddmmyyyy or ddmmyy.
        const std::string all = parts[0];
        parts[0] = all.substr(0, 2);
        parts[1] = all.substr(2, 2);
        parts[2] = all.substr(4);
        count = 3;
    }
    // !in_digits here means the text ended on a separator, as in "1/1/2025/".
    if (count != 3 || !in_digits) return std::nullopt;
    if (parts[0].size() > 2 || parts[1].size() > 2 ||
        (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    CivilDate d;
    d.day = std::stoi(parts[0]);
    d.month = std::stoi(parts[1]);
    d.year = std::stoi(parts[2]) + (parts[2].size() == 2 ? 2000 : 0);
    // The date is written in the strict mask and handed to day_number, which refuses 31/02/2025
    // and any year before 1970.
    if (day_number(format_date(d)) < 0) return std::nullopt;
    return d;
}

std::string date_of_day_number(long long number) {
    if (number < 0) return {};
    // Division truncates, so any second of a day gives that day.
    return format_date(civil_from_days(number / kSecondsPerDay));
}

void set_fixed_clock(std::optional<LocalDateTime> fixed) { fixed_clock() = fixed; }

LocalDateTime local_now() {
    if (fixed_clock()) return *fixed_clock();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalDateTime{CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour,
                         tm.tm_min, tm.tm_sec};
}

Stamp stamp_now() {
    LocalDateTime now = local_now();
    Stamp s;
    s.date = format_date(now.date);
    // Comes out as -1 when the clock's year is before 1970.
    s.day = day_number(s.date);
    s.day_text = to_text(s.day);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    s.time = buf;
    return s;
}

}  // namespace kelmo
