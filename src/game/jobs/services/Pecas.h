#pragma once

#include "engine/Prelude.h"

namespace engine {
class Animator;
}

/// For the props that jobs put in the world and on people.
namespace KelsaTrabalhos::Pecas {

/// Destroys every collider and body at and below the object.
void TirarAFisica(SceneObject& objeto);

/// Stands in for a missing model. It has no collider.
Ref<SceneObject> Cubo(std::string nome, Vec3 tamanho, Color cor, const SceneEntity* pai = nullptr);

/// The highest bone of the back that the rig has; null for a missing or non-humanoid animator.
Ref<Transform> OssoDasCostas(Ref<Animator> animador);

/// The height of the first thing below `origem` that is not a body, such as a vehicle or a person.
std::optional<float> ChaoAbaixo(Vec3 origem, float alcance);

} // namespace KelsaTrabalhos::Pecas
