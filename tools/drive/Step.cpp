/*
 * Turns a script line into words and gives them out as text, numbers or choices. The constructor
 * fills the word list with the command first, and the accessors reach the arguments through
 * `text`, which does the bounds check for them. Text that does not parse ends in BadUsage.
 */
#include "Step.h"

#include <charconv>
#include <fmt/format.h>

namespace drive {

namespace {

constexpr std::string_view kRunFolder = "$RUN";

} // namespace

Step::Step(std::string_view line, std::string_view runFolder) {
    constexpr std::string_view kSpaces = " \t\r";
    while (true) {
        line.remove_prefix(std::min(line.find_first_not_of(kSpaces), line.size()));
        if (line.empty() || line.front() == '#') return;
        const bool quoted = line.front() == '"';
        // `quoted` counts as 0 or 1 in the lengths below, which drops both quote marks: for `"a b"
        // c`, end is 4, the word is `a b`, and 5 characters are removed.
        const size_t end = quoted ? line.find('"', 1) : std::min(line.find_first_of(kSpaces), line.size());
        if (end == std::string_view::npos) throw BadUsage("a quote is not closed");
        m_words.push_back(withRunFolder(std::string(line.substr(quoted, end - quoted)), runFolder));
        line.remove_prefix(end + quoted);
    }
}

const std::string& Step::text(int index) const {
    // A blank line has a count of -1, so index 0 throws here too.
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

std::string withRunFolder(std::string word, std::string_view runFolder) {
    // With the folder `out/7`, `$RUN/a.png` becomes `out/7/a.png`, while `$RUNNER` stays as it is.
    if (!runFolder.empty() && word.starts_with(kRunFolder) &&
        (word.size() == kRunFolder.size() || word[kRunFolder.size()] == '/'))
        word.replace(0, kRunFolder.size(), runFolder);
    return word;
}

double parseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" fails; from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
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
