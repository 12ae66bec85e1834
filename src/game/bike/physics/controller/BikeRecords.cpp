/*
 * Turns a few hand-written points into a smooth curve.
 */
#include "game/bike/physics/controller/BikeRecords.h"

namespace Brivo_Pro {

Curve CurvaPorPontos(std::initializer_list<Vec2> pontos) {
    constexpr float kMenorIntervalo = 0.00001f;
    const std::span<const Vec2> lista(pontos);
    std::vector<CurveKey> chaves;
    for (size_t i = 0; i < lista.size(); ++i) {
        // An end point stands in for its missing neighbour. In {0, 110}, {10, 110}, {20, 115} the
        // middle slope is 5 / 20 = 0.25.
        const Vec2 vao = lista[math::min(i + 1, lista.size() - 1)] - lista[i > 0 ? i - 1 : 0];
        const float inclinacao = vao.x > kMenorIntervalo ? vao.y / vao.x : 0;
        chaves.push_back({lista[i].x, lista[i].y, inclinacao, inclinacao});
    }
    return Curve(std::move(chaves));
}

} // namespace Brivo_Pro
