/*
 * Reads a whole regular file into memory under a size limit and answers with either its bytes or
 * the kind of refusal. The path is opened once, and the checks and reads that follow go through
 * that descriptor, so they concern the same file even if the path is renamed meanwhile. Failures
 * leave through one lambda, which drops the bytes gathered so far.
 */
#include "engine/platform/ChosenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

ChosenFile::Read ChosenFile::read(const std::string& path, std::int64_t limit) {
    Read read;
    const auto refuse = [&read](Refusal refusal, std::string error = {}) {
        read.refusal = refusal;
        read.bytes = {};
        read.error = std::move(error);
        return std::move(read);
    };
    // Without O_NONBLOCK, opening a pipe waits for a writer that never comes.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return refuse(errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::Unreadable, reason(errno));
    // Closes the descriptor on each of the returns below.
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } const closer{descriptor};

    struct stat facts {};
    if (::fstat(descriptor, &facts) != 0) return refuse(Refusal::Unreadable, reason(errno));
    if (!S_ISREG(facts.st_mode)) return refuse(Refusal::NotAFile);
    if (facts.st_size > limit) return refuse(Refusal::TooLarge);

    // One byte past the limit tells a file that grew after it was measured.
    const std::size_t most = static_cast<std::size_t>(limit) + 1;
    for (std::size_t filled = 0;;) {
        // Never 0, as `filled` is at most `limit` here, so a count of 0 can only mean the end.
        // With a limit of 100, a file of 100 bytes is asked for 101, then for 1 more, which yields
        // 0 and ends the loop.
        const std::size_t wanted = std::min(kChunk, most - filled);
        read.bytes.resize(filled + wanted);
        const ssize_t count = ::read(descriptor, read.bytes.data() + filled, wanted);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return refuse(Refusal::Unreadable, reason(errno));
        filled += static_cast<std::size_t>(count);
        if (filled > static_cast<std::size_t>(limit)) return refuse(Refusal::TooLarge);
        if (count == 0) {
            read.bytes.resize(filled);
            return read;
        }
    }
}

} // namespace engine
