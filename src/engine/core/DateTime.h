#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A signed length of time, in ticks of 100 ns. It saturates instead of overflowing.
class Duration {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr Duration() = default;
    static constexpr Duration fromTicks(std::int64_t ticks) { return Duration(ticks); }
    static Duration fromMilliseconds(double milliseconds);
    static Duration fromSeconds(double seconds);
    static Duration fromMinutes(double minutes);
    static Duration fromHours(double hours);
    static Duration fromDays(double days);

    constexpr std::int64_t ticks() const { return m_ticks; }
    double inMilliseconds() const { return in(kTicksPerMillisecond); }
    double inSeconds() const { return in(kTicksPerSecond); }
    double inMinutes() const { return in(kTicksPerMinute); }
    double inHours() const { return in(kTicksPerHour); }
    double inDays() const { return in(kTicksPerDay); }

    // The parts of "2 d 03:04:05", each with the sign of the whole.
    int daysPart() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    int hoursPart() const { return static_cast<int>(m_ticks % kTicksPerDay / kTicksPerHour); }
    int minutesPart() const { return static_cast<int>(m_ticks % kTicksPerHour / kTicksPerMinute); }
    int secondsPart() const { return static_cast<int>(m_ticks % kTicksPerMinute / kTicksPerSecond); }

    Duration operator+(Duration other) const;
    Duration operator-(Duration other) const;
    Duration operator-() const { return Duration() - *this; }
    auto operator<=>(const Duration&) const = default;

private:
    explicit constexpr Duration(std::int64_t ticks) : m_ticks(ticks) {}
    double in(std::int64_t unit) const { return static_cast<double>(m_ticks) / static_cast<double>(unit); }

    std::int64_t m_ticks = 0;
};

/// A Gregorian date and time, in ticks of 100 ns since 0001-01-01 00:00, clamped to the years 1 to 9999.
/// It does not remember whether it is local or UTC: the name of the variable should.
class DateTime {
public:
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    /// Parts past their range carry over: day 32 of January is 1 February.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromTicks(std::int64_t ticks);
    static DateTime fromUnixSeconds(std::int64_t seconds);

    // By the engine's clock, so a scripted run sees its own calendar.
    static DateTime utcNow();
    static DateTime localNow();
    /// Local midnight.
    static DateTime today();

    /// The text must follow the pattern of `format` exactly and name a real date.
    static std::optional<DateTime> parse(std::string_view text, std::string_view pattern);
    static int daysInMonth(int year, int month);

    constexpr std::int64_t ticks() const { return m_ticks; }
    std::int64_t unixSeconds() const;
    DateTime toLocal() const;
    DateTime toUtc() const;

    int year() const;
    int month() const; ///< 1 to 12
    int day() const;   ///< 1 to 31
    int hour() const { return timeOfDay().hoursPart(); }
    int minute() const { return timeOfDay().minutesPart(); }
    int second() const { return timeOfDay().secondsPart(); }
    int millisecond() const;
    int dayOfYear() const; ///< 1 to 366
    int dayOfWeek() const; ///< 0 is Sunday
    /// Midnight at the start of this day.
    DateTime date() const { return fromTicks(m_ticks - timeOfDay().ticks()); }
    Duration timeOfDay() const { return Duration::fromTicks(m_ticks % Duration::kTicksPerDay); }

    DateTime plusSeconds(double seconds) const { return *this + Duration::fromSeconds(seconds); }
    DateTime plusMinutes(double minutes) const { return *this + Duration::fromMinutes(minutes); }
    DateTime plusHours(double hours) const { return *this + Duration::fromHours(hours); }
    DateTime plusDays(double days) const { return *this + Duration::fromDays(days); }
    /// A day that the new month lacks becomes its last.
    DateTime plusMonths(int months) const;
    DateTime plusYears(int years) const;

    /// Runs of `y` (`yy` is two digits), `M`, `d`, `H`, `m`, `s` and `f` (fraction of a second) are numbers padded
    /// to the run's length, as in "yyyy-MM-dd HH:mm:ss.fff". The rest, and anything in single quotes, is literal.
    std::string format(std::string_view pattern) const;

    DateTime operator+(Duration duration) const;
    DateTime operator-(Duration duration) const { return *this + -duration; }
    Duration operator-(DateTime other) const { return Duration::fromTicks(m_ticks - other.m_ticks); }
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t m_ticks = 0;
};

} // namespace engine
