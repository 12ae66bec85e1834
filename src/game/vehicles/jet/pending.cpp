#include "game/vehicles/jet/JetSki.h"
#include "game/vehicles/jet/PilotoDoJet.h"
#include "game/vehicles/jet/SomDoJet.h"
#include "game/vehicles/jet/SprayDoJet.h"

namespace KelsaJet {

Ref<JetSki> JetSki::Criar(Ref<Transform> no, Ref<CarretinhaDoJet> carretinha) {
    return nullptr;
}

void SomDoJet::Baque(float forca) {}

void SomDoJet::Guincho(bool ligado) {}

Ref<SprayDoJet> SprayDoJet::Criar(Ref<JetSki> jet, Vec3 bico, float proaZ) {
    return nullptr;
}

void SprayDoJet::Baque(float forca) {}

bool PilotoDoJet::Pilotando() {
    return false;
}

std::optional<std::string> PilotoDoJet::PorQueNaoSobe(Ref<JetSki> jet) {
    return std::string();
}

bool PilotoDoJet::Subir(Ref<JetSki> jet) {
    return false;
}

Ref<PilotoDoJet> PilotoDoJet::Atual() {
    return nullptr;
}

void PilotoDoJet::TrocarCamera() {}

} // namespace KelsaJet
