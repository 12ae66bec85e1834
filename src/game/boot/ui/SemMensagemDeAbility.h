#pragma once

#include "engine/Prelude.h"

namespace onfoot {
class AbilityMessage;
}

namespace KelsaUI {

/// Keeps the on-foot controller's own ability messages hidden: the game has its own prompts.
class SemMensagemDeAbility : public Behaviour {
public:
    static void CriarSozinho();

    void onEnable() { Scenes::loaded.add(this, &SemMensagemDeAbility::AoCarregarCena); }
    void onDisable() { Scenes::loaded.remove(this, &SemMensagemDeAbility::AoCarregarCena); }
    void onUpdate();

private:
    static constexpr int k_Tentativas = 5;

    void AoCarregarCena(Scene cena, LoadMode modo);
    /// False when none of them exists any more.
    bool EsconderOsConhecidos();
    void Buscar(float agora);

    std::vector<Ref<onfoot::AbilityMessage>> m_Monitores;
    float m_Proxima = 0;
    float m_ProximaBusca = 0;
    int m_Tentativas = k_Tentativas; ///< Fruitless searches left before it waits for the next scene.
};

} // namespace KelsaUI
