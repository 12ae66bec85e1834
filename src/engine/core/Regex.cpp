/*
 * Wraps PCRE2: a pattern is compiled once into a program that copies of a Regex share read-only,
 * and a search runs it with match data of its own. compile() reports a bad pattern as a Result,
 * which the throwing constructor turns into an exception. find() is the one place that runs a
 * match; findAll() repeats it along the text, and both forms of replace() walk that list, copying
 * the text between matches and adding a substitute for each.
 */
#include "engine/core/Regex.h"

#include "engine/core/Text.h"

// Must stand before the include, because the header uses it to map its generic names to the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace engine {

struct Regex::Program {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, pcre2_code_free};
};

namespace {

using MatchData = std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)>;

/// The library refuses a null pointer, which an empty view may hold.
PCRE2_SPTR bytesOf(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::uint32_t flagsOf(RegexOptions options) {
    // Without PCRE2_MATCH_INVALID_UTF, malformed bytes in a text would end the match with an
    // error, which find() turns into no match.
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options.ignoreCase) flags |= PCRE2_CASELESS;
    if (options.dotMatchesNewline) flags |= PCRE2_DOTALL;
    if (options.multiline) flags |= PCRE2_MULTILINE;
    return flags;
}

std::string errorMessage(int code) {
    PCRE2_UCHAR message[256] = {};
    pcre2_get_error_message(code, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

Regex compileOrThrow(std::string_view pattern, RegexOptions options) {
    Result<Regex> regex = Regex::compile(pattern, options);
    if (!regex) throw std::invalid_argument(regex.error());
    return *regex;
}

std::string expandGroups(std::string_view replacement, const RegexMatch& match) {
    std::string result;
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        // A '$' at the very end gets '\0' here and is copied as it stands, and so is one that
        // names a group the match lacks. One digit is read, so "$12" is group 1 followed by a 2.
        const char next = replacement[i] == '$' && i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        const auto group = static_cast<std::size_t>(next - '0');
        if (next == '$') {
            result += replacement[++i];
        } else if (next >= '0' && next <= '9' && group < match.groups.size()) {
            result += match.groups[group];
            ++i;
        } else {
            result += replacement[i];
        }
    }
    return result;
}

} // namespace

Regex::Regex(std::shared_ptr<const Program> program) : m_program(std::move(program)) {}

Regex::Regex(std::string_view pattern, RegexOptions options) : Regex(compileOrThrow(pattern, options)) {}

Result<Regex> Regex::compile(std::string_view pattern, RegexOptions options) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    auto program = std::make_shared<Program>();
    program->code.reset(
        pcre2_compile(bytesOf(pattern), pattern.size(), flagsOf(options), &error, &errorOffset, nullptr));
    if (!program->code)
        return Failure{text::format("{0} at offset {1} of \"{2}\"", errorMessage(error), errorOffset, pattern)};
    return Regex(std::move(program));
}

std::string Regex::escape(std::string_view literal) {
    constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}-#";
    std::string pattern;
    for (const char symbol : literal) {
        // The bytes of a multi-byte UTF-8 character are all above ASCII, so going byte by byte
        // cannot split one. "a+b" becomes "a\+b".
        if (kSpecial.find(symbol) != std::string_view::npos) pattern += '\\';
        pattern += symbol;
    }
    return pattern;
}

bool Regex::matches(std::string_view text) const {
    return find(text).has_value();
}

std::optional<RegexMatch> Regex::find(std::string_view text, std::size_t from) const {
    const pcre2_code* code = m_program->code.get();
    const MatchData data(pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    // A negative code means no match or an error, such as `from` past the end. The whole text is
    // passed, not its tail, so a lookbehind can see what stands before `from`.
    if (pcre2_match(code, bytesOf(text), text.size(), from, 0, data.get(), nullptr) < 0) return std::nullopt;

    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
    RegexMatch match{bounds[0], {}};
    // Bounds come in pairs of start and end, the whole match first. "(a)|(b)" on "xb" gives offset
    // 1 and the groups "b", "" and "b".
    for (std::uint32_t group = 0; group < pcre2_get_ovector_count(data.get()); ++group, bounds += 2)
        match.groups.emplace_back(bounds[0] == PCRE2_UNSET ? "" : text.substr(bounds[0], bounds[1] - bounds[0]));
    return match;
}

std::vector<RegexMatch> Regex::findAll(std::string_view text) const {
    std::vector<RegexMatch> all;
    std::size_t from = 0;
    while (std::optional<RegexMatch> match = find(text, from)) {
        // Read before the move below, which takes away the groups that end() needs.
        from = match->end();
        all.push_back(std::move(*match));
        if (!all.back().groups[0].empty()) continue;
        // An empty match at the end has no character left to step over. "a*" on "baac" matches at
        // 0, 1, 3 and 4, then stops here.
        if (from == text.size()) break;
        text::decodeNext(text, from); // an empty match would be found again for ever
    }
    return all;
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    return replace(text, [replacement](const RegexMatch& match) { return expandGroups(replacement, match); });
}

std::string Regex::replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string result;
    std::size_t copied = 0;
    for (const RegexMatch& match : findAll(text)) {
        // `copied` is where the previous match ended. With "a*" replaced by "-", "baac" becomes
        // "-b--c-".
        result.append(text.substr(copied, match.offset - copied)).append(replacement(match));
        copied = match.end();
    }
    return result.append(text.substr(copied));
}

} // namespace engine
