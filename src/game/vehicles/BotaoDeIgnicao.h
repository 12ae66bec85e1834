#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
}

namespace onfoot {
class CharacterInput;
}

namespace KelsaVeiculos {

/// One round on-screen button for a vehicle action that is offered only at times. Its owner calls `Atualizar` every
/// frame, and `Destruir` when it goes.
class BotaoDeIgnicao {
public:
    /// Leaves the desktop's pointer alone, instead of freeing it while the button shows.
    bool SemCursor = false;
    /// The gamepad's button that presses it too, named on a badge while the pad is in use (the pad then needs no
    /// pointer); empty for none.
    std::string BotaoDoPad;

    /// Nothing is built until it is first shown. `ancora` is a point of the safe area, 0..1; lengths are in 1080ths.
    BotaoDeIgnicao(std::string nomeDoObjeto, std::string texto, Callback<> aoApertar, Vec2 ancora, Vec2 posicao,
                   float tamanho, Color cor);

    /// True once for every 2 s that it is wanted and cannot be clicked, so that the owner can act without it.
    bool Atualizar(bool mostrar, Ref<SceneObject> piloto = nullptr);
    /// Takes over a button of the owner's instead of building one.
    void UsarBotaoExistente(Ref<Button> botao);
    void Destruir();
    bool ProntoParaClique() const;
    /// In its colour while the engine runs, grey while it is off; the HUD's art takes the colour.
    void MostrarLigado(bool ligado);

private:
    void Construir();
    void MostrarOBotaoDoPad();
    void CuidarDoCursor(bool mostrar, Ref<SceneObject> piloto);
    void LiberarCursor(Ref<SceneObject> piloto);
    void DevolverCursor();
    bool EsperouDemais(bool esperando);

    std::string m_NomeDoObjeto;
    std::string m_Texto;
    Vec2 m_Ancora;
    Vec2 m_Posicao;
    float m_Tamanho;
    Color m_Cor;
    Callback<> m_AoApertar;
    Ref<Button> m_Botao;
    Ref<SceneObject> m_SeloDoPad;
    Ref<SceneObject> m_Criado;              ///< Never an adopted button.
    std::optional<ListenerToken> m_Ouvinte; ///< On an adopted button.
    bool m_Visivel = false;
    std::optional<bool> m_LigadoMostrado;
    bool m_CursorLiberado = false;
    std::optional<float> m_EsperandoDesde;
    Ref<onfoot::CharacterInput> m_EntradaDoPiloto; ///< The input that was told to stop locking the pointer.
};

} // namespace KelsaVeiculos
