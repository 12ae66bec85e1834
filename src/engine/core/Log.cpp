#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine::Log {
namespace {

std::recursive_mutex g_mutex;
Sink g_sink;

} // namespace

void write(LogLevel level, std::string_view text) {
    const std::scoped_lock lock(g_mutex);
    if (g_sink)
        g_sink(level, text);
    else
        print(level, text);
}

void writeFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args arguments) {
    write(level, fmt::vformat(pattern, arguments));
}

std::string exceptionMessage() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

void exception(std::string_view place) {
    write(LogLevel::Exception, fmt::format("{} (in {})", exceptionMessage(), place));
}

void setSink(Sink sink) {
    const std::scoped_lock lock(g_mutex);
    g_sink = std::move(sink);
}

void print(LogLevel level, std::string_view text) {
    constexpr const char* kLabels[] = {"info", "warning", "error", "exception"};
    std::fprintf(stderr, "%s: %.*s\n", kLabels[int(level)], int(text.size()), text.data());
}

} // namespace engine::Log
