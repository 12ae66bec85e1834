#pragma once

#include "engine/Prelude.h"
#include "game/ads/Anuncios.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Graphic;
class Label;
class Picture;
class RawPicture;
class TextField;
class UiRect;
} // namespace engine

namespace KelsaMenu {
class PreviaDeVeiculo;
}

namespace KelsaXJ6 {

class BotaoDeAnuncioXJ6;

/// The screen of the black-market seller: the items page (T, C4, ZJ6, drone and jammer, each with a live preview,
/// a buy button and for most an advert button) and the laundering page. It keeps no state of its own: the wallet,
/// the dirty money and the registries hold it all. The card and its first three rows are authored; the drone and
/// jammer rows and the no-fee advert button are copied from them at set-up.
class MercadoDoMotoca : public Behaviour {
public:
    static constexpr std::string_view k_DicaDoBloqueador =
        "Use a pé, perto da moto roubada, longe da vista da polícia.";
    /// The preview key that builds the T in code.
    static constexpr std::string_view VitrineDoT = "T";
    static constexpr std::string_view VitrineDoC4 = "XJ6/Vitrine/C4";
    static constexpr int PrecoDoDrone = 1000000;
    static constexpr int PrecoDoBloqueador = 500000;
    /// What the labels show without the mission's places.
    static constexpr int PrecoMichaDeFabrica = 200000;
    static constexpr int PrecoBombaDeFabrica = 50000;
    static constexpr float PertoDoVendedor = 3.3f;
    static constexpr float EntreLinhas = 112;

    static constexpr Color Fundo{0.035f, 0.066f, 0.077f, 0.99f};
    static constexpr Color Campo{0.10f, 0.15f, 0.17f, 1};
    static constexpr Color Destaque{0.29f, 0.90f, 0.79f, 1};
    static constexpr Color Texto{0.91f, 0.95f, 0.94f, 1};
    static constexpr Color Erro{1.0f, 0.39f, 0.40f, 1};

    // Set in the scene.
    Ref<SceneObject> m_Painel;
    Ref<SceneObject> m_Itens;
    Ref<SceneObject> m_Troca;
    Ref<UiRect> m_Cartao;
    Ref<Label> m_Saldos;
    Ref<Label> m_Sujo;
    Ref<Label> m_MichaTexto;
    Ref<Label> m_BombaTexto;
    Ref<Label> m_PrecoMicha;
    Ref<Label> m_PrecoBomba;
    Ref<Label> m_Resumo;
    Ref<Label> m_Recado;
    Ref<TextField> m_Valor;
    Ref<Graphic> m_CursorDoValor;
    Ref<Button> m_Micha;
    Ref<Button> m_Bomba;
    Ref<Button> m_Lavar;
    Ref<Button> m_Tudo;
    Ref<Button> m_Fechar;
    Ref<Button> m_AbaItens;
    Ref<Button> m_AbaTroca;
    Ref<Button> m_AnuncioMicha;
    Ref<Button> m_AnuncioBomba;
    bool m_Assistindo = false;
    Ref<Label> m_MotoTexto;
    Ref<Label> m_PrecoMoto;
    Ref<Button> m_Moto;
    Ref<RawPicture> m_VitrineXJ6;
    Ref<RawPicture> m_VitrineMicha;
    Ref<RawPicture> m_VitrineC4;

    bool Aberto() const;
    /// `fechar` runs when the player walks away, mounts, is arrested or taps close; it should call `Fechar`.
    void Mostrar(Callback<> fechar);
    void Fechar();
    /// The typed amount in centavos; 0 unless it is a well-formed Brazilian number of at least one centavo.
    int ValorSelecionado() const;
    static int ValorDoTexto(std::string_view texto);
    int PrecoDaXJ6() const;
    /// Puts the bought ZJ6 in his garage and says where it is.
    static std::string EntregarNaGaragem();
    /// On foot, within reach of the seller.
    bool Perto() const;
    bool Lavando() const { return m_Lavando; }
    bool EsperandoLavagem() const { return m_EsperandoLavagem; }
    Ref<BotaoDeAnuncioXJ6> LavarSemTaxaBotao() const { return m_LavarSemTaxa; }
    Ref<Button> BotaoDoDrone() const { return m_Drone; }
    Ref<Button> AnuncioDoDrone() const { return m_AnuncioDrone; }
    Ref<Button> BotaoDoBloqueador() const { return m_Bloqueador; }
    Ref<Button> AnuncioDoBloqueador() const { return m_AnuncioBloqueador; }
    Ref<Label> TextoDoDrone() const { return m_DroneTexto; }
    Ref<Label> TextoDoBloqueador() const { return m_BloqueadorTexto; }
    /// The five previews' showcases, for tests and the budget: T, C4, ZJ6, drone, jammer.
    const std::array<Ref<KelsaMenu::PreviaDeVeiculo>, 5>& Previas() const { return m_Previas; }

