#pragma once

#include "engine/Prelude.h"

namespace onfoot {

/// Animates a four-legged animal from the speed of the `CharacterMotor` on its object: it stands, trots and gallops,
/// with its feet keeping pace with the ground. The bones' poses when it is created are taken as its rest.
class QuadrupedGait : public Behaviour {
public:
    Ref<Transform> body;
    Ref<Transform> neck;
    Ref<Transform> tail;
    /// Front left, front right, hind left, hind right; each is the end of a two-bone leg that is bent a little.
    std::array<Ref<Transform>, 4> feet;
    /// Metres a second.
    float trotSpeed = 2.6f;
    float gallopSpeed = 7;

    void onCreate();
    void onUpdate();

private:
    void swayBody(float moving, float galloping);
    void placeFoot(int leg, Vec3 offset, float pitch);

    Vec3 m_bodyRest;
    std::array<Vec3, 4> m_footRests;
    float m_speed = 0;
    /// 0..1 through a stride.
    float m_phase = 0;
};

} // namespace onfoot
