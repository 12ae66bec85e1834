#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}
namespace onfoot {
class CharacterMotor;
}

// How the driving school moves the student and its vehicles.
namespace KelsaAutoEscola {

/// The ground under a point: a ray from 3 m above, whose hit counts only on something without a body.
Vec3 NoChao(Vec3 ponto);
/// "(x, y, z)" with one decimal.
std::string NomeDaPosicao(Vec3 p);
/// On the root, else below it.
Ref<RigidBody> CorpoDe(const Ref<SceneObject>& raiz);
/// Stands him there at once, through his locomotion when he has one.
void ColocarAPe(Ref<SceneObject> jogador, Ref<onfoot::CharacterMotor> motor, Vec3 posicao, Quat rotacao);
/// Stops a vehicle dead at that pose, its righting forgotten.
void Pousar(const Ref<SceneObject>& raiz, Vec3 posicao, Quat rotacao);

} // namespace KelsaAutoEscola
