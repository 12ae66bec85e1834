/*
 * Handles UTF-8 text one character at a time, with utf8proc supplying categories, case and
 * decomposition. Offsets count bytes and move through decodeNext() or decodePrevious(), while
 * append() writes characters back; malformed input and invalid code points come out as the
 * replacement character. The searches that ignore case share matchIgnoreCase(), which returns
 * where a match ends because the two sides may differ in byte length. Trimming narrows a view into
 * the caller's text, which is copied when a string is returned.
 */
#include "engine/core/Text.h"

#include <utf8proc.h>

#include <algorithm>

namespace engine::text {

namespace {

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstAstral = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr int kSurrogateBits = 10;
constexpr std::size_t kLongestSequence = 4;
constexpr std::size_t kNotFound = std::string_view::npos;

utf8proc_category_t categoryOf(char32_t character) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(character));
}

// Continuation bytes have the bits 10xxxxxx: 0xA9 masked with 0xC0 gives 0x80, while the lead byte
// 0xC3 gives 0xC0.
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

template <class Predicate> bool anyCharacter(std::string_view text, Predicate predicate) {
    for (std::size_t offset = 0; offset < text.size();)
        if (predicate(decodeNext(text, offset))) return true;
    return false;
}

std::string mapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string result;
    // A first estimate, since a mapped character may take more or fewer bytes than the one it
    // replaces.
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) append(result, map(decodeNext(text, offset)));
    return result;
}

/// Where `part` ends when it stands at `offset` in any case, or `kNotFound`. The two may differ in byte length.
std::size_t matchIgnoreCase(std::string_view text, std::size_t offset, std::string_view part) {
    // An empty part skips the loop and so matches at `offset` itself, without reading the text.
    for (std::size_t partOffset = 0; partOffset < part.size();) {
        if (offset >= text.size()) return kNotFound;
        if (upper(decodeNext(text, offset)) != upper(decodeNext(part, partOffset))) return kNotFound;
    }
    return offset;
}

bool isOneOf(char32_t character, std::string_view characters) {
    return anyCharacter(characters, [character](char32_t other) { return other == character; });
}

bool isTrimmed(char32_t character, std::string_view characters) {
    // An empty set stands for white space, so a caller cannot use it to ask for no trimming.
    return characters.empty() ? isSpace(character) : isOneOf(character, characters);
}

std::string_view withoutStart(std::string_view text, std::string_view characters) {
    // `next` goes back to 0 each round because remove_prefix() has moved the start of the view.
    for (std::size_t next = 0; !text.empty() && isTrimmed(decodeNext(text, next), characters); next = 0)
        text.remove_prefix(next);
    return text;
}

// decodePrevious() moves `start` to the beginning of the last character, which is also the length
// of the text without it. When that character is to stay, the loop ends before the view is cut.
std::string_view withoutEnd(std::string_view text, std::string_view characters) {
    for (std::size_t start = text.size(); start > 0 && isTrimmed(decodePrevious(text, start), characters);)
        text = text.substr(0, start);
    return text;
}

std::size_t skipCharacters(std::string_view text, std::size_t offset, std::size_t count) {
    for (; count > 0 && offset < text.size(); --count) decodeNext(text, offset);
    return offset;
}

void addPiece(std::vector<std::string>& pieces, std::string_view piece, EmptyPieces empty) {
    if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
}

std::string padding(std::string_view text, std::size_t width, char fill) {
    // The minimum keeps the unsigned subtraction from wrapping: width 3 and length 5 give 3 - 3,
    // no padding.
    return std::string(width - std::min(width, length(text)), fill);
}

} // namespace

