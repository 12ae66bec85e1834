#pragma once

#include "engine/Prelude.h"
#include "framework/onfoot/AnimationNames.h"

namespace onfoot {
class CharacterMotor;
}

namespace KelsaEletricista {

/// Sits on the character's animator, watching one state of its full-body layer, and sends the character the event
/// `Evento` once the state has played to `Quando`, or when it is left past half way: the end of the ladder's mount
/// and dismount, which the drive ability waits for.
class EscadaEventosDoAnimator : public Behaviour {
public:
    /// The player graph's states for the ladder's mount and dismount.
    static constexpr const char* k_Montar = "Ladder Mount";
    static constexpr const char* k_Desmontar = "Ladder Dismount";

    /// After the animator has moved on, so that the state's time is this frame's.
    static constexpr int kOrder = -100;

    /// The watched state, in the layer `m_Camada`.
    std::string m_Estado;
    std::string m_Camada = "Full Body Layer";
    /// The drive ability's mount-end moment unless told otherwise.
    std::string Evento = onfoot::moment::kSeated;
    float Quando = 0.95f;

    /// Puts the two that end the ladder's mount and dismount on the character's animator, once.
    static void Garantir(onfoot::CharacterMotor& locomocao);

    void AoEntrarNoEstado();
    void AoAtualizarEstado(float tempoNormalizado);
    void AoSairDoEstado(float tempoNormalizado);

    void onLateUpdate();

private:
    void Disparar();

    bool m_Disparou = false;
    bool m_Dentro = false;
    float m_UltimoTempo = 0;
};

} // namespace KelsaEletricista
