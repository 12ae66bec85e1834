/*
 * Creates a reverb effect's processor on demand and works out how strongly a reverb zone acts at a
 * point.
 */
#include "engine/audio/SoundEffects.h"

#include "engine/audio/Audio.h"
#include "engine/audio/dsp/Reverb.h"
#include "engine/scene/Transform.h"

namespace engine {

const std::shared_ptr<Reverb>& ReverbEffect::reverb() {
    // After onDisable() has dropped the old one, this makes a fresh reverb without a tail.
    if (!m_reverb) m_reverb = std::make_shared<Reverb>(Audio::kSampleRate);
    return m_reverb;
}

float ReverbZone::strengthAt(Vec3 point) const {
    const float away = (point - transform()->position()).length();
    // With distances 10 and 15, a point 12 away gets 0.6. A maxDistance below minDistance counts
    // as equal to it.
    return away <= minDistance ? 1 : math::inverseLerp(std::max(maxDistance, minDistance), minDistance, away);
}

} // namespace engine
