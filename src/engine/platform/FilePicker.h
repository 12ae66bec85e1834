#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The file picker of a device whose system has none the game can call (the desktop): the game asks, and whoever
/// takes the request answers it, the game's own file list or a script. One request is open at a time. Main thread.
class FilePicker {
public:
    enum class Kind : std::uint8_t { Picture, File, Song };

    /// The chosen file's path; an empty path with a reason is a failure, with none a cancel.
    using Reply = std::function<void(std::string path, std::string error)>;

    struct Request {
        Kind kind = Kind::File;
        /// Lower case with the dot, such as ".png"; empty for any file.
        std::vector<std::string> extensions;
    };

    /// A request still open is answered as cancelled first.
    static void pick(Request request, Reply reply);
    /// The open request, if any.
    static std::optional<Request> open();
    /// Answers the open request with a file; false when none is open. The reply runs before it returns.
    static bool answer(const std::string& path);
    static bool cancel();
    /// Whether the file is of a kind the open request takes, by its extension.
    static bool accepts(const Request& request, const std::string& path);

    /// Raised when a request opens.
    static Static<Event<>> opened;
};

} // namespace engine
