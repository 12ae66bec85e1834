/*
 * Delivers log lines to a sink or to standard error, with a stack trace appended where the level
 * asks for one. Formatted messages and caught exceptions go through write, which builds the full
 * text and then delivers it under the mutex it shares with setSink. A trace is made by collecting
 * return addresses with the unwinder and looking each up with dladdr.
 */
#include "engine/core/Log.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <unwind.h>

namespace engine::Log {
namespace {

// Recursive, so that a sink may itself log on the same thread without a deadlock.
std::recursive_mutex g_mutex;
Sink g_sink;
// Exception has to stay the last level, or g_traces is too small.
constexpr int kLevels = int(LogLevel::Exception) + 1;
std::array<std::atomic<StackTrace>, kLevels> g_traces{};

// The unwinder runs on phones too, where the C library has no backtrace().
struct Frames {
    static constexpr int kMost = 48;
    std::array<std::uintptr_t, kMost> address{};
    int count = 0;
};

_Unwind_Reason_Code collect(_Unwind_Context* context, void* argument) {
    auto& frames = *static_cast<Frames*>(argument);
    // Ends the walk, so the outermost frames beyond 48 are dropped.
    if (frames.count == Frames::kMost) return _URC_END_OF_STACK;
    if (const std::uintptr_t pc = _Unwind_GetIP(context)) frames.address[frames.count++] = pc;
    return _URC_NO_REASON;
}

// The load address of the module holding this function; trace compares it with a frame's to tell
// the program's own code.
const void* programBase() {
    Dl_info self{};
    return dladdr(reinterpret_cast<const void*>(&programBase), &self) ? self.dli_fbase : nullptr;
}

std::string demangled(const char* symbol) {
    int status = 0;
    char* readable = abi::__cxa_demangle(symbol, nullptr, nullptr, &status);
    // Copied before the buffer is freed. A symbol that is no mangled C++ name stays as it is.
    std::string name = status == 0 && readable ? readable : symbol;
    std::free(readable);
    return name;
}

/// One line a frame, innermost first, without the frames of the log itself.
[[gnu::noinline]] std::string trace(StackTrace kind) {
    Frames frames;
    _Unwind_Backtrace(collect, &frames);
    const void* base = programBase();
    std::string text;
    constexpr int kOwnFrames = 2; // trace() and write()
    for (int i = kOwnFrames; i < frames.count; ++i) {
        // A return address points past its call; one byte back names the caller's own line.
        const auto pc = reinterpret_cast<const void*>(frames.address[i] - 1);
        Dl_info where{};
        const bool known = dladdr(pc, &where) != 0;
        if (kind == StackTrace::GameCode && (!known || where.dli_fbase != base)) continue;
        const char* module = known && where.dli_fname && *where.dli_fname ? where.dli_fname : "?";
        const char* slash = std::strrchr(module, '/');
        // Counted from the module's load address, so it does not change with where the module is
        // loaded: return address 0x5010 and base 0x4000 give 0x100f. For an unknown module the
        // base is 0.
        const auto offset = frames.address[i] - 1 - reinterpret_cast<std::uintptr_t>(known ? where.dli_fbase : nullptr);
        text += fmt::format("\n    at {}+{:#x}", slash ? slash + 1 : module, offset);
        if (known && where.dli_sname) text += " " + demangled(where.dli_sname);
    }
    return text;
}

} // namespace

void setStackTrace(LogLevel level, StackTrace kind) {
    g_traces[int(level)] = kind;
}

StackTrace stackTrace(LogLevel level) {
    return g_traces[int(level)];
}

void write(LogLevel level, std::string_view text) {
    const StackTrace kind = g_traces[int(level)];
    // Traced before the lock is taken, so that symbol lookup does not hold up other threads.
    const std::string traced = kind == StackTrace::None ? std::string() : std::string(text) + trace(kind);
    const std::string_view line = kind == StackTrace::None ? text : std::string_view(traced);
    const std::scoped_lock lock(g_mutex);
    if (g_sink)
        g_sink(level, line);
    else
        print(level, line);
}

void writeFormatted(LogLevel level, fmt::string_view pattern, fmt::format_args arguments) {
    write(level, fmt::vformat(pattern, arguments));
}

std::string exceptionMessage() {
    try {
        // Rethrows to recover the exception's type. With no exception being handled, this would
        // terminate the program.
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

void exception(std::string_view place) {
    // A trace added here shows the stack of the catch block, as the one at the throw is already
    // unwound.
    write(LogLevel::Exception, fmt::format("{} (in {})", exceptionMessage(), place));
}

void setSink(Sink sink) {
    const std::scoped_lock lock(g_mutex);
    g_sink = std::move(sink);
}

void print(LogLevel level, std::string_view text) {
    // Indexed by LogLevel, so the order must match the enumeration.
    constexpr const char* kLabels[] = {"info", "warning", "error", "exception"};
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s: %.*s\n", kLabels[int(level)], int(text.size()), text.data());
}

} // namespace engine::Log
