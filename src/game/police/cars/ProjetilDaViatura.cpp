/*
 * Moves a shot by one ray cast per frame until it hits something or its time runs out, then
 * destroys its object.
 */
#include "game/police/cars/ProjetilDaViatura.h"

#include "engine/physics/Queries.h"

namespace ZavivuvAzuv {

void ProjetilDaViatura::onEnable() {
    m_Ate = Time::now() + Vida;
}

void ProjetilDaViatura::onUpdate() {
    if (Time::now() > m_Ate) {
        destroy(object().get());
        return;
    }
    if (Acertou) return;
    const Ref<Transform> eu = transform();
    // The ray is exactly as long as this frame's move, so a fast shot cannot skip a thin wall: at
    // 160 m/s and 60 frames a second that is about 2.7 m.
    const float passo = Velocidade * Time::delta();
    if (const std::optional<RayHit> hit =
            Physics::raycast(eu->position(), eu->forward(), passo, Mascara, Triggers::Ignore)) {
        Acertou = hit->collider;
        eu->setPosition(hit->point);
        // A spent shot lingers only a moment where it struck.
        m_Ate = math::min(m_Ate, Time::now() + 0.2f);
        return;
    }
    eu->setPosition(eu->position() + eu->forward() * passo);
}

} // namespace ZavivuvAzuv
