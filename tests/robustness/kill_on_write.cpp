// Preloaded into the game, kills it in the middle of a chosen file write: KELSA_KILL_WRITING names a part of the
// file's path, KELSA_KILL_AT which of the writes to such files (1 for the first). Half of that write's bytes reach the
// file, then the game dies as a killed one would, with no chance to tidy up.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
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

} // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    static const Write real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    static const char* part = std::getenv("KELSA_KILL_WRITING");
    static const long at = [] {
        const char* text = std::getenv("KELSA_KILL_AT");
        return text ? std::atol(text) : 1L;
    }();
    if (part && *part && count > 0 && descriptor > 2 && writesTo(descriptor, part) && ++s_matching == at) {
        real(descriptor, bytes, count / 2);
        ::kill(::getpid(), SIGKILL);
    }
    return real(descriptor, bytes, count);
}
