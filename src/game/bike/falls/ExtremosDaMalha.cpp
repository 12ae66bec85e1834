/*
 * Finds the outermost vertices of a mesh by taking the farthest one along each of 62 spread
 * directions, and keeps the answer per mesh so that later calls only look it up.
 */
#include "game/bike/falls/ExtremosDaMalha.h"

#include "engine/render/Mesh.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_AnguloDeOuro = -137.5f;
/// Of the mesh's half diagonal: nearer points count as one.
constexpr float k_Tolerancia = 0.002f;

Static<std::unordered_map<Asset<Mesh>, std::vector<Vec3>>> s_Cache;

/// A spiral that covers the sphere evenly.
Vec3 Direcao(int indice) {
    const float z = 1 - float(2 * indice + 1) / ExtremosDaMalha::k_Direcoes;
    const float raio = std::sqrt(math::max(0, 1 - z * z)), angulo = (float(indice) + 0.5f) * k_AnguloDeOuro;
    return {math::cosDeg(angulo) * raio, math::sinDeg(angulo) * raio, z};
}

std::vector<Vec3> Medir(const Mesh& malha) {
    std::vector<Vec3> pontos;
    if (malha.positions().empty()) return pontos;
    // The 1e-6 floor matters for a mesh of no size: with a tolerance of 0, the same vertex would
    // pass the test below in every direction.
    const float tolerancia = math::max(1e-6f, k_Tolerancia * malha.bounds().extents.length());
    for (int indice = 0; indice < ExtremosDaMalha::k_Direcoes; ++indice) {
        const Vec3 direcao = Direcao(indice);
        const Vec3 extremo =
            std::ranges::max(malha.positions(), {}, [&](Vec3 vertice) { return dot(vertice, direcao); });
        if (std::ranges::none_of(pontos, [&](Vec3 ponto) { return distance(ponto, extremo) < tolerancia; }))
            pontos.push_back(extremo);
    }
    return pontos;
}

} // namespace

std::span<const Vec3> ExtremosDaMalha::Pontos(const Asset<Mesh>& malha) {
    if (!malha) return {};
    // The returned span points into this map. Adding other meshes leaves it valid, but NoBoot's
    // clear does not.
    const auto [guardado, novo] = s_Cache.try_emplace(malha);
    if (novo) guardado->second = Medir(*malha);
    return guardado->second;
}

void ExtremosDaMalha::NoBoot() {
    s_Cache.clear();
}

} // namespace KelsaBikeIntegration
