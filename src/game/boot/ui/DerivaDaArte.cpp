#include "game/boot/ui/DerivaDaArte.h"

#include "engine/ui/UiRect.h"

#include <cmath>

namespace KelsaUI {
namespace {

/// 0..1 of a wave of that period, at this moment of real time: the menu keeps moving whatever the time scale.
float Onda(float periodo) {
    return float(std::fmod(Time::real(), double(periodo)) / periodo);
}

} // namespace

void DerivaDaArte::onUpdate() {
    const float escala = math::lerp(k_MenorEscala, k_MaiorEscala, 0.5f - 0.5f * std::cos(Onda(k_Ciclo) * math::kTau));
    transform()->setLocalScale({escala, escala, 1});
    // A picture scaled up over its parent covers it about any centre inside it: the centre swings, the picture slides.
    if (const Ref<UiRect> retangulo = get<UiRect>())
        retangulo->setPivot({0.5f + k_Lado * std::sin(Onda(k_CicloDoLado) * math::kTau), 0.5f});
}

} // namespace KelsaUI
