#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Insets.h"
#include "engine/ui/Sprite.h"
#include "game/boot/language/TradutorDeTextos.h"

namespace engine {
class Button;
class Label;
class Picture;
class UiRect;
} // namespace engine

namespace KelsaTrabalhos {

/// The strip on the HUD that tells, prompts or refuses. Without one in the scene every request is ignored.
class AvisoDeAcao : public Behaviour {
public:
    /// Unscaled seconds for which a message without a button shows.
    static constexpr float k_TempoDaMensagem = 5;

    /// The text and the button's group hang from the panel's left edge.
    Ref<UiRect> m_Painel;
    Ref<Label> m_Texto;
    Ref<UiRect> m_GrupoDoBotao;
    Ref<Button> m_Botao;
    Ref<Label> m_TextoDoBotao;

    /// Repeating the same message does not restart its time.
    static void Dizer(std::string_view mensagem);
    /// A button works once, until it is asked for again.
    static void Pedir(std::string_view mensagem, std::string_view rotulo, Callback<> aoApertar,
                      Asset<Sprite> icone = nullptr);
    static void Pedir(std::string_view mensagem, std::string_view rotulo, Callback<> aoApertar,
                      std::string_view rotulo2, Callback<> aoApertar2, Asset<Sprite> icone);
    /// For a button whose word reads differently elsewhere: `contexto` picks its own translation
    /// (`Idioma::TraduzirNoContexto`).
    static void PedirNoContexto(std::string_view contexto, std::string_view mensagem, std::string_view rotulo,
                                Callback<> aoApertar);
    /// A message that refuses every other request for that long.
    static void Segurar(std::string_view mensagem, float segundos);
    /// A message without a button that, said again as often as a job checks, keeps out the others' plain requests for
    /// a moment: a point's refusal while he stands there, which the running job's own line would take turns with.
    /// A held message still replaces it, and it holds nothing back itself.
    static void Manter(std::string_view mensagem);
    /// The same with a button: a refusal that offers a way out.
    static void Manter(std::string_view mensagem, std::string_view rotulo, Callback<> aoApertar);
    static void Limpar();
    /// Hides it or shows it again, keeping its content.
    static void Ocultar(bool esconder);

    /// A message that has faded is still the current one. Valid until the next request.
    static std::string_view MensagemAtual();
    static bool Segurando();
    /// A button is shown, or was asked for within the last half second, even if a held message kept it out.
    static bool QuerBotao();
    static bool Aparecendo();
    /// Where the strip stands on the screen, in pixels, shown or not; empty without one.
    static Rect Faixa();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    struct Pedido {
        std::string_view Mensagem;
        std::string_view Rotulo;
        Callback<> AoApertar;
        std::string_view Rotulo2;
        Callback<> AoApertar2;
        Asset<Sprite> Icone;
        std::string_view Contexto;
    };

    void Aplicar(Pedido pedido);
    /// Whether `mensagem` is kept out by another that is being kept.
    bool Mantendo(std::string_view mensagem) const;
    void Esconder();
    void Pintar();
    void PintarSegundoBotao(bool querido);
    void PintarIcone(bool sumiu);
    void CriarSegundoBotao();
    void AplicarLayout(bool doisBotoes);
    void AjustarRotulo();
    void ApertarPrimeiro() { Apertar(m_AoApertar); }
    void ApertarSegundo() { Apertar(m_AoApertar2); }
    void Apertar(Callback<> acao);

    std::string m_Mensagem;
    std::string m_Rotulo; ///< Empty for a message without buttons.
    std::string m_Rotulo2;
    KelsaIdioma::TradutorDeTextos::NoContexto m_FiltroDoBotao;
    Callback<> m_AoApertar;
    Callback<> m_AoApertar2;
    Asset<Sprite> m_IconePedido;
    float m_MensagemAte = 0;     ///< 0 while no fade is pending.
    float m_BotaoPedidoEm = -10; ///< Unscaled time of the last request with a button.
    bool m_TextoSumiu = false;
    float m_SeguraAte = 0; ///< 0 without a hold.
    std::string m_MensagemSegura;
    float m_MantidaAte = 0;
    std::string m_MensagemMantida;
    bool m_Escondida = false;

    Ref<Picture> m_FundoDaTarja;
    Ref<Picture> m_Icone;
    Ref<UiRect> m_GrupoDoBotao2;
    Ref<Button> m_Botao2;
    Ref<Label> m_TextoDoBotao2;

    // The one-button layout, as it was authored.
    Vec2 m_TarjaPos;
    Vec2 m_TarjaTam;
    Vec2 m_Botao1Pos;
    float m_LarguraDoTexto = 0;
    Insets m_MargemOriginal;
    bool m_LayoutDeDois = false;
};

} // namespace KelsaTrabalhos
