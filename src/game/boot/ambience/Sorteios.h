#pragma once

#include "engine/Prelude.h"

/// The draws that lay out a route across the sky.
namespace KelsaSom {

inline float Sortear(Vec2 faixa) {
    return Random::range(math::min(faixa.x, faixa.y), math::max(faixa.x, faixa.y));
}

/// To the left or to the right.
inline float SortearLado(Vec2 faixa) {
    const float distancia = Sortear(faixa);
    return Random::value() < 0.5f ? -distancia : distancia;
}

inline Vec3 SortearRumo() {
    return Quat::angleAxis(Random::range(0, 360), Vec3::up()).forward();
}

} // namespace KelsaSom
