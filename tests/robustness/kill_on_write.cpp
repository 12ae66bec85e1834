// Preloaded into the game, kills it in the middle of a chosen file write: KELSA_KILL_WRITING names a part of the
// file's path, KELSA_KILL_AT which of the writes to such files (1 for the first; 0 never kills, only counts them).
// KELSA_KILL_FRACTION of that write's bytes reach the file (half unless given), then the game dies as a killed one
// would, with no chance to tidy up. KELSA_KILL_COUNT names a file that learns, at a clean exit, how many writes
// matched, so that a test can choose its moments among them.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

using Write = ssize_t (*)(int, const void*, size_t);

std::atomic<long> s_matching = 0;

bool writesTo(int descriptor, const char* part) {
    char link[32];
    char target[4096];
    const int length = std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    if (length <= 0) return false;
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    if (size <= 0) return false;
    target[size] = '\0';
    return std::strstr(target, part) != nullptr;
}

Write realWrite() {
    static const Write real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    return real;
}

[[gnu::destructor]] void tellCount() {
    const char* path = std::getenv("KELSA_KILL_COUNT");
    if (!path || !*path) return;
    const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", s_matching.load());
    if (length > 0) realWrite()(file, text, static_cast<size_t>(length));
    ::close(file);
}

} // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    static const char* part = std::getenv("KELSA_KILL_WRITING");
    static const long at = [] {
        const char* text = std::getenv("KELSA_KILL_AT");
        return text ? std::atol(text) : 1L;
    }();
    static const double fraction = [] {
        const char* text = std::getenv("KELSA_KILL_FRACTION");
        const double given = text ? std::atof(text) : 0.5;
        return given >= 0 && given < 1 ? given : 0.5;
    }();
    if (part && *part && count > 0 && descriptor > 2 && writesTo(descriptor, part) && ++s_matching == at) {
        realWrite()(descriptor, bytes, static_cast<size_t>(static_cast<double>(count) * fraction));
        ::kill(::getpid(), SIGKILL);
    }
    return realWrite()(descriptor, bytes, count);
}
