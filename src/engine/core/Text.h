#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

/// Every text is UTF-8. Offsets are in bytes; lengths and widths are in characters (code points).
/// Nothing here depends on the process's locale.
namespace engine::text {

// Encoding

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Reads the character at `offset` and moves past it. A malformed byte reads as `kReplacementCharacter`.
char32_t decodeNext(std::string_view text, std::size_t& offset);
/// Reads the character that ends at `offset` and moves to its start.
char32_t decodePrevious(std::string_view text, std::size_t& offset);
std::u32string decode(std::string_view text);

void append(std::string& text, char32_t character);
std::string encode(char32_t character);
std::string encode(std::u32string_view characters);

/// For hashes and file formats that are defined over UTF-16 units.
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);

std::size_t length(std::string_view text);
/// `count` characters from character `start` on; both may run past the end.
std::string substring(std::string_view text, std::size_t start, std::size_t count = std::string::npos);

// Characters, case and accents

bool isLetter(char32_t character);
bool isDigit(char32_t character);
bool isLetterOrDigit(char32_t character);
bool isSpace(char32_t character);
bool isControl(char32_t character);
bool isUpper(char32_t character);
bool isLower(char32_t character);
char32_t upper(char32_t character);
char32_t lower(char32_t character);

bool hasLetter(std::string_view text);
/// Empty, or only white space.
bool isBlank(std::string_view text);
std::string upper(std::string_view text);
std::string lower(std::string_view text);
/// "Ação" gives "Acao".
std::string withoutAccents(std::string_view text);

// Searching and comparing (`starts_with`, `ends_with` and `find` are the standard library's)

bool contains(std::string_view text, std::string_view part);
bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts);
bool containsIgnoreCase(std::string_view text, std::string_view part);
bool containsAnyIgnoreCase(std::string_view text, std::initializer_list<std::string_view> parts);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool endsWithIgnoreCase(std::string_view text, std::string_view suffix);
/// The byte offset of the first occurrence at or after `from`, or `npos`.
std::size_t findIgnoreCase(std::string_view text, std::string_view part, std::size_t from = 0);
/// Negative, zero or positive, by the code points of the upper-case forms.
int compareIgnoreCase(std::string_view a, std::string_view b);

/// Orders the keys of a map or set without regard to case.
struct LessIgnoreCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compareIgnoreCase(a, b) < 0; }
};

// Cutting and joining

/// Removes white space, or else any of `characters`.
std::string trim(std::string_view text, std::string_view characters = {});
std::string trimStart(std::string_view text, std::string_view characters = {});
std::string trimEnd(std::string_view text, std::string_view characters = {});
/// trim's answer as a view into `text`, for a search that would otherwise copy every name it reads.
std::string_view trimmed(std::string_view text, std::string_view characters = {});

enum class EmptyPieces { Keep, Drop };

std::vector<std::string> split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Splits at each of the characters of `separators`.
std::vector<std::string> splitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

/// Replaces every occurrence.
std::string replace(std::string_view text, std::string_view from, std::string_view to);
std::string replaceIgnoreCase(std::string_view text, std::string_view from, std::string_view to);

std::string padLeft(std::string_view text, std::size_t width, char fill = ' ');
std::string padRight(std::string_view text, std::size_t width, char fill = ' ');

// Numbers

/// Picks the separators: "1.234,5" in Portuguese (Brazil) and Spanish, "1,234.5" otherwise.
enum class Culture { Invariant, Portuguese, Spanish, English };

/// The whole text must be the number, give or take white space around it and a sign. Overflow gives nothing.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
/// Digits only, with no "0x" or "#".
std::optional<std::uint64_t> parseHex(std::string_view text);
/// Takes the culture's decimal separator and an exponent; no thousands separators, and only finite values.
std::optional<float> parseFloat(std::string_view text, Culture culture = Culture::Invariant);
std::optional<double> parseDouble(std::string_view text, Culture culture = Culture::Invariant);

/// Writes a number by a pattern:
/// - "" or "R": the shortest form that reads back as the same value;
/// - "F2" fixed, "N2" fixed and grouped, "P1" percent, "E3" scientific, "G4" significant digits, and for integers
///   "D3" padded and "X8" or "x8" hexadecimal;
/// - a picture such as "0.##", "00", "#,##0.0", "0%", "0.0 km" or "+0;-0;0" (positive; negative; zero).
/// It rounds the value as it is written in decimal, halves away from zero (2.5 by "0" is "3"), and never shows "-0".
std::string number(double value, std::string_view pattern = {}, Culture culture = Culture::Invariant);
std::string number(float value, std::string_view pattern = {}, Culture culture = Culture::Invariant);
std::string number(std::int64_t value, std::string_view pattern = {}, Culture culture = Culture::Invariant);
std::string number(std::uint64_t value, std::string_view pattern = {}, Culture culture = Culture::Invariant);
std::string number(int value, std::string_view pattern = {}, Culture culture = Culture::Invariant);
std::string number(unsigned value, std::string_view pattern = {}, Culture culture = Culture::Invariant);

/// `number(value, "F<decimals>")`.
std::string fixed(float value, int decimals, Culture culture = Culture::Invariant);
std::string fixed(double value, int decimals, Culture culture = Culture::Invariant);

/// "True" or "False".
std::string_view boolean(bool value);

// Composite formats

/// A malformed template, or one that names an argument that was not given.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One argument of `format`. It borrows a text, so it must not outlive the call.
class Argument {
public:
    Argument(std::string_view value) : m_value(value) {}
    Argument(const std::string& value) : m_value(std::string_view(value)) {}
    Argument(const char* value) : m_value(std::string_view(value)) {}
    Argument(bool value) : m_value(boolean(value)) {}
    Argument(char value) : m_value(value) {}
    Argument(float value) : m_value(value) {}
    Argument(double value) : m_value(value) {}
    Argument(int value) : m_value(value) {}
    template <std::signed_integral T> Argument(T value) : m_value(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral T> Argument(T value) : m_value(static_cast<std::uint64_t>(value)) {}

    std::string write(std::string_view pattern, Culture culture) const;

private:
    std::variant<std::string_view, char, float, double, int, std::int64_t, std::uint64_t> m_value;
};

std::string formatList(Culture culture, std::string_view layout, std::span<const Argument> arguments);

/// Fills "{0}", "{1:F2}" (a pattern of `number`) and "{2,5}" (a width; negative aligns left). "{{" and "}}" are
/// braces. Throws `FormatError`.
template <class... Values> std::string format(Culture culture, std::string_view layout, const Values&... values) {
    const std::array<Argument, sizeof...(Values)> arguments{Argument(values)...};
    return formatList(culture, layout, arguments);
}

template <class... Values> std::string format(std::string_view layout, const Values&... values) {
    return text::format(Culture::Invariant, layout, values...);
}

} // namespace engine::text
