/*
 * Builds and prepares the props that jobs use, and answers where they can be put. The functions
 * share no state and can be called in any order.
 */
#include "game/jobs/services/Pecas.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace KelsaTrabalhos::Pecas {
namespace {

// From the highest down: `OssoDasCostas` takes the first that the rig has.
constexpr std::array k_Ossos{HumanBone::UpperChest, HumanBone::Chest, HumanBone::Spine};
constexpr int k_MaximoDeAcertos = 16;

} // namespace

void TirarAFisica(SceneObject& objeto) {
    for (const Ref<Collider>& colisor : objeto.getAllInChildren<Collider>(Inactive::Include)) {
        // Turned off first, so that it stops colliding whenever the destruction takes effect.
        colisor->setEnabled(false);
        destroy(colisor);
    }
    for (const Ref<RigidBody>& corpo : objeto.getAllInChildren<RigidBody>(Inactive::Include)) destroy(corpo);
}

Ref<SceneObject> Cubo(std::string nome, Vec3 tamanho, Color cor, const SceneEntity* pai) {
    const Ref<SceneObject> cubo = SceneObject::create(std::move(nome), pai);
    // The size is a local scale, so a scaled parent stretches the box further.
    cubo->transform()->setLocalScale(tamanho);
    const Ref<MeshRenderer> desenho = cubo->add<MeshRenderer>();
    desenho->setMesh(primitives::cube());
    desenho->setMaterial(Material::lit(cubo->name(), cor));
    return cubo;
}

Ref<Transform> OssoDasCostas(Ref<Animator> animador) {
    if (!animador || !animador->isHumanoid()) return nullptr;
    for (const HumanBone osso : k_Ossos)
        if (const Ref<Transform> achado = animador->bone(osso)) return achado;
    return nullptr;
}

std::optional<float> ChaoAbaixo(Vec3 origem, float alcance) {
    std::array<RayHit, k_MaximoDeAcertos> acertos;
    // One ray passes through bodies to reach what lies under them: above a parked car it skips the
    // car's hits and gives the height of the road. Only the first `k_MaximoDeAcertos` hits are
    // looked at, and the result is a world height, not a distance.
    const int quantos = Physics::raycastAll(origem, Vec3::down(), acertos, alcance, Layers::kAll, Triggers::Ignore);
    for (const RayHit& acerto : std::span(acertos).first(quantos))
        if (!acerto.body) return acerto.point.y;
    return std::nullopt;
}

} // namespace KelsaTrabalhos::Pecas
