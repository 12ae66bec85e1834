/*
 * Shows a marker sphere at a given spot, which blinks, bobs and pulses from the clock alone. Criar
 * leaves it inactive, Mostrar sets the place and switches it on or off, and onLateUpdate derives
 * pose, size and blink from that place afresh, so no drift builds up.
 */
#include "game/crime/desmanche/PontoPiscando.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <cmath>

namespace KelsaXJ6 {

Ref<PontoPiscando> PontoPiscando::Criar() {
    const Ref<SceneObject> bola = SceneObject::create("Ponto piscando do desmanche");
    Asset<Material> material = Resources::load<Material>("Macarico/Materiais/Ponto");
    if (!material) material = Material::lit("Ponto", {0.43f, 0.96f, 0.73f, 1});
    const Ref<MeshRenderer> r = MeshRenderer::addTo(*bola, primitives::sphere(), {material});
    r->setShadowMode(ShadowMode::Off);
    r->setReceivesShadows(false);
    bola->transform()->setLocalScale(Vec3::one() * k_Tamanho);
    const Ref<PontoPiscando> ponto = bola->add<PontoPiscando>();
    ponto->m_Bola = r;
    bola->setActive(false);
    return ponto;
}

void PontoPiscando::Mostrar(bool mostrar, Vec3 lugar) {
    m_Visivel = mostrar;
    m_Lugar = lugar;
    if (object()->activeSelf() != mostrar) object()->setActive(mostrar);
}

bool PontoPiscando::Aceso() const {
    const float t = Time::now();
    // 2.5 blinks a second, lit for the first 65% of each: 0.26 s on, 0.14 s off.
    const float f = 2.5f * t;
    return f - std::floor(f) < 0.65f;
}

void PontoPiscando::onLateUpdate() {
    const float t = Time::now();
    const bool aceso = Aceso();
    // Switches the renderer and not the object, so Visivel stays true through the dark part of a
    // blink.
    if (m_Bola && m_Bola->isForcedOff() == aceso) m_Bola->setForcedOff(!aceso);
    transform()->setPose(m_Lugar + Vec3::up() * (0.02f * std::sin(3 * t)), transform()->rotation());
    transform()->setLocalScale(Vec3::one() * (k_Tamanho * (1 + 0.18f * std::sin(15.7f * t))));
}

} // namespace KelsaXJ6
