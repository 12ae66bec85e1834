/*
 * Turns a string with simple tags into a flat list of characters that carry their own weight,
 * slant, size and colour. The reader eats the text from the front, trying for a tag first and
 * otherwise taking one character as text. Bold and italic are counted by depth, while sizes and
 * colours are stacked, so that closing a tag brings back what held around it.
 */
#include "engine/ui/text/Markup.h"

#include "engine/core/Text.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t kZeroWidthSpace = U'\u200B';

/// The isolates that set a name apart from the words around it: they shape nothing and have no glyph.
bool isIsolate(char32_t code) {
    return code >= U'\u2066' && code <= U'\u2069';
}
constexpr std::size_t kLongestTag = 32;
constexpr float kLargestTagSize = 4096;

constexpr std::pair<std::string_view, std::string_view> kColorNames[] = {
    {"black", "#000"},   {"white", "#FFF"},     {"red", "#F00"},       {"green", "#0F0"},     {"blue", "#00F"},
    {"grey", "#808080"}, {"yellow", "#FFEB04"}, {"orange", "#FF8000"}, {"purple", "#A020F0"},
};

std::optional<Color32> parseColor(std::string_view value) {
    for (const auto& [name, hex] : kColorNames) {
        // A name is swapped for its hex form, so both go through one parser. Tags arrive in lower
        // case, as the names here are.
        if (value == name) value = hex;
    }
    return Color::parse(value);
}

std::optional<TagSize> parseSize(std::string_view value) {
    const bool relative = value.starts_with('+') || value.starts_with('-');
    // The number parser accepts a minus but no plus.
    if (value.starts_with('+')) value.remove_prefix(1);
    float number = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written as a negation so that NaN, which the number parser accepts, is refused too.
    if (error != std::errc() || !(std::abs(number) <= kLargestTagSize)) return std::nullopt;
    const std::string_view unit(rest, value.data() + value.size());
    if (unit == "%") return TagSize{number / 100, 0};
    if (unit == "em") return TagSize{number, 0};
    if (!unit.empty() && unit != "px") return std::nullopt;
    // For a text of size 20, "+4" gives 1 and 4, thus 24; "16" gives 0 and 16, thus 16; "70%"
    // above gives 14.
    return TagSize{relative ? 1.0f : 0.0f, number};
}

class MarkupReader {
public:
    // The text and the style are not copied, so both must outlive the reader.
    MarkupReader(std::string_view text, const TextStyle& style) : m_rest(text), m_style(style) {}

    std::vector<StyledCharacter> read() {
        m_characters.reserve(m_rest.size());
        while (!m_rest.empty()) {
            // A refused tag costs just its first bracket: in "<<b>" the first one is shown and the
            // rest still turns on bold.
            if (!readTag()) append(readCharacter());
        }
        return std::move(m_characters);
    }

private:
    char32_t readCharacter() {
        std::size_t length = 0;
        const char32_t code = text::decodeNext(m_rest, length);
        m_rest.remove_prefix(length);
        return m_style.upperCase ? text::upper(code) : code;
    }

    void append(char32_t code) {
        // This must come before the next test, which would drop a tab as a control character.
        if (code == '\t') code = ' ';
        if (code != '\n' && (text::isControl(code) || code == kZeroWidthSpace || isIsolate(code))) return;
        // The style's own bold and italic are joined to the tags', so a closing tag cannot switch
        // them off.
        m_characters.push_back({code, m_style.bold || m_bold > 0, m_style.italic || m_italic > 0,
                                m_sizes.empty() ? TagSize{} : m_sizes.back(),
                                m_colors.empty() ? std::nullopt : std::optional(m_colors.back())});
    }

    bool readTag() {
        if (!m_style.markup || m_rest.front() != '<') return false;
        // The closing bracket must be among the first 32 bytes, so a lone "<" does not search the
        // whole text.
        const std::size_t end = m_rest.substr(0, kLongestTag).find('>');
        if (end == std::string_view::npos) return false;
        std::string tag;
        // Quotes are left out, so a quoted value reads like a bare one. The unsigned type keeps
        // the lower-casing defined for bytes above 127.
        for (const unsigned char letter : m_rest.substr(1, end - 1)) {
            if (letter != '"') tag += char(std::tolower(letter));
        }
        if (!(tag.starts_with('/') ? close(std::string_view(tag).substr(1)) : open(tag))) return false;
        // The text moves on only once the tag is accepted; until then the bracket can still be
        // read as a character.
        m_rest.remove_prefix(end + 1);
        return true;
    }

    // A value that could not be read leaves the stack as it was and makes the tag invalid.
    template <class T> static bool push(std::vector<T>& stack, std::optional<T> value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    bool open(std::string_view tag) {
        if (tag.starts_with("color=")) return push(m_colors, parseColor(tag.substr(tag.find('=') + 1)));
        if (tag.starts_with("size=")) return push(m_sizes, parseSize(tag.substr(tag.find('=') + 1)));
        if (tag == "b")
            ++m_bold;
        else if (tag == "i")
            ++m_italic;
        else if (tag == "br")
            append('\n');
        else
            return false;
        return true;
    }

    bool close(std::string_view name) {
        // Stopping at zero keeps a stray closing tag from cancelling a later opening one. The
        // stray tag itself is still swallowed.
        if (name == "b") m_bold = std::max(0, m_bold - 1);
        if (name == "i") m_italic = std::max(0, m_italic - 1);
        if (name == "color" && !m_colors.empty()) m_colors.pop_back();
        if (name == "size" && !m_sizes.empty()) m_sizes.pop_back();
        return name == "b" || name == "i" || name == "color" || name == "size";
    }

    std::string_view m_rest;
    const TextStyle& m_style;
    std::vector<StyledCharacter> m_characters;
    std::vector<Color32> m_colors;
    std::vector<TagSize> m_sizes;
    int m_bold = 0;
    int m_italic = 0;
};

} // namespace

std::vector<StyledCharacter> parseMarkup(std::string_view text, const TextStyle& style) {
    return MarkupReader(text, style).read();
}

} // namespace engine
