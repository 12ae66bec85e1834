#pragma once

#include "engine/Prelude.h"

namespace drive {

/// The game did not do what a step asked; the run ends with status 1.
struct StepFailed : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The script or the command line is wrong; the run ends with status 2.
struct BadUsage : std::runtime_error {
    using runtime_error::runtime_error;
};

/// One line of a script: a command and its arguments, counted from 0. Asking for a bad argument throws BadUsage.
class Step {
public:
    /// Splits at spaces outside double quotes, and drops a # comment. A word that begins with `$RUN` begins with
    /// the run's folder instead, so that what a script writes stays with its own run.
    explicit Step(std::string_view line, std::string_view runFolder = {});

    bool isBlank() const { return m_words.empty(); }
    const std::string& command() const { return m_words.front(); }
    int count() const { return int(m_words.size()) - 1; }

    const std::string& text(int index) const;
    float number(int index) const;
    float number(int index, float fallback) const { return index < count() ? number(index) : fallback; }
    /// Three numbers, from index on.
    Vec3 vector(int index) const { return Vec3{number(index), number(index + 1), number(index + 2)}; }
    /// Which of the words it is.
    int choice(int index, std::initializer_list<std::string_view> words) const;
    /// "on" or "off".
    bool isOn(int index) const { return choice(index, {"off", "on"}) == 1; }

private:
    std::vector<std::string> m_words;
};

/// The word with a leading `$RUN` (alone or before a "/") replaced by the run's folder.
std::string withRunFolder(std::string word, std::string_view runFolder);
double parseNumber(std::string_view text);
/// "1920x1080".
Vec2i parseSize(std::string_view text);

} // namespace drive
