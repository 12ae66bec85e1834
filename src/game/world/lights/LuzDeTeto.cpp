/*
 * Drives one real light from the shared night values: each frame it combines the dusk level with a
 * fade by camera distance, and switches the light off when the product is zero.
 */
#include "game/world/lights/LuzDeTeto.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/world/lights/LuzesNoturnas.h"

namespace KelsaLuzes {
namespace {

constexpr Color kTom{1, 0.9f, 0.74f};
/// Few lights are drawn at once, so each fades out between these distances from the camera.
constexpr float kPerto = 35;
constexpr float kLonge = 60;

} // namespace

void LuzDeTeto::onCreate() {
    m_Luz = add<Light>();
    m_Luz->layerMask = Layers::bit(0);
    m_Luz->priority = LightPriority::Low;
    m_Luz->setEnabled(false);
}

void LuzDeTeto::onUpdate() {
    const Ref<Camera> camera = LuzesNoturnas::Camera();
    // With no camera the distance counts as `kLonge`, which leaves the light off.
    const float distancia = camera ? distance(camera->transform()->position(), transform()->position()) : kLonge;
    const float acesa = LuzesNoturnas::Acendimento() * (1 - math::inverseLerp(kPerto, kLonge, distancia));
    m_Luz->setEnabled(acesa > 0);
    if (acesa <= 0) return;
    const Color cor = LuzesNoturnas::GanhoContraOPos() * kTom.toLinear();
    // The colour is scaled until its largest channel is 1, and that channel goes into the
    // intensity instead, so gains above 1 are not lost.
    m_Luz->color = cor.scaledRgb(1 / cor.maxChannel()).toSrgb();
    m_Luz->intensity = cor.maxChannel() * forca * acesa;
    m_Luz->range = alcance;
}

} // namespace KelsaLuzes