char32_t decodeNext(std::string_view text, std::size_t& offset) {
    // At the end the offset stays where it is, so a loop has to test the offset itself. The 0
    // returned here looks the same as a real NUL character.
    if (offset >= text.size()) return 0;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset);
    if (*bytes < kFirstNonAscii) {
        ++offset;
        return *bytes;
    }
    utf8proc_int32_t character = 0;
    const utf8proc_ssize_t size =
        utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - offset), &character);
    // A malformed sequence moves on by one byte, which keeps callers' loops advancing and lets
    // decoding resume at the next valid character.
    offset += size > 0 ? static_cast<std::size_t>(size) : 1;
    return size > 0 ? static_cast<char32_t>(character) : kReplacementCharacter;
}

char32_t decodePrevious(std::string_view text, std::size_t& offset) {
    const std::size_t end = std::min(offset, text.size());
    if (end == 0) return 0;
    // Steps back over at most three continuation bytes to a possible lead byte, then decodes
    // forward to check the guess. For "é" (0xC3 0xA9) and offset 2, `start` becomes 0 and decoding
    // ends at 2, so the character is accepted.
    std::size_t start = end - 1;
    while (start > 0 && end - start < kLongestSequence && isContinuationByte(text[start])) --start;
    std::size_t next = start;
    const char32_t character = decodeNext(text, next);
    // If decoding forward does not land on `end`, the last byte belongs to no whole character and
    // is taken alone. In "a" followed by a stray 0xA9, decoding from 0 ends at 1 rather than 2, so
    // the offset becomes 1.
    offset = next == end ? start : end - 1;
    return next == end ? character : kReplacementCharacter;
}

std::u32string decode(std::string_view text) {
    std::u32string characters;
    // Enough for the worst case, as each character uses up at least one byte.
    characters.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) characters += decodeNext(text, offset);
    return characters;
}

void append(std::string& text, char32_t character) {
    if (character < kFirstNonAscii) {
        text += static_cast<char>(character);
        return;
    }
    const bool isSurrogate = character >= kHighSurrogates && character < kSurrogatesEnd;
    // Surrogates and values above the last code point have no valid UTF-8 form, so they are
    // replaced before encoding.
    if (isSurrogate || character > kLastCharacter) character = kReplacementCharacter;
    utf8proc_uint8_t bytes[kLongestSequence];
    const utf8proc_ssize_t size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
    text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::string encode(char32_t character) {
    return encode(std::u32string_view(&character, 1));
}

std::string encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) append(text, character);
    return text;
}

std::u16string toUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : decode(text)) {
        if (character < kFirstAstral) {
            units += static_cast<char16_t>(character);
            continue;
        }
        // A character beyond 16 bits becomes a surrogate pair of ten bits each. U+1F600 leaves
        // 0xF600, whose upper bits 0x3D give 0xD83D and whose lower bits 0x200 give 0xDE00.
        const char32_t bits = character - kFirstAstral;
        units += static_cast<char16_t>(kHighSurrogates + (bits >> kSurrogateBits));
        units += static_cast<char16_t>(kLowSurrogates + bits % (1 << kSurrogateBits));
    }
    return units;
}

std::string fromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t character = units[i];
        // A high surrogate counts as a pair when a low one follows it. A lone surrogate goes on to
        // append(), which writes the replacement character.
        const bool startsPair = character >= kHighSurrogates && character < kLowSurrogates && i + 1 < units.size() &&
                                units[i + 1] >= kLowSurrogates && units[i + 1] < kSurrogatesEnd;
        // The increment inside the expression uses up the second unit. 0xD83D and 0xDE00 give
        // 0x10000 + 0xF400 + 0x200, which is U+1F600.
        if (startsPair)
            character =
                kFirstAstral + ((character - kHighSurrogates) << kSurrogateBits) + (units[++i] - kLowSurrogates);
        append(text, character);
    }
    return text;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) decodeNext(text, offset);
    return count;
}

std::string substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t begin = skipCharacters(text, 0, start);
    // Characters are turned into byte offsets by walking the text. skipCharacters() stops at the
    // end, so a start past it gives an empty string and a count of npos gives the rest.
    return std::string(text.substr(begin, skipCharacters(text, begin, count) - begin));
}

