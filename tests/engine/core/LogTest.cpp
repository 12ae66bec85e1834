/*
 * Captures log lines through a sink and checks that the stack trace attached to a line follows the
 * setting for its level. Sink and trace settings are global to Log, so a guard object installs the
 * sink and puts both back when the test ends.
 */
#include "engine/Prelude.h"

#include <gtest/gtest.h>

namespace {

struct Captured {
    std::vector<std::string> lines;
    Captured() {
        // The sink holds this object's address, which is why the destructor must clear it.
        Log::setSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~Captured() {
        Log::setSink({});
        for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception})
            Log::setStackTrace(level, StackTrace::None);
    }
};

// Counts trace lines by their indented "at" prefix, so a line without a trace gives 0.
int frames(const std::string& line) {
    int count = 0;
    for (std::size_t at = line.find("\n    at "); at != std::string::npos; at = line.find("\n    at ", at + 1)) ++count;
    return count;
}

TEST(LogTest, EachLevelCarriesItsOwnKindOfStackTrace) {
    Captured log;
    Log::setStackTrace(LogLevel::Error, StackTrace::GameCode);
    Log::setStackTrace(LogLevel::Exception, StackTrace::Full);
    Log::info("plain");
    Log::warning("also {}", "plain");
    Log::error("traced {}", 1);
    try {
        throw std::runtime_error("thrown");
    } catch (...) {
        // The call passes no exception, so it has to stand inside the handler, where the current
        // one can still be found.
        Log::exception("a test");
    }
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "plain");
    EXPECT_EQ(log.lines[1], "also plain");

    const std::string& game = log.lines[2];
    EXPECT_TRUE(game.starts_with("traced 1\n    at "));
    EXPECT_GT(frames(game), 2);
    // Only the program's own frames: the C library that started it is left out.
    EXPECT_EQ(game.find("libc.so"), std::string::npos) << game;

    const std::string& full = log.lines[3];
    EXPECT_TRUE(full.starts_with("thrown (in a test)\n    at "));
    EXPECT_GT(frames(full), frames(game));
    EXPECT_NE(full.find("libc.so"), std::string::npos) << full;
}

} // namespace
