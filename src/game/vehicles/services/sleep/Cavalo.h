#pragma once

#include "game/vehicles/services/sleep/Dorminhoco.h"

namespace onfoot {
class CharacterMotor;
class RideableAbility;
} // namespace onfoot

namespace KelsaVeiculos {

/// An animal that can be ridden. Asleep, it neither moves nor animates.
class Cavalo final : public Dorminhoco {
public:
    explicit Cavalo(Ref<onfoot::CharacterMotor> locomocao);
    bool Valido() const override { return m_Locomocao && m_Montaria; }
    bool ChaveLigada() const override;

private:
    bool Quieto() const override;
    bool PrecisaAcordar() const override;
    void Dormir() override;
    void Acordar() override { m_Desligados.Religar(); }

    Ref<onfoot::CharacterMotor> m_Locomocao;
    Ref<onfoot::RideableAbility> m_Montaria;
    std::vector<Ref<Animator>> m_Animadores;
    PecasDesligadas m_Desligados;
};

} // namespace KelsaVeiculos
