#pragma once

#include "game/controls/DonoDeBotao.h"

namespace engine {
class SoundSource;
}

namespace KelsaControles {

/// The horn of the player's bike or car, which sounds for as long as its button is held.
class BotaoDeBuzina : public DonoDeBotao {
public:
    static void CriarSozinho();

    void onUpdate();
    void onDisable() { Parar(); }

private:
    static Ref<Transform> Veiculo(bool& moto);
    void Preparar(Ref<Transform> veiculo, bool moto);
    void Parar();

    Ref<BotaoDeToque> m_Botao;
    Ref<SoundSource> m_Som;
    Ref<Transform> m_Veiculo; ///< The one that the sound is on.
};

} // namespace KelsaControles
