#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

/// Bytes that the process may want back later, held in a file of the cache folder instead of its memory: the system
/// keeps what it can of them in its file cache and drops the rest, and reading them back costs a copy. One file for
/// the whole process, made on first use and removed from its folder at once, so that nothing is left of it when the
/// process ends, however it ends. Any thread may call it.
class SpillFile {
public:
    /// Where some bytes lie in the file.
    struct Place {
        int64_t offset = 0;
        size_t size = 0;
    };

    /// Writes the bytes out; nothing when there are none, no file could be had or written, or they would take room
    /// that saves need, and the caller keeps them.
    static std::optional<Place> put(std::span<const std::byte> bytes);
    /// Reads them back, as often as asked, until they are dropped; false when the system fails to.
    static bool read(const Place& place, std::span<std::byte> into);
    /// Once they are no longer wanted: later bytes take their room, and the file shrinks when its end is free.
    static void drop(const Place& place);

    /// Room on the disk that the file never takes: the player's progress comes before it.
    static constexpr int64_t kRoomLeftForSaves = 64 << 20;
    /// While a save of the player's progress waits for room, the file grows no more, whatever room comes back.
    static void giveWay(bool waiting);

    /// What the file holds that is still wanted, and how long it is.
    static int64_t bytesHeld();
    static int64_t fileBytes();
};

/// Bytes kept for later in the spill file, or in memory when it cannot be had. Given back to the file when it goes.
class SpilledBytes {
public:
    SpilledBytes() = default;
    explicit SpilledBytes(std::vector<uint8_t> bytes);
    SpilledBytes(SpilledBytes&& other) noexcept;
    SpilledBytes& operator=(SpilledBytes&& other) noexcept;
    ~SpilledBytes();

    size_t size() const { return m_place ? m_place->size : m_bytes.size(); }
    bool isSpilled() const { return m_place.has_value(); }
    /// What it holds in memory.
    size_t memoryBytes() const { return m_bytes.capacity(); }
    /// The bytes: its own, or read back into `scratch`; nothing when the system fails to read them.
    std::optional<std::span<const uint8_t>> view(std::vector<uint8_t>& scratch) const;

private:
    std::vector<uint8_t> m_bytes;
    std::optional<SpillFile::Place> m_place;
};

} // namespace engine
