#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace KqoTPS::DestructibleSystem {

/// An object that a bullet or a fast body breaks: its broken version takes its place, and may ask for slow motion.
class DestructibleObject : public Behaviour {
public:
    /// Bodies faster than this break it on their first touch.
    static constexpr float kBreakingSpeed = 5;
    /// How long a burst plays on once the object it broke from is gone.
    static constexpr float kBurstLifeTime = 5;

    float Strength = 0;
    Ref<SceneObject> FracturedObject;
    Vec3 PositionOffset;
    float TimeToDestroy = 15;
    bool IsFractured = false;
    bool DoSlowmotionWhenDestroy = false;
    bool DoSlowmotionWhenPlayerIsJumping = false;
    float TimeToFracture = 0;
    Ref<SceneObject> DestructionFX;

    void FractureThisObject();

    void onTriggerEnter(Ref<Collider> other);
    void onContactBegin(const Contact& contact);
    void onContactStay(const Contact& contact);

private:
    Routine DestroyObject();
    Transient<std::vector<Ref<SceneObject>>> m_Bursts;
    Routine FractureLater(float delay);
};

} // namespace KqoTPS::DestructibleSystem
