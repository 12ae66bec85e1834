/*
 * Declares the screen component together with the state that its callbacks share. Control methods
 * such as Ver, AoSelecionar and MostrarAba change that state, and Atualizar turns it into colours
 * and texts. Two asynchronous jobs run beside them: a model load, matched by m_Pedido, and an
 * advert wait, tracked by m_Esperando, its handle and its validity test. The small read-only
 * accessors expose what is on screen without changing it.
 */
#pragma once

#include "engine/Prelude.h"

#include "engine/ui/TextStyle.h"
#include "game/ads/Anuncios.h"

namespace engine {
class Button;
class Font;
class Graphic;
class Label;
class Picture;
class RawPicture;
class ScrollView;
class UiRect;
} // namespace engine

namespace KelsaPersonagem {
class CatalogoDePersonagens;
}

namespace KelsaMenu {

class AbaDeCapacetes;
class PreviaDePersonagem;

/// The menu's character screen: the playable characters on a showcase, one chosen after an advert, the wardrobe for
/// the base body, and a second tab for the helmets. Built on its first opening and kept, hidden, between openings.
class TelaDePersonagens : public Behaviour {
public:
    // Accent colour, used as it is. Neutral colours such as k_Cartao and k_Tinta are light-theme
    // values that go through the theme before being painted.
    static constexpr Color k_Roxo{0.647f, 0.173f, 1, 1};
    static constexpr Color k_Fundo{0.878f, 0.882f, 0.89f, 1};
    static constexpr Color k_Cartao{1, 1, 1, 1};
    static constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1};
    static constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};
    static constexpr Color k_Apagado{0.8f, 0.8f, 0.8f, 1};
    static constexpr Color k_BotaoVoltar{0.141f, 0.141f, 0.141f, 1};
    static constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
    static constexpr Color k_Laranja{1, 0.529f, 0.043f, 1};

    // Unscaled seconds.
    static constexpr float k_DuracaoDoAviso = 2.2f;
    static constexpr float k_EsperaPeloAnuncio = 8;

    /// The screen goes on the canvas just after `depoisDe`, and calls `aoFechar` when the player leaves it.
    void Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<Button> modeloDoVoltar, Ref<SceneObject> depoisDe,
                    Callback<> aoFechar);
    /// On the characters tab, showing the chosen character.
    void Abrir();
    // Does nothing if already closed or while the awaited advert is on screen, so callers should
    // check Aberta afterwards.
    void Fechar();
    bool Aberta() const;
    void AplicarTema();

    // What the controls do.
    void Ver(const std::string& id);
    void AoSelecionar();
    void MostrarAba(bool capacetes);
    void AbrirGuardaRoupa();

    const std::string& Vendo() const { return m_Vendo; }
    bool NosCapacetes() const { return m_NosCapacetes; }
    bool Esperando() const { return m_Esperando; }
    // Null on the helmets tab and while closed, since the showcase is destroyed then.
    Ref<PreviaDePersonagem> Previa() const { return m_Previa; }
    // Null until the helmets tab is first shown; kept from then on.
    Ref<AbaDeCapacetes> Capacetes() const { return m_AbaCapacetes; }
    /// The notice while it shows, else empty.
    std::string TextoDoAviso() const;
    std::string TextoDoPrincipal() const;
    std::string TextoCarregando() const;
    bool RoupaVisivel() const;

    void onEnable();
    void onDisable();
    void onUpdate();
    void onDestroy();

private:
    // One card of the list, found again by its Id when Atualizar repaints.
    struct Item {
        std::string Id;
        Ref<Picture> Fundo;
        Ref<Picture> Faixa;
        Ref<Label> Nome;
        Ref<Label> Descricao;
        Ref<Label> EmUso;
    };
    // A graphic that follows the theme, with its light-theme colour as the source for each
    // recolouring.
    struct Neutro {
        Ref<Graphic> Grafico;
        Color Cor;
    };

    void Montar();
    void MontarVoltar(const Ref<UiRect>& pai);
    void MontarItem(const std::string& id, const std::string& nome, const std::string& descricao, int indice);
    template <class G> Ref<G> Registrar(Ref<G> grafico, Color cor);
    Ref<Label> Texto(const SceneEntity* pai, std::string nome, float x, float y, float w, float h,
                     std::string_view texto, float tamanho, Color cor, TextAlign alinhamento);
    void CriarVitrine();
    void DestruirVitrine();
    Routine Carregar(int pedido, std::string id);
    void Avisar(std::string_view texto, Color cor);
    void CancelarEsperaDoAnuncio();
    void AnuncioAcabou(bool ganhou);
    void AnuncioIndisponivel();
    void LerEscolhido();
    void AoMudarEscolhido();
    void Atualizar();
    void PintarAbas();
    void AoFecharGuardaRoupa();
    bool BloqueadoPeloAnuncio() const;

    // Unscaled time of the next periodic refresh; 0 makes the first update refresh at once.
    float m_ProximoRelogio = 0;
    int m_UltimosSegundosDoAnuncio = -1;
    bool m_Esperando = false;
    // Set only while a wait is pending. It is cleared together with m_Esperando and the validity
    // test, and the three must stay in step.
    RoutineHandle m_EsperaDoAnuncio;
    KelsaAnuncios::TesteDeValidade m_ValidadeDoAnuncio;
    Ref<UiRect> m_Canvas;
    Asset<Font> m_Fonte;
    Ref<Button> m_ModeloDoVoltar;
    Ref<SceneObject> m_DepoisDe;
    Callback<> m_AoFechar;
    Ref<SceneObject> m_Raiz;
    std::vector<Item> m_Itens;
    std::vector<Neutro> m_Neutros;
    Ref<RawPicture> m_Vitrine;
    Ref<Label> m_NomeGrande;
    Ref<Label> m_DescricaoGrande;
    Ref<Label> m_Carregando;
    Ref<Picture> m_UsarFundo;
    Ref<Label> m_UsarRotulo;
    Ref<Button> m_Usar;
    Ref<Label> m_Aviso;
    // Unscaled time at which the notice goes; 0 when none is timed.
    float m_AvisoAte = 0;
    Ref<ScrollView> m_Rolagem;
    Asset<KelsaPersonagem::CatalogoDePersonagens> m_Catalogo;
    Ref<PreviaDePersonagem> m_Previa;
    // Id on view, which may differ from m_Escolhido, the id in use. Either may be empty.
    std::string m_Vendo;
    std::string m_Escolhido;
    // Number of the latest model request. Raising it is enough to make a load in flight drop its
    // result.
    int m_Pedido = 0;
    Ref<UiRect> m_AbaPersonagens;
    Ref<UiRect> m_AbaCapacetesRt;
    Ref<AbaDeCapacetes> m_AbaCapacetes;
    bool m_NosCapacetes = false;
    Ref<Picture> m_AbaPFundo;
    Ref<Picture> m_AbaCFundo;
    Ref<Label> m_AbaPRotulo;
    Ref<Label> m_AbaCRotulo;
    Ref<SceneObject> m_Roupa;
    // Frame of the last opening; -1 before the first.
    int m_QuadroDeAbrir = -1;
};

} // namespace KelsaMenu
