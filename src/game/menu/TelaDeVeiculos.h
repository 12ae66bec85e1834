#pragma once

#include "engine/Prelude.h"

#include "engine/ui/TextStyle.h"
#include "game/ads/Anuncios.h"
#include "game/menu/Montagem.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

namespace engine {
class Button;
class Font;
class Graphic;
class Label;
class Picture;
class RawPicture;
class UiRect;
} // namespace engine

namespace KelsaMenu {

class PreviaDeVeiculo;

/// The menu's vehicle screen: a card for every vehicle he may see, and the one on view turning in a showcase with
/// what he can do with it. Buying costs money; renting costs a rewarded advert.
class TelaDeVeiculos : public Behaviour {
public:
    using Veiculo = KelsaVeiculos::CatalogoDeVeiculos::Veiculo;

    static constexpr float k_TempoDeConfirmar = 3;
    static constexpr float k_AlturaDaLista = 860;
    static constexpr float k_AlturaDoCartao = 170;
    static constexpr float k_PassoDaLista = 192;
    /// Across the showcase's footer: the type line, and the second and main buttons to its right.
    static constexpr float k_XDoTipo = 42;
    static constexpr float k_LarguraDoTipo = 540;
    static constexpr float k_XDoSegundo = 570;
    static constexpr float k_XDoPrincipal = 990;

    enum class Acao { Nada = 0, Selecionar = 1, Comprar = 2, Alugar = 3, NaoLevar = 4 };

    /// The screen goes on the canvas just after `depoisDe`, and calls `aoFechar` when the player leaves it.
    void Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<Button> modeloDoVoltar, Ref<SceneObject> depoisDe,
                    Callback<> aoFechar);
    void Abrir();
    /// Not while its rental advert is on screen.
    void Fechar();
    bool Aberta() const;
    void Ver(const std::string& id);
    void Atualizar();
    const Veiculo* Achar(std::string_view id) const;

    // The two buttons of the panel.
    void AoPrincipal();
    void AoSegundo();
    void Fazer(Acao acao);
    void CancelarEsperaDoAnuncio();

    void onUpdate();
    void onDestroy();

    /// The id on view, empty for none.
    const std::string& Vendo() const { return m_Vendo; }

private:
    /// One card of the list.
    struct Item {
        std::string Id;
        Ref<Picture> Fundo;
        Ref<Picture> Faixa;
        Ref<Label> Nome;
        Ref<Label> Tipo;
        Ref<Label> EmUso;
    };

    /// A graphic that follows the theme, with its colour in the light one.
    struct Neutro {
        Ref<Graphic> Grafico;
        Color Cor;
    };

    // Layout.
    void Montar();
    void MontarVoltar(Ref<UiRect> pai);
    void MontarVitrine(Ref<UiRect> pai);
    /// A footer button of the showcase's panel: its fill, the button and its label.
    std::tuple<Ref<Picture>, Ref<Button>, Ref<Label>> BotaoDoRodape(std::string nome, const SceneEntity* pai, Vec2 pos,
                                                                    Vec2 tam, Callback<> acao);
    Item MontarItem(Ref<UiRect> conteudo, const Veiculo& v, float y);
    Ref<Label> Texto(std::string nome, const SceneEntity* pai, std::string_view texto, TextAlign alinhamento,
                     float tamanho, Color cor, Vec2 pos, Vec2 tam);
    template <class T> Ref<T> Registrar(Ref<T> grafico, Color cor) {
        m_Neutros.push_back({grafico, cor});
        return grafico;
    }
    static Color T(Color cor);

    // The list, the view and the refresh.
    Routine Carregar(std::string id, int pedido);
    void AplicarTema();
    void Assinar(bool sim);
    void Avisar(const std::string& texto, Color cor);
    void AtualizarItem(const Item& item, const Veiculo* escolhido);

    // The panel and what its buttons do.
    void AtualizarPainel();
    void AtualizarCarretinha(const Veiculo& v);
    void ComprarOuAlugar(const Veiculo& v);
    void Botao(Ref<Button> b, Ref<Picture> fundo, Ref<Label> rotulo, std::string_view texto, Color cor,
               Color corDoTexto, bool ativo);
    void BotaoDeCompra(Ref<Button> b, Ref<Picture> fundo, Ref<Label> rotulo, const Veiculo& v, Color cor);
    void MostrarSegundo(bool mostrar);
    void Anuncio(bool mostrar);
    void AvisarDevolvido(const std::optional<std::string>& devolvido, const std::optional<std::string>& sucesso);
    void Comprar(const Veiculo& v);
    void Selecionar(const Veiculo& v);
    void Alugar(const Veiculo& v);
    void AluguelAcabou(const std::string& id, bool ganhou);
    void AluguelIndisponivel();

    Ref<UiRect> m_Canvas;
    Asset<Font> m_Fonte;
    Ref<Button> m_ModeloDoVoltar;
    Ref<SceneObject> m_DepoisDe;
    Transient<Callback<>> m_AoFechar;

    Ref<SceneObject> m_Raiz;
    std::vector<Item> m_Itens;
    std::vector<Neutro> m_Neutros;
    Ref<RawPicture> m_Vitrine;
    Ref<Label> m_NomeGrande;
    Ref<Label> m_TipoGrande;
    Ref<Label> m_Carregando;
    Ref<Picture> m_UsarFundo;
    Ref<Label> m_UsarRotulo;
    Ref<Button> m_Usar;
    Ref<Picture> m_SegundoFundo;
    Ref<Label> m_SegundoRotulo;
    Ref<Button> m_Segundo;
    Ref<Label> m_Saldo;
    Ref<Label> m_Aviso;

    Acao m_AcaoPrincipal = Acao::Nada;
    Acao m_AcaoSegunda = Acao::Nada;
    std::optional<std::string> m_Confirmando;
    // Unscaled seconds.
    float m_ConfirmarAte = 0;
    float m_AvisoAte = 0;
    float m_ProximoRelogio = 0;
    int m_UltimosSegundosDoAnuncio = -1;
    montagem::Relance m_Relance; ///< What the last refresh drew from.

    bool m_Assinado = false;
    bool m_EsperandoAnuncio = false;
    RoutineHandle m_EsperaDoAnuncio;
    Transient<KelsaAnuncios::TesteDeValidade> m_ValidadeDoAnuncio;

    Asset<KelsaVeiculos::CatalogoDeVeiculos> m_Catalogo;
    Ref<PreviaDeVeiculo> m_Previa;
    std::string m_Vendo;
    int m_Pedido = 0;                  ///< A model that arrives for an earlier number is dropped.
    std::vector<std::string> m_Vistos; ///< Models loaded only to be shown, let go on closing.
};

} // namespace KelsaMenu
