#pragma once
// A calendar date and time of day as the device's local clock shows it
// (no time zone kept).  The default value, 1 January of year 1 at 00:00:00,
// is what a reader gives for a missing date.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace json {
class Node;
class ReadContext;
}  // namespace json

namespace engine {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const DateTime&) const = default;

    // The device clock, local time.
    static DateTime Now();
    // The device clock, local time, in ticks: 100-nanosecond units since
    // 0001-01-01 00:00:00 on the calendar.
    static std::int64_t NowTicks();
    // The ticks of this date and time (a whole second).
    std::int64_t Ticks() const { return TotalSeconds() * 10000000; }
    // A date and time from its parts; nothing when a part is out of range
    // (years 1..9999, real calendar days, 00:00:00..23:59:59).
    static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The general reader: "2024-3-15 9:5:30", "2024-03-15T09:05:30",
    // "2024/03/15 09:05", "2024-03-15" (midnight); a fraction of a second is
    // dropped; a trailing "Z" or "+08:00" zone turns the moment into the
    // device's local time.  Nothing for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    // The fixed, culture-independent text "MM/dd/yyyy HH:mm:ss" and its exact
    // reader (nothing for any other text).
    std::string ToInvariantText() const;
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    // "2024-03-15 09:05:30", for logs.
    std::string ToString() const;

    // Seconds since 0001-01-01 00:00:00 on the calendar (no zone, no
    // daylight saving), so differences are plain clock differences.
    std::int64_t TotalSeconds() const;
};

// later - earlier, in hours.
double HoursBetween(const DateTime& earlier, const DateTime& later);

// The JSON form: a date text in one of Parse's forms.
bool QbJsonRead(json::Node n, DateTime& out, json::ReadContext& ctx);
void QbJsonWrite(std::string& out, const DateTime& value);

}  // namespace engine
