#pragma once

#include "engine/Prelude.h"
#include "engine/input/Key.h"

namespace engine {
class AnimationClip;
class Button;
class Font;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaEmotes {

/// The emote button, and the grid of emotes that slides in from the right.
class PainelDeEmotes : public Behaviour {
public:
    static constexpr const char* PastaEmResources = "Emotes";
    static constexpr const char* PastaDosIcones = "Emotes/Icones/";

    static bool Aberto();
    static void Alternar();
    void Fechar();

    static void NoBoot();
    static void CriarSozinho();

    void onStart();
    void onUpdate();
    void onDestroy();

private:
    void Abrir();
    void Escolher(int indice);
    void LerTeclas();
    void CuidarDoBotao();
    void Animar();
    void Rodape(std::string_view texto, Color cor);

    void Construir();
    void ConstruirLista();
    void ConstruirBotao();
    void Recarregar();
    void MontarLinhas();
    void Redesenhar();

    Key m_Tecla = Key::U;
    std::vector<Asset<AnimationClip>> m_Clipes;
    std::vector<Ref<Picture>> m_FundosDasLinhas;
    bool m_ListaMontada = false;
    bool m_ListaAdiada = false; ///< Started behind the loading screen: its list waits for it to go.

    Ref<SceneObject> m_Raiz, m_CanvasDoBotao, m_BotaoNaTela;
    Ref<UiRect> m_Painel, m_Conteudo;
    Ref<Label> m_Rodape;
    Asset<Font> m_Fonte;

    bool m_Aberto = false;
    bool m_SoltouOCursor = false;
    bool m_DevolverAoDespausar = false; ///< A pause closed it, and the cursor is captured again only afterwards.
    float m_Abertura = 0;
    float m_AvisoAte = 0;
    float m_ProximaConferida = 0;
};

} // namespace KelsaEmotes
