/*
 * Turns one pass through an animation state into a single event for the character. Garantir puts
 * one watcher for the mount and one for the dismount on the animator's object; in the late update
 * a watcher looks for its state in the layer and calls the enter, update and leave methods in step
 * with it. They share m_Disparou, which entering clears and Disparar sets, so one stay in the
 * state sends the event at most once.
 */
#include "game/jobs/electrician/EscadaEventosDoAnimator.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/AnimationNames.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/jobs/electrician/EscadaDriveSource.h"

namespace KelsaEletricista {

void EscadaEventosDoAnimator::Garantir(onfoot::CharacterMotor& locomocao) {
    const Ref<Animator> animador = locomocao.animator();
    if (!animador) return;
    const std::vector<Ref<EscadaEventosDoAnimator>> postos = animador->getAll<EscadaEventosDoAnimator>();
    const auto poe = [&](const char* estado, const char* evento) {
        // A watcher is known by its state name, so calling Garantir again adds nothing.
        if (std::ranges::any_of(postos, [&](const auto& cada) { return cada->m_Estado == estado; })) return;
        const Ref<EscadaEventosDoAnimator> novo = animador->object()->add<EscadaEventosDoAnimator>();
        novo->m_Estado = estado;
        novo->Evento = evento;
    };
    poe(k_Montar, onfoot::moment::kSeated);
    poe(k_Desmontar, onfoot::moment::kAlighted);
}

void EscadaEventosDoAnimator::onLateUpdate() {
    const Ref<Animator> animador = get<Animator>();
    if (!animador || !animador->graph()) return;
    const int camada = animador->findLayer(m_Camada);
    if (camada < 0) return;
    // Entered as soon as a fade towards it begins, left once nothing of it plays.
    const StateInfo atual = animador->currentState(camada);
    const StateInfo proximo = animador->inTransition(camada) ? animador->nextState(camada) : StateInfo{};
    const AnimationId estado(m_Estado);
    const StateInfo* nele = proximo.is(estado) ? &proximo : atual.is(estado) ? &atual : nullptr;
    if (nele && !m_Dentro) {
        m_Dentro = true;
        AoEntrarNoEstado();
    }
    if (nele) {
        m_UltimoTempo = nele->normalizedTime;
        AoAtualizarEstado(m_UltimoTempo);
    } else if (m_Dentro) {
        m_Dentro = false;
        AoSairDoEstado(m_UltimoTempo);
    }
}

void EscadaEventosDoAnimator::AoEntrarNoEstado() {
    m_Disparou = false;
}

void EscadaEventosDoAnimator::AoAtualizarEstado(float tempoNormalizado) {
    if (!m_Disparou && tempoNormalizado >= Quando) Disparar();
}

void EscadaEventosDoAnimator::AoSairDoEstado(float tempoNormalizado) {
    // A fade may cut the clip before Quando: left at 0.7, the event still goes out; left at 0.3,
    // it does not.
    if (!m_Disparou && tempoNormalizado >= 0.5f) Disparar();
}

void EscadaEventosDoAnimator::Disparar() {
    // Set before the checks, so an event due while no ladder is active is dropped, not retried
    // next frame.
    m_Disparou = true;
    const Ref<Animator> animador = get<Animator>();
    if (!EscadaDriveSource::Ativa() || !animador) return;
    if (const Ref<onfoot::CharacterMotor> locomocao = animador->getInParent<onfoot::CharacterMotor>())
        locomocao->raiseAnimationEvent(Evento);
}

} // namespace KelsaEletricista
