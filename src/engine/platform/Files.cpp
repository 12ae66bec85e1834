/*
 * Finds the game's folders and reads, writes, copies and removes files on a POSIX system, handing
 * errors back as values made of the path and the system's reason. Whole-file writes and copies
 * share one path: the folder is created, createNew() opens a ".tmp" file beside the target, the
 * bytes are flushed, and a rename puts them in place. What an interrupted run leaves under that
 * suffix is what removeUnfinished() looks for. The only state shared between calls is the
 * redirected folder, kept behind a mutex.
 */
#include "engine/platform/Files.h"

#include "engine/core/DateTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kGameFolder = "kelsa";
constexpr mode_t kNewFileMode = 0666; // less the user's mask
constexpr std::size_t kReadChunk = 64 * 1024;

/// Not a `Static`: it has to outlive a reset.
struct Redirection {
    std::mutex mutex;
    std::string folder;
};

Redirection& redirection() {
    static Redirection instance;
    return instance;
}

// Returns a copy made under the lock, so callers go on with it unlocked while another thread may
// redirect. They ask once and keep the answer, so the test for empty and the path built from it
// agree.
std::string redirectedFolder() {
    const std::scoped_lock lock(redirection().mutex);
    return redirection().folder;
}

/// By the XDG rules, a variable that is unset or not an absolute path is ignored.
std::string userFolder(const char* variable, std::string_view underHome) {
    const char* chosen = std::getenv(variable);
    if (chosen && chosen[0] == '/') return Files::join(chosen, kGameFolder);
    const char* home = std::getenv("HOME");
    // With HOME as "/home/a" and "XDG_DATA_HOME" unset this gives "/home/a/.local/share/kelsa";
    // without HOME the path starts at the current folder.
    return Files::join(Files::join(home ? home : ".", underHome), kGameFolder);
}

Failure failure(const std::string& path, std::error_code error) {
    return Failure{path + ": " + error.message()};
}

// Call it straight after the call that failed: any system call in between may overwrite `errno`.
Failure lastFailure(const std::string& path) {
    return failure(path, std::error_code(errno, std::generic_category()));
}

Status statusOf(const std::string& path, std::error_code error) {
    return error ? failure(path, error) : Status();
}

/// An open file descriptor. A call that returns false leaves its reason in `errno`.
class OpenFile {
public:
    // The mode matters only when the flags include O_CREAT. O_CLOEXEC keeps the descriptor from
    // passing to a program the process may execute.
    OpenFile(const std::string& path, int flags)
        : m_descriptor(::open(path.c_str(), flags | O_CLOEXEC, kNewFileMode)) {}
    explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
    // A copy would close the same descriptor twice, and the second close could hit a file opened
    // since under that number.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (isOpen()) ::close(m_descriptor);
    }

    bool isOpen() const { return m_descriptor >= 0; }
    bool flushToDisk() { return ::fsync(m_descriptor) == 0; }

    bool write(std::string_view bytes) {
        // One write may take only part of the bytes, so the loop drops what was taken and goes on.
        // An interrupted call returns -1 with EINTR, leaves the view as it was and is simply tried
        // again.
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR) return false;
            if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    // Grows the buffer by a chunk before each read and trims it at the end, without asking for the
    // size first. A file of 100000 bytes typically comes as 65536, then 34464, then 0, which ends
    // the loop and cuts the buffer back to 100000. An interrupted read leaves `filled` alone and
    // repeats.
    template <class Bytes> bool readAll(Bytes& bytes) {
        for (std::size_t filled = 0;;) {
            bytes.resize(filled + kReadChunk);
            const ssize_t count = ::read(m_descriptor, bytes.data() + filled, kReadChunk);
            if (count < 0 && errno != EINTR) return false;
            if (count > 0) filled += static_cast<std::size_t>(count);
            if (count == 0) {
                bytes.resize(filled);
                return true;
            }
        }
    }

    /// What is left to read, a piece at a time.
    bool copyTo(OpenFile& target) {
        std::string piece(kReadChunk, '\0');
        for (;;) {
            const ssize_t count = ::read(m_descriptor, piece.data(), piece.size());
            if (count < 0 && errno == EINTR) continue;
            // Zero is the end of the source and means success; a negative count here is a real
            // error, since EINTR has been dealt with above.
            if (count <= 0) return count == 0;
            if (!target.write(std::string_view(piece.data(), static_cast<std::size_t>(count)))) return false;
        }
    }

private:
    int m_descriptor;
};

template <class Bytes> Result<Bytes> readWhole(const std::string& path) {
    OpenFile file(path, O_RDONLY);
    Bytes bytes;
    // The failure is built before `file` is destroyed, so the close in its destructor cannot
    // change the reason first.
    if (!file.isOpen() || !file.readAll(bytes)) return lastFailure(path);
    return bytes;
}

Status createFolderFor(const std::string& path) {
    const std::string folder = Files::folderOf(path);
    // A bare name such as "a.txt" has no folder part, and there is nothing to create for it.
    return folder.empty() ? Status() : Files::createFolder(folder);
}

