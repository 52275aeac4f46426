/*
 * Turns clock readings and date texts into DateTime values and back. Both text readers end in
 * Make, the range check, so they yield a real calendar day or nothing, while Now copies the system
 * clock's local fields directly. Day counting rests on DaysFromCivil, which serves the zone
 * conversion in Parse as well as TotalSeconds, and HoursBetween builds on the latter. The JSON
 * pair reads through Parse and writes ToString's text with a T between date and time.
 */
#include "engine/DateTime.h"

#include <cctype>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/json/Json.h"

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // very end of the counted year.
    y -= m <= 2;
    // Division cuts toward zero, so negative years are shifted by 399 first to round down; year -1
    // then belongs to era -1 and yoe stays within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11. The -3 wraps in unsigned arithmetic and still
    // gives m - 3. 1 January is month 10: (153 * 10 + 2) / 5 = 306 days after 1 March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 moves day 0 from 1 March of year 0 to 1970-01-01. For
    // that date: era 4, doe 135080, 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1..12, since it indexes the table; Make checks it before calling.
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}

DateTime FromTm(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// A small cursor over the text.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool End() const { return i >= s.size(); }
    bool Eat(char c) {
        if (!End() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // 1..maxDigits decimal digits.
    bool Number(int& out, int maxDigits) {
        std::size_t start = i;
        while (!End() && i - start < static_cast<std::size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
        // With no digit the cursor has not moved and out keeps its value. Callers ask for 9 digits
        // at most, which fit an int.
        if (i == start) return false;
        std::from_chars(s.data() + start, s.data() + i, out);
        return true;
    }
    void SkipBlanks() {
        while (!End() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

DateTime DateTime::Now() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return FromTm(t);
}

std::int64_t DateTime::NowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::int64_t unix100ns = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
    // The UTC offset is added so the ticks follow the local calendar, like Ticks() of a local
    // DateTime, but with the fraction of the second kept.
    return kTicksAtUnixEpoch + unix100ns + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000LL;
}

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Must follow the month check, because DaysIn uses the month as an index.
    if (day < 1 || day > DaysIn(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return DateTime{year, month, day, hour, minute, second};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Cursor c{Trim(text)};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!c.Number(y, 4)) return std::nullopt;
    // A text that ends after the year gives 0 here, which the next test refuses.
    char sep = c.End() ? 0 : c.s[c.i];
    if (sep != '-' && sep != '/') return std::nullopt;
    c.Eat(sep);
    // The second separator must equal the first: "2024-3/15" is refused.
    if (!c.Number(mo, 2) || !c.Eat(sep) || !c.Number(d, 2)) return std::nullopt;
    bool zoned = false;
    int offsetMinutes = 0;
    if (!c.End()) {
        if (!c.Eat('T')) {
            if (!c.Eat(' ')) return std::nullopt;
            c.SkipBlanks();
        }
        // A time needs hour and minute; only the seconds may be left out, and they then stay 0.
        if (!c.Number(h, 2) || !c.Eat(':') || !c.Number(mi, 2)) return std::nullopt;
        if (c.Eat(':') && !c.Number(se, 2)) return std::nullopt;
        if (c.Eat('.') || c.Eat(',')) {
            int fraction = 0;
            // At least one digit must follow the mark. Nine are taken here and the loop below
            // skips the rest.
            if (!c.Number(fraction, 9)) return std::nullopt;
            while (!c.End() && std::isdigit(static_cast<unsigned char>(c.s[c.i]))) ++c.i;
        }
        if (c.Eat('Z')) {
            zoned = true;
        } else if (!c.End() && (c.s[c.i] == '+' || c.s[c.i] == '-')) {
            int sign = c.s[c.i] == '-' ? -1 : 1;
            ++c.i;
            int oh = 0, om = 0;
            if (!c.Number(oh, 2) || oh > 14) return std::nullopt;
            // The offset's minutes may follow a colon, follow directly or be absent: "+08:00",
            // "+0800" and "+08" all give 480 minutes.
            if (c.Eat(':') || (!c.End() && std::isdigit(static_cast<unsigned char>(c.s[c.i])))) {
                if (!c.Number(om, 2) || om > 59) return std::nullopt;
            }
            zoned = true;
            // The sign covers hours and minutes together: "-03:30" is -210. The offset is later
            // subtracted to reach UTC, so 09:05 at +08:00 becomes 01:05 UTC.
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (!c.End()) return std::nullopt;
    // Checked before any day arithmetic, which would quietly turn 31 February into a day in March.
    std::optional<DateTime> t = Make(y, mo, d, h, mi, se);
    if (!t || !zoned) return t;
    // A moment with a zone: to UTC, then to the device's local time.
    std::int64_t utc = (DaysFromCivil(y, mo, d) * 86400) + h * 3600 + mi * 60 + se - offsetMinutes * 60;
    std::time_t when = static_cast<std::time_t>(utc);
    std::tm local{};
    if (!localtime_r(&when, &local)) return std::nullopt;
    // Make runs again because the shift to local time can carry a date at the edge of the range
    // out of years 1..9999.
    return Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::string DateTime::ToInvariantText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    // Exactly "MM/dd/yyyy HH:mm:ss".
    if (text.size() != 19) return std::nullopt;
    static const char kShape[] = "00/00/0000 00:00:00";
    for (std::size_t i = 0; i < 19; ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A '0' in the shape stands for any digit; every other character must match itself.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // The conversion result needs no check, as the loop above has proved these positions to be
    // digits.
    auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        std::from_chars(text.data() + at, text.data() + at + len, v);
        return v;
    };
    return Make(num(6, 4), num(0, 2), num(3, 2), num(11, 2), num(14, 2), num(17, 2));
}

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%s-%s %s:%s:%s", year, Two(month).c_str(), Two(day).c_str(),
                  Two(hour).c_str(), Two(minute).c_str(), Two(second).c_str());
    return buf;
}

std::int64_t DateTime::TotalSeconds() const {
    // DaysFromCivil(1, 1, 1) is -719162, so subtracting it makes 0001-01-01 day 0; 2 January of
    // year 1 at 00:00:01 gives 86401.
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                        DaysFromCivil(1, 1, 1);
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

double HoursBetween(const DateTime& earlier, const DateTime& later) {
    // The sign is kept: 5400 seconds give 1.5, and swapped arguments give -1.5.
    return static_cast<double>(later.TotalSeconds() - earlier.TotalSeconds()) / 3600.0;
}

bool QbJsonRead(json::Node n, DateTime& out, json::ReadContext& ctx) {
    const std::string* text = n.GetString();
    if (!text) return ctx.Expected("a date text", n);
    std::optional<DateTime> t = DateTime::Parse(*text);
    if (!t) return ctx.Fail("not a date: " + *text);
    // Assigned only after a successful parse, so a bad text leaves the caller's value alone.
    out = *t;
    return true;
}

void QbJsonWrite(std::string& out, const DateTime& value) {
    std::string text = value.ToString();
    // With a four-digit year the date takes ten characters, so index 10 is the space. No zone is
    // written, and Parse therefore reads the same local fields back without shifting them.
    text[10] = 'T';
    json::AppendString(out, text);
}

}  // namespace engine
