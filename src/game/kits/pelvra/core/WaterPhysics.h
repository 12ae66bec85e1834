#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"
#include "game/kits/pelvra/core/EditorGuide.h"

namespace Pelvra::Core::Helpers {

/// Floats a body on the water found below it: a lift that grows with depth over `floatHeight`, damped by the
/// vertical speed.
class WaterPhysics : public Behaviour {
public:
    static constexpr float HeightFromGroundRaycast = 5;
    static constexpr float RaycastDownDistance = 0.35f;

    LayerMask waterLayer = 0;
    bool debug = false;
    /// Above 0.
    float floatHeight = 1;
    /// In the object's own axes.
    Vec3 buoyancyCentreOffset;
    float bounceDamp = 0;
    Ref<RigidBody> rb;
    Vec3 anchorPoint;
    Vec3 startPosition;
    bool hasDetectableHit = false;
    RayHit detectableHit;
    /// The water ray of the last step, red, while `debug` is on.
    std::optional<GuideLine> debugLine;

    /// A sphere of 0.2 m at the point where the lift acts.
    GuideSphere EditorGuide() const { return {anchorPoint, 0.2f, Color::white()}; }

    void onStart();
    void onPhysicsStep();
};

} // namespace Pelvra::Core::Helpers
