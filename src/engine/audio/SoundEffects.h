#pragma once

#include "engine/audio/ReverbSettings.h"
#include "engine/audio/dsp/Biquad.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <memory>

// While enabled, an effect acts on the sound sources of its own object; beside the listener, on everything.
namespace engine {

class Reverb;

/// Muffles: takes away what lies above the cutoff.
class LowPassEffect : public Component {
public:
    /// From here up it does nothing.
    static constexpr float kOpen = 22000;

    float cutoff = 5000; ///< Hz.
    float resonance = Biquad::kFlatQ;
};

/// Thins: takes away what lies below the cutoff.
class HighPassEffect : public Component {
public:
    float cutoff = 5000; ///< Hz.
    float resonance = Biquad::kFlatQ;
};

/// Puts the sound in a room of its own.
class ReverbEffect : public Component {
public:
    ReverbSettings settings;

    /// An old tail must not sound when it is next enabled.
    void onDisable() { m_reverb.reset(); }

    /// For the mixer.
    const std::shared_ptr<Reverb>& reverb();

private:
    Transient<std::shared_ptr<Reverb>> m_reverb;
};

/// While the listener is within this sphere, every source echoes in its room, by its reverbZoneMix().
/// Where zones overlap, the one that the listener is deepest in is heard.
class ReverbZone : public Component {
public:
    ReverbSettings settings;
    float minDistance = 10; ///< Metres; full strength inside.
    float maxDistance = 15; ///< Metres; nothing outside.

    /// 0..1.
    float strengthAt(Vec3 point) const;
};

} // namespace engine
