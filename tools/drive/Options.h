#pragma once

#include "engine/Prelude.h"

namespace drive {

inline constexpr const char* kUsage =
    "usage: kelsa-drive [--data DIR] [--size 2200x1080] [--phone] [--memory MB] [--fps 60] [--seed N] [--audio OUT.wav] [--window] [--dns adguard|blocker] [--steering arrows|stick|lever] SCRIPT|-";

struct Options {
    std::string script;
    std::string dataFolder; ///< Empty for a new, temporary profile.
    std::string audioFile;
    std::string dns; ///< Empty for a resolver that blocks nothing.
    /// The touch steering chosen in the settings before the script starts; -1 keeps the profile's.
    int steering = -1;
    Vec2i size{2200, 1080};
    bool phone = false;
    bool window = false; ///< Plays in a real window, drawing every frame and taking the system's events.
    int memoryMb = 0;    ///< The device's memory, when not the simulated one's.
    double framesPerSecond = 60;
    uint64_t seed = 1;

    /// Throws BadUsage.
    static Options parse(std::span<char*> arguments);
};

} // namespace drive
