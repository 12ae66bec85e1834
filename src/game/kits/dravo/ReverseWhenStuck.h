#pragma once

#include "engine/Prelude.h"

#include <array>

namespace engine {
class RigidBody;
}

namespace Dravo {

class AiCarContrtoller;

/// Backs the car off when it has crawled below a speed for a while: the controller is switched off, the car is pushed
/// backwards for a set time, and control goes back to the controller.
class ReverseWhenStuck : public Behaviour {
public:
    // After the controller's step, whose wheels it turns while reversing.
    static constexpr int kOrder = 10;

    /// Below this speed the car counts as stuck; at 0 it never does.
    float minVelocityToReverse = 0;
    float reverseStartTime = 3;
    /// At 0 a stall gives control straight back and nothing pushes.
    float reverseTime = 0;
    Ref<Transform> groundCheck;

    Ref<AiCarContrtoller> controller;
    Ref<RigidBody> rb;

    float velocity = 0;
    float timeToStartReverse = 0;
    bool TakingReverse = false;
    float speedValue = 0;

    void onStart();
    void onPhysicsStep();
    void onUpdate();
    void onDisable();

private:
    /// Starts one more reverse routine. Several may run at once; each keeps the controller off until it ends.
    void startReverse();
    /// One frame of a reverse routine; false once it has ended.
    bool reverseStep(float& elapsed);
    void TakeReverse(float dt);

    // The routines as frames spent, rather than coroutines, so that reversing never allocates.
    std::array<float, 8> m_elapsed{};
    int m_routines = 0;
};

} // namespace Dravo
