/*
 * Checks the number helpers. Typed amounts accept a point or a comma and spaces between groups.
 * Amounts are kept as hundredths, in text or as long long. format_amount and group_thousands
 * produce the "1 234.00" display form, and whole_value reads leading digits with clamping instead
 * of wrap-around.
 */
#include "util/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kelmo {
namespace {

TEST(IsNumber, AcceptsAndRefuses) {
    // Spaces inside the number and around it are allowed; a minus is allowed only in front, and
    // "+" is refused.
    for (const char* ok : {"12", "12.5", "12,50", "-3", ".5", "1 200.50", " 7 ", "0"})
        EXPECT_TRUE(is_number(ok)) << ok;
    for (const char* bad : {"", "-", "1.2.3", "1.2,3", "+5", "12a", "--3", "3-", " "})
        EXPECT_FALSE(is_number(bad)) << bad;
}

TEST(IsAmount, ThirteenDigitsBeforeThePointAtMost) {
    // Leading zeros do not count toward the 13 digits, and any number of decimals is accepted.
    for (const char* ok : {"9999999999999", "9 999 999 999 999.99", "-9999999999999,5",
                           "00000000000000000001", "0.123456789012345678", "12.5", "0"})
        EXPECT_TRUE(is_amount(ok)) << ok;
    for (const char* bad : {"10000000000000", "-10 000 000 000 000", "92233720368547758.08",
                            "100000000000000000000", "9OOO", "abc", "", "1.2.3"})
        EXPECT_FALSE(is_amount(bad)) << bad;
    // The largest amount accepted is stored as an integer that sums can still add.
    EXPECT_EQ(whole_value(to_hundredths("9999999999999.99")), 999999999999999LL);
}

// Decimals past two are cut off, not rounded: 12.567 gives 1256. The whole part is kept as typed,
// so "0.05" gives "005".
TEST(ToHundredths, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "1250"}, {"12,5", "1250"},  {"12.", "1200"},       {"0.05", "005"},
        {".5", "50"},     {"12.567", "1256"}, {"-3.5", "-350"},     {"12", "1200"},
        {"0", "000"},     {"0.5", "050"},     {"1 234", "123400"}, {"-0.05", "-005"},
        {"1 200.50", "120050"}, {" 3 ", "300"},
    };
    for (auto [typed, expected] : cases) EXPECT_EQ(to_hundredths(typed), expected) << typed;
}

// The input holds hundredths: the last two digits are the cents, "-000" prints without a sign, and
// a text that already has a point is kept as it is.
TEST(FormatAmount, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0.00"},           {"5", "0.05"},         {"50", "0.50"},
        {"1250", "12.50"},       {"-123400", "-1 234.00"}, {"987654321", "9 876 543.21"},
        {"", "0.00"},            {"-000", "0.00"},      {"005", "0.05"},
        {"12.50", "12.50"},      {"-5", "-0.05"},       {"100000", "1 000.00"},
        {"922337203685477580", "9 223 372 036 854 775.80"},
    };
    for (auto [hundredths, expected] : cases)
        EXPECT_EQ(format_amount(hundredths), expected) << hundredths;
    EXPECT_EQ(format_amount(-123400LL), "-1 234.00");
}

// The number's own formatting gives the text of its digits, whatever the size or sign.
TEST(FormatAmount, NumberAsItsDigits) {
    std::vector<long long> values = {std::numeric_limits<long long>::min(),
                                     std::numeric_limits<long long>::max()};
    // The largest base is 10^17, so neither base * 10 nor 7 * base + 3 overflows.
    for (long long base = 1; base < 1'000'000'000'000'000'000LL; base *= 10)
        for (long long v : {base - 1, base, base + 1, 7 * base + 3})
            for (long long s : {1LL, -1LL}) values.push_back(s * v);
    for (long long v = -2000; v <= 2000; ++v) values.push_back(v);
    for (long long v : values) EXPECT_EQ(format_amount(v), format_amount(std::to_string(v))) << v;
}

TEST(HundredthsToDecimal, PadsAndPlacesThePoint) {
    // At least three digits are padded in, so "5" gives "0.05".
    EXPECT_EQ(hundredths_to_decimal("5"), "0.05");
    EXPECT_EQ(hundredths_to_decimal("987654"), "9876.54");
    EXPECT_EQ(hundredths_to_decimal("-1250"), "-12.50");
}

TEST(GroupThousands, Cases) {
    // Spaces go every three digits of the whole part only, and the sign stays outside the groups.
    EXPECT_EQ(group_thousands("7654321.98"), "7 654 321.98");
    EXPECT_EQ(group_thousands("123.00"), "123.00");
    EXPECT_EQ(group_thousands("-4321.50"), "-4 321.50");
    EXPECT_EQ(group_thousands("0"), "0.00");
    EXPECT_EQ(group_thousands("1234567"), "1 234 567");
}

TEST(WholeValue, ReadsLeadingDigits) {
    // Leading spaces and a sign are skipped, reading stops at the first non-digit, and text with
    // no digits gives 0.
    EXPECT_EQ(whole_value("12.50"), 12);
    EXPECT_EQ(whole_value("  -300"), -300);
    EXPECT_EQ(whole_value("+7x"), 7);
    EXPECT_EQ(whole_value("abc"), 0);
    EXPECT_EQ(whole_value(""), 0);
    EXPECT_EQ(whole_value("005"), 5);
    // Far beyond 2^31: amounts never wrap.
    EXPECT_EQ(whole_value("300000000000"), 300000000000LL);
    // Too many digits clamp to the long long maximum.
    EXPECT_EQ(whole_value("99999999999999999999999"), 9223372036854775807LL);
}

}  // namespace
}  // namespace kelmo
