#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RegexOptions {
    bool ignoreCase = false;
    bool dotMatchesNewline = false;
    bool multiline = false; ///< `^` and `$` also match at line breaks
};

struct RegexMatch {
    std::size_t offset = 0;          ///< bytes from the start of the text
    std::vector<std::string> groups; ///< 0 is the whole match; a group that took no part is empty

    std::size_t end() const { return offset + groups[0].size(); }
};

/// A compiled Perl-style regular expression over UTF-8. Copies are cheap and usable from any thread.
class Regex {
public:
    /// For patterns written in the code: throws `std::invalid_argument` when it does not compile.
    explicit Regex(std::string_view pattern, RegexOptions options = {});
    /// For patterns that come from data.
    static Result<Regex> compile(std::string_view pattern, RegexOptions options = {});
    /// A pattern that matches exactly this text.
    static std::string escape(std::string_view literal);

    /// Whether it matches anywhere in the text.
    bool matches(std::string_view text) const;
    std::optional<RegexMatch> find(std::string_view text, std::size_t from = 0) const;
    std::vector<RegexMatch> findAll(std::string_view text) const;

    /// Replaces every match. "$1" to "$9" in `replacement` stand for groups and "$$" for a dollar sign.
    std::string replace(std::string_view text, std::string_view replacement) const;
    std::string replace(std::string_view text, const std::function<std::string(const RegexMatch&)>& replacement) const;

private:
    struct Program;
    explicit Regex(std::shared_ptr<const Program> program);

    std::shared_ptr<const Program> m_program;
};

} // namespace engine
