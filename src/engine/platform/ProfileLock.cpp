#include "engine/platform/ProfileLock.h"

#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace engine {
namespace {

/// Not a `Static`: a reset of the engine's state is the same game going on, on the same folder.
struct Held {
    std::mutex mutex;
    std::string folder;
    int descriptor = -1;
};

Held& held() {
    static Held instance;
    return instance;
}

} // namespace

ProfileLock::Hold ProfileLock::hold(const std::string& folder) {
    Held& state = held();
    const std::scoped_lock lock(state.mutex);
    if (state.descriptor >= 0 && state.folder == folder) return Hold::Ours;
    // Closed, never unlocked: a child forked with the descriptor shares the lock, and must not take it away.
    if (state.descriptor >= 0) ::close(state.descriptor);
    state.descriptor = -1;
    state.folder.clear();

    if (!Files::createFolder(folder)) return Hold::Unavailable;
    // Never made anew: the other game holds the file that stands there. A link planted in its place is not followed.
    // Open for reading alone, it neither writes nor keeps the disk from being made read-only.
    const std::string path = Files::join(folder, kFileName);
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); // a read-only folder
    if (descriptor < 0) return Hold::Unavailable;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool inUse = errno == EWOULDBLOCK;
        ::close(descriptor);
        return inUse ? Hold::InUse : Hold::Unavailable;
    }
    state.folder = folder;
    state.descriptor = descriptor;
    return Hold::Ours;
}

} // namespace engine
