#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {

/// Where someone stands to get in, in the car's space.
struct LugarDeEntrada {
    Vec3 ponto;
    float guinada = 0;
};

/// The place by a left-hand door from which the knuckles come nearest to `pega`, while the entry still ends within
/// `folga` of the seat for every size of person. Ties go to the yaw nearest the present one.
std::optional<LugarDeEntrada> PontoPelaMacaneta(Vec3 assento, Vec3 pega, float chao, float folga, float guinadaAtual,
                                                float guinadaMaxima);

} // namespace KelsaCarIntegration