bool isLetter(char32_t character) {
    const utf8proc_category_t category = categoryOf(character);
    // Relies on utf8proc numbering the letter categories in a row, from upper case through lower,
    // title and modifier to other letters.
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool isDigit(char32_t character) {
    // Decimal digits of any script count, not just 0 to 9, so a true answer does not mean that the
    // character is ASCII.
    return categoryOf(character) == UTF8PROC_CATEGORY_ND;
}

bool isLetterOrDigit(char32_t character) {
    return isLetter(character) || isDigit(character);
}

bool isSpace(char32_t character) {
    constexpr char32_t kNextLine = 0x85;
    // Tab to carriage return and U+0085 are control characters to Unicode, so the category test
    // below would miss them.
    if ((character >= U'\t' && character <= U'\r') || character == kNextLine) return true;
    const utf8proc_category_t category = categoryOf(character);
    return category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP;
}

bool isControl(char32_t character) {
    return categoryOf(character) == UTF8PROC_CATEGORY_CC;
}

bool isUpper(char32_t character) {
    return categoryOf(character) == UTF8PROC_CATEGORY_LU;
}

bool isLower(char32_t character) {
    return categoryOf(character) == UTF8PROC_CATEGORY_LL;
}

char32_t upper(char32_t character) {
    if (character < kFirstNonAscii) return character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
    // The mapping is one character to one, so a text keeps its number of characters, though not
    // always its number of bytes.
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(character)));
}

char32_t lower(char32_t character) {
    if (character < kFirstNonAscii) return character >= U'A' && character <= U'Z' ? character - U'A' + U'a' : character;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
}

bool hasLetter(std::string_view text) {
    return anyCharacter(text, isLetter);
}

bool isBlank(std::string_view text) {
    return withoutStart(text, {}).empty();
}

std::string upper(std::string_view text) {
    // `upper` is overloaded, and the parameter type of mapCharacters() picks the form that takes a
    // character.
    return mapCharacters(text, upper);
}

std::string lower(std::string_view text) {
    return mapCharacters(text, lower);
}

std::string withoutAccents(std::string_view text) {
    constexpr utf8proc_ssize_t kLongestDecomposition = 8;
    std::string result;
    for (const char32_t character : decode(text)) {
        utf8proc_int32_t parts[kLongestDecomposition];
        // Canonical decomposition splits "é" into "e" and the combining mark U+0301, which the
        // category test then drops. A letter such as "ø" has no decomposition and stays as it is.
        const utf8proc_ssize_t count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(character), parts,
                                                               kLongestDecomposition, UTF8PROC_DECOMPOSE, nullptr);
        // The returned count can be larger than the buffer, so it is limited before the parts are
        // read.
        for (utf8proc_ssize_t i = 0; i < std::min(count, kLongestDecomposition); ++i)
            if (utf8proc_category(parts[i]) != UTF8PROC_CATEGORY_MN) append(result, static_cast<char32_t>(parts[i]));
    }
    return result;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != kNotFound;
}

bool containsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::ranges::any_of(parts, [text](std::string_view part) { return contains(text, part); });
}

bool containsIgnoreCase(std::string_view text, std::string_view part) {
    return findIgnoreCase(text, part) != kNotFound;
}

bool containsAnyIgnoreCase(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::ranges::any_of(parts, [text](std::string_view part) { return containsIgnoreCase(text, part); });
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Matching `b` as a prefix is not enough: "abc" against "ab" ends at 2, not at 3. kNotFound
    // cannot equal a size either.
    return matchIgnoreCase(a, 0, b) == a.size();
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return matchIgnoreCase(text, 0, prefix) != kNotFound;
}

bool endsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    std::size_t start = text.size();
    // Steps back as many characters as the suffix has, not bytes, as the byte lengths may differ.
    // When the text is shorter, `start` stops at 0 and the match below runs out of text.
    for (std::size_t count = length(suffix); count > 0; --count) decodePrevious(text, start);
    return matchIgnoreCase(text, start, suffix) != kNotFound;
}

