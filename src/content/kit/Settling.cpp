#include "content/kit/Settling.h"

#include "engine/physics/Queries.h"
#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

/// A fifth of a particle's side above the ground: enough to hide the line where a quad goes into the road, and
/// little enough that a puff keeps its body.
constexpr float kFade = 0.2f;
/// A pipe or a tyre stands within this of the ground it throws smoke onto; past it, nothing fades. The ray starts a
/// little above the emitter, which may sit at the tyre's very contact.
constexpr float kReach = 3;
constexpr float kLift = 0.1f;

} // namespace

void settleOnTheGround(engine::ParticleSystem& system) {
    system.softGround = kFade;
    system.groundUnder = [](engine::Vec3 from) -> std::optional<float> {
        const auto hit =
            engine::Physics::raycast(from + engine::Vec3::up() * kLift, engine::Vec3::down(), kReach + kLift,
                                     engine::Physics::kDefaultMask, engine::Triggers::Ignore);
        return hit ? std::optional(hit->point.y) : std::nullopt;
    };
}

} // namespace content
