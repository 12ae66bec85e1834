#pragma once

#include "engine/Prelude.h"

namespace engine {
class AnimationClip;
class Animator;
} // namespace engine

namespace KelsaGuincho {

/// The limb tools of an officer who takes a rider's or a driver's place: analytic two-bone bends and bone aims.
namespace Membros {

/// Upper bone, lower bone, end bone.
struct Cadeia {
    Ref<Transform> alto, baixo, fim;
};

/// 3x² − 2x³ of x clamped to 0..1.
inline float Liso(float x) {
    return math::smooth01(x);
}
/// 0 up to `a`, 1 from `b`, smooth between.
inline float Janela(float t, float a, float b) {
    return Liso((t - a) / std::max(b - a, 1e-4f));
}

/// Left arm, right arm, left leg, right leg; false when a bone is missing.
bool Cadeias(const Animator& anim, std::array<Cadeia, 4>& cadeias);
/// Turns `osso` so that `filho` lies along `direcao`, by `peso`.
void Mirar(const Ref<Transform>& osso, const Ref<Transform>& filho, Vec3 direcao, float peso);
/// Bends the chain so its end reaches `alvo`, the middle joint towards `polo` when the bend is undecided.
void DoisOssos(const Cadeia& cadeia, Vec3 alvo, Vec3 polo, float peso);
/// The first clip of that name among the animators under `jogador`, inactive ones too, and its animator.
Asset<AnimationClip> AcharClipe(const Ref<SceneObject>& jogador, std::string_view nome, Ref<Animator>* dono = nullptr);

} // namespace Membros

} // namespace KelsaGuincho