std::size_t findIgnoreCase(std::string_view text, std::string_view part, std::size_t from) {
    // The end of the text is tried too, so that an empty part is found there. A `from` past the
    // end skips the loop and gives kNotFound.
    for (std::size_t offset = from; offset <= text.size(); decodeNext(text, offset)) {
        if (matchIgnoreCase(text, offset, part) != kNotFound) return offset;
        // decodeNext() does not move at the end, so without this the loop would not finish.
        if (offset == text.size()) break;
    }
    return kNotFound;
}

int compareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t offsetA = 0;
    std::size_t offsetB = 0;
    while (offsetA < a.size() && offsetB < b.size()) {
        const char32_t fromA = upper(decodeNext(a, offsetA));
        const char32_t fromB = upper(decodeNext(b, offsetB));
        if (fromA != fromB) return fromA < fromB ? -1 : 1;
    }
    // At least one text is used up here, and the one with something left is the greater: "ab"
    // against "abc" gives 0 - 1, so -1.
    return static_cast<int>(offsetA < a.size()) - static_cast<int>(offsetB < b.size());
}

std::string trim(std::string_view text, std::string_view characters) {
    return std::string(trimmed(text, characters));
}

std::string_view trimmed(std::string_view text, std::string_view characters) {
    // The start is cut first, so a text made up wholly of trimmed characters is already empty when
    // the end is looked at.
    return withoutEnd(withoutStart(text, characters), characters);
}

std::string trimStart(std::string_view text, std::string_view characters) {
    return std::string(withoutStart(text, characters));
}

std::string trimEnd(std::string_view text, std::string_view characters) {
    return std::string(withoutEnd(text, characters));
}

std::vector<std::string> split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    std::vector<std::string> pieces;
    std::size_t found = 0;
    // An empty separator would be found at 0 without shortening the text, so it is refused and the
    // whole text becomes one piece.
    while (!separator.empty() && (found = text.find(separator)) != kNotFound) {
        addPiece(pieces, text.substr(0, found), empty);
        text.remove_prefix(found + separator.size());
    }
    // What follows the last separator is a piece as well. "a,," gives "a", "" and "", or just "a"
    // when empty pieces are dropped; an empty text gives one empty piece or none.
    addPiece(pieces, text, empty);
    return pieces;
}

std::vector<std::string> splitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        // `end` is kept from before the separator is read, while `offset` moves past it, so a
        // separator of several bytes is left out whole.
        const std::size_t end = offset;
        if (!isOneOf(decodeNext(text, offset), separators)) continue;
        addPiece(pieces, text.substr(start, end - start), empty);
        start = offset;
    }
    addPiece(pieces, text.substr(start), empty);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) result += separator;
        result += pieces[i];
    }
    return result;
}

std::string replace(std::string_view text, std::string_view from, std::string_view to) {
    // Relies on split() keeping empty pieces, so that neighbouring occurrences each get their
    // `to`: "aab" with "a" as "x" splits into "", "" and "b" and joins as "xxb". An empty `from`
    // leaves the text unchanged.
    return join(split(text, from), to);
}

std::string replaceIgnoreCase(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t found = 0;
    while (!from.empty() && (found = findIgnoreCase(text, from)) != kNotFound) {
        result.append(text.substr(0, found)).append(to);
        // Matched again to learn where it ends, because the text may hold it in a different number
        // of bytes than `from` has. The search goes on behind the match, so the inserted text is
        // not searched.
        text.remove_prefix(matchIgnoreCase(text, found, from));
    }
    return result.append(text);
}

std::string padLeft(std::string_view text, std::size_t width, char fill) {
    // The width counts characters, so "é" padded to 3 gets two fills although it takes two bytes.
    // A text that is already wide enough is returned whole, not cut.
    return padding(text, width, fill).append(text);
}

std::string padRight(std::string_view text, std::size_t width, char fill) {
    return std::string(text) + padding(text, width, fill);
}

} // namespace engine::text
