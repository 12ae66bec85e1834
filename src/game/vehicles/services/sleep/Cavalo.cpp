/*
 * Puts a ridable animal to sleep by switching off its motor and freezing its animators, once it
 * stands still without a rider. Being mounted or deactivated wakes it at any distance.
 */
#include "game/vehicles/services/sleep/Cavalo.h"

#include "game/vehicles/services/SonoPorDistancia.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RideableAbility.h"

namespace KelsaVeiculos {
namespace {

// Metres; between 60 and 80 it stays as it is, asleep or awake.
constexpr float k_CavaloDorme = 80;
constexpr float k_CavaloAcorda = 60;
constexpr float k_Parado = 0.05f; ///< m/s

} // namespace

Cavalo::Cavalo(Ref<onfoot::CharacterMotor> locomocao)
    : Dorminhoco(locomocao->object(), k_CavaloDorme, k_CavaloAcorda), m_Locomocao(locomocao),
      m_Montaria(locomocao->get<onfoot::RideableAbility>()),
      m_Animadores(locomocao->getAllInChildren<Animator>(Inactive::Include)) {}

bool Cavalo::Quieto() const {
    return m_Locomocao->isActiveAndEnabled() && !m_Montaria->isActive() && m_Locomocao->velocity().length() < k_Parado;
}

bool Cavalo::PrecisaAcordar() const {
    return !Raiz()->activeInHierarchy() || m_Montaria->isActive();
}

void Cavalo::Dormir() {
    m_Desligados.Desligar(m_Locomocao);
    // Frozen rather than just switched off, so that it wakes in the pose it had.
    for (const Ref<Animator>& animador : m_Animadores) m_Desligados.Congelar(animador);
}

bool Cavalo::ChaveLigada() const {
    return SonoPorDistancia::k_Cavalo;
}

} // namespace KelsaVeiculos
