#pragma once

namespace engine {
class ParticleSystem;
}

namespace content {

/// Smoke and dust that meet the ground thin out as they reach it, over the ground under where each particle was born:
/// a large puff seen from low behind a car then ends softly on the road instead of in a straight edge along it.
void settleOnTheGround(engine::ParticleSystem& system);

} // namespace content
