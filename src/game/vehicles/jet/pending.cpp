/*
 * Both Criar functions return null whatever they are given, and the one calculation is a radius
 * that grows with t.
 */
#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/SomDoJet.h"
#include "game/vehicles/jet/SprayDoJet.h"
#include "game/vehicles/jet/TelaDoJet.h"

namespace KelsaJet {

Ref<JetSki> JetSki::Criar(Ref<Transform> no, Ref<CarretinhaDoJet> carretinha) {
    return nullptr;
}

float JetSki::RaioDaManopla(float t) {
    // Grows linearly from 0.0197 at t = 0 to 0.0385 at t = 0.158, then the clamp holds it there.
    return 0.0197f + 0.0188f * math::clamp01(t / 0.158f);
}

void SomDoJet::Baque(float forca) {}

void SomDoJet::Guincho(bool ligado) {}

Ref<SprayDoJet> SprayDoJet::Criar(Ref<JetSki> jet, Vec3 bico, float proaZ) {
    return nullptr;
}

void SprayDoJet::Baque(float forca) {}

void TelaDoJet::Velocidade(float kmh) {}

} // namespace KelsaJet
