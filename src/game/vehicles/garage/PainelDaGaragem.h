#pragma once

#include "game/ads/Anuncios.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace engine {
class Button;
class Graphic;
class Label;
class Picture;
class RawPicture;
class UiRect;
} // namespace engine
namespace KelsaMenu {
class PreviaDeVeiculo;
}

namespace KelsaVeiculos {

struct EstiloDoBotao;

/// The garage screen, and the floating button that opens it while the player stands in a garage. Buying costs money;
/// renting a vehicle and bringing one back cost a rewarded advert.
class PainelDaGaragem : public Behaviour {
public:
    static Ref<PainelDaGaragem> Criar(Ref<GaragemDoJogador> garagem);

    /// The garage's report of whether he is inside one, on foot.
    void JogadorNaGaragem(bool dentro);
    bool Aberta() const { return m_Aberta; }
    void Abrir();
    /// Not while one of its adverts is showing.
    void Fechar();

    void onUpdate();
    void onDestroy();

    /// The trailer's own service, which places it beside the garage rather than in it. A test may stand in for it.
    struct ServicoDaCarretinha {
        bool (*NaRua)();    ///< It stands beside the garage.
        bool (*TemLugar)(); ///< There is room for it there.
        bool (*Trazer)();   ///< Spawns it unless it is there; false when it could not.
        void (*Alugar)();   ///< Until the player goes back to the menu.
    };
    static Static<ServicoDaCarretinha> Carretinha;

private:
    using Veiculo = CatalogoDeVeiculos::Veiculo;

    static constexpr const char* k_SemAluguel = "ANÚNCIO NÃO CONCLUÍDO: SEM ALUGUEL";

    enum class Acao { Nada, Guardar, Pegar, Comprar, Alugar, Trazer };

    /// A graphic that follows the theme, with its colour in the light one.
    struct Neutro {
        Ref<Graphic> Grafico;
        Color Cor;
    };

    /// One card of the list.
    struct Item {
        std::string Id;
        Ref<Picture> Fundo;
        Ref<Picture> Faixa;
        Ref<Label> Nome;
        Ref<Label> Tipo;
        Ref<Label> Etiqueta;
    };

    struct BotaoDeAcao {
        Ref<Button> Controle;
        Ref<Picture> Fundo;
        Ref<Label> Rotulo;
        Acao Faz = Acao::Nada;
    };

    /// How a vehicle stands with the player.
    struct Paradeiro {
        std::string Etiqueta;
        bool EhPreco = false; ///< The label is its price.
        bool NaGaragem = false;
        bool NaRua = false;
    };

    /// Something that a rewarded advert pays for.
    struct Recompensa {
        std::function<Recusa()> PorQueNao; ///< Asked before the wait and all through it.
        std::function<void()> Entregar;
        std::string SeNaoAssistir;
    };

    // Opening and closing.
    bool AnuncioNaTela() const;
    void Acompanhar();
    std::string PrimeiroAVer();
    void DevolverOCursor();

    // Layout.
    void ConstruirBotao();
    void MontarTela();
    void MontarVoltar(Ref<UiRect> pai);
    void MontarVitrine(Ref<UiRect> pai);
    Item MontarItem(const Veiculo& v, float topo);
    template <class T> Ref<T> Registrar(Ref<T> grafico) {
        m_Neutros.push_back({grafico, grafico->color()});
        return grafico;
    }

    // The list and the preview.
    const CatalogoDeVeiculos* Catalogo() const;
    const Veiculo* Achar(std::string_view id) const;
    void PreencherLista();
    void Ver(const std::string& id);
    Routine Carregar(std::string id, int pedido);
    void Atualizar(bool forcar);
    std::string Assinatura(int outros) const;
    void DesenharItem(const Item& item);
    Paradeiro Onde(const Veiculo& v) const;

