/*
 * Declares a phone app that edits spring settings on item tabs and handles profiles on one further
 * tab. The item tabs share one fixed set of row widgets, each row pointing at the setting it
 * shows, so turning a page changes the contents and not the number of rows. Private members pair
 * the widgets with the last state written to them and with the time limits of pending
 * confirmations. The array sizes, the tab names and the layout constants depend on each other and
 * have to change together.
 */
#pragma once

#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/phone/shell/AppDoCelular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace engine {
// These types appear here only as arguments of Asset and Ref handles, so the header does not
// include their definitions.
class Font;
class Slider;
class UiRect;
} // namespace engine

namespace KelsaCelular {

/// Edits the rider's body spring: five tabs of settings, five rows a page, and the profiles.
class AppMolejo : public AppDoCelular {
public:
    static constexpr const char* NomeDoApp = "Molejo";
    // k_Dentro is the width left between both margins: 520 - 2 * 26 = 468. Change the three
    // together.
    static constexpr float k_Largura = 520, k_Margem = 26, k_Dentro = 468;
    static constexpr float k_TopoDasPaginas = 172, k_AlturaDasPaginas = 668;
    static constexpr float k_TempoDeConfirmar = 3;
    // Item tabs have indexes 0 to 4, so k_AbaPerfis = 5 is the first index after them and matches
    // "PERFIS" in k_Abas. Paginas rounds up by k_LinhasPorPagina: 11 items give (11 + 4) / 5 = 3
    // pages, and an empty tab still counts as 1.
    static constexpr int k_LinhasPorPagina = 5, k_AbasDeItens = 5, k_AbaPerfis = 5;
    // Five rows and the four gaps between them take 5 * 100 + 4 * 4 = 516, which fits in the 522
    // above the hint. The hint ends at 596 and the footer at 664, inside the page height of 668.
    static constexpr float k_AlturaDaLinha = 100, k_VaoDaLinha = 4;
    static constexpr float k_TopoDaDica = 522, k_AlturaDaDica = 74;
    static constexpr float k_TopoDoRodape = 604, k_AlturaDoRodape = 60;
    static constexpr int k_MaxPerfis = 8;
    static constexpr const char* k_SemMoto = "SUBA NUMA MOTO PARA VER AO VIVO";
    static constexpr const char* k_DicaSemEscolha =
        "Toque numa linha para escolher. A escolhida é a que a barra PILOTAR ajusta.";
    // The position is the tab index, so the order must agree with k_AbasDeItens and k_AbaPerfis,
    // and the count with the arrays of 6 below.
    static constexpr std::array<const char*, 6> k_Abas{"MOLA", "CURVA", "GRAU", "PUXADA", "CORPO", "PERFIS"};
    static constexpr std::array<const char*, 4> k_Testes{"BURACO", "FREADA", "ARRANCADA", "CURVA"};

    using ItemDoMolejo = KelsaBikeIntegration::ItemDoMolejo;

    /// Installs the apps before it first, so that the icons keep their order.
    static void Instalar();
    static void AoCarregar();
    static void Reiniciar();
    static Asset<Sprite> ArteDoIcone();
    /// Tests show only with a bike paired and its rider's spring on.
    static bool PodeTestarAgora();
    /// The number of pages for that many items.
    static int Paginas(int itens) { return std::max(1, (itens + k_LinhasPorPagina - 1) / k_LinhasPorPagina); }

    // The app counts as available with no bike paired; only the tests depend on PodeTestarAgora.
    bool Disponivel() override { return true; }
    void AoHospedar() override;
    void AoAbrir() override;
    void AoFechar() override;
    void Atualizar() override;

    void Pilotar();
    void MostrarAba(int aba);
    void TrocarPagina(int sinal);
    void PedirPadraoDaAba();
    void UsarPerfil(int indice);
    void PedirGuardar(int gaveta);
    void UsarGaveta(int gaveta);
    void PedirRestaurarTudo();
    void Testar(int teste);
    void Preencher();
    void PintarConfirmacoes();
    int Aba() const { return m_Aba; }
    // The clamp keeps the index inside the array, which has no entry for the profiles tab: asking
    // for tab 5 reads entry 4.
    int PaginaDaAba(int aba) const { return m_PaginaDaAba[size_t(std::clamp(aba, 0, k_AbasDeItens - 1))]; }