Status writeAndFlush(const std::string& path, std::string_view bytes) {
    OpenFile file(Files::createNew(path));
    if (!file.isOpen() || !file.write(bytes) || !file.flushToDisk()) return lastFailure(path);
    return {};
}

} // namespace

std::string Files::dataFolder() {
    const std::string redirected = redirectedFolder();
    return redirected.empty() ? userFolder("XDG_DATA_HOME", ".local/share") : redirected;
}

std::string Files::cacheFolder() {
    const std::string redirected = redirectedFolder();
    return redirected.empty() ? userFolder("XDG_CACHE_HOME", ".cache") : join(redirected, "cache");
}

std::string Files::documentsFolder() {
    const std::string redirected = redirectedFolder();
    if (!redirected.empty()) return join(redirected, "documents");
    const char* chosen = std::getenv("XDG_DOCUMENTS_DIR");
    if (chosen && chosen[0] == '/') return chosen;
    const char* home = std::getenv("HOME");
    return join(home ? home : ".", "Documents");
}

void Files::setDataFolder(std::string folder) {
    const std::scoped_lock lock(redirection().mutex);
    redirection().folder = std::move(folder);
}

Result<std::string> Files::createTemporaryFolder() {
    std::error_code error;
    // mkdtemp replaces the six X's inside this very string, so `path` holds the real name once the
    // call succeeds.
    std::string path = join(fs::temp_directory_path(error).string(), std::string(kGameFolder) + "-XXXXXX");
    if (error) return failure("temporary folder", error);
    if (!::mkdtemp(path.data())) return lastFailure(path);
    return path;
}

// Adds a slash only where one is needed: "a" and "a/" joined with "b" both give "a/b", and an
// empty folder gives "b" alone. An absolute name does not replace the folder: "a" with "/b" gives
// "a//b".
std::string Files::join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path.append(name);
}

std::string Files::folderOf(std::string_view path) {
    return fs::path(path).parent_path().string();
}

std::string Files::nameOf(std::string_view path) {
    return fs::path(path).filename().string();
}

std::string Files::stemOf(std::string_view path) {
    return fs::path(path).stem().string();
}

std::string Files::extensionOf(std::string_view path) {
    return fs::path(path).extension().string();
}

bool Files::isPlainName(std::string_view name) {
    // A zero byte is refused because the system calls take C strings and would end the name there.
    const auto isForbidden = [](char symbol) { return symbol == '/' || symbol == '\\' || symbol == '\0'; };
    return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isForbidden);
}

// Links are followed, so a link to a regular file counts as one. An error, such as a folder that
// may not be searched, reads as false.
bool Files::exists(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool Files::folderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

Result<std::int64_t> Files::size(const std::string& path) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(path, error);
    if (error) return failure(path, error);
    return static_cast<std::int64_t>(bytes);
}

Result<std::int64_t> Files::freeBytes(const std::string& path) {
    std::string nearest = path;
    std::error_code ignored;
    // Climbs until something exists, since statvfs needs a real path. The root is its own parent,
    // which ends the climb there; a relative path such as "a/b" may shrink to nothing, and then
    // the current folder is asked.
    while (!nearest.empty() && !fs::exists(nearest, ignored) && folderOf(nearest) != nearest)
        nearest = folderOf(nearest);
    struct statvfs disk {};
    if (::statvfs(nearest.empty() ? "." : nearest.c_str(), &disk) != 0) return lastFailure(nearest);
    // f_bavail counts the blocks open to ordinary users, leaving out those reserved for root, in
    // units of f_frsize: 1000 blocks of 4096 bytes give 4096000.
    return static_cast<std::int64_t>(disk.f_bavail) * static_cast<std::int64_t>(disk.f_frsize);
}

Result<std::int64_t> Files::modifiedTicks(const std::string& path) {
    constexpr std::int64_t kNanosecondsPerTick = 100;
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0) return lastFailure(path);
    // The seconds are converted first and the fraction added in whole ticks, rounded down: 250
    // nanoseconds add 2.
    return DateTime::fromUnixSeconds(facts.st_mtim.tv_sec).ticks() + facts.st_mtim.tv_nsec / kNanosecondsPerTick;
}

std::vector<std::string> Files::list(const std::string& folder) {
    std::vector<std::string> paths;
    list(folder, paths); // A missing or unreadable folder has no files to give.
    return paths;
}

// Adds to what `paths` already holds and sorts the whole of it, the caller's earlier entries
// included. On an error the files found so far stay in it beside the failure.
Status Files::list(const std::string& folder, std::vector<std::string>& paths) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (exists(entry->path())) paths.push_back(entry->path());
    std::ranges::sort(paths);
    if (error) return Failure{error.message()};
    return {};
}

Result<std::string> Files::readText(const std::string& path) {
    return readWhole<std::string>(path);
}

Result<std::vector<std::uint8_t>> Files::readBytes(const std::string& path) {
    return readWhole<std::vector<std::uint8_t>>(path);
}

