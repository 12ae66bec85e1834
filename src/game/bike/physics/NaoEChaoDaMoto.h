#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

namespace Brivo_Pro {

/// While enabled, the colliders at and under its object are not ground for any bike: a barrier's beam, a gate's leaf.
class NaoEChaoDaMoto : public Behaviour {
public:
    /// The one ground ray of every bike system. It skips triggers and marked colliders; a miss clears `hit`.
    static bool RaioDeChao(Vec3 origin, Vec3 direction, RayHit& hit, float distance, LayerMask mask);
    /// The same, cast through the town around the caller's own ray, kept in `perto` from one frame to the next.
    static bool RaioDeChao(Vec3 origin, Vec3 direction, RayHit& hit, float distance, LayerMask mask,
                           Physics::NearbyStatics& perto);
    static bool Contem(Ref<Collider> collider);

    void onEnable();
    void onDisable();

private:
    Transient<std::vector<Ref<Collider>>> m_Meus;
};

} // namespace Brivo_Pro
