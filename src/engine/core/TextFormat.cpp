/*
 * Fills a layout such as "{0}: {1,8:F2}" with arguments. formatList copies plain text and hands
 * what lies between a pair of braces to writeItem, which parses index, width and pattern, has
 * Argument::write turn the chosen argument into text, and pads the result. A malformed layout ends
 * in a FormatError, so no partial text is returned.
 */
#include "engine/core/Text.h"

namespace engine::text {

namespace {

/// Templates can come from translation tables, so a typing slip must not ask for gigabytes of padding.
constexpr int kMaxWidth = 1000;

/// Splits at the first `separator`; the second half is empty when there is none.
std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

/// `item` is what stands between the braces: "index[,width][:pattern]".
std::string writeItem(std::string_view item, Culture culture, std::span<const Argument> arguments) {
    // The colon is cut first, so that a comma inside a pattern such as "{0:#,##0}" is not taken
    // for a width.
    const auto [position, pattern] = cut(item, ':');
    const auto [indexText, widthText] = cut(position, ',');
    const std::optional<int> index = parseInt(indexText);
    const std::optional<int> width = widthText.empty() ? 0 : parseInt(widthText);
    // The range check also keeps the negation of the width below from overflowing.
    if (!index || !width || *width < -kMaxWidth || *width > kMaxWidth)
        throw FormatError("malformed placeholder {" + std::string(item) + "}");
    if (*index < 0 || static_cast<std::size_t>(*index) >= arguments.size())
        throw FormatError("no argument for {" + std::string(item) + "}");

    const std::string written = arguments[static_cast<std::size_t>(*index)].write(pattern, culture);
    return *width < 0 ? padRight(written, static_cast<std::size_t>(-*width))
                      : padLeft(written, static_cast<std::size_t>(*width));
}

} // namespace

// The pattern and culture matter to numbers alone; text and single characters ignore them.
std::string Argument::write(std::string_view pattern, Culture culture) const {
    return std::visit(
        [&]<class T>(T value) {
            if constexpr (std::same_as<T, std::string_view>)
                return std::string(value);
            else if constexpr (std::same_as<T, char>)
                return std::string(1, value);
            else
                return number(value, pattern, culture);
        },
        m_value);
}

std::string formatList(Culture culture, std::string_view layout, std::span<const Argument> arguments) {
    std::string result;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const char symbol = layout[i];
        if (symbol != '{' && symbol != '}') {
            result += symbol;
        } else if (i + 1 < layout.size() && layout[i + 1] == symbol) {
            result += layout[++i];
        } else {
            // The first closing brace ends the item, so a pattern cannot contain one. A lone '}'
            // finds itself here, which is why the symbol is tested as well.
            const std::size_t end = layout.find('}', i);
            if (symbol == '}' || end == std::string_view::npos)
                throw FormatError("unpaired brace in \"" + std::string(layout) + "\"");
            result += writeItem(layout.substr(i + 1, end - i - 1), culture, arguments);
            i = end;
        }
    }
    return result;
}

} // namespace engine::text
