#pragma once

#include "engine/audio/mixing/Voice.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// Voices made ahead and handed out again once nothing mixes them any more, so that starting a sound, a footstep or a
/// shot, allocates nothing. Main thread only; the mixer's copies of a voice keep it out of the pool until dropped.
class VoicePool {
public:
    static constexpr int kMadeAhead = 64;

    std::shared_ptr<Voice> take(std::shared_ptr<const SampleData> data, int position, std::int64_t startFrame);
    /// Lets go of the clips that idle voices still hold, so that a clip released elsewhere is freed.
    void releaseIdle();
    int size() const { return int(m_slots.size()); }

private:
    struct Slot {
        std::optional<Voice> voice;
    };

    static bool idle(const std::shared_ptr<Slot>& slot);

    std::vector<std::shared_ptr<Slot>> m_slots;
    size_t m_next = 0;
};

} // namespace engine
