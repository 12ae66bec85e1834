/*
 * Turns numbers into text by pattern and text back into numbers, with separators chosen by
 * culture. Each number overload goes to writeNumber, which picks hexadecimal for integers, a named
 * pattern such as "F2", or a picture such as "#,##0.00". The last two work on a Decimal, the value
 * as decimal digits, which is shifted and rounded before its whole and fraction parts are written.
 * Parsing goes through parseWhole, which Decimal also uses, by way of parseInt, to read its
 * exponent.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::text {

namespace {

constexpr int kGroupSize = 3;
constexpr int kMaxPrecision = 99;
constexpr int kDefaultDecimals = 2;
constexpr int kDefaultScientificDecimals = 6;
constexpr int kPercentShift = 2;
/// The general form turns scientific outside these powers of ten.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 19;

bool usesDecimalComma(Culture culture) {
    return culture == Culture::Portuguese || culture == Culture::Spanish;
}

char decimalSeparator(Culture culture) {
    return usesDecimalComma(culture) ? ',' : '.';
}

char groupSeparator(Culture culture) {
    return usesDecimalComma(culture) ? '.' : ',';
}

// Takes the whole of the trimmed text or nothing, so "12a", an empty text and a value out of range
// for T all give nullopt. std::from_chars does not accept a leading plus, so one is skipped here;
// "+-5" keeps its plus and fails.
template <class T, class... Base> std::optional<T> parseWhole(std::string_view text, Base... base) {
    const std::string trimmed = trim(text);
    std::string_view digits = trimmed;
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    T value{};
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, value, base...);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

template <class T> std::optional<T> parseReal(std::string_view text, Culture culture) {
    // Must come before the replacement below: an English "1,234" would otherwise read as 1.234. In
    // a comma culture "1,5" passes and becomes "1.5".
    if (text.find(groupSeparator(culture)) != std::string_view::npos) return std::nullopt;
    const std::optional<T> value = parseWhole<T>(replace(text, ",", "."));
    return value && std::isfinite(*value) ? value : std::nullopt;
}

/// A number as decimal digits, so that rounding sees 2.675 and not the binary value just below it.
class Decimal {
public:
    // Without a precision std::to_chars writes the shortest digits that read back as the same T,
    // so 2.675 arrives as "2.675e+00" and is stored as digits "2675" with m_point 1.
    template <class T> explicit Decimal(T value) {
        char buffer[48];
        std::to_chars_result end;
        if constexpr (std::is_integral_v<T>)
            end = std::to_chars(std::begin(buffer), std::end(buffer), value);
        else
            end = std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::scientific);
        read(std::string_view(buffer, end.ptr));
    }

    bool isZero() const { return m_digits.empty(); }
    // A value rounded away to zero loses its minus: -0.001 at two decimals writes "0.00".
    bool isNegative() const { return m_negative && !isZero(); }
    int significantDigits() const { return static_cast<int>(m_digits.size()); }
    /// The power of ten of the first digit.
    int exponent() const { return isZero() ? 0 : m_point - 1; }

    void shift(int powersOfTen) { m_point += powersOfTen; }
    void roundToDecimals(int decimals) { roundToDigits(m_point + decimals); }

    // Rounds half away from zero by the first dropped digit alone: "2675" cut to 3 becomes "267",
    // and the 5 raises it to "268". A count of 0 can still leave a digit, as 0.005 at two decimals
    // becomes 0.01; a negative count reads '0' and gives zero.
    void roundToDigits(int count) {
        if (count >= significantDigits()) return;
        const bool roundsUp = digit(count) >= '5';
        m_digits.resize(static_cast<std::size_t>(std::max(count, 0)));
        if (roundsUp) increment();
        dropTrailingZeros();
    }

    /// The digits before the point, padded with zeros to `width`.
    std::string whole(int width) const {
        // Starts before the first digit when padding is due: 5 at width 3 reads indexes -2 to 0
        // and gives "005".
        const int count = std::max(isZero() ? 0 : m_point, width);
        return digits(m_point - count, count);
    }

    /// The digits after the point, padded with zeros to `width`.
    std::string fraction(int width) const {
        return digits(m_point, std::max(isZero() ? 0 : significantDigits() - m_point, width));
    }

private:
    void read(std::string_view text) {
        m_negative = text.starts_with('-');
        if (m_negative) text.remove_prefix(1);
        const std::size_t exponentAt = text.find('e');
        m_digits = replace(text.substr(0, exponentAt), ".", "");
        const bool scientific = exponentAt != std::string_view::npos;
        // Scientific text has one digit before its point, hence the 1 added to the exponent;
        // integer text has its point after the last digit.
        m_point = scientific ? parseInt(text.substr(exponentAt + 1)).value_or(0) + 1 : significantDigits();
        dropTrailingZeros();
    }

    // A 9 that carries becomes a 0, and trailing zeros are not stored, so it is just removed. When
    // only nines stood there, as for 9.99 at one decimal, "1" is left with m_point moved on to 2,
    // which is 10.
    void increment() {
        while (m_digits.ends_with('9')) m_digits.pop_back();
        if (m_digits.empty()) {
            m_digits.push_back('1');
            ++m_point;
        } else {
            ++m_digits.back();
        }
    }

    void dropTrailingZeros() {
        while (m_digits.ends_with('0')) m_digits.pop_back();
    }

    // Places outside the stored digits read as '0', which supplies the padding and the zeros of a
    // number like 1200, stored as "12".
    char digit(int index) const {
        return index >= 0 && index < significantDigits() ? m_digits[static_cast<std::size_t>(index)] : '0';
    }

    std::string digits(int first, int count) const {
        std::string result;
        for (int i = 0; i < count; ++i) result += digit(first + i);
        return result;
    }

    std::string m_digits; ///< with no leading or trailing zeros
    int m_point = 0;      ///< how many digits stand before the point; may lie outside them
    bool m_negative = false;
};

std::string grouped(std::string digits, Culture culture) {
    // Works from the right, since an insertion does not move the digits to its left: 1234567 is
    // split at 4, then at 1.
    for (int at = static_cast<int>(digits.size()) - kGroupSize; at > 0; at -= kGroupSize)
        digits.insert(static_cast<std::size_t>(at), 1, groupSeparator(culture));
    return digits;
}

std::string sign(const Decimal& value) {
    return value.isNegative() ? "-" : "";
}

std::string withPoint(const std::string& fraction, Culture culture) {
    return fraction.empty() ? fraction : decimalSeparator(culture) + fraction;
}

std::string writeFixed(Decimal value, int decimals, bool group, Culture culture) {
    value.roundToDecimals(decimals);
    const std::string whole = value.whole(1);
    return sign(value) + (group ? grouped(whole, culture) : whole) + withPoint(value.fraction(decimals), culture);
}

std::string writeScientific(Decimal value, int decimals, char letter, std::size_t exponentWidth, Culture culture) {
    // One digit stands before the point, hence the extra one. The exponent is read after rounding,
    // since 9.996 at two decimals becomes 10 and must be written as 1.00 with exponent 1.
    value.roundToDigits(decimals + 1);
    const int exponent = value.exponent();
    value.shift(-exponent);
    return writeFixed(value, decimals, false, culture) + letter + (exponent < 0 ? '-' : '+') +
           padLeft(std::to_string(std::abs(exponent)), exponentWidth, '0');
}

/// `digits` 0 keeps them all.
std::string writeGeneral(Decimal value, int digits, Culture culture) {
    if (digits > 0) value.roundToDigits(digits);
    // With a digit limit, plain form stops where zeros would have to fill in for rounded digits:
    // 1234 at 3 digits gives "1.23E+03". With none, exponent 19 still covers the largest 64-bit
    // integer.
    const int largestPlain = digits > 0 ? digits - 1 : kLargestPlainExponent;
    if (value.exponent() < kSmallestPlainExponent || value.exponent() > largestPlain)
        return writeScientific(value, value.significantDigits() - 1, 'E', 2, culture);
    return sign(value) + value.whole(1) + withPoint(value.fraction(0), culture);
}

/// A letter and an optional precision, such as "F2".
struct NamedPattern {
    char letter;
    std::optional<int> precision;
};

// Returns nullopt for anything that is not one letter with optional digits, which tells
// writeNumber to treat it as a picture. An empty pattern means the general form.
std::optional<NamedPattern> readNamed(std::string_view pattern) {
    if (pattern.empty()) return NamedPattern{'G', std::nullopt};
    const std::string_view digits = pattern.substr(1);
    if (!isLetter(static_cast<unsigned char>(pattern[0])) || digits.find_first_not_of("0123456789") != digits.npos)
        return std::nullopt;
    if (digits.empty()) return NamedPattern{pattern[0], std::nullopt};
    return NamedPattern{pattern[0], std::min(parseInt(digits).value_or(kMaxPrecision), kMaxPrecision)};
}

std::string writeNamed(Decimal value, NamedPattern pattern, Culture culture) {
    const int decimals = pattern.precision.value_or(kDefaultDecimals);
    switch (upper(static_cast<char32_t>(pattern.letter))) {
    case U'F': return writeFixed(value, decimals, false, culture);
    case U'N': return writeFixed(value, decimals, true, culture);
    case U'P': value.shift(kPercentShift); return writeFixed(value, decimals, true, culture) + '%';
    case U'E':
        return writeScientific(value, pattern.precision.value_or(kDefaultScientificDecimals), pattern.letter, 3,
                               culture);
    case U'G': return writeGeneral(value, pattern.precision.value_or(0), culture);
    case U'R': return writeGeneral(value, 0, culture);
    case U'D': value.roundToDecimals(0); return sign(value) + value.whole(std::max(pattern.precision.value_or(1), 1));
    default: throw FormatError(std::string("unknown number pattern '") + pattern.letter + "'");
    }
}

/// One section of a picture pattern such as "R$ #,##0.00".
class Picture {
public:
    // A backslash makes the next character literal and quotes do so for a run of text; an unclosed
    // quote runs to the end of the pattern.
    explicit Picture(std::string_view pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '\\' && i + 1 < pattern.size()) {
                literal() += pattern[++i];
            } else if (pattern[i] == '\'') {
                const std::size_t end = std::min(pattern.find('\'', i + 1), pattern.size());
                literal() += pattern.substr(i + 1, end - i - 1);
                i = end;
            } else {
                readSymbol(pattern[i]);
            }
        }
    }

    // The shift goes first, so that decimals count in the written number: 0.1234 with "0.0%"
    // becomes 12.34 and then 12.3.
    Decimal round(Decimal value) const {
        value.shift(m_shift);
        value.roundToDecimals(static_cast<int>(m_afterFractionPlace.size()));
        return value;
    }

    /// Writes a rounded value, without its sign.
    std::string write(const Decimal& value, Culture culture) const {
        if (m_afterWholePlace.empty() && m_afterFractionPlace.empty()) return m_prefix;
        std::string result = m_prefix + writeWhole(value.whole(m_wholeWidth), culture);
        // Places with '0' force digits and '#' places take them if present: "0.0#" writes 1.5 as
        // "1.5" and 1.25 as "1.25".
        const std::string fraction = value.fraction(m_fractionWidth);
        if (!fraction.empty()) result += decimalSeparator(culture);
        for (std::size_t place = 0; place < m_afterFractionPlace.size(); ++place) {
            if (place < fraction.size()) result += fraction[place];
            result += m_afterFractionPlace[place];
        }
        return result;
    }

private:
    void readSymbol(char symbol) {
        const bool isPlace = symbol == '0' || symbol == '#';
        if (isPlace && m_pastPoint) {
            m_afterFractionPlace.emplace_back();
            if (symbol == '0') m_fractionWidth = static_cast<int>(m_afterFractionPlace.size());
        } else if (isPlace) {
            m_afterWholePlace.emplace_back();
            // Once a '0' has appeared, later places count too, so "0##" needs three digits while
            // "#,##0" needs one.
            if (symbol == '0' || m_wholeWidth > 0) ++m_wholeWidth;
        } else if (symbol == '.' && !m_pastPoint) {
            m_pastPoint = true;
        } else if (symbol == ',' && !m_pastPoint && !m_afterWholePlace.empty()) {
            m_grouped = true;
        } else {
            if (symbol == '%') m_shift += kPercentShift;
            literal() += symbol;
        }
    }

    std::string& literal() {
        if (!m_afterFractionPlace.empty()) return m_afterFractionPlace.back();
        return m_afterWholePlace.empty() ? m_prefix : m_afterWholePlace.back();
    }

    /// Digits and places are aligned at the point; surplus digits go before the first place.
    std::string writeWhole(const std::string& digits, Culture culture) const {
        const std::size_t places = m_afterWholePlace.size();
        std::string result;
        // `left` counts the places still to write before the point. With "000-0000", 5551234 gives
        // "555-1234", and 12345678 writes its surplus 1 first, giving "1234-5678".
        for (std::size_t left = std::max(digits.size(), places); left > 0; --left) {
            if (left <= digits.size()) {
                result += digits[digits.size() - left];
                if (m_grouped && left > 1 && (left - 1) % kGroupSize == 0) result += groupSeparator(culture);
            }
            if (left <= places) result += m_afterWholePlace[places - left];
        }
        return result;
    }

    std::string m_prefix;
    std::vector<std::string> m_afterWholePlace; ///< the literal text that follows each digit place
    std::vector<std::string> m_afterFractionPlace;
    int m_wholeWidth = 0;
    int m_fractionWidth = 0;
    int m_shift = 0;
    bool m_grouped = false;
    bool m_pastPoint = false;
};

// The first three sections serve positive, negative and zero values. The section is chosen before
// rounding, but a value that rounds to zero moves to the zero section if there is one: -0.3 with
// "0;(0);none" writes "none".
std::string writePicture(const Decimal& value, std::string_view pattern, Culture culture) {
    enum Section : std::size_t { kPositive, kNegative, kZero };
    const std::vector<std::string> sections = split(pattern, ";");
    const auto has = [&](Section section) { return section < sections.size() && !sections[section].empty(); };

    const Section section = value.isNegative() && has(kNegative) ? kNegative : kPositive;
    const Picture picture(sections[section]);
    const Decimal rounded = picture.round(value);
    if (rounded.isZero()) return Picture(sections[has(kZero) ? kZero : kPositive]).write(rounded, culture);
    // A negative section brings its own marks, so -5 with "0;(0)" writes "(5)"; otherwise the
    // minus goes before the prefix.
    return (section == kNegative ? "" : sign(rounded)) + picture.write(rounded, culture);
}

// Negative values show their two's complement at the width of T, so a 32-bit -1 gives "ffffffff";
// the buffer holds exactly that many digits.
template <class T> std::string writeHex(T value, NamedPattern pattern) {
    char buffer[2 * sizeof(T)];
    const auto end =
        std::to_chars(std::begin(buffer), std::end(buffer), static_cast<std::make_unsigned_t<T>>(value), 16);
    const std::string digits =
        padLeft(std::string_view(buffer, end.ptr), static_cast<std::size_t>(pattern.precision.value_or(0)), '0');
    return pattern.letter == 'X' ? upper(digits) : digits;
}

template <class T> std::string writeNumber(T value, std::string_view pattern, Culture culture) {
    const std::optional<NamedPattern> named = readNamed(pattern);
    if constexpr (std::is_integral_v<T>) {
        if (named && (named->letter == 'X' || named->letter == 'x')) return writeHex(value, *named);
    } else {
        // Decimal can only read digits, so NaN and the infinities must be caught before one is
        // built.
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    }
    return named ? writeNamed(Decimal(value), *named, culture) : writePicture(Decimal(value), pattern, culture);
}

} // namespace

std::optional<int> parseInt(std::string_view text) {
    return parseWhole<int>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseWhole<std::int64_t>(text);
}

std::optional<std::uint64_t> parseHex(std::string_view text) {
    // parseWhole would skip a plus, so it is refused first. A "0x" prefix fails too, as the parse
    // stops at the x.
    return contains(text, "+") ? std::nullopt : parseWhole<std::uint64_t>(text, 16);
}

std::optional<float> parseFloat(std::string_view text, Culture culture) {
    return parseReal<float>(text, culture);
}

std::optional<double> parseDouble(std::string_view text, Culture culture) {
    return parseReal<double>(text, culture);
}

std::string number(double value, std::string_view pattern, Culture culture) {
    return writeNumber(value, pattern, culture);
}

std::string number(float value, std::string_view pattern, Culture culture) {
    return writeNumber(value, pattern, culture);
}

std::string number(std::int64_t value, std::string_view pattern, Culture culture) {
    return writeNumber(value, pattern, culture);
}

std::string number(std::uint64_t value, std::string_view pattern, Culture culture) {
    return writeNumber(value, pattern, culture);
}

std::string number(int value, std::string_view pattern, Culture culture) {
    return writeNumber(value, pattern, culture);
}

std::string number(unsigned value, std::string_view pattern, Culture culture) {
    return writeNumber(value, pattern, culture);
}

std::string fixed(float value, int decimals, Culture culture) {
    // A negative count would build "F-1", which is not a named pattern and would be read as a
    // picture.
    return number(value, 'F' + std::to_string(std::max(decimals, 0)), culture);
}

std::string fixed(double value, int decimals, Culture culture) {
    return number(value, 'F' + std::to_string(std::max(decimals, 0)), culture);
}

std::string_view boolean(bool value) {
    return value ? "True" : "False";
}

} // namespace engine::text
