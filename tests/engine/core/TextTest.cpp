/*
 * Pins down the text helpers, number formatting, FNV hashes and regular expressions by exact
 * results. Strings are UTF-8 throughout, and many cases use accented letters, an emoji or broken
 * bytes, where counting bytes instead of characters would give another answer. Number tests fix
 * the rounding, the separators of each culture and the pattern syntax.
 */
#include "engine/core/Text.h"

#include "engine/core/Hash.h"
#include "engine/core/Regex.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

using Pieces = std::vector<std::string>;
using text::Culture;

TEST(Text, CountsCharactersAndSurvivesMalformedBytes) {
    // The emoji takes four bytes in UTF-8 and two units in UTF-16, yet counts as one character.
    EXPECT_EQ(text::length("ação🏍"), 5u);
    EXPECT_EQ(text::substring("ação🏍", 1, 2), "çã");
    EXPECT_EQ(text::substring("ação", 9), "");
    EXPECT_EQ(text::toUtf16("é🏍"), u"é🏍");
    EXPECT_EQ(text::fromUtf16(u"é🏍"), "é🏍");
    // Half a surrogate pair has no character, so it becomes U+FFFD.
    EXPECT_EQ(text::fromUtf16(std::u16string(1, u'\xD83C')), "\uFFFD");
    EXPECT_EQ(text::decode("a\xC3"), U"a\uFFFD");
    // Stray continuation bytes are neither spaces nor an error: trimming leaves them as they were.
    EXPECT_EQ(text::trim(" \xA9\xA9 "), "\xA9\xA9");
}

TEST(Text, CaseAndAccentsCoverPortuguese) {
    EXPECT_EQ(text::upper("ação 3ª"), "AÇÃO 3ª");
    EXPECT_EQ(text::lower("GUIDÃO"), "guidão");
    EXPECT_EQ(text::withoutAccents("Pôr-do-sol, AÇÃO, niño"), "Por-do-sol, ACAO, nino");
    EXPECT_TRUE(text::equalsIgnoreCase("Médio", "MÉDIO"));
    EXPECT_FALSE(text::equalsIgnoreCase("Médio", "MÉDI"));
    EXPECT_TRUE(text::endsWithIgnoreCase("foto.PNG", ".png"));
    EXPECT_FALSE(text::endsWithIgnoreCase("ng", ".png"));
    EXPECT_EQ(text::findIgnoreCase("o guidão", "DÃO"), 5u);
    EXPECT_FALSE(text::containsIgnoreCase("", "a"));
    EXPECT_LT(text::compareIgnoreCase("abc", "ABCD"), 0);
    EXPECT_EQ(text::replaceIgnoreCase("Pé e PÉ.", "pé", "mão"), "mão e mão.");
}

