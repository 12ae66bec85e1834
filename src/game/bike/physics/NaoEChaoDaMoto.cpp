/*
 * Finds the ground under a bike while ignoring colliders that have been marked as not ground.
 * Enabled components add their colliders to one set shared by all bikes, and each ground ray looks
 * through its hits for one outside that set.
 */
#include "game/bike/physics/NaoEChaoDaMoto.h"

#include "engine/physics/Collider.h"

namespace Brivo_Pro {
namespace {

Static<std::unordered_set<Ref<Collider>>> s_Colisores;
Static<std::array<RayHit, 16>> s_Batidas;

std::optional<RayHit> PrimeiraSemMarca(Vec3 origin, Vec3 direction, float distance, LayerMask mask,
                                       Physics::NearbyStatics* perto) {
    // With nothing marked, a single nearest hit is enough, and `perto` is not needed.
    if (s_Colisores.empty()) return Physics::raycast(origin, direction, distance, mask, Triggers::Ignore);

    const int count = perto
                          ? Physics::raycastAll(origin, direction, *s_Batidas, distance, mask, Triggers::Ignore, *perto)
                          : Physics::raycastAll(origin, direction, *s_Batidas, distance, mask, Triggers::Ignore);
    // The first unmarked hit is taken as the ground, so this relies on hits listed nearest first.
    for (const RayHit& batida : std::span(*s_Batidas).first(count)) {
        if (batida.collider && !s_Colisores.contains(batida.collider)) return batida;
    }
    return std::nullopt;
}

} // namespace

bool NaoEChaoDaMoto::RaioDeChao(Vec3 origin, Vec3 direction, RayHit& hit, float distance, LayerMask mask) {
    const std::optional<RayHit> chao = PrimeiraSemMarca(origin, direction, distance, mask, nullptr);
    hit = chao.value_or(RayHit());
    return chao.has_value();
}

bool NaoEChaoDaMoto::RaioDeChao(Vec3 origin, Vec3 direction, RayHit& hit, float distance, LayerMask mask,
                                Physics::NearbyStatics& perto) {
    const std::optional<RayHit> chao = PrimeiraSemMarca(origin, direction, distance, mask, &perto);
    hit = chao.value_or(RayHit());
    return chao.has_value();
}

bool NaoEChaoDaMoto::Contem(Ref<Collider> collider) {
    return collider && s_Colisores.contains(collider);
}

void NaoEChaoDaMoto::onEnable() {
    getAllInChildren(m_Meus, Inactive::Include);
    s_Colisores.insert(m_Meus.begin(), m_Meus.end());
}

void NaoEChaoDaMoto::onDisable() {
    // Erases the list saved on enabling, so colliders moved out of the hierarchy since then are
    // unmarked too.
    for (const Ref<Collider>& meu : m_Meus) s_Colisores.erase(meu);
    m_Meus.clear();
}

} // namespace Brivo_Pro
