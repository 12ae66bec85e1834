#include "game/vehicles/CamadasDeObstaculo.h"

#include "engine/physics/Physics.h"

namespace KelsaVeiculos {
namespace {

constexpr int k_CamadaDaVitrine = 25;
constexpr float k_AcimaDoTeto = 0.5f;

Static<std::optional<LayerMask>> s_Mascara;
Static<std::optional<LayerMask>> s_SoVeiculos;

} // namespace

LayerMask CamadasDeObstaculo::Mascara() {
    if (!s_Mascara) {
        // A red light's stop box is there for the traffic's sensors alone: nothing bumps into it, and a view that
        // took it for a wall would leap up over every rider who stops past the line.
        const LayerMask k_ForaDaMascara = Layers::mask(
            {"TransparentFX", "Ignore Raycast", "Water", "UI", "BikeBlocker", "BikeSolid", "Vekt_Vehicle",
             "Vekt_WheelCollider", "Vekt_DetachablePart", "Vekt_Prop", "Qzt_TrafficVehicle", "TrafegoVeiculo",
             "TrafegoPedestre", "Qzt_TrafficLight", "Enemy", "VisualEffect", "Overlay", "SubCharacter", "Character"});
        s_Mascara = ~(k_ForaDaMascara | Layers::bit(k_CamadaDaVitrine));
    }
    return s_Mascara.value();
}

LayerMask CamadasDeObstaculo::SoVeiculos() {
    if (!s_SoVeiculos) s_SoVeiculos = Layers::mask({"Vekt_Vehicle", "Qzt_TrafficVehicle", "TrafegoVeiculo"});
    return s_SoVeiculos.value();
}

float CamadasDeObstaculo::SubidaParaSairDeVeiculo(Vec3 ponto, float raio, Ref<Transform> ignorar,
                                                  Ref<Transform> ignorarTambem) {
    std::array<Ref<Collider>, 16> dentro;
    const int quantos = Physics::overlap(Probe::sphere(ponto, raio), dentro, SoVeiculos(), Triggers::Ignore);
    float subida = 0;
    for (const Ref<Collider>& colisor : std::span(dentro).first(quantos)) {
        if (colisor->transform()->isChildOf(ignorar) || colisor->transform()->isChildOf(ignorarTambem)) continue;
        const Bounds caixa = colisor->bounds();
        const auto teto = colisor->raycast({ponto.withY(caixa.max().y + k_AcimaDoTeto), Vec3::down()},
                                           caixa.size().y + 2 * k_AcimaDoTeto);
        subida = math::max(subida, (teto ? teto->point.y : caixa.max().y) + raio - ponto.y);
    }
    return subida;
}

} // namespace KelsaVeiculos
