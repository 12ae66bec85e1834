#include "engine/platform/SpillFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#if defined(__linux__)
// The hole-punching flag: glibc's fcntl.h brings it, other C libraries of the same kernel may not.
#include <linux/falloc.h>
#endif

#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

/// Not a `Static`: what waits in the file may outlive a reset of the engine's state, and statics that are let go at
/// the process's end still give their bytes back, so it is never destroyed.
struct Spill {
    std::mutex mutex;
    int descriptor = -1;
    bool failed = false;
    bool givingWay = false;
    /// The disk's room when last asked, and what the file has taken of it since.
    int64_t roomWhenLooked = 0;
    int64_t takenSinceLook = 0;
    int64_t end = 0;
    int64_t held = 0;
    /// Stretches before `end` that nothing wants, by where they begin, none touching another or the end.
    std::map<int64_t, int64_t> free;
};

Spill& spill() {
    static Spill& instance = *new Spill;
    return instance;
}

/// With the lock held.
bool open(Spill& state) {
    if (state.descriptor >= 0) return true;
    if (state.failed) return false;
    const std::string folder = Files::cacheFolder();
    std::string path = Files::join(folder, "spill-XXXXXX");
    if (Files::createFolder(folder)) state.descriptor = ::mkostemp(path.data(), O_CLOEXEC);
    if (state.descriptor < 0) {
        state.failed = true;
        Log::warning("[SpillFile] no file could be made in {}: {}; what would wait there stays in memory", folder,
                     std::strerror(errno));
        return false;
    }
    // Open files outlive their name, and the system takes the bytes back once the process has gone.
    ::unlink(path.c_str());
    return true;
}

/// With the lock held: whether the disk keeps room for saves once `size` more bytes are written. The disk is asked
/// again only once so much has been written since, or what it had then runs low: others write to it too.
bool leavesRoomForSaves(Spill& state, int64_t size) {
    constexpr int64_t kLookAgainAfter = 16 << 20;
    if (state.givingWay) return false;
    const int64_t left = state.roomWhenLooked - state.takenSinceLook - size;
    if (state.takenSinceLook >= kLookAgainAfter || left < 2 * SpillFile::kRoomLeftForSaves) {
        struct statvfs disk {};
        if (::fstatvfs(state.descriptor, &disk) != 0) return true;
        state.roomWhenLooked = static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
        state.takenSinceLook = 0;
    }
    if (state.roomWhenLooked - state.takenSinceLook - size < SpillFile::kRoomLeftForSaves) return false;
    state.takenSinceLook += size;
    return true;
}

/// With the lock held: the first free stretch that fits, else the end. Nothing when the disk has no room to spare: a
/// stretch given back had its room given back to the disk too.
std::optional<int64_t> take(Spill& state, int64_t size) {
    if (!leavesRoomForSaves(state, size)) return std::nullopt;
    for (auto stretch = state.free.begin(); stretch != state.free.end(); ++stretch) {
        if (stretch->second < size) continue;
        const auto [offset, length] = *stretch;
        state.free.erase(stretch);
        if (length > size) state.free.emplace(offset + size, length - size);
        return offset;
    }
    return std::exchange(state.end, state.end + size);
}

/// With the lock held.
void giveBack(Spill& state, int64_t offset, int64_t size) {
    auto next = state.free.lower_bound(offset);
    if (next != state.free.begin()) {
        if (const auto before = std::prev(next); before->first + before->second == offset) {
            offset = before->first;
            size += before->second;
            state.free.erase(before);
        }
    }
    if (next != state.free.end() && offset + size == next->first) {
        size += next->second;
        state.free.erase(next);
    }
    // At the end, the disk gets the room back; before it, where the system can leave a hole.
    if (offset + size >= state.end && ::ftruncate(state.descriptor, offset) == 0) {
        state.end = offset;
        return;
    }
    state.free.emplace(offset, size);
#if defined(__linux__)
    ::fallocate(state.descriptor, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, size);
#endif
}

bool writeAt(int descriptor, std::span<const std::byte> bytes, int64_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno != EINTR) return false;
        if (written <= 0) continue;
        bytes = bytes.subspan(static_cast<size_t>(written));
        offset += written;
    }
    return true;
}

} // namespace

std::optional<SpillFile::Place> SpillFile::put(std::span<const std::byte> bytes) {
    if (bytes.empty()) return std::nullopt;
    Spill& state = spill();
    Place place{0, bytes.size()};
    int descriptor = -1;
    {
        const std::scoped_lock lock(state.mutex);
        if (!open(state)) return std::nullopt;
        descriptor = state.descriptor;
        const std::optional<int64_t> offset = take(state, static_cast<int64_t>(bytes.size()));
        if (!offset) return std::nullopt;
        place.offset = *offset;
        state.held += static_cast<int64_t>(bytes.size());
    }
    // Beside other writers: each has its own stretch of the file.
    if (writeAt(descriptor, bytes, place.offset)) return place;
    drop(place);
    return std::nullopt;
}

bool SpillFile::read(const Place& place, std::span<std::byte> into) {
    if (into.size() != place.size) return false;
    const int descriptor = [] {
        const std::scoped_lock lock(spill().mutex);
        return spill().descriptor;
    }();
    int64_t offset = place.offset;
    while (!into.empty()) {
        const ssize_t count = ::pread(descriptor, into.data(), into.size(), offset);
        if (count == 0 || (count < 0 && errno != EINTR)) return false;
        if (count < 0) continue;
        into = into.subspan(static_cast<size_t>(count));
        offset += count;
    }
    return true;
}

void SpillFile::drop(const Place& place) {
    Spill& state = spill();
    const std::scoped_lock lock(state.mutex);
    state.held -= static_cast<int64_t>(place.size);
    giveBack(state, place.offset, static_cast<int64_t>(place.size));
}

void SpillFile::giveWay(bool waiting) {
    const std::scoped_lock lock(spill().mutex);
    spill().givingWay = waiting;
}

int64_t SpillFile::bytesHeld() {
    const std::scoped_lock lock(spill().mutex);
    return spill().held;
}

int64_t SpillFile::fileBytes() {
    const std::scoped_lock lock(spill().mutex);
    return spill().end;
}

SpilledBytes::SpilledBytes(std::vector<uint8_t> bytes) : m_place(SpillFile::put(std::as_bytes(std::span(bytes)))) {
    if (!m_place) m_bytes = std::move(bytes);
}

SpilledBytes::SpilledBytes(SpilledBytes&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_place(std::exchange(other.m_place, std::nullopt)) {}

SpilledBytes& SpilledBytes::operator=(SpilledBytes&& other) noexcept {
    if (this == &other) return *this;
    if (m_place) SpillFile::drop(*m_place);
    m_bytes = std::move(other.m_bytes);
    m_place = std::exchange(other.m_place, std::nullopt);
    return *this;
}

SpilledBytes::~SpilledBytes() {
    if (m_place) SpillFile::drop(*m_place);
}

std::optional<std::span<const uint8_t>> SpilledBytes::view(std::vector<uint8_t>& scratch) const {
    if (!m_place) return std::span<const uint8_t>(m_bytes);
    scratch.resize(m_place->size);
    if (!SpillFile::read(*m_place, std::as_writable_bytes(std::span(scratch)))) return std::nullopt;
    return std::span<const uint8_t>(scratch);
}

} // namespace engine
