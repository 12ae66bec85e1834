#include "game/vehicles/CamadasDeObstaculo.h"

namespace KelsaVeiculos {
namespace {

constexpr int k_CamadaDaVitrine = 25;

Static<std::optional<LayerMask>> s_Mascara;
Static<std::optional<LayerMask>> s_SoVeiculos;

} // namespace

LayerMask CamadasDeObstaculo::Mascara() {
    if (!s_Mascara) {
        const LayerMask k_ForaDaMascara = Layers::mask(
            {"TransparentFX", "Ignore Raycast", "Water", "UI", "BikeBlocker", "BikeSolid", "Vekt_Vehicle",
             "Vekt_WheelCollider", "Vekt_DetachablePart", "Vekt_Prop", "Qzt_TrafficVehicle", "TrafegoVeiculo",
             "TrafegoPedestre", "Enemy", "VisualEffect", "Overlay", "SubCharacter", "Character"});
        s_Mascara = ~(k_ForaDaMascara | Layers::bit(k_CamadaDaVitrine));
    }
    return s_Mascara.value();
}

LayerMask CamadasDeObstaculo::SoVeiculos() {
    if (!s_SoVeiculos) s_SoVeiculos = Layers::mask({"Vekt_Vehicle", "Qzt_TrafficVehicle", "TrafegoVeiculo"});
    return s_SoVeiculos.value();
}

} // namespace KelsaVeiculos
