#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The player's files. Paths are UTF-8 with "/"; nothing here throws, and any thread may call it.
class Files {
public:
    /// Where progress is kept: `$XDG_DATA_HOME/kelsa`, unless redirected.
    static std::string dataFolder();
    /// For files that may vanish between runs: `$XDG_CACHE_HOME/kelsa`, or "cache" inside a redirected data folder.
    static std::string cacheFolder();
    /// The player's own documents, where the game leaves files meant for him; "documents" inside a redirected data
    /// folder.
    static std::string documentsFolder();
    static std::string dataPath(std::string_view relative) { return join(dataFolder(), relative); }
    static std::string cachePath(std::string_view relative) { return join(cacheFolder(), relative); }
    /// Redirects all three folders, for the driver and the tests; empty goes back to the defaults. A reset of the
    /// engine's state keeps it, which is how a test restarts the game on the same profile.
    static void setDataFolder(std::string folder);
    /// Makes a new, empty folder in the system's temporary folder.
    static Result<std::string> createTemporaryFolder();

    static std::string join(std::string_view folder, std::string_view name);
    static std::string folderOf(std::string_view path);    ///< "a/b.png" gives "a"
    static std::string nameOf(std::string_view path);      ///< "a/b.png" gives "b.png"
    static std::string stemOf(std::string_view path);      ///< "a/b.png" gives "b"
    static std::string extensionOf(std::string_view path); ///< "a/b.png" gives ".png"
    /// True for one ordinary file name, which cannot lead out of the folder it is joined to.
    static bool isPlainName(std::string_view name);

    static bool exists(const std::string& path); ///< a file, not a folder
    static bool folderExists(const std::string& path);
    static Result<std::int64_t> size(const std::string& path);
    /// The room left for the game on the disk that holds `path`, or its nearest folder that exists.
    static Result<std::int64_t> freeBytes(const std::string& path);
    /// When it was last written, in the ticks of `DateTime`, UTC.
    static Result<std::int64_t> modifiedTicks(const std::string& path);
    /// The full paths of the files directly in the folder, sorted; none when the folder is missing.
    static std::vector<std::string> list(const std::string& folder);
    /// The same, into `paths`, and why the listing stopped short: a missing folder, or one that cannot be read.
    static Status list(const std::string& folder, std::vector<std::string>& paths);

    static Result<std::string> readText(const std::string& path);
    static Result<std::vector<std::uint8_t>> readBytes(const std::string& path);

    /// Creates the folder, writes `<path>.tmp`, flushes it to disk and renames it over `path`: whenever the process
    /// dies, the file is whole, old or new.
    static Status writeText(const std::string& path, std::string_view text);
    static Status writeBytes(const std::string& path, std::span<const std::uint8_t> bytes);
    /// Opens a file for writing that is made anew, owned by nobody else: whatever already stands at `path` (what a
    /// killed write left, a link planted there) is removed first, and never followed. The descriptor, or -1 with the
    /// reason in `errno`.
    static int createNew(const std::string& path);
    /// For logs: neither atomic nor flushed to disk, and never through a link.
    static Status appendText(const std::string& path, std::string_view text);

    /// What kind of trouble a failure given here tells, for a sentence of the game's own in place of the system's.
    enum class Trouble { None, NoRoom, Missing, Refused, Other };
    /// Read from its end, where the system's reason stands: a failure passed on with words before it still tells.
    static Trouble troubleOf(std::string_view failure);

    /// Removes what writes cut short left in the folder and below it: the temporary files beside their targets,
    /// links planted in their place included. For the start, before anything writes; how many it removed.
    static int removeUnfinished(const std::string& folder);

    static Status createFolder(const std::string& path);
    /// Both replace the target.
    static Status copy(const std::string& from, const std::string& to);
    static Status move(const std::string& from, const std::string& to);
    /// Removing what is not there succeeds.
    static Status remove(const std::string& path);
    static Status removeFolder(const std::string& path);
};

} // namespace engine
