/*
 * Checks how dates are read, written and compared. Parse accepts several loose forms, while
 * ParseInvariant takes only the fixed text that ToInvariantText writes. Both answer with an empty
 * optional for text they refuse, and the tests compare whole optionals, so a refusal and a wrong
 * date both show up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/DateTime.h"

using engine::DateTime;

namespace {

// Left-out parts mean midnight. Callers that dereference the result at once must pass a date that
// exists.
std::optional<DateTime> At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::Make(y, mo, d, h, mi, s);
}

TEST(DateTimeTest, GeneralReaderForms) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // Missing seconds count as zero, a fraction of a second is dropped and outer spaces are
    // ignored, but mixed separators or text after the time are refused.
    const Case cases[] = {
        {"2024-3-15 9:5:30", At(2024, 3, 15, 9, 5, 30)},
        {"2024-03-15T09:05:30", At(2024, 3, 15, 9, 5, 30)},
        {"2024-03-15T09:05:30.1234567", At(2024, 3, 15, 9, 5, 30)},
        {"2024/03/15 09:05", At(2024, 3, 15, 9, 5, 0)},
        {"  2024-03-15  ", At(2024, 3, 15)},
        {"2024-2-29 23:59:59", At(2024, 2, 29, 23, 59, 59)},
        {"2023-2-29 0:0:0", std::nullopt},  // no such day
        {"2024-13-1 0:0:0", std::nullopt},
        {"2024-3-15 24:0:0", std::nullopt},
        {"2024-3-15 9:5:", std::nullopt},
        {"2024-3/15", std::nullopt},
        {"2024-3-15 9:5:30 tail", std::nullopt},
        {"", std::nullopt},
        {"now", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
}

TEST(DateTimeTest, ZonedMomentsBecomeLocalTime) {
    // The same moment written in two zones reads as one local time.
    auto utc = DateTime::Parse("2024-03-15T01:05:30Z");
    // 09:05:30 at eight hours east is 01:05:30 UTC, so the two agree whatever zone the machine is
    // in.
    auto east = DateTime::Parse("2024-03-15T09:05:30+08:00");
    ASSERT_TRUE(utc && east);
    EXPECT_EQ(*utc, *east);
}

TEST(DateTimeTest, InvariantTextIsFixedAndReadStrictly) {
    DateTime t = *At(2024, 3, 5, 9, 7, 3);
    EXPECT_EQ(t.ToInvariantText(), "03/05/2024 09:07:03");
    EXPECT_EQ(DateTime::ParseInvariant(t.ToInvariantText()), t);
    // Single digits, a month 13, a 30 February and even one trailing space are refused.
    for (const char* bad : {"", "garbage", "2024-03-05 09:07:03", "3/5/2024 9:07:03", "13/05/2024 09:07:03",
                            "02/30/2024 09:07:03", "03/05/2024 09:07:03 ", "03/05/2024 09:07:6x"})
        EXPECT_EQ(DateTime::ParseInvariant(bad), std::nullopt) << bad;
}

TEST(DateTimeTest, HoursBetweenCountsCalendarTime) {
    DateTime a = *At(2024, 2, 28, 22, 0, 0);
    EXPECT_DOUBLE_EQ(HoursBetween(a, *At(2024, 2, 29, 21, 0, 0)), 23.0);
    // 2024 is a leap year: two hours remain of the 28th and the 29th adds 24, which makes 26.
    EXPECT_DOUBLE_EQ(HoursBetween(a, *At(2024, 3, 1, 0, 0, 0)), 26.0);
    // The result is negative when the second date is the earlier one.
    EXPECT_DOUBLE_EQ(HoursBetween(a, *At(2024, 2, 28, 21, 30, 0)), -0.5);
    EXPECT_DOUBLE_EQ(HoursBetween(*At(2023, 12, 31, 23, 59, 59), *At(2024, 1, 1)), 1.0 / 3600.0);
    EXPECT_EQ(DateTime{}.TotalSeconds(), 0);
}

}  // namespace