int Files::createNew(const std::string& path) {
    // O_EXCL makes the open fail on whatever already has the name, a link included, so success
    // means that this call created the file.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int descriptor = ::open(path.c_str(), kFlags, kNewFileMode);
    // Only a name already taken is worth a second try; other failures go back with `errno`
    // untouched. The retry below happens once, so a name taken again in between ends in EEXIST.
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
    // What a killed write left, or a link planted there: unlinking takes the name away and never its target.
    if (::unlink(path.c_str()) != 0) return -1;
    return ::open(path.c_str(), kFlags, kNewFileMode);
}

// Each step runs only if those before it succeeded. The flush comes before the rename, or a power
// cut could leave the new name on a file whose bytes never reached the disk. The temporary file
// stands in the target's own folder because a rename cannot cross file systems.
Status Files::writeText(const std::string& path, std::string_view text) {
    const std::string temporary = path + ".tmp";
    Status status = createFolderFor(path);
    if (status) status = writeAndFlush(temporary, text);
    if (status && ::rename(temporary.c_str(), path.c_str()) != 0) status = lastFailure(path);
    // The status already holds its message, so this unlink may change `errno` freely, and it does
    // no harm when the temporary file was never made.
    if (!status) ::unlink(temporary.c_str());
    return status;
}

Status Files::writeBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Only the type of the pointer changes: the length travels with it, so zero bytes are written
    // like the others.
    return writeText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status Files::appendText(const std::string& path, std::string_view text) {
    if (Status status = createFolderFor(path); !status) return status;
    // A log's name is known to anyone: a link planted there would take its lines into another file.
    OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW);
    if (!file.isOpen() || !file.write(text)) return lastFailure(path);
    return {};
}

// Works back from the text to the error code by comparing the reason with the message of each code
// in turn. "Saving: a.txt: No space left on device" is cut after its last ": " and gives NoRoom.
// Text that matches no message gives None, while a known code outside the groups below gives
// Other.
Files::Trouble Files::troubleOf(std::string_view failure) {
    // Every failure here ends with the system's reason, as `failure` above writes it.
    constexpr int kLastCode = 133;
    const std::size_t colon = failure.rfind(": ");
    // A failure may be the bare reason, as list() makes it; with no ": " in it the whole text is
    // compared.
    const std::string_view reason = colon == std::string_view::npos ? failure : failure.substr(colon + 2);
    for (int code = 1; code <= kLastCode; ++code) {
        if (reason != std::generic_category().message(code)) continue;
        switch (code) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Trouble::NoRoom;
        case ENOENT:
        case ENOTDIR: return Trouble::Missing;
        case EACCES:
        case EPERM:
        case EROFS: return Trouble::Refused;
        default: return Trouble::Other;
        }
    }
    return Trouble::None;
}

int Files::removeUnfinished(const std::string& folder) {
    int removed = 0;
    std::error_code error;
    // Links to folders are not followed: what lies beyond them is not the game's.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // The link test looks at the entry itself and not at its target, so a dangling link counts
        // too. Folders are left alone even when their name ends in ".tmp".
        const bool file = entry->is_symlink(error) || entry->is_regular_file(error);
        if (file && entry->path().extension() == ".tmp" && ::unlink(entry->path().c_str()) == 0) ++removed;
    }
    return removed;
}

Status Files::createFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // A folder that already exists is no error to create_directories, so callers need not look
    // first.
    return statusOf(path, error);
}

Status Files::copy(const std::string& from, const std::string& to) {
    // A piece at a time: a song of a couple of hundred MB never sits in memory whole.
    OpenFile source(from, O_RDONLY);
    // The source is opened before anything is created, so a missing one leaves the target and its
    // folder untouched.
    if (!source.isOpen()) return lastFailure(from);
    const std::string temporary = to + ".tmp";
    Status status = createFolderFor(to);
    if (status) {
        // The inner block closes the target before the rename below.
        OpenFile target(createNew(temporary));
        if (!target.isOpen() || !source.copyTo(target) || !target.flushToDisk()) status = lastFailure(temporary);
    }
    if (status && ::rename(temporary.c_str(), to.c_str()) != 0) status = lastFailure(to);
    if (!status) ::unlink(temporary.c_str());
    return status;
}

Status Files::move(const std::string& from, const std::string& to) {
    if (Status status = createFolderFor(to); !status) return status;
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    // EXDEV means that a rename cannot reach across file systems. Any other reason would not be
    // helped by copying, so it is reported at once.
    if (errno != EXDEV) return lastFailure(from);
    const Status copied = copy(from, to); // the two are on different disks
    // The source goes only after the copy is complete and in place. If removing it fails, both
    // files remain and the failure is returned.
    return copied ? remove(from) : copied;
}

Status Files::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? Status() : lastFailure(path);
}

Status Files::removeFolder(const std::string& path) {
    std::error_code error;
    // A path that does not exist is no error here either: remove_all then counts nothing removed.
    fs::remove_all(path, error);
    return statusOf(path, error);
}

} // namespace engine
