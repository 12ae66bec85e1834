#pragma once

#include <fmt/core.h>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

/// What a log line of some level carries after its text.
enum class StackTrace {
    None,     // nothing: the cheap default
    GameCode, // the frames of the program itself, leaving out system libraries
    Full,     // every frame
};

/// The log; safe on any thread. With arguments the text is a fmt pattern, alone it is taken as it stands.
namespace Log {

void write(LogLevel level, std::string_view text);
void writeFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args arguments);

inline void info(std::string_view text) {
    write(LogLevel::Info, text);
}
inline void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
inline void error(std::string_view text) {
    write(LogLevel::Error, text);
}

template <class First, class... Rest>
void info(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest) {
    writeFormatted(LogLevel::Info, pattern, fmt::make_format_args(first, rest...));
}
template <class First, class... Rest>
void warning(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest) {
    writeFormatted(LogLevel::Warning, pattern, fmt::make_format_args(first, rest...));
}
template <class First, class... Rest>
void error(fmt::format_string<const First&, const Rest&...> pattern, const First& first, const Rest&... rest) {
    writeFormatted(LogLevel::Error, pattern, fmt::make_format_args(first, rest...));
}

/// Inside a catch block: logs the exception being handled, after the name of the place.
void exception(std::string_view place);
/// Inside a catch block: the message of the exception being handled.
std::string exceptionMessage();

/// Lines of this level end with a stack trace of the given kind; every level starts with none.
void setStackTrace(LogLevel level, StackTrace kind);
StackTrace stackTrace(LogLevel level);

using Sink = std::function<void(LogLevel, std::string_view)>;
/// Sends lines to sink instead of the standard error stream; an empty sink restores it.
void setSink(Sink sink);
/// Writes one line to the standard error stream.
void print(LogLevel level, std::string_view text);

} // namespace Log

/// Runs action; an exception is logged with the place and swallowed. False when it threw.
template <class Action> bool guarded(std::string_view place, Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        Log::exception(place);
        return false;
    }
}

/// Runs its action when the scope ends, also when a routine is stopped. An exception in it is logged.
template <class Action> class Finally {
public:
    explicit Finally(Action action) : m_action(std::move(action)) {}
    Finally(const Finally&) = delete;
    ~Finally() { guarded("a clean-up", m_action); }

private:
    Action m_action;
};

} // namespace engine
