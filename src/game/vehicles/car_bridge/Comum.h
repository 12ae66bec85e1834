#pragma once

// What the source files of `VektDriveSource` share. Nothing else includes it.

#include "engine/animation/Animator.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/bike/rider/MedidasDosClipes.h"
#include "game/car/Vekt_CarController.h"
#include "game/character/JogadorAtivo.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

class Vekt_Input;
struct Vekt_Inputs;

namespace KelsaCarIntegration {

using KelsaBikeIntegration::MedidasDosClipes;
using KelsaBikeIntegration::Membro;
using KelsaPersonagem::JogadorAtivo;
using onfoot::ApproachPoint;
using onfoot::CharacterIk;
using onfoot::CharacterMotor;
using onfoot::IkSlot;

/// The seated hips over the seat point.
inline constexpr float k_QuadrilSentado = MedidasDosClipes::QuadrilSentadoNoCarroNoKelsa;
/// Nearer than this to the car's middle, a point is on neither side.
inline constexpr float k_LinhaDoMeio = 0.05f;
/// Within this, across the floor, he counts as being on a seat.
inline constexpr float k_NoAssento = 0.3f;
inline constexpr float k_PesoNulo = 0.001f;
inline constexpr onfoot::Placement k_SemCortar{.snap = false, .stopAbilities = false};

// The grip on a door handle, in metres.
inline constexpr float k_NosForaDaLataria = 0.03f;
inline constexpr float k_FolgaDaMacanetaRasa = 0.03f;
inline constexpr float k_NosAbaixoDaMacaneta = 0.035f;
inline constexpr Vec3 k_PunhoMenosNosNaPega{-0.003f, 0.021f, -0.104f}; ///< The left hand, in his own axes.
inline constexpr float k_EscalaDaSkinBase = 1.066f;

constexpr float NosParaFora(bool macanetaRasa) {
    return k_NosForaDaLataria + (macanetaRasa ? k_FolgaDaMacanetaRasa : 0);
}

constexpr Vec3 Espelhado(Vec3 ponto, bool espelhar = true) {
    return espelhar ? ponto.withX(-ponto.x) : ponto;
}

inline float Janela(float t, float de, float ate) {
    return MedidasDosClipes::Janela(t, de, ate);
}

inline float Janela(float t, Vec2 janela) {
    return MedidasDosClipes::Janela(t, janela);
}

inline Quat Guinada(float graus) {
    return Quat::angleAxis(graus, Vec3::up());
}

/// A timed entry or exit outside these bounds was interrupted, and teaches nothing.
constexpr bool DuracaoPlausivel(float segundos) {
    return segundos > 0.4f && segundos < 5;
}

inline float& PesoDaMao(CharacterIk& ik, int mao) {
    return mao == 0 ? ik.leftHandWeight : ik.rightHandWeight;
}

/// What the player asks of the car, read at its source: a car that may not be controlled ignores it.
const Vekt_Inputs& PedidoDoJogador(Ref<Vekt_Input> entrada);

/// The same heading, upright.
Quat EmPe(Quat rotacao);
void EndireitarOPiloto(Ref<CharacterMotor> locomocao);
/// A direct child, whatever the case of its name.
Ref<Transform> FilhoChamado(const Transform& pai, std::string_view nome);
/// Destroys the node's object and forgets it.
void Apagar(Ref<Transform>& no);

estado::Relogio RelogioDe(Ref<SceneObject> personagem);
/// Moves the clock on to the clip's time, or to `semClipe` while none of the states plays.
float Avancar(estado::Relogio& relogio, std::span<const AnimationId> estados, float semClipe);

/// 1 while a foot is near the lowest that it has been, fading to 0 as it is lifted.
float PeApoiado(float altura, float maisBaixo);
/// The foot as far over the ground as the clip has it over the root.
Vec3 PeSobreOChao(Vec3 pe, const Transform& raiz, float chaoY);
/// Eases `peso` towards `querido` and bends the leg by it, leaving the foot's rotation alone. False once it is free.
bool FixarOPe(const Membro& perna, std::optional<Vec3> alvo, float querido, float& peso);

} // namespace KelsaCarIntegration