    // The handlers, bound at set-up.
    void Comprar(bool c4);
    void Assistir(bool c4);
    void ComprarXJ6();
    void ComprarDrone();
    void AssistirDrone();
    void ComprarBloqueador();
    void AssistirBloqueador();
    void Lavar();
    void LavarSemTaxa();
    void MostrarLavagem(bool lavagem);
    void Atualizar();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    enum class Item { Micha, Bomba, Drone, Bloqueador };

    void Ligar();
    void MontarLavagemSemTaxa();
    void MontarLinhaDoDrone();
    void MontarLinhaDoBloqueador();
    /// The fields of a code-built row's item, and what its two buttons do.
    struct LinhaCopiada {
        Ref<RawPicture>& vitrine;
        Ref<Label>& texto;
        Ref<Label>& preco;
        Ref<Button>& comprar;
        Ref<Button>& anuncio;
        void (MercadoDoMotoca::*aoComprar)();
        void (MercadoDoMotoca::*aoAssistir)();
    };
    /// A copy of the T's row, `deslocamento` below it. The names are the copies' of the row's background, preview,
    /// text, buy button and advert button.
    void MontarLinha(std::string_view nomeDaLinha, const std::array<std::string_view, 5>& nomes, float deslocamento,
                     const LinhaCopiada& linha);
    void AssistirItem(Item item);
    void FimDoAnuncio(Item item, bool ganhou);
    void PararEsperaDaLavagem();
    void Recado(std::string_view texto, bool sucesso);
    void RecadoNeutro(std::string_view texto, Color cor);
    void Aba(const Ref<Button>& aba, bool selecionada);
    void EscalarCartao();

    void MostrarPrevia();
    void Vitrine(int vaga, const Ref<RawPicture>& superficie, std::string_view chave);
    Routine CarregarPrevia(int vaga, std::string chave, int pedido);
    void VitrineDoDrone();
    void VitrineDoBloqueador();
    void SoltarPrevia(bool descarregar);
    Ref<KelsaMenu::PreviaDeVeiculo> GarantirPrevia(int vaga, const Ref<RawPicture>& superficie);

    std::array<Ref<KelsaMenu::PreviaDeVeiculo>, 5> m_Previas;
    int m_PedidoDaPrevia = 0;
    bool m_CarregouPrevia = false;
    Transient<Callback<>> m_AoFechar;
    bool m_Ligado = false;
    bool m_Lavando = false;
    float m_Abriu = -1000;
    // A desktop's market frees the pointer for its buttons, as the other panels do, and gives it back.
    bool m_SoltouCursor = false;

    Ref<RawPicture> m_VitrineDrone;
    Ref<Label> m_DroneTexto;
    Ref<Label> m_PrecoDrone;
    Ref<Button> m_Drone;
    Ref<Button> m_AnuncioDrone;
    Ref<RawPicture> m_VitrineBloqueador;
    Ref<Label> m_BloqueadorTexto;
    Ref<Label> m_PrecoBloqueador;
    Ref<Button> m_Bloqueador;
    Ref<Button> m_AnuncioBloqueador;

    Ref<BotaoDeAnuncioXJ6> m_LavarSemTaxa;
    bool m_EsperandoLavagem = false;
    Transient<KelsaAnuncios::TesteDeValidade> m_ValidadeDaLavagem;
    float m_ProximaAtualizacao = 0;
};

} // namespace KelsaXJ6