    // The two buttons.
    static void Botao(BotaoDeAcao& botao, Acao acao, const std::string& texto, const EstiloDoBotao& estilo);
    void DesenharAcoes();
    void DesenharEspera(const Veiculo& v, const Paradeiro& onde);
    void DesenharTrazer(const Veiculo& v);
    void DesenharComprar(BotaoDeAcao& botao, const Veiculo& v);
    void DesenharAlugar();

    // What they do.
    void Fazer(Acao acao);
    void FazerVeiculo(Acao acao, const Veiculo* v);
    void Guardar(const Veiculo& v);
    void Comprar(const Veiculo& v, const std::string& parabens);
    void Pegar(const Veiculo* v);
    void Alugar(const Veiculo* v);
    void ConcluirAluguel(const Veiculo* v);
    void Trazer(const Veiculo* v);
    /// Shows the refusal, or else announces `mensagem` and closes the screen.
    void Concluir(const Recusa& recusa, const std::string& mensagem, float segundos);
    /// Shows the refusal, if there is one, and says whether there was.
    bool Recusou(const Recusa& recusa);
    void Confirmar(const std::string& mensagem);
    void Avisar(const std::string& texto, Color cor);

    // Adverts.
    static Finally<void (*)()> SegurarAnuncios();
    void DepoisDoIntersticial(std::function<void()> passo);
    void EsperarAnuncio(Recompensa recompensa);
    bool AindaEspera(const std::string& id, const Recompensa& recompensa);
    void AnuncioAcabou(bool ganhou, const Recompensa& recompensa);
    void DesistirDaEspera(const std::string& motivo);
    void EncerrarEspera();
    void CancelarEsperaDoAnuncio();

    // The trailer, which is sold here but appears beside the garage.
    void AtualizarCarretinha(const Veiculo& v);
    void FazerCarretinha(Acao acao, const Veiculo& v);
    Recusa PorQueNaoTrazCarretinha();
    void TrazerCarretinha(const std::string& mensagem);

    Ref<GaragemDoJogador> m_Garagem;
    Ref<SceneObject> m_Botao;
    Ref<SceneObject> m_Tela; ///< Built at the first opening.
    std::vector<Neutro> m_Neutros;

    Ref<UiRect> m_Lista;
    std::vector<Item> m_Itens;
    std::optional<std::string> m_IdsDaLista; ///< What the cards were built from.

    Ref<RawPicture> m_Vitrine;
    Ref<Label> m_NomeGrande;
    Ref<Label> m_TipoGrande;
    Ref<Label> m_Carregando;
    Ref<Label> m_Situacao;
    Ref<Label> m_Saldo;
    Ref<Label> m_Aviso;
    BotaoDeAcao m_Principal;
    BotaoDeAcao m_Segundo;

    Ref<KelsaMenu::PreviaDeVeiculo> m_Previa; ///< Only while open.
    std::string m_Vendo;
    int m_Pedido = 0; ///< A model that arrives for an earlier number is dropped.
    bool m_CarregouPrevia = false;
    std::vector<std::string> m_Vistos; ///< The vehicles whose models were loaded since the opening.

    bool m_Dentro = false;
    bool m_Aberta = false;
    bool m_FecharNoProximo = false; ///< A frame late, so that the key that closed it reaches nothing else.
    bool m_SoltouCursor = false;

    bool m_Ocupado = false; ///< An action is waiting for an advert.
    RoutineHandle m_EsperaDoAnuncio;
    KelsaAnuncios::TesteDeValidade m_ValidadeDoAnuncio;
    int m_UltimoSegundoDoAnuncio = -1;

    std::vector<Ref<VeiculoDaGaragem>> m_Meus; ///< Inside the current zone.
    std::string m_Assinatura;                  ///< Of what was last drawn; empty forces a redraw.
    std::string m_Confirmando;                 ///< The id whose purchase awaits a second tap.
    // Unscaled times.
    float m_ConfirmarAte = 0;
    float m_AvisoAte = 0;
    float m_ProximaOlhada = 0;
};

} // namespace KelsaVeiculos
