/*
 * Measures a car by walking its hierarchy and merging boxes in the car's own space. Colliders give
 * the body, wheels give the road, and renderers give a door. Each box is first carried from its
 * part's space into the car's, so the car's place and heading in the world do not matter. Nothing
 * is cached, so every call walks the hierarchy again.
 */
#include "game/vehicles/car_bridge/CorpoDoCarro.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace KelsaCarIntegration {
namespace {

constexpr Bounds k_CorpoPadrao{{0, 0.7f, 0}, {1.8f, 1.4f, 4.2f}};

std::optional<Bounds> CaixaLocal(const Collider& colisor) {
    if (const auto* malha = dynamic_cast<const MeshCollider*>(&colisor); malha && malha->mesh())
        return malha->mesh()->bounds();
    if (const auto* caixa = dynamic_cast<const BoxCollider*>(&colisor)) return Bounds(caixa->center(), caixa->size());
    if (const auto* esfera = dynamic_cast<const SphereCollider*>(&colisor))
        return Bounds(esfera->center(), Vec3::one() * (2 * esfera->radius()));
    const auto* capsula = dynamic_cast<const CapsuleCollider*>(&colisor);
    if (!capsula) return std::nullopt;
    // A capsule of radius 0.3 and height 1 gives 0.6 by 0.6, and 1 along its axis. A height below
    // the diameter counts as a sphere.
    Vec3 tamanho = Vec3::one() * (2 * capsula->radius());
    tamanho[int(capsula->axis())] = math::max(capsula->height(), 2 * capsula->radius());
    return Bounds(capsula->center(), tamanho);
}

void Abranger(std::optional<Bounds>& total, const Bounds& local, const Transform& peca, const Transform& carro) {
    const Bounds noCarro = local.transformed(carro.worldToLocal() * peca.localToWorld());
    // The first box becomes the total; starting from a default box would draw in the car's origin.
    if (total)
        total->encapsulate(noCarro);
    else
        total = noCarro;
}

} // namespace

bool EhDaLataria(const Collider& colisor) {
    return !colisor.isTrigger() && !colisor.get<WheelCollider>() &&
           !colisor.getInParent<onfoot::CharacterMotor>(Inactive::Include);
}

Bounds LimitesDoCorpo(const Transform& carro) {
    std::optional<Bounds> corpo;
    for (const Ref<Collider>& colisor : carro.getAllInChildren<Collider>(Inactive::Include))
        if (const std::optional<Bounds> caixa = CaixaLocal(*colisor); caixa && EhDaLataria(*colisor))
            Abranger(corpo, *caixa, *colisor->transform(), carro);
    return corpo.value_or(k_CorpoPadrao);
}

float AlturaDoChao(const Transform& carro) {
    float chao = math::kInfinity;
    for (const Ref<Vekt_WheelCollider>& roda : carro.getAllInChildren<Vekt_WheelCollider>(Inactive::Include)) {
        const Ref<WheelCollider> fisica = roda->get<WheelCollider>();
        // A wheel whose model lies outside the car is skipped, so it cannot pull the road level
        // away.
        if (!fisica || (roda->wheelModel && !roda->wheelModel->isChildOf(&carro))) continue;
        const float centro = carro.inverseTransformPoint(roda->transform()->transformPoint(fisica->center())).y;
        // The wheel is taken to rest halfway down its travel: a centre at 0.4 with 0.2 of travel
        // and a radius of 0.3 puts the road at 0.
        chao = math::min(chao, centro - math::clamp(fisica->travel(), 0.001f, 1) / 2 - fisica->radius());
    }
    // Still infinite when no wheel counted; the bottom of the body then stands in.
    return std::isfinite(chao) ? chao : LimitesDoCorpo(carro).min().y;
}

std::optional<Bounds> LimitesDaFolha(const Transform& carro, const Transform& pivo) {
    std::optional<Bounds> folha;
    // A hidden mesh does not widen the door, and with nothing drawn the result is empty.
    for (const Ref<Renderer>& desenho : pivo.getAllInChildren<Renderer>())
        if (desenho->enabled()) Abranger(folha, desenho->localBounds(), *desenho->transform(), carro);
    return folha;
}

} // namespace KelsaCarIntegration
