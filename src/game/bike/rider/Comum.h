#pragma once

// What the source files of `LqmBikeDriveSource` share. Nothing else includes it.

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/rider/MedidasDosClipes.h"

namespace KelsaBikeIntegration {

using Brivo_Pro::BikerAnimationController;
using Brivo_Pro::BrivoBikeController;
using onfoot::ApproachPoint;
using onfoot::CharacterMotor;
using onfoot::DriveAbility;

/// A weight up to the first counts as none, and from the second as full.
inline constexpr float k_PesoNulo = 0.001f;
inline constexpr float k_PesoCheio = 0.999f;
/// The share of its length that a limb is stretched to.
inline constexpr float k_MembroEsticado = 0.98f;
inline constexpr std::array<int, 2> k_Lados{-1, 1};

/// Moves a character in the middle of a drive, without ending it or cutting his animation.
inline constexpr onfoot::Placement k_SemCortar{.snap = false, .stopAbilities = false};

/// The animator ids that the player's graph answers to.
namespace animacao {
inline constexpr int k_Sentado = 0;
inline constexpr int k_Queda = 10;
inline constexpr int k_Puxar = 20;
inline constexpr int k_Empurrar = 22;
inline constexpr int k_PelaDireita = 30;
inline constexpr int k_PelaEsquerda = 50;

constexpr int DoLado(int lado) {
    return lado > 0 ? k_PelaDireita : k_PelaEsquerda;
}
} // namespace animacao

constexpr int IndiceDoLado(int lado) {
    return lado > 0 ? 1 : 0;
}

/// The rig's foot among its four limbs.
constexpr int MembroDoPe(int pe) {
    return pe + 2;
}

/// Clips are measured for the left side.
constexpr Vec3 NoLado(Vec3 pelaEsquerda, int lado) {
    return lado > 0 ? pelaEsquerda.withX(-pelaEsquerda.x) : pelaEsquerda;
}

constexpr Vec3 Acima(Vec3 ponto, float metros) {
    return ponto.withY(ponto.y + metros);
}

inline float DistanciaNoPlano(Vec3 a, Vec3 b) {
    return (a - b).flat().length();
}

inline float Janela(float t, float de, float ate) {
    return MedidasDosClipes::Janela(t, de, ate);
}

inline float Janela(float t, Vec2 janela) {
    return MedidasDosClipes::Janela(t, janela);
}

/// This frame's share of a change that takes so many seconds.
inline float PassoDe(float duracao) {
    return duracao > 0.0001f ? Time::delta() / duracao : 1;
}

/// A scale that can be divided by.
inline float EscalaUtil(float escala) {
    return math::abs(escala) > 0.0001f ? math::abs(escala) : 1;
}

inline Pose ParaOMundo(const Transform& quadro, const Pose& local) {
    return {quadro.transformPoint(local.position), quadro.rotation() * local.rotation};
}

inline Pose ParaOQuadro(const Transform& quadro, const Pose& mundo) {
    return {quadro.inverseTransformPoint(mundo.position), quadro.rotation().inverse() * mundo.rotation};
}

inline Pose Misturar(const Pose& de, const Pose& para, float t) {
    return {lerp(de.position, para.position, t), slerp(de.rotation, para.rotation, t)};
}

inline void Girar(Transform& osso, Quat giro) {
    osso.setRotation(giro * osso.rotation());
}

/// Where the hips are, seen from the character's root.
inline Vec3 QuadrilNaRaiz(const Transform& quadril, const Transform& raiz) {
    return raiz.pose().inverseTransformPoint(quadril.position());
}

/// The room that someone standing there takes, from the knees up.
inline Probe CorpoEmPe(Vec3 chao) {
    return Probe::capsule(Acima(chao, 0.74f), Acima(chao, 1.55f), 0.44f);
}

inline Vec3 EixoDaCapsula(const CapsuleCollider& capsula) {
    Vec3 eixo;
    eixo[int(capsula.axis())] = 1;
    return eixo;
}

} // namespace KelsaBikeIntegration
