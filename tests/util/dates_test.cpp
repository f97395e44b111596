/*
 * Checks the date helpers on dd/mm/yyyy texts. is_valid_date only range-checks day and month,
 * while day_number is strict: it counts seconds from 01/01/1970 and returns -1 for an impossible,
 * pre-1970 or badly shaped date. read_typed_date accepts looser typing and normalises it. Day
 * numbers convert back to text, and stamp_now reads the fixed clock.
 */
#include "util/dates.h"

#include <gtest/gtest.h>

namespace kelmo {
namespace {

TEST(IsValidDate, ChecksDayAndMonthOnly) {
    EXPECT_TRUE(is_valid_date("05/03/2020"));
    // 31/02 passes because day and month are only range-checked separately.
    EXPECT_TRUE(is_valid_date("31/02/2020"));
    EXPECT_FALSE(is_valid_date("00/05/2020"));
    EXPECT_FALSE(is_valid_date("12/13/2020"));
    EXPECT_FALSE(is_valid_date(""));
}

// One day is 86400: 02/01/1970 gives 86400. 19/01/2038 gives 2147472000, just under 2^31 - 1; the
// next day goes past it.
TEST(DayNumber, Cases) {
    const std::pair<const char*, long long> cases[] = {
        {"01/01/1970", 0},
        {"02/01/1970", 86400},
        {"05/03/2020", 1583366400},
        {"29/02/2020", 1582934400},
        {"01/03/2020", 1583020800},
        {"19/01/2038", 2147472000},
        // After January 2038 a date keeps its real number instead of -1.
        {"20/01/2038", 2147558400},
        {"15/06/2040", 2223331200},
        {"31/02/2020", -1},
        {"31/04/2020", -1},
        {"29/02/2021", -1},
        {"31/12/1969", -1},
        {"5/3/2020", -1},
        {"", -1},
        {"aa/bb/cccc", -1},
    };
    for (auto [date, expected] : cases) EXPECT_EQ(day_number(date), expected) << date;
    // The text form of a refused date is "-1".
    EXPECT_EQ(day_number_text("31/02/2020"), "-1");
}

// Slashes, dashes, dots, spaces or no separator all work; "1-1-25" and "010125" show a two-digit
// year read as 2025.
TEST(ReadTypedDate, FormsPeopleType) {
    const std::pair<const char*, const char*> cases[] = {
        {"01/01/2025", "01/01/2025"},
        {"1/1/2025", "01/01/2025"},
        {"01012025", "01/01/2025"},
        {"1-1-25", "01/01/2025"},
        {"010125", "01/01/2025"},
        {" 29.02.2024 ", "29/02/2024"},
        {"31 12 2099", "31/12/2099"},
        // Refused: impossible dates, off the calendar, half-typed or foreign texts.
        {"31/02/2025", ""},
        {"29/02/2025", ""},
        {"00/01/2025", ""},
        {"01/13/2025", ""},
        {"1/1", ""},
        {"1//1/2025", ""},
        {"1/1/2025/", ""},
        {"1/1/202", ""},
        {"0101202", ""},
        {"a1/01/2025", ""},
        {"", ""},
        {"01/01/1969", ""},
        {"123/1/2025", ""},
    };
    for (auto [typed, expected] : cases) {
        const auto d = read_typed_date(typed);
        EXPECT_EQ(d ? format_date(*d) : std::string(), expected) << typed;
    }
}

TEST(DayNumber, RoundTripsThroughDateText) {
    for (const char* date : {"01/01/1970", "29/02/2024", "31/12/2099", "15/06/2040"})
        EXPECT_EQ(date_of_day_number(day_number(date)), date);
    // -1, the refusal value, becomes an empty text.
    EXPECT_EQ(date_of_day_number(-1), "");
}

TEST(StampNow, UsesTheFixedClock) {
    // The clock is reset before the checks, so a failing check cannot leave it fixed for later
    // tests.
    set_fixed_clock(LocalDateTime{{2026, 12, 11}, 9, 5, 7});
    Stamp s = stamp_now();
    set_fixed_clock(std::nullopt);
    EXPECT_EQ(s.date, "11/12/2026");
    EXPECT_EQ(s.time, "09:05:07");
    EXPECT_EQ(s.day, day_number("11/12/2026"));
    EXPECT_EQ(s.day_text, std::to_string(s.day));
}

}  // namespace
}  // namespace kelmo
