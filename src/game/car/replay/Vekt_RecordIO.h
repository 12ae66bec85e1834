#pragma once

#include "game/car/replay/RecordedClip.h"

/// Replay files: one JSON file for each clip. Failures are logged, and never reach the caller.
struct Vekt_RecordIO {
    /// Created when missing.
    static std::string Dir();
    static void Save(const RecordedClip& clip);
    static std::string MakeSafeFileName(std::string_view name);
    /// Skips files that are damaged or hold a number that is not finite.
    static std::vector<RecordedClip> LoadAll();
};
