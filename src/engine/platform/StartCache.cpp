#include "engine/platform/StartCache.h"

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint32_t kMagic = 0x4b53434b; // "KCSK"
/// Raised whenever the layout of the header changes.
constexpr std::uint32_t kLayout = 1;

struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t layout = kLayout;
    std::uint64_t build = 0;
    std::uint64_t name = 0;
    std::uint64_t size = 0;
    std::uint32_t checksum = 0;
    std::uint32_t spare = 0;
};

std::uint64_t hashOf(std::string_view text) {
    return fnv64({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::uint32_t checksumOf(std::span<const std::uint8_t> bytes) {
    // zlib's CRC takes a length that may be narrower than the span's.
    uLong crc = crc32_z(0, nullptr, 0);
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

/// The GNU build id notes of every object loaded, in the order they were loaded, hashed together: a rebuild of the
/// game or an update of a library it uses changes it.
std::uint64_t loadedBuildIds() {
    struct Found {
        std::vector<std::uint8_t> ids;
        bool programHasOne = false;
        bool first = true;
    } found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            Found& found = *static_cast<Found*>(data);
            const bool program = std::exchange(found.first, false);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + segment.p_vaddr);
                const std::uint8_t* end = at + segment.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const std::uint8_t* name = at + sizeof note;
                    const std::uint8_t* description = name + ((note.n_namesz + 3) & ~3U);
                    const std::uint8_t* next = description + ((note.n_descsz + 3) & ~3U);
                    if (next > end) break;
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        found.ids.insert(found.ids.end(), description, description + note.n_descsz);
                        found.programHasOne = found.programHasOne || program;
                    }
                    at = next;
                }
            }
            return 0;
        },
        &found);
    return found.programHasOne ? fnv64(found.ids) : 0;
}

/// In one read of the size that the file has: the atlases' entry alone is 38 MB.
std::optional<std::vector<std::uint8_t>> readWhole(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::vector<std::uint8_t>> bytes;
    if (::fstat(file, &status) == 0) {
        bytes.emplace(static_cast<std::size_t>(status.st_size));
        for (std::size_t filled = 0; bytes && filled < bytes->size();) {
            const ssize_t count = ::read(file, bytes->data() + filled, bytes->size() - filled);
            if (count > 0)
                filled += static_cast<std::size_t>(count);
            else if (count == 0 || errno != EINTR)
                bytes.reset(); // shorter than it said, or unreadable
        }
    }
    ::close(file);
    return bytes;
}

/// Taken before main, while only the program and the libraries it was linked with are loaded: the graphics driver's
/// own load when a context is made, at a moment that varies from start to start, and a key taken after some of them
/// made every other start miss.
const std::uint64_t g_buildKey = loadedBuildIds();

} // namespace

std::string StartCache::folder() {
    const char* chosen = std::getenv(kVariable);
    return chosen && *chosen && buildKey() != 0 ? std::string(chosen) : std::string();
}

std::uint64_t StartCache::buildKey() {
    return g_buildKey;
}

std::optional<std::vector<std::uint8_t>> StartCache::read(std::string_view name) {
    const std::string where = folder();
    if (where.empty()) return std::nullopt;
    const std::string path = Files::join(where, name);
    if (!Files::exists(path)) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = readWhole(path);
    Header header;
    if (bytes && bytes->size() >= sizeof header) std::memcpy(&header, bytes->data(), sizeof header);
    // Another build's entry is what every rebuild meets, whatever header that build wrote: it is made again and
    // replaced, without a word.
    if (bytes && bytes->size() >= sizeof header && header.magic == kMagic &&
        (header.layout != kLayout || header.build != buildKey() || header.name != hashOf(name)))
        return std::nullopt;
    const std::span<const std::uint8_t> payload =
        bytes && bytes->size() >= sizeof header ? std::span(*bytes).subspan(sizeof header) : std::span<std::uint8_t>();
    if (!bytes || bytes->size() < sizeof header || header.magic != kMagic || header.layout != kLayout ||
        header.size != payload.size() || header.checksum != checksumOf(payload)) {
        Log::warning("[StartCache] {} is damaged; it is made again", path);
        return std::nullopt;
    }
    bytes->erase(bytes->begin(), bytes->begin() + sizeof header);
    return bytes;
}

void StartCache::write(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::string where = folder();
    if (where.empty()) return;
    const std::string path = Files::join(where, name);
    Header header;
    header.build = buildKey();
    header.name = hashOf(name);
    header.size = bytes.size();
    header.checksum = checksumOf(bytes);
    // A name of its own for each process: starts that write the same entry at once never write into one file.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".new";
    const auto written = [&] {
        if (!Files::createFolder(where)) return false;
        const int file = Files::createNew(temporary);
        if (file < 0) return false;
        bool ok = true;
        for (std::span<const std::uint8_t> part :
             {std::span(reinterpret_cast<const std::uint8_t*>(&header), sizeof header), bytes}) {
            while (ok && !part.empty()) {
                const ssize_t count = ::write(file, part.data(), part.size());
                if (count < 0 && errno != EINTR) ok = false;
                if (count > 0) part = part.subspan(static_cast<std::size_t>(count));
            }
        }
        return ::close(file) == 0 && ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    };
    if (!written()) {
        const int fault = errno;
        ::unlink(temporary.c_str());
        Log::warning("[StartCache] {} could not be written: {}", path, std::strerror(fault));
    }
}

void StartCache::warnUnsound(std::string_view name) {
    Log::warning("[StartCache] {} holds what this build cannot read; it is made again", Files::join(folder(), name));
}

} // namespace engine
