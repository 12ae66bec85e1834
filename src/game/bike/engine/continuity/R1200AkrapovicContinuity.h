#pragma once

#include "game/bike/engine/continuity/LayerContinuity.h"

namespace R1200Akrapovic {

/// The flat twin's loops, from idle to very high.
class R1200AkrapovicContinuity : public KelsaBikeIntegration::LayerContinuity {
public:
    R1200AkrapovicContinuity() : LayerContinuity("R1200 Akrapovic", clip_engine::kSteadyLayerCount, 0.05) {}
};

} // namespace R1200Akrapovic
