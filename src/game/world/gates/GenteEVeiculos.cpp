/*
 * Gathers the layers a gate must not close on into two masks, one with other traffic and one
 * without. The first request fills both by layer name and later ones reuse them.
 */
#include "game/world/gates/GenteEVeiculos.h"

namespace KelsaPortoes {
namespace {

/// 0 until first asked for.
Static<LayerMask> s_Gente;
Static<LayerMask> s_ComTrafego;

LayerMask Camada(std::string_view nome, int padrao) {
    const int camada = Layers::find(nome);
    // A name that isn't found falls back on its fixed number.
    return Layers::bit(camada >= 0 ? camada : padrao);
}

void Calcular() {
    s_Gente =
        Camada("BikeSolid", 9) | Camada("Vekt_Vehicle", 10) | Camada("SubCharacter", 30) | Camada("Character", 31);
    s_ComTrafego = *s_Gente | Camada("Qzt_TrafficVehicle", 15);
}

} // namespace

Static<std::array<Ref<Collider>, 64>> GenteEVeiculos::Buffer;

LayerMask GenteEVeiculos::Gente() {
    if (*s_Gente == 0) Calcular();
    return s_Gente;
}

LayerMask GenteEVeiculos::ComTrafego() {
    if (*s_ComTrafego == 0) Calcular();
    return s_ComTrafego;
}

// At zero, the next request looks the layers up again.
void GenteEVeiculos::Zerar() {
    *s_Gente = *s_ComTrafego = 0;
}

} // namespace KelsaPortoes