TEST(Text, CutsAndJoins) {
    EXPECT_EQ(text::trim("\u00A0 a b\n"), "a b");
    // The second argument is a set of characters; the dot in it is two bytes long and must be
    // removed whole.
    EXPECT_EQ(text::trimEnd("a·-·", "-·"), "a");
    EXPECT_EQ(text::split("a||b|", "|"), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(text::split("", "|", text::EmptyPieces::Drop), Pieces{});
    EXPECT_EQ(text::splitAny("a b·c", " ·"), (Pieces{"a", "b", "c"}));
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(text::replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(text::replace("abc", "", "x"), "abc");
    // Width counts characters: the two-byte letter fills one place, so two zeros are added.
    EXPECT_EQ(text::padLeft("é", 3, '0'), "00é");
}

TEST(Text, ParsesOnlyWholeNumbers) {
    EXPECT_EQ(text::parseInt(" +12 "), 12);
    // The magnitude of this minimum does not fit a positive int64, so parsing the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(text::parseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(text::parseHex("fF"), 255u);
    EXPECT_EQ(text::parseFloat("1,5", Culture::Portuguese), 1.5f);
    EXPECT_EQ(text::parseDouble("-2.5e2"), -250.0);
    // 2147483648 is one above the largest int.
    for (const char* bad : {"", "12a", "1 2", "+-1", "2147483648", "1.0"}) EXPECT_FALSE(text::parseInt(bad)) << bad;
    for (const char* bad : {"1,5", "nan", "inf", "1e99", "."}) EXPECT_FALSE(text::parseFloat(bad)) << bad;
}

TEST(Text, WritesNumbersByPattern) {
    // Rounding goes by the shortest decimal digits, half away from zero: 2.675 gives 2.68 although
    // its binary value lies just below. The minus sign goes when the digits shown are all zero, as
    // for -0.004. A pattern of three parts serves positive, negative and zero in that order, the
    // negative part brings its own sign, and -0.2 rounds to nothing and so takes the zero part.
    const struct {
        double value;
        const char* pattern;
        const char* expected;
        Culture culture = Culture::Invariant;
    } cases[] = {
        {0.1, "", "0.1"},
        {1500000, "", "1500000"},
        {0.00001, "R", "1E-05"},
        {2.675, "F2", "2.68"},
        {2.5, "F0", "3"},
        {9.996, "F2", "10.00"},
        {0.05, "F1", "0.1"},
        {-0.004, "F2", "0.00"},
        {0, "F2", "0.00"},
        {-1234567.891, "N2", "-1.234.567,89", Culture::Portuguese},
        {999.5, "N0", "1,000", Culture::English},
        {0.256, "P1", "25.6%"},
        {12345, "E2", "1.23E+004"},
        {1.5, "0.##", "1,5", Culture::Spanish},
        {2.001, "0.##", "2"},
        {0.5, "#.0", ".5"},
        {7, "00", "07"},
        {123, "00", "123"},
        {3.4, "0.", "3"},
        {42.25, "00000.0", "00042.3"},
        {1234567, "#,##0", "1,234,567"},
        {0.456, "0%", "46%"},
        {-3, "0.# km", "-3 km"},
        {12345, "00-000", "12-345"},
        {2, "+0;-0;zero", "+2"},
        {-2, "+0;(0);zero", "(2)"},
        {-0.2, "+0;-0;zero", "zero"},
        {std::numeric_limits<double>::quiet_NaN(), "0.0", "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::number(c.value, c.pattern, c.culture), c.expected) << c.pattern;

    EXPECT_EQ(text::number(0.1f), "0.1");
    // The float nearest 1.005 is slightly smaller, so rounding its exact value would give 1.00.
    EXPECT_EQ(text::fixed(1.005f, 2), "1.01");
    // Hexadecimal shows the 32-bit two's complement of an int.
    EXPECT_EQ(text::number(-1, "X8"), "FFFFFFFF");
    // The 3 counts digits only; the sign comes on top.
    EXPECT_EQ(text::number(-5, "D3"), "-005");
    EXPECT_EQ(text::number(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(Text, FillsCompositeFormats) {
    // A width of 3 aligns to the right and -3 to the left, doubled braces stand for one, and a
    // bool is written with a capital.
    EXPECT_EQ(text::format("{1}: {0:00}|{0,3}|{0,-3}|{{{2}}}", 7, "pé", true), "pé: 07|  7|7  |{True}");
    EXPECT_EQ(text::format(Culture::Portuguese, "{0:F1} km", 2.25f), "2,3 km");
    for (const char* bad : {"{1}", "{0", "0}", "{}", "{a}", "{0,99999999}", "{0:Q}"})
        EXPECT_THROW(text::format(bad, 1), text::FormatError) << bad;
}

TEST(Hash, MatchesThePublishedValues) {
    const std::uint8_t letter[] = {'a'};
    EXPECT_EQ(fnv32(letter), 0xe40c292cu);
    EXPECT_EQ(fnv64(letter), 0xaf63dc4c8601ec8cu);
    // A UTF-16 unit enters the hash in one step; feeding its zero high byte as well would multiply
    // once more and give another value.
    const std::uint8_t oneUnit[] = {0xE9};
    EXPECT_EQ(fnv32OfUtf16("é"), fnv32(oneUnit));
}

TEST(Regex, FindsAndReplaces) {
    const Regex pair(R"((\w+)=(\d+)?)");
    const std::vector<RegexMatch> matches = pair.findAll("pé=1 \xFF mão=");
    ASSERT_EQ(matches.size(), 2u);
    // Group 0 is the whole match, and a group that took no part is empty.
    EXPECT_EQ(matches[1].groups, (Pieces{"mão=", "mão", ""}));
    // Two dollar signs stand for one, so the pattern reads as group 2, a dollar, group 1.
    EXPECT_EQ(pair.replace("a=1, b=2", "$2$$$1"), "1$a, 2$b");
    // The pattern matches nothing at three places, and moving on from an empty match must step
    // over a whole character, or the accented letter would be cut.
    EXPECT_EQ(Regex("x*").replace("éa", "-"), "-é-a-");
    EXPECT_TRUE(Regex("^É.b$", {.ignoreCase = true, .dotMatchesNewline = true}).matches("é\nB"));
    EXPECT_TRUE(Regex("^" + Regex::escape("R$ (1.0)+") + "$").matches("R$ (1.0)+"));
    EXPECT_FALSE(Regex::compile("(a"));
}

} // namespace
} // namespace engine
