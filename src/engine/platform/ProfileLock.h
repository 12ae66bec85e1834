#pragma once

#include <string>

namespace engine {

/// A data folder played by one game at a time: two games that saved into one would each wipe out what the other kept.
/// The system lets go of the folder when the process ends, however it ends, so a killed game never locks the player
/// out. Any thread may call it.
class ProfileLock {
public:
    enum class Hold {
        Ours,        ///< this process holds the folder
        InUse,       ///< another process holds it
        Unavailable, ///< the system gives no lock there: a folder that cannot be made, or a disk without locks
    };

    /// The file in the folder that is held; what it holds is never read.
    static constexpr const char* kFileName = "profile.lock";

    /// Holds the folder until the process ends or holds another. Asked again for the folder it holds, it gives `Ours`.
    static Hold hold(const std::string& folder);
};

} // namespace engine
