#include "Step.h"

#include <charconv>
#include <fmt/format.h>

namespace drive {

Step::Step(std::string_view line) {
    constexpr std::string_view kSpaces = " \t\r";
    while (true) {
        line.remove_prefix(std::min(line.find_first_not_of(kSpaces), line.size()));
        if (line.empty() || line.front() == '#') return;
        const bool quoted = line.front() == '"';
        const size_t end = quoted ? line.find('"', 1) : std::min(line.find_first_of(kSpaces), line.size());
        if (end == std::string_view::npos) throw BadUsage("a quote is not closed");
        m_words.emplace_back(line.substr(quoted, end - quoted));
        line.remove_prefix(end + quoted);
    }
}

const std::string& Step::text(int index) const {
    if (index >= count()) throw BadUsage("an argument is missing");
    return m_words[index + 1];
}

float Step::number(int index) const {
    return float(parseNumber(text(index)));
}

int Step::choice(int index, std::initializer_list<std::string_view> words) const {
    const auto found = std::ranges::find(words, text(index));
    if (found == words.end())
        throw BadUsage(fmt::format("\"{}\" is not one of {}", text(index), fmt::join(words, ", ")));
    return int(found - words.begin());
}

double parseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw BadUsage(fmt::format("\"{}\" is not a number", text));
    return value;
}

Vec2i parseSize(std::string_view text) {
    constexpr int kLargestSide = 8192;
    const size_t split = text.find('x');
    if (split != std::string_view::npos) {
        const Vec2i size{math::toInt(parseNumber(text.substr(0, split))),
                         math::toInt(parseNumber(text.substr(split + 1)))};
        if (math::min(size.x, size.y) > 0 && math::max(size.x, size.y) <= kLargestSide) return size;
    }
    throw BadUsage(fmt::format("\"{}\" is not a size such as 1920x1080", text));
}

} // namespace drive
