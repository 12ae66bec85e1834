#pragma once

#include "engine/core/DateTime.h"
#include "game/economy/panels/PainelDeCompra.h"
#include "game/vehicles/CatalogoDeVeiculos.h"

#include <map>

namespace engine {
class RawPicture;
}

namespace KelsaMenu {
class PreviaDeVeiculo;
}

namespace KelsaEconomia {

struct ContratoDeFinanciamento;

/// The bank's counter, where a vehicle is financed in three steps and its contract is paid. It only shows and asks:
/// every decision is `Financiamento`'s.
class PainelDoBanco : public PainelDeCompra {
public:
    enum class Pagina { Cnh, SemCnh, Catalogo, Parcelas, Confirmar, Contrato, Pronto };

    static bool Aberto();
    static void Zerar();

    void Abrir();
    void Fechar();
    void Ir(Pagina pagina);
    void Voltar();

    void onCreate();
    void onUpdate();
    void onDestroy();

private:
    using Veiculo = KelsaVeiculos::CatalogoDeVeiculos::Veiculo;

    struct ItemDoCatalogo {
        std::string Id;
        Ref<Picture> Fundo, Faixa;
        Ref<Label> Nome, Linha, Etiqueta;
    };

    struct CartaoDoPlano {
        int Parcelas = 0;
        Ref<Picture> Fundo, Borda;
        Ref<Label> Titulo, PorDia, Total, Juros, Ultima, Proximo;
    };

    /// A page that is only a card with a message.
    struct Recado {
        Ref<Label> Titulo, Texto;
    };

    static constexpr Color k_Laranja{0.98f, 0.45f, 0.04f};
    static constexpr Color k_LaranjaClaro{1.0f, 0.93f, 0.86f};
    static constexpr Color k_Marinho{0.05f, 0.18f, 0.42f};
    static constexpr Color k_Apagado{0.80f, 0.80f, 0.82f};
    static constexpr Color k_Fundo{0.878f, 0.882f, 0.89f};
    static constexpr Rect k_CartaoDoRecado{400, 220, 1400, 700};

    // PainelDoBanco.cpp: the frame, and the pages that are only a message.
    /// Centavos as coloured rich text.
    static std::string Colorido(int centavos, Color cor);
    /// A button's label followed by a smaller amount.
    static std::string ComValor(std::string_view rotulo, int centavos);
    /// In its colour when it can be used, else greyed. It can be pressed either way, and then explains.
    static void PintarSePode(const Botao& botao, std::string_view rotulo, Color cor, bool pode);
    /// The action, unless the page has only just appeared.
    Callback<> ComTrava(Callback<> acao);
    Ref<UiRect> Pagina_(Pagina pagina, std::string nome);
    void MontarCabecalho();
    void MontarCnh();
    void MontarPronto();
    void RespondeuCnh(bool sim);
    void MostrarPronto(std::string_view titulo, std::string_view texto, std::string_view principal,
                       Callback<> acaoPrincipal, std::string_view segundo, Callback<> acaoSegunda);
    void Avisar(std::string_view texto, Color cor);
    /// The notice's strip stands at its height unless it would cover a button that the page shown offers: then as
    /// near above as covers none.
    void PorOAviso();
    void Recusar(std::string_view motivo);

    // PaginaDoCatalogo.cpp
    const Veiculo* Achar(std::string_view id) const { return m_Catalogo ? m_Catalogo->Achar(id) : nullptr; }
    void MontarCatalogo();
    void MontarItem(const Veiculo& v);
    void MontarVitrine(const SceneEntity* pagina);
    void MostrarCatalogo();
    void Ver(const std::string& id);
    void PintarItem(const ItemDoCatalogo& item) const;
    void Descrever(const Veiculo* v);
    void CriarVitrine();
    Routine CarregarVitrine(std::string id);
    void DestruirVitrine();
    void EscolherParcelas();

    // PaginasDaProposta.cpp
    void MontarParcelas();
    void MontarPlano(const SceneEntity* pagina, int parcelas, float x);
    void MostrarParcelas();
    void EscolherPlano(int parcelas);
    void MontarConfirmar();
    void MostrarConfirmar();
    void Assinar();

    // PaginaDoContrato.cpp
    void MontarContrato();
    void MostrarContrato();
    void MostrarSelo(const ContratoDeFinanciamento& contrato, DateTime hoje);
    void MostrarLinhas(const ContratoDeFinanciamento& contrato, DateTime hoje);
    void MostrarAcoes(const ContratoDeFinanciamento& contrato, DateTime hoje);
    void Pagar(bool (*operacao)(std::string& mensagem));
    void Quitar();
    /// `antes` is the contract that was active before the payment.
    void Depois(bool aceito, std::string_view mensagem, const std::shared_ptr<ContratoDeFinanciamento>& antes);

    std::map<Pagina, Ref<SceneObject>> m_Paginas;
    Pagina m_Pagina = Pagina::Cnh;
    Ref<Label> m_Passo, m_Saldo, m_TextoDoAviso;
    Ref<Picture> m_Aviso;
    float m_AvisoAte = 0;
    float m_LarguraDoAviso = 400, m_AlturaDoAviso = k_AlturaDoAviso;
    static constexpr float k_AlturaDoAviso = 950;
    Recado m_SemCnh, m_Pronto;
    Botao m_ProntoPrincipal, m_ProntoSegundo;
    Callback<> m_AcaoProntoPrincipal, m_AcaoProntoSegundo;

    Asset<KelsaVeiculos::CatalogoDeVeiculos> m_Catalogo;
    std::vector<ItemDoCatalogo> m_Itens;
    Ref<UiRect> m_Lista;
    std::string m_Vendo; ///< A vehicle's id, or empty.
    struct {
        Ref<RawPicture> Render;
        Ref<Label> Carregando, Nome, Tipo, Detalhe, Cnh;
        Botao Escolher;
        Ref<KelsaMenu::PreviaDeVeiculo> Previa;
        RoutineHandle Carga;             ///< Stopped when its model is no longer wanted.
        std::vector<std::string> Vistos; ///< Whose models were loaded to be shown.
    } m_Vitrine;

    int m_Plano = 15;
    std::vector<CartaoDoPlano> m_Planos;
    Ref<Label> m_Resumo, m_Proposta;
    Botao m_Assinar;

    struct {
        Ref<Label> Nome, TextoDoSelo, Linhas, Explica;
        Ref<Picture> Selo, Barra;
        Botao Pagar, PagarTudo, Quitar;
    } m_Situacao;
    bool m_ConfirmandoQuitar = false;
    float m_ConfirmarQuitarAte = 0;
};

} // namespace KelsaEconomia
