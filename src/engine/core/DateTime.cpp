/*
 * Does calendar arithmetic on a single 64-bit count of 100 ns ticks. A date is split into year,
 * month and day through the calendar of std::chrono, and put together by counting the days before
 * its month. Durations saturate at the ends of the 64-bit range, and sums then pass through
 * fromTicks, which clamps them to the supported years. Formatting and parsing cut their pattern
 * into the same tokens; parsing fills a set of parts and accepts them only if the date made from
 * them reads back unchanged.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Text.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr int kMonthsPerYear = 12;
constexpr int kDaysPerWeek = 7;
constexpr int kShortYearBase = 2000;
// A second is 10,000,000 ticks, so seven digits hold its fraction to the tick.
constexpr std::size_t kFractionDigits = 7;
// 719162 days, the distance between day 0 here (0001-01-01) and day 0 of std::chrono (1970-01-01).
constexpr std::int64_t kUnixEpochDays = DateTime::kUnixEpochTicks / Duration::kTicksPerDay;
constexpr std::int64_t kLongest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kShortest = std::numeric_limits<std::int64_t>::min();

Duration scaled(double amount, std::int64_t ticksPerUnit) {
    const double ticks = std::nearbyint(amount * static_cast<double>(ticksPerUnit));
    if (std::isnan(ticks)) return {};
    // The longest count becomes 2^63 as a double, one more than fits, so reaching it must saturate
    // too: casting it back would be undefined.
    if (std::abs(ticks) >= static_cast<double>(kLongest)) return Duration::fromTicks(ticks < 0 ? kShortest : kLongest);
    return Duration::fromTicks(static_cast<std::int64_t>(ticks));
}

// Needs ticks of 0 or more, as a DateTime holds them: the division would round a negative count
// towards zero and so to the wrong day.
chrono::year_month_day calendarOf(std::int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / Duration::kTicksPerDay - kUnixEpochDays));
}

/// Days from 0001-01-01 to the first of the month, which may lie outside 1..12.
std::int64_t daysBefore(int year, int month) {
    // Counts months from January of year 0, so that a month outside 1..12 carries into the year:
    // month 13 of 2024 is 24288 + 12 = 24300, which is January 2025, and month 0 is 24287,
    // December 2023. The upper limit is January 10000, so that December 9999 still has a following
    // month to measure against.
    const std::int64_t months =
        std::clamp<std::int64_t>(std::int64_t{year} * kMonthsPerYear + month - 1, 0, (kLastYear + 1) * kMonthsPerYear);
    const chrono::sys_days first =
        chrono::year(static_cast<int>(months / kMonthsPerYear)) / static_cast<int>(months % kMonthsPerYear + 1) / 1;
    return first.time_since_epoch().count() + kUnixEpochDays;
}

/// A run of one field letter in a pattern, or literal text when `field` is 0.
struct Token {
    char field;
    std::string_view text;
};

// The tokens are views into the pattern, which must outlive them. "yyyy-MM" gives four y, a
// literal "-" and two M. A quote that is never closed makes the rest of the pattern literal.
std::vector<Token> tokenize(std::string_view pattern) {
    constexpr std::string_view kFields = "yMdHmsf";
    std::vector<Token> tokens;
    while (!pattern.empty()) {
        const char symbol = pattern.front();
        const bool quoted = symbol == '\'';
        const std::size_t end =
            std::min(quoted ? pattern.find('\'', 1) : pattern.find_first_not_of(symbol), pattern.size());
        if (quoted)
            tokens.push_back({0, pattern.substr(1, end - 1)});
        else
            tokens.push_back({kFields.find(symbol) == kFields.npos ? '\0' : symbol, pattern.substr(0, end)});
        pattern.remove_prefix(std::min(quoted ? end + 1 : end, pattern.size()));
    }
    return tokens;
}

std::string writeToken(const DateTime& time, Token token) {
    const std::size_t width = token.text.size();
    const auto padded = [width](int value) { return text::padLeft(std::to_string(value), width, '0'); };
    switch (token.field) {
    case 'y': return padded(width <= 2 ? time.year() % 100 : time.year());
    case 'M': return padded(time.month());
    case 'd': return padded(time.day());
    case 'H': return padded(time.hour());
    case 'm': return padded(time.minute());
    case 's': return padded(time.second());
    case 'f':
        // The fraction is written out to seven digits and then cut, not rounded: 123456 ticks are
        // "0123456", which "fff" shortens to "012".
        return text::padLeft(std::to_string(time.ticks() % Duration::kTicksPerSecond), kFractionDigits, '0')
            .substr(0, width);
    default: return std::string(token.text);
    }
}

/// The parts of a date as they are read from a text.
struct ParsedParts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fractionTicks = 0;

    /// Consumes the token from the start of `input`.
    bool read(Token token, std::string_view& input) {
        const std::size_t width = token.text.size();
        if (token.field == 0) {
            if (!input.starts_with(token.text)) return false;
            input.remove_prefix(width);
            return true;
        }
        // A single letter also takes two digits, as it writes them.
        const std::size_t widest = width == 1 && token.field != 'f' ? 2 : width;
        // A longer run takes no more digits than it has letters, so fields can stand side by side:
        // "yyyyMMdd" splits "20240229" without separators. "dd" refuses "7", while "d" takes both
        // "7" and "31".
        const std::string_view digits = input.substr(0, std::min(widest, input.find_first_not_of("0123456789")));
        const std::optional<int> value = text::parseInt(digits);
        if (!value || digits.size() < width) return false;
        input.remove_prefix(digits.size());
        store(token, digits, *value);
        return true;
    }

    void store(Token token, std::string_view digits, int value) {
        switch (token.field) {
        // One or two letters put the year in 2000 to 2099: "24" is 2024.
        case 'y': year = token.text.size() <= 2 ? kShortYearBase + value : value; break;
        case 'M': month = value; break;
        case 'd': day = value; break;
        case 'H': hour = value; break;
        case 'm': minute = value; break;
        case 's': second = value; break;
        default:
            // Digits count from the left of the fraction, so they are filled up on the right:
            // "012" becomes "0120000", 120000 ticks or 12 ms. Seven digits fit an int.
            fractionTicks = *text::parseInt(text::padRight(digits, kFractionDigits, '0').substr(0, kFractionDigits));
        }
    }

    /// Parts out of range would carry over or be clamped, so a real date is one that reads back the same.
    std::optional<DateTime> toDateTime() const {
        const DateTime time(year, month, day, hour, minute, second);
        // For 2023-02-29 the constructor gives 1 March, the month no longer matches and the text
        // is refused. The fraction is below one second, so adding it afterwards cannot change the
        // checked parts.
        const bool isReal = time.year() == year && time.month() == month && time.day() == day && time.hour() == hour &&
                            time.minute() == minute && time.second() == second;
        return isReal ? std::optional(time + Duration::fromTicks(fractionTicks)) : std::nullopt;
    }
};

} // namespace

Duration Duration::fromMilliseconds(double milliseconds) {
    return scaled(milliseconds, kTicksPerMillisecond);
}

Duration Duration::fromSeconds(double seconds) {
    return scaled(seconds, kTicksPerSecond);
}

Duration Duration::fromMinutes(double minutes) {
    return scaled(minutes, kTicksPerMinute);
}

Duration Duration::fromHours(double hours) {
    return scaled(hours, kTicksPerHour);
}

Duration Duration::fromDays(double days) {
    return scaled(days, kTicksPerDay);
}

Duration Duration::operator+(Duration other) const {
    std::int64_t sum = 0;
    // A sum overflows only when both sides have the same sign, so the sign of one tells which end
    // was passed.
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &sum)) sum = other.m_ticks < 0 ? kShortest : kLongest;
    return Duration(sum);
}

Duration Duration::operator-(Duration other) const {
    std::int64_t difference = 0;
    // Here the signs differ on overflow: taking away a negative length runs past the longest.
    // Negating the shortest duration therefore gives the longest.
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &difference))
        difference = other.m_ticks < 0 ? kLongest : kShortest;
    return Duration(difference);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // The first of the month is zero days in, hence day - 1. Adding the parts as durations makes
    // them carry: hour 25 on 1 January is 01:00 on 2 January. Passing days through a double loses
    // nothing within the supported years, as a day's ticks are a multiple of 2^14.
    const Duration sinceYearOne = Duration::fromDays(static_cast<double>(daysBefore(year, month) + day - 1)) +
                                  Duration::fromHours(hour) + Duration::fromMinutes(minute) +
                                  Duration::fromSeconds(second);
    *this = fromTicks(sinceYearOne.ticks());
}

DateTime DateTime::fromTicks(std::int64_t ticks) {
    DateTime time;
    time.m_ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    return time;
}

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) {
    constexpr std::int64_t kWholeRange = kMaxTicks / Duration::kTicksPerSecond;
    // Clamped before multiplying, so that neither the product nor the sum can overflow.
    return fromTicks(kUnixEpochTicks + std::clamp(seconds, -kWholeRange, kWholeRange) * Duration::kTicksPerSecond);
}

DateTime DateTime::utcNow() {
    return fromTicks(Time::utcTicks());
}

DateTime DateTime::localNow() {
    return utcNow().toLocal();
}

DateTime DateTime::today() {
    return localNow().date();
}

// Parts that the pattern lacks keep their defaults, so "07:30" read with "HH:mm" is 07:30 on
// 0001-01-01. Text left over after the last token is a failure.
std::optional<DateTime> DateTime::parse(std::string_view text, std::string_view pattern) {
    ParsedParts parts;
    for (const Token token : tokenize(pattern))
        if (!parts.read(token, text)) return std::nullopt;
    return text.empty() ? parts.toDateTime() : std::nullopt;
}

int DateTime::daysInMonth(int year, int month) {
    // December works because month 13 carries into the next year.
    return static_cast<int>(daysBefore(year, month + 1) - daysBefore(year, month));
}

std::int64_t DateTime::unixSeconds() const {
    // Each side is divided on its own so that times before 1970 round down: half a second before
    // the epoch is -1, where dividing the difference would give 0.
    return m_ticks / Duration::kTicksPerSecond - kUnixEpochTicks / Duration::kTicksPerSecond;
}

DateTime DateTime::toLocal() const {
    return *this + Duration::fromTicks(Time::localOffsetTicks());
}

DateTime DateTime::toUtc() const {
    return *this - Duration::fromTicks(Time::localOffsetTicks());
}

int DateTime::year() const {
    return static_cast<int>(calendarOf(m_ticks).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(calendarOf(m_ticks).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(calendarOf(m_ticks).day()));
}

int DateTime::millisecond() const {
    return static_cast<int>(m_ticks % Duration::kTicksPerSecond / Duration::kTicksPerMillisecond);
}

int DateTime::dayOfYear() const {
    return (*this - DateTime(year(), 1, 1)).daysPart() + 1;
}

int DateTime::dayOfWeek() const {
    return static_cast<int>((m_ticks / Duration::kTicksPerDay + 1) % kDaysPerWeek); // 0001-01-01 was a Monday
}

DateTime DateTime::plusMonths(int months) const {
    constexpr int kWholeRange = kLastYear * kMonthsPerYear;
    // Goes by the first of the month, which every month has, and then adds the days that fit: 31
    // January 2023 plus one month is 1 February plus min(31, 28) - 1 days, 28 February. The clamp
    // keeps the sum of months within an int.
    const DateTime first(year(), month() + std::clamp(months, -kWholeRange, kWholeRange), 1);
    return first.plusDays(std::min(day(), daysInMonth(first.year(), first.month())) - 1) + timeOfDay();
}

DateTime DateTime::plusYears(int years) const {
    // Clamped first, since the number of months might not fit an int.
    return plusMonths(std::clamp(years, -kLastYear, kLastYear) * kMonthsPerYear);
}

std::string DateTime::format(std::string_view pattern) const {
    std::string result;
    for (const Token token : tokenize(pattern)) result += writeToken(*this, token);
    return result;
}

DateTime DateTime::operator+(Duration duration) const {
    return fromTicks((Duration::fromTicks(m_ticks) + duration).ticks());
}

} // namespace engine