    void onDestroy();

private:
    struct Linha {
        Ref<Picture> Cartao;
        Ref<Picture> Marca;
        Ref<Label> Rotulo;
        Ref<Label> Valor;
        Ref<Picture> Menos;
        Ref<Picture> Mais;
        Ref<Slider> Deslizante;
        Ref<UiRect> Seletor;
        std::array<Ref<Picture>, 2> Opcoes;
        std::array<Ref<Label>, 2> TextosDasOpcoes;
        // Item and Montado own nothing, so the settings they point to must outlive the row. Both
        // are null until a setting is assigned.
        const ItemDoMolejo* Item = nullptr;
        const AppMolejo::ItemDoMolejo* Montado = nullptr;
    };

    static void AoCarregarCena(Scene, LoadMode);
    void Montar(Ref<Celular> celular);
    void MontarLinha(int r, const Ref<UiRect>& pagina);
    void AoMudarOMolejo();
    void AplicarAbas();
    void PreencherCabecalho();
    void PreencherItens();
    void PreencherLinha(Linha& linha, const ItemDoMolejo* item, bool escolhida);
    void EscreverDica(const ItemDoMolejo* escolhido);
    void Escolher(const ItemDoMolejo* item);
    void PintarEscolha();
    void PassoDaLinha(int r, int sinal);
    void AoDeslizar(int r, float valor);
    void UsarOpcao(int r, int opcao);
    void ZerarConfirmacoes();
    void MontarPerfis(const Ref<UiRect>& pagina);
    void PreencherPerfis();
    void DisporPerfis(int n);
    const std::vector<const ItemDoMolejo*>& ItensDaAba(int aba);

    int m_Aba = 0;
    std::array<int, k_AbasDeItens> m_PaginaDaAba{};
    bool m_Escrevendo = false;
    float m_PadraoAte = 0;
    float m_RestaurarAte = 0;
    // One time limit for each drawer. The drawer widgets below use a literal 3, so a change to
    // Gavetas must be carried there too.
    std::array<float, KelsaBikeIntegration::AjusteDoMolejo::Gavetas> m_GuardarAte{};
    PecasDoMolejo::SubtituloAoVivo m_Cabecalho;
    // Holds borrowed pointers, one list for each item tab; the profiles tab has none.
    std::array<std::vector<const ItemDoMolejo*>, k_AbasDeItens> m_ItensDaAba;
    bool m_PodeTestarMostrado = false;
    // Here and in the fields below, -1 is no valid count, tab or page, so the first comparison
    // with a real value finds a difference.
    int m_ContagemVista = -1;
    const ItemDoMolejo* m_DicaDoItem = nullptr;
    int m_DicaDaAba = -1;
    int m_PaginaEscrita = -1, m_PaginasEscritas = -1;
    bool m_Assinado = false;

    Asset<Font> m_Fonte;
    Ref<Label> m_Subtitulo;
    std::array<Ref<Picture>, 6> m_FundosDasAbas;
    std::array<Ref<Label>, 6> m_TextosDasAbas;
    std::array<Ref<Picture>, 6> m_Sublinhados;
    Ref<UiRect> m_PaginaDeItens;
    Ref<UiRect> m_PaginaDePerfis;
    std::array<Linha, k_LinhasPorPagina> m_Linhas;
    Ref<Label> m_NotaVazia;
    Ref<Label> m_Dica;
    Ref<Picture> m_PaginaAnterior;
    Ref<Picture> m_ProximaPagina;
    Ref<Label> m_TextoDaPagina;
    Ref<Picture> m_FundoDoPadrao;
    Ref<Label> m_TextoDoPadrao;

    Ref<Label> m_PerfilEmUso;
    std::string m_PerfilEscrito = "-";
    std::array<Ref<Picture>, k_MaxPerfis> m_FundosDosPerfis;
    std::array<Ref<Label>, k_MaxPerfis> m_TextosDosPerfis;
    int m_PerfisDispostos = -1;
    bool m_ReclamouDosPerfis = false;
    std::array<Ref<Label>, 3> m_RotulosDasGavetas;
    std::array<std::string, 3> m_NomesDasGavetas;
    std::array<std::string, 3> m_NomesDasGavetasVazias;
    std::array<Ref<Picture>, 3> m_FundosDoGuardar;
    std::array<Ref<Label>, 3> m_TextosDoGuardar;
    std::array<Ref<Button>, 3> m_Usar;
    std::array<Ref<Label>, 3> m_TextosDoUsar;
    Ref<Picture> m_FundoDoRestaurar;
    Ref<Label> m_TextoDoRestaurar;
    Ref<Label> m_MotivoDosTestes;
    // One button for each name in k_Testes, in the same order.
    std::array<Ref<Button>, 4> m_Testes;
    std::array<Ref<Label>, 4> m_TextosDosTestes;
};

} // namespace KelsaCelular
