#pragma once

#include "engine/Prelude.h"

namespace KqoTPS {

class KqoCharacterController;

/// Brings the package's player back where he started a few seconds after he dies, so that a fight lost is not the
/// end of the scene.
class KqoRespawn : public Behaviour {
public:
    float Delay = 5;
    Vec3 SpawnPosition;
    Vec3 SpawnForward = Vec3::forward();

    void onStart();
    void onUpdate();

private:
    float m_DeadFor = 0;
};

} // namespace KqoTPS
