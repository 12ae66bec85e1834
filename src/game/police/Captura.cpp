#include "game/police/Captura.h"

#include "engine/physics/Queries.h"

namespace ZavivuvAzuv {
namespace {

constexpr float k_AlturaDoRaio = 3;
constexpr float k_ComprimentoDoRaio = 30;

} // namespace

std::optional<Vec3> Captura::ChaoEstatico(Vec3 ponto) {
    std::array<RayHit, 32> acertos;
    const int quantos = Physics::raycastAll(ponto + Vec3::up() * k_AlturaDoRaio, -Vec3::up(), acertos,
                                            k_ComprimentoDoRaio, Physics::kDefaultMask, Triggers::Ignore);
    for (const RayHit& acerto : std::span(acertos).first(quantos))
        if (!acerto.body) return acerto.point;
    return std::nullopt;
}

} // namespace ZavivuvAzuv
