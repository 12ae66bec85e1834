#pragma once

#include "framework/onfoot/DamageTarget.h"

namespace onfoot {

/// Brings a character back to life at its start point, a while after it dies.
class Respawner : public Behaviour {
public:
    static constexpr int kOrder = -100;

    Event<> respawned;

    /// Where the character was created, until changed.
    Vec3 startPosition;
    Quat startRotation;
    float delay = 3;

    void respawn();

    void onCreate();

private:
    void scheduleRespawn(const Damage& blow);
    Routine respawnLater();
};

} // namespace onfoot
