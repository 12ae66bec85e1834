#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Physics.h"

namespace Pelvra::Player {

class HumanoidCore;

/// A simpler swim of a character's own: its water test, speeds, capsule height and buoyancy.
class HumanoidSwim : public Behaviour {
public:
    Ref<HumanoidCore> humanoidCore;
    float normalSpeed = 2.3f;
    float fastSpeed = 2.3f;
    float currentHeight = 0;
    float swimHeight = 0.5f;
    float normalHeight = 0;
    float waterLevel = 0;
    float floatHeight = 0;
    Vec3 buoyancyCentreOffset;
    float bounceDamp = 0;
    bool isSwimming = false;
    float heightFromGroundRaycast = 5; ///< 0..5
    float raycastDownDistance = 0.35f; ///< 0..2
    LayerMask waterLayerMasker = 0;

    void onCreate();
    void onUpdate();
    void onPhysicsStep();
};

} // namespace Pelvra::Player
