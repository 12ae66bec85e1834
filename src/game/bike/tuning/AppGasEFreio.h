/*
 * Declares the phone screen for throttle and brake, with its layout and the state it keeps between
 * redraws. One set of widgets serves both tabs: m_Aba chooses the part being edited, and each row
 * points to the item it currently shows. The item pointers are borrowed from the settings, not
 * owned.
 */
#pragma once

#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/phone/shell/AppDoCelular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace engine {
class Font;
class Slider;
class UiRect;
} // namespace engine

namespace KelsaCelular {

/// Edits how the throttle and the brake feel: presets, a graph of a full press, and the values one by one.
class AppGasEFreio : public AppDoCelular {
public:
    static constexpr const char* NomeDoApp = "Gás e Freio";
    static constexpr const char* k_SemMoto = "SUBA NUMA MOTO PARA SENTIR";
    static constexpr const char* k_Nota = "Vale andando e no grau, em todas as motos, no toque e no teclado.";
    // Index 0 is the throttle and 1 the brake, as ParteDa maps them.
    static constexpr std::array<const char*, 2> k_Abas{"ACELERADOR", "FREIO"};
    // The inner width is the full width less both margins: 520 - 2 * 26 = 468.
    static constexpr float k_Largura = 520, k_Margem = 26, k_Dentro = 468;
    static constexpr float k_TopoDaPagina = 172, k_AlturaDaPagina = 668;
    static constexpr float k_AlturaDoPerfil = 52;
    static constexpr float k_TopoDoDesenho = 118, k_AlturaDoDesenho = 108;
    static constexpr int k_Colunas = 37;
    // The 37 columns start 12 apart and are drawn 10 wide, so the last ends at 12 + 36 * 12 + 10 =
    // 454.
    static constexpr float k_XDasColunas = 12, k_PassoDaColuna = 12;
    static constexpr float k_FundoDasColunas = 100, k_AlturaDasColunas = 62;
    // Seconds: the press lasts 1.6 of the 2.2 shown, leaving 0.6 for the release.
    static constexpr float k_Segura = 1.6f, k_Janela = 2.2f;
    // Rows repeat every 90 units, so the fourth ends at 234 + 3 * 90 + 86 = 590, just above the
    // band at 596.
    static constexpr float k_TopoDasLinhas = 234, k_AlturaDaLinha = 86, k_VaoDaLinha = 4;
    static constexpr int k_Linhas = 4;
    static constexpr float k_TopoDaFaixa = 596, k_AlturaDaFaixa = 44;
    static constexpr float k_TopoDaNota = 642;
    static constexpr Color k_ColunaSolta{1, 0.624f, 0.11f, 0.45f};

    using Parte = KelsaBikeIntegration::GasEFreio::ParteDoGasEFreio;
    using Item = KelsaBikeIntegration::GasEFreio::ItemDoGasEFreio;

    static void Instalar();
    static void AoCarregar();
    static void Reiniciar();
    static Asset<Sprite> Icone();

    bool Disponivel() override { return true; }
    void AoHospedar() override;
    void AoAbrir() override;
    void AoFechar() override;
    void Atualizar() override;

    void MostrarAba(int aba);
    void UsarPerfil(int indice);
    void Passo(int linha, int sinal);
    Parte Aba() const { return m_Aba; }

    void onDestroy();

private:
    struct Linha {
        Ref<Picture> Raiz;
        Ref<Label> Rotulo;
        Ref<Label> Valor;
        Ref<Slider> Deslizante;
        // The item that input on this row changes; null while the row is hidden.
        const Item* ItemMostrado = nullptr;
        // The item whose label and range are already on the widgets, kept to avoid writing them
        // again.
        const Item* Montado = nullptr;
    };

    static void AoCarregarCena(Scene, LoadMode);
    void Montar(Ref<Celular> celular);
    void MontarLinha(int i, const Ref<UiRect>& pagina);
    void AoMudar();
    void Preencher();
    void PreencherCabecalho();
    void PreencherPerfis();
    void PreencherDesenho();
    void PreencherLinhas();
    void PreencherFaixa();
    void PintarAbas();
    void AoDeslizar(int linha, float valor);
    void UsarTrava(int k);

    Parte m_Aba = Parte::Gas;
    // True while Preencher writes to the widgets, so their handlers ignore the echo.
    bool m_Escrevendo = false;
    PecasDoMolejo::SubtituloAoVivo m_Cabecalho;
    bool m_Assinado = false;
    Asset<Font> m_Fonte;
    Ref<Label> m_Subtitulo;
    std::array<Ref<Label>, 2> m_TextosDasAbas;
    std::array<Ref<Picture>, 2> m_Sublinhados;
    std::array<Ref<Picture>, 6> m_FundosDosPerfis;
    std::array<Ref<Label>, 6> m_TextosDosPerfis;
    Ref<Label> m_EmUso;
    std::array<Ref<Picture>, k_Colunas> m_ColunasDoDesenho;
    // Last height drawn for each column, letting PreencherDesenho skip those that did not move.
    std::array<float, k_Colunas> m_AlturasDesenhadas{};
    std::array<Linha, k_Linhas> m_Linhas;
    Ref<Picture> m_FaixaDoGas;
    Ref<Label> m_TemposDoGas;
    Ref<UiRect> m_FaixaDoFreio;
    std::array<Ref<Picture>, 2> m_OpcoesDaTrava;
    std::array<Ref<Label>, 2> m_TextosDaTrava;
    Ref<Label> m_Nota;
    // Kept as a member so its storage is reused from one fill to the next.
    std::vector<const Item*> m_DaAba;
    const Item* m_ItemDaTrava = nullptr;
};

} // namespace KelsaCelular
