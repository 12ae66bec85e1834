#pragma once

#include "game/bike/engine/continuity/LayerContinuity.h"

namespace S1000Akevoline {

/// The supersport's loops, with its aggression layers. They start at their right pitch, or they would drift apart.
class S1000AkevolineContinuity : public KelsaBikeIntegration::LayerContinuity {
public:
    S1000AkevolineContinuity()
        : LayerContinuity("S1000RR Akevoline", int(clip_engine::Layer::Limiter), 0.1) {} // not translated

    float InitialPitch(int index) const { return fnx->pitchOf(clip_engine::Layer(index)); }

private:
    void prepare(SoundSource& voice, int index) const override { voice.setPitch(InitialPitch(index)); }
};

} // namespace S1000Akevoline
