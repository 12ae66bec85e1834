/*
 * Runs the phone screen that tunes the suspension, with paged rows of items and a last tab for
 * presets, drawers and tests. Montar builds the widgets once, and the filling methods reuse them
 * for whichever tab and page is showing. Input goes to AjusteDoMolejo, whose AoMudar event leads
 * back to Preencher; m_Escrevendo blocks handlers that would otherwise react to that refill. The
 * selected item lives in EscolhaDoMolejo, and Pilotar hands it to the riding bar. Destructive
 * buttons need a second tap before a deadline, which Atualizar clears once it has passed.
 */
#include "game/bike/tuning/AppMolejo.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "game/bike/tuning/AjusteDoMolejo.h"
#include "game/bike/tuning/AppZevova.h"
#include "game/bike/tuning/BarraDoMolejo.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;
using enum TextAlign;
using KelsaBikeIntegration::AbaDoMolejo;
using KelsaBikeIntegration::AjusteDoMolejo;

/// The spring's zigzag, from the bottom plate up.
constexpr std::array<Vec2, 8> k_Mola{{{40, 97}, {80, 86}, {40, 75}, {80, 64}, {40, 53}, {80, 42}, {40, 31}, {80, 23}}};

/// A white spring between two dark plates.
std::optional<Color> Mola(Vec2 p) {
    // Eight points make seven segments. The spring is tested before the plates, so it stays in
    // front where they overlap.
    for (size_t i = 0; i + 1 < k_Mola.size(); ++i)
        if (Pintura::Segmento(p, k_Mola[i], k_Mola[i + 1], 4)) return Color::hex(0xFFF4E2);
    if (Pintura::Segmento(p, {32, 98}, {88, 98}, 4.5f) || Pintura::Segmento(p, {32, 22}, {88, 22}, 4.5f))
        return Color::hex(0x3A2209);
    return std::nullopt;
}

// A confirmation is pending until its deadline; 0 means none. The unscaled clock keeps the window
// the same length whatever the game's time scale.
bool Armado(float ate) {
    return Time::unscaledNow() < ate;
}

} // namespace

Asset<Sprite> AppMolejo::ArteDoIcone() {
    // Looks for a sprite, then for a texture to wrap in one, and draws the icon in code when
    // neither resource loads.
    if (Asset<Sprite> arte = Resources::load<Sprite>("CelularNq2/app_molejo")) return arte;
    if (const Asset<Texture> textura = Resources::load<Texture>("CelularNq2/app_molejo")) {
        Asset<Sprite> arte = Sprite::create(textura);
        arte->setName("app_molejo");
        return arte;
    }
    return Pintura::IconeDeApp("app_molejo (desenhado)", "Molejo icone", Color::hex(0xFFB23E), Color::hex(0xD9600A),
                               Mola);
}

void AppMolejo::Instalar() {
    const Ref<Celular> celular = Celular::Instancia();
    if (!celular || !celular->enabled() || !celular->AreaDosApps()) return;
    // Only the app is guarded against a second build. BarraDoMolejo::Garantir below still runs on
    // each call, so the bar is requested again after a scene load.
    if (CelularSem<AppMolejo>()) {
        AppZevova::Instalar(); // The apps before it keep their icons first.
        const Ref<AppMolejo> app = NovoApp<AppMolejo>(*celular, "App Molejo", NomeDoApp, CorDoFundo);
        app->Montar(celular);
        // A negative result means there is no registered icon to dress.
        if (celular->RegistrarApp(app, Color::white(), nullptr) >= 0)
            VestirOIcone(celular->AreaDosApps(), NomeDoApp, ArteDoIcone());
    }
    BarraDoMolejo::Garantir(celular);
}

void AppMolejo::AoCarregar() {
    // Removing first leaves one subscription however often this is called.
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
    Instalar();
}

void AppMolejo::AoCarregarCena(Scene, LoadMode) {
    Instalar();
}

void AppMolejo::Reiniciar() {
    Scenes::loaded.remove(AoCarregarCena);
}

bool AppMolejo::PodeTestarAgora() {
    // All three must hold: on a bike, suspension switched on (0.5 or more) and TesteMexe true.
    // PreencherPerfis checks them in the same order to explain a refusal.
    return AjusteDoMolejo::NaMoto() && AjusteDoMolejo::Config().Ligado >= 0.5f && AjusteDoMolejo::TesteMexe();
}

// ---- Building ---------------------------------------------------------------------------------------------------

void AppMolejo::Montar(Ref<Celular> celular) {
    m_Fonte = FonteDoCelular(celular);
    Texto(m_Fonte, "Titulo", this, k_Margem, 12, 300, 48, "MOLEJO", 44, CorDoTexto, Left);
    m_Subtitulo = Encolher(Texto(m_Fonte, "Subtitulo", this, k_Margem, 57, 320, 32, k_SemMoto, 22, CorFraca, Left), 17);
    const Ref<Picture> pilotar = Imagem("Pilotar", this, 354, 22, 140, 56, Laranja, 14);
    Botao(pilotar, {this, [this] { Pilotar(); }});
    Texto(m_Fonte, "Texto", pilotar, 0, 0, 140, 56, "PILOTAR", 26, CorNoLaranja, Center);

    // Six tabs share the width left by five gaps of 4: (468 - 20) / 6 is about 74.67 each.
    constexpr float w = (k_Dentro - 4 * 5) / 6;
    for (int i = 0; i < 6; ++i) {
        const Ref<Picture> aba = Imagem(std::string("Aba ") + k_Abas[size_t(i)], this, k_Margem + float(i) * (w + 4),
                                        100, w, 60, CorDoCartao, 10);
        Botao(aba, {this, [this, i] { MostrarAba(i); }});
        m_FundosDasAbas[size_t(i)] = aba;
        // Kept off the tab's edges, so that a long word ("CORNERS") shrinks rather than running into the next tab.
        m_TextosDasAbas[size_t(i)] =
            Encolher(Texto(m_Fonte, "Texto", aba, 6, 0, w - 12, 56, k_Abas[size_t(i)], 24, CorFraca, Center), 15);
        m_Sublinhados[size_t(i)] = Imagem("Sublinhado", aba, 8, 54, w - 16, 4, Laranja);
    }

    m_PaginaDeItens = Novo("Pagina ITENS", this);
    Por(m_PaginaDeItens, 0, k_TopoDasPaginas, k_Largura, k_AlturaDasPaginas);
    m_PaginaDePerfis = Novo("Pagina PERFIS", this);
    Por(m_PaginaDePerfis, 0, k_TopoDasPaginas, k_Largura, k_AlturaDasPaginas);

    // The rows are made once per position on the page, not per item; PreencherItens assigns items
    // to them.
    for (int r = 0; r < k_LinhasPorPagina; ++r) MontarLinha(r, m_PaginaDeItens);
    m_NotaVazia = Quebrar(Texto(m_Fonte, "Nota vazia", m_PaginaDeItens, k_Margem, 8, k_Dentro, 60,
                                "Ainda não há ajustes nesta aba.", 21, CorFraca, TopLeft));
    Ligar(m_NotaVazia, false);
    const Ref<Picture> dica =
        Imagem("Dica", m_PaginaDeItens, k_Margem, k_TopoDaDica, k_Dentro, k_AlturaDaDica, CorDoLadrilho, 12);
    m_Dica =
        Encolher(Quebrar(Texto(m_Fonte, "Texto", dica, 12, 7, 444, 61, k_DicaSemEscolha, 21, CorFraca, TopLeft)), 17);

    m_PaginaAnterior =
        Imagem("Pagina anterior", m_PaginaDeItens, k_Margem, k_TopoDoRodape, 72, k_AlturaDoRodape, CorApagada, 12);
    Botao(m_PaginaAnterior, {this, [this] { TrocarPagina(-1); }});
    Texto(m_Fonte, "Texto", m_PaginaAnterior, 0, 0, 72, k_AlturaDoRodape, "<", 36, CorDoTexto, Center);
    m_TextoDaPagina = Texto(m_Fonte, "Pagina", m_PaginaDeItens, 102, k_TopoDoRodape, 110, k_AlturaDoRodape,
                            "PÁGINA 1/1", 22, CorFraca, Center);
    m_ProximaPagina =
        Imagem("Proxima pagina", m_PaginaDeItens, 216, k_TopoDoRodape, 72, k_AlturaDoRodape, CorApagada, 12);
    Botao(m_ProximaPagina, {this, [this] { TrocarPagina(1); }});
    Texto(m_Fonte, "Texto", m_ProximaPagina, 0, 0, 72, k_AlturaDoRodape, ">", 36, CorDoTexto, Center);
    m_FundoDoPadrao =
        Imagem("Padrao da aba", m_PaginaDeItens, 296, k_TopoDoRodape, 198, k_AlturaDoRodape, CorDoCartao, 12);
    Botao(m_FundoDoPadrao, {this, [this] { PedirPadraoDaAba(); }});
    m_TextoDoPadrao = Encolher(
        Texto(m_Fonte, "Texto", m_FundoDoPadrao, 4, 0, 190, k_AlturaDoRodape, "PADRÃO DA ABA", 24, CorDoTexto, Center),
        17);

    // The profile page must be complete before the first Preencher, which writes to its labels
    // without checking each one.
    MontarPerfis(m_PaginaDePerfis);
    m_Aba = 0;
    AplicarAbas();
}

void AppMolejo::MontarPerfis(const Ref<UiRect>& pagina) {
    Texto(m_Fonte, "Titulo perfis", pagina, k_Margem, 0, 200, 34, "PERFIS PRONTOS", 23, CorFraca, Left);
    m_PerfilEmUso = Encolher(Texto(m_Fonte, "Em uso", pagina, 226, 0, 268, 34, "EM USO: -", 23, Laranja, Right), 17);
    for (int i = 0; i < k_MaxPerfis; ++i) {
        // Cards start hidden at the origin. DisporPerfis gives them a place once the number of
        // presets is known.
        const Ref<Picture> cartao = Imagem("Perfil " + std::to_string(i), pagina, 0, 0, 150, 56, CorDoBotao, 12);
        Botao(cartao, {this, [this, i] { UsarPerfil(i); }});
        m_FundosDosPerfis[size_t(i)] = cartao;
        m_TextosDosPerfis[size_t(i)] =
            Encolher(Texto(m_Fonte, "Texto", cartao, 0, 0, 150, 56, "-", 24, CorFraca, Center), 18);
        Ligar(cartao, false);
    }
    Texto(m_Fonte, "Titulo gavetas", pagina, k_Margem, 168, k_Dentro, 34, "MINHAS GAVETAS", 23, CorFraca, Left);
    for (int g = 0; g < 3; ++g) {
        const float y = 204 + 62.0f * float(g);
        // Both captions are formatted here because PreencherPerfis picks between them on every
        // fill. Drawers count from 0 inside and from 1 on screen, so g = 0 reads MEU 1.
        m_NomesDasGavetas[size_t(g)] = text::format("MEU {0}", g + 1);
        m_NomesDasGavetasVazias[size_t(g)] = text::format("MEU {0} - VAZIA", g + 1);
        m_RotulosDasGavetas[size_t(g)] =
            Encolher(Texto(m_Fonte, "Gaveta " + std::to_string(g + 1), pagina, k_Margem, y, 150, 56,
                           m_NomesDasGavetasVazias[size_t(g)], 24, CorFraca, Left),
                     17);
        const Ref<Picture> guardar =
            Imagem("Guardar " + std::to_string(g + 1), pagina, 182, y, 150, 56, CorDoBotao, 12);
        Botao(guardar, {this, [this, g] { PedirGuardar(g); }});
        m_FundosDoGuardar[size_t(g)] = guardar;
        m_TextosDoGuardar[size_t(g)] =
            Encolher(Texto(m_Fonte, "Texto", guardar, 4, 0, 142, 56, "GUARDAR", 24, CorDoTexto, Center), 16);
        const Ref<Picture> usar = Imagem("Usar " + std::to_string(g + 1), pagina, 340, y, 154, 56, CorDoBotao, 12);
        // The button itself is kept, besides its label, so that PreencherPerfis can disable it for
        // an empty drawer.
        m_Usar[size_t(g)] = Botao(usar, {this, [this, g] { UsarGaveta(g); }});
        m_TextosDoUsar[size_t(g)] = Texto(m_Fonte, "Texto", usar, 0, 0, 154, 56, "USAR", 24, CorFraca, Center);
    }
    m_FundoDoRestaurar = Imagem("Restaurar tudo", pagina, k_Margem, 394, k_Dentro, 56, CorDoCartao, 12);
    Botao(m_FundoDoRestaurar, {this, [this] { PedirRestaurarTudo(); }});
    m_TextoDoRestaurar = Encolher(
        Texto(m_Fonte, "Texto", m_FundoDoRestaurar, 4, 0, k_Dentro - 8, 56, "RESTAURAR TUDO", 24, CorDoTexto, Center),
        17);
    Texto(m_Fonte, "Titulo testes", pagina, k_Margem, 460, 200, 34, "TESTAR O MOLEJO", 23, CorFraca, Left);
    m_MotivoDosTestes = Encolher(Texto(m_Fonte, "Motivo", pagina, 226, 460, 268, 34, "", 21, CorFraca, Right), 15);
    for (int j = 0; j < 4; ++j) {
        // Four buttons of 111 at a pitch of 119 end at 3 * 119 + 111 = 468, the inner width.
        const Ref<Picture> teste = Imagem(std::string("Teste ") + k_Testes[size_t(j)], pagina,
                                          k_Margem + 119.0f * float(j), 496, 111, 56, CorDoBotao, 12);
        m_Testes[size_t(j)] = Botao(teste, {this, [this, j] { Testar(j); }});
        m_TextosDosTestes[size_t(j)] =
            Encolher(Texto(m_Fonte, "Texto", teste, 2, 0, 107, 56, k_Testes[size_t(j)], 24, CorDoTexto, Center), 15);
    }
    const Ref<Picture> pilotar = Imagem("Pilotar ajustando", pagina, k_Margem, 564, k_Dentro, 64, Laranja, 14);
    Botao(pilotar, {this, [this] { Pilotar(); }});
    Texto(m_Fonte, "Texto", pilotar, 0, 0, k_Dentro, 64, "PILOTAR AJUSTANDO", 28, CorNoLaranja, Center);
    Encolher(Texto(m_Fonte, "Nota", pagina, k_Margem, 634, k_Dentro, 30,
                   "O celular fecha; a barra no topo ajusta a linha escolhida.", 21, CorFraca, TopLeft),
             16);
}

void AppMolejo::MontarLinha(int r, const Ref<UiRect>& pagina) {
    Linha& linha = m_Linhas[size_t(r)];
    linha.Cartao = Imagem("Linha", pagina, k_Margem, float(r) * (k_AlturaDaLinha + k_VaoDaLinha), k_Dentro,
                          k_AlturaDaLinha, CorDoCartao, 12);
    // The handler captures the row number and reads the item at the moment of the tap, since
    // paging gives the row other items.
    Botao(linha.Cartao, {this, [this, r] { Escolher(m_Linhas[size_t(r)].Item); }});
    linha.Marca = Imagem("Marca", linha.Cartao, 6, 9, 5, 26, Laranja);
    Ligar(linha.Marca, false);
    linha.Rotulo = Encolher(Texto(m_Fonte, "Rotulo", linha.Cartao, 18, 2, 300, 36, "-", 24, CorDoTexto, Left), 19);
    linha.Valor = Encolher(Texto(m_Fonte, "Valor", linha.Cartao, 318, -0.5f, 136, 41, "-", 28, Laranja, Right), 18);
    linha.Menos = Imagem("Menos", linha.Cartao, 8, 40, 72, 56, CorApagada, 10);
    BotaoDePasso(linha.Menos, {this, [this, r] { PassoDaLinha(r, -1); }});
    Texto(m_Fonte, "Texto", linha.Menos, 0, 0, 72, 56, "-", 36, CorDoTexto, Center);
    linha.Deslizante = Deslizante("Deslizante", linha.Cartao, 88, 40, 292, 56, 40, 8);
    linha.Deslizante->changed.add(this, [this, r](float valor) { AoDeslizar(r, valor); });
    linha.Mais = Imagem("Mais", linha.Cartao, 388, 40, 72, 56, CorApagada, 10);
    BotaoDePasso(linha.Mais, {this, [this, r] { PassoDaLinha(r, 1); }});
    Texto(m_Fonte, "Texto", linha.Mais, 0, 0, 72, 56, "+", 36, CorDoTexto, Center);
    // The selector covers the same strip as the minus button, the slider and the plus button (x 8
    // to 460). PreencherLinha shows one set or the other, depending on the kind of item.
    linha.Seletor = Novo("Seletor", linha.Cartao);
    Por(linha.Seletor, 8, 40, 452, 56);
    constexpr std::array<const char*, 2> opcoes{"DESLIGADO", "LIGADO"};
    for (int k = 0; k < 2; ++k) {
        const Ref<Picture> opcao = Imagem(std::string("Opcao ") + opcoes[size_t(k)], linha.Seletor, 230.0f * float(k),
                                          0, 222, 56, CorDoBotao, 10);
        Botao(opcao, {this, [this, r, k] { UsarOpcao(r, k); }});
        linha.Opcoes[size_t(k)] = opcao;
        linha.TextosDasOpcoes[size_t(k)] =
            Texto(m_Fonte, "Texto", opcao, 0, 0, 222, 56, opcoes[size_t(k)], 24, CorFraca, Center);
    }
    Ligar(linha.Seletor, false);
    // A row stays hidden until PreencherItens gives it an item.
    Ligar(linha.Cartao, false);
}

// ---- The phone's calls ------------------------------------------------------------------------------------------

void AppMolejo::AoHospedar() {
    // A second hosting must replace the handler rather than add another.
    AjusteDoMolejo::AoMudar.remove(this, &AppMolejo::AoMudarOMolejo);
    AjusteDoMolejo::AoMudar.add(this, &AppMolejo::AoMudarOMolejo);
    m_Assinado = true;
}

void AppMolejo::onDestroy() {
    // The settings event can outlive the app, so the handler must go before the object does.
    if (m_Assinado) AjusteDoMolejo::AoMudar.remove(this, &AppMolejo::AoMudarOMolejo);
}

void AppMolejo::AoMudarOMolejo() {
    // While the app is hidden nothing is redrawn; AoAbrir refills it through MostrarAba.
    if (object()->activeInHierarchy()) Preencher();
}

void AppMolejo::AoAbrir() {
    // A confirmation armed in an earlier visit must not let a single tap act now. The tab, by
    // contrast, is remembered and shown again.
    ZerarConfirmacoes();
    MostrarAba(m_Aba);
}

void AppMolejo::AoFechar() {
    ZerarConfirmacoes();
    AjusteDoMolejo::Gravar();
}

void AppMolejo::Atualizar() {
    bool venceu = false;
    // Checks the deadlines of the five two-tap buttons. An expired one is set to 0, so it triggers
    // one refill instead of one on each update.
    for (float* ate : {&m_PadraoAte, &m_RestaurarAte, &m_GuardarAte[0], &m_GuardarAte[1], &m_GuardarAte[2]})
        if (*ate > 0 && !Armado(*ate)) {
            *ate = 0;
            venceu = true;
        }
    // Whether tests are possible can change without any setting changing, for instance on leaving
    // the bike. The answer is compared with the one last drawn, and only on the tab that shows it.
    const bool testes = m_Aba == k_AbaPerfis && PodeTestarAgora() != m_PodeTestarMostrado;
    // A refill is costly next to these checks, so it happens only when the header, a confirmation
    // or the test buttons have something new to show.
    if (m_Cabecalho.Mudou() || venceu || testes) Preencher();
}

void AppMolejo::ZerarConfirmacoes() {
    m_PadraoAte = 0;
    m_RestaurarAte = 0;
    m_GuardarAte = {};
}

// ---- Input ------------------------------------------------------------------------------------------------------

void AppMolejo::Pilotar() {
    // With the bar available, it opens on the item selected here; without it, the phone is simply
    // closed.
    if (const Ref<BarraDoMolejo> barra = BarraDoMolejo::Garantir(m_Celular))
        barra->Mostrar(EscolhaDoMolejo::Item());
    else
        FecharOCelular();
}

void AppMolejo::MostrarAba(int aba) {
    // The default button acts on the tab in view, so a tap that armed it on one tab must not
    // confirm it on another. The save and restore deadlines do not depend on the tab and are left
    // alone.
    m_PadraoAte = 0;
    m_Aba = std::clamp(aba, 0, k_AbaPerfis);
    AplicarAbas();
    Preencher();
}

void AppMolejo::TrocarPagina(int sinal) {
    if (m_Aba >= k_AbasDeItens) return;
    m_PadraoAte = 0;
    int& pagina = m_PaginaDaAba[size_t(m_Aba)];
    // Each tab remembers its own page. Paginas must return at least 1 even for no items, or the
    // upper limit would be -1 and the clamp invalid. With 3 pages, going forward from page 2 stays
    // at 2.
    pagina = std::clamp(pagina + sinal, 0, Paginas(int(ItensDaAba(m_Aba).size())) - 1);
    Preencher();
}

void AppMolejo::PedirPadraoDaAba() {
    if (m_Aba >= k_AbasDeItens || ItensDaAba(m_Aba).empty()) return;
    // The first tap only arms the button for k_TempoDeConfirmar; a second one inside that window
    // restores the defaults.
    if (Armado(m_PadraoAte)) {
        // Disarmed before the settings change, so that a refill set off by the change already
        // paints the button in its normal state.
        m_PadraoAte = 0;
        // The tab index is cast straight to the enum, so AbaDoMolejo must keep the order of
        // k_Abas.
        AjusteDoMolejo::PadraoDaAba(AbaDoMolejo(m_Aba));
        if (m_Celular) m_Celular->Avisar(text::format("Padrão da aba {0} restaurado", k_Abas[size_t(m_Aba)]));
    } else {
        m_PadraoAte = Time::unscaledNow() + k_TempoDeConfirmar;
    }
    PintarConfirmacoes();
}

void AppMolejo::Escolher(const ItemDoMolejo* item) {
    // Selecting the current item again is skipped, which matters while dragging: AoDeslizar passes
    // here on each slider change.
    if (m_Escrevendo || !item || item == EscolhaDoMolejo::Item()) return;
    EscolhaDoMolejo::Escolher(item);
    // Selection alone alters no value, so colours, markers and the hint are enough and Preencher
    // is not needed.
    PintarEscolha();
}

void AppMolejo::PassoDaLinha(int r, int sinal) {
    const ItemDoMolejo* item = m_Linhas[size_t(r)].Item;
    if (m_Escrevendo || !item) return;
    // Touching a control also selects its row, so the hint and the riding bar follow the last item
    // adjusted.
    Escolher(item);
    PecasDoMolejo::Passo(item, sinal);
}

void AppMolejo::AoDeslizar(int r, float valor) {
    const ItemDoMolejo* item = m_Linhas[size_t(r)].Item;
    if (m_Escrevendo || !item) return;
    Escolher(item);
    AjusteDoMolejo::Mudar(*item, valor);
}

void AppMolejo::UsarOpcao(int r, int opcao) {
    const ItemDoMolejo* item = m_Linhas[size_t(r)].Item;
    if (m_Escrevendo || !item) return;
    Escolher(item);
    // The option index doubles as the stored value: 0 is off and 1 is on.
    AjusteDoMolejo::Mudar(*item, float(opcao));
}

// ---- Filling ----------------------------------------------------------------------------------------------------

void AppMolejo::AplicarAbas() {
    // Exactly one page is visible: item tabs share the first, and the last tab has its own.
    Ligar(m_PaginaDeItens, m_Aba < k_AbaPerfis);
    Ligar(m_PaginaDePerfis, m_Aba == k_AbaPerfis);
    for (size_t i = 0; i < m_TextosDasAbas.size(); ++i) {
        const bool escolhida = int(i) == m_Aba;
        Cor(m_TextosDasAbas[i], escolhida ? Color::white() : CorFraca);
        Ligar(m_Sublinhados[i], escolhida);
    }
}

void AppMolejo::Preencher() {
    // The last row serves as the sign that the rows have been built; before that there is nothing
    // to write to.
    if (!m_Linhas.back().Cartao) return;
    {
        m_Escrevendo = true;
        // The inner block limits the flag to the widget writes, and Finally clears it however the
        // block ends. Confirmations are painted afterwards because they only set colours and text.
        const Finally liberar([this] { m_Escrevendo = false; });
        PreencherCabecalho();
        if (m_Aba < k_AbasDeItens)
            PreencherItens();
        else
            PreencherPerfis();
    }
    PintarConfirmacoes();
}

void AppMolejo::PreencherCabecalho() {
    m_Cabecalho.Escrever(m_Subtitulo, k_SemMoto);
}

const std::vector<const AppMolejo::ItemDoMolejo*>& AppMolejo::ItensDaAba(int aba) {
    const int contagem = int(AjusteDoMolejo::Itens().size());
    // The lists are cached and rebuilt for all item tabs when the total number of items changes,
    // so ordinary fills do not search the settings again.
    if (contagem != m_ContagemVista) {
        m_ContagemVista = contagem;
        for (int a = 0; a < k_AbasDeItens; ++a) {
            std::vector<const ItemDoMolejo*>& lista = m_ItensDaAba[size_t(a)];
            lista.clear();
            for (const ItemDoMolejo* item : AjusteDoMolejo::DaAba(AbaDoMolejo(a)))
                if (item) lista.push_back(item);
        }
    }
    // Callers may pass the profile tab; clamping turns it into the last item tab instead of
    // reading past the array. The reference points into the cache, whose contents change on a
    // rebuild.
    return m_ItensDaAba[size_t(std::clamp(aba, 0, k_AbasDeItens - 1))];
}

void AppMolejo::PreencherItens() {
    const std::vector<const ItemDoMolejo*>& itens = ItensDaAba(m_Aba);
    const int n = int(itens.size());
    const int paginas = Paginas(n);
    int& pagina = m_PaginaDaAba[size_t(m_Aba)];
    // The list may have become shorter since the page was chosen, so the stored page is corrected
    // here as well.
    pagina = std::clamp(pagina, 0, paginas - 1);
    const ItemDoMolejo* escolhido = EscolhaDoMolejo::Item();
    for (int r = 0; r < k_LinhasPorPagina; ++r) {
        Linha& linha = m_Linhas[size_t(r)];
        // Continues the numbering across pages: row 0 of page 1 shows item k_LinhasPorPagina.
        // Indexes past the end give a null item and a hidden row.
        const int i = pagina * k_LinhasPorPagina + r;
        linha.Item = i < n ? itens[size_t(i)] : nullptr;
        Ligar(linha.Cartao, linha.Item != nullptr);
        if (linha.Item) PreencherLinha(linha, linha.Item, linha.Item == escolhido);
    }
    Ligar(m_NotaVazia, n == 0);
    // The text is formatted only when one of its numbers changes. Pages count from 0 inside, so
    // page 0 of 3 reads 1/3.
    if (pagina != m_PaginaEscrita || paginas != m_PaginasEscritas) {
        m_PaginaEscrita = pagina;
        m_PaginasEscritas = paginas;
        Escrever(m_TextoDaPagina, text::format("PÁGINA {0}/{1}", pagina + 1, paginas));
    }
    Interativo(m_PaginaAnterior->get<Button>(), pagina > 0);
    Interativo(m_ProximaPagina->get<Button>(), pagina < paginas - 1);
    Interativo(m_FundoDoPadrao->get<Button>(), n > 0);
    EscreverDica(escolhido);
}

void AppMolejo::PreencherLinha(Linha& linha, const ItemDoMolejo* item, bool escolhida) {
    const bool chave = item->LigaDesliga;
    // The parts that depend on the item alone are set when the row changes item: label, kind of
    // control and slider range. The range must precede the value written further down.
    if (linha.Montado != item) {
        linha.Montado = item;
        Escrever(linha.Rotulo, item->Rotulo);
        Ligar(linha.Menos, !chave);
        Ligar(linha.Mais, !chave);
        Ligar(linha.Deslizante, !chave);
        Ligar(linha.Seletor, chave);
        if (!chave) FaixaDoItem(linha.Deslizante, item);
    }
    const float v = AjusteDoMolejo::Valor(*item);
    Escrever(linha.Valor, item->Formatar(v));
    if (!chave) {
        // Written silently, since the value comes from the settings and is not a move by the
        // player.
        linha.Deslizante->setValueSilently(v);
    } else {
        // Any value from 0.5 up lights LIGADO: 0.5 gives option 1 and 0.49 gives option 0.
        const int ligada = v >= 0.5f ? 1 : 0;
        for (size_t k = 0; k < 2; ++k) {
            const bool aceso = int(k) == ligada;
            Cor(linha.Opcoes[k], aceso ? Laranja : CorDoBotao);
            Cor(linha.TextosDasOpcoes[k], aceso ? CorNoLaranja : CorFraca);
        }
    }
    Cor(linha.Cartao, escolhida ? CorDoEscolhido : CorDoCartao);
    Ligar(linha.Marca, escolhida);
}

void AppMolejo::EscreverDica(const ItemDoMolejo* escolhido) {
    // The hint depends only on the selected item and the tab, so value changes, such as those of a
    // drag, leave it alone.
    if (escolhido == m_DicaDoItem && m_Aba == m_DicaDaAba) return;
    m_DicaDoItem = escolhido;
    m_DicaDaAba = m_Aba;
    if (!escolhido) {
        Escrever(m_Dica, k_DicaSemEscolha);
        Cor(m_Dica, CorFraca);
        return;
    }
    // The selection survives a change of tab. When its item belongs to another tab, the hint names
    // that tab instead of describing a row that is not in view.
    const int aba = std::clamp(int(escolhido->Aba), 0, k_AbasDeItens - 1);
    if (aba == m_Aba) {
        // An item without a hint of its own shows its label, so the box is not left blank.
        Escrever(m_Dica, escolhido->Dica.empty() ? escolhido->Rotulo : escolhido->Dica);
        Cor(m_Dica, CorDoTexto);
        return;
    }
    Escrever(m_Dica, text::format("Escolhida agora: {0} (aba {1}). Toque numa linha para trocar.", escolhido->Rotulo,
                                  k_Abas[size_t(aba)]));
    Cor(m_Dica, CorFraca);
}

void AppMolejo::PintarEscolha() {
    // The profile tab has no item rows to mark; MostrarAba brings them up to date when an item tab
    // returns.
    if (m_Aba >= k_AbasDeItens || !m_Linhas.back().Cartao) return;
    const ItemDoMolejo* escolhido = EscolhaDoMolejo::Item();
    for (Linha& linha : m_Linhas) {
        if (!linha.Item) continue;
        Cor(linha.Cartao, linha.Item == escolhido ? CorDoEscolhido : CorDoCartao);
        Ligar(linha.Marca, linha.Item == escolhido);
    }
    EscreverDica(escolhido);
}

void AppMolejo::PintarConfirmacoes() {
    // Nothing can be painted until Montar has made the buttons.
    if (!m_FundoDoPadrao) return;
    const bool armado = Armado(m_PadraoAte);
    Cor(m_FundoDoPadrao, armado ? Vermelho : CorDoCartao);
    Escrever(m_TextoDoPadrao, armado ? "TOQUE DE NOVO" : "PADRÃO DA ABA");
    // Each drawer has its own deadline, so more than one save can be waiting for confirmation at
    // once.
    for (size_t g = 0; g < m_FundosDoGuardar.size(); ++g) {
        const bool guardar = Armado(m_GuardarAte[g]);
        Cor(m_FundosDoGuardar[g], guardar ? Vermelho : CorDoBotao);
        Escrever(m_TextosDoGuardar[g], guardar ? "TOQUE DE NOVO" : "GUARDAR");
    }
    const bool restaurar = Armado(m_RestaurarAte);
    Cor(m_FundoDoRestaurar, restaurar ? Vermelho : CorDoCartao);
    Escrever(m_TextoDoRestaurar, restaurar ? "TOQUE DE NOVO PARA CONFIRMAR" : "RESTAURAR TUDO");
}

// ---- The profiles page ------------------------------------------------------------------------------------------

void AppMolejo::PreencherPerfis() {
    const std::string emUso = AjusteDoMolejo::PerfilAtual();
    if (emUso != m_PerfilEscrito) {
        m_PerfilEscrito = emUso;
        Escrever(m_PerfilEmUso, text::format("EM USO: {0}", emUso));
    }
    const std::span<const char* const> nomes = AjusteDoMolejo::NomesDosPerfis();
    const int c = int(nomes.size());
    const int mostrados = std::min(c, k_MaxPerfis);
    // The count is tested first, so the flag is set only on a real excess, and the warning is
    // logged once per app instance.
    if (c > k_MaxPerfis && !std::exchange(m_ReclamouDosPerfis, true))
        Log::warning("[Molejo] o app mostra so {} perfis prontos (o nucleo tem {}).", k_MaxPerfis, c);
    // Cards move only when the number shown changes; names and colours are refreshed on each fill.
    if (mostrados != m_PerfisDispostos) DisporPerfis(mostrados);
    for (int i = 0; i < mostrados; ++i) {
        const bool aceso = emUso == nomes[size_t(i)];
        Escrever(m_TextosDosPerfis[size_t(i)], nomes[size_t(i)]);
        Cor(m_FundosDosPerfis[size_t(i)], aceso ? Laranja : CorDoBotao);
        Cor(m_TextosDosPerfis[size_t(i)], aceso ? CorNoLaranja : CorDoTexto);
    }
    // MontarPerfis builds three drawer rows, so Gavetas must not be more than 3.
    for (int g = 0; g < AjusteDoMolejo::Gavetas; ++g) {
        const bool cheia = AjusteDoMolejo::GavetaTemAlgo(g);
        Escrever(m_RotulosDasGavetas[size_t(g)],
                 cheia ? m_NomesDasGavetas[size_t(g)] : m_NomesDasGavetasVazias[size_t(g)]);
        Cor(m_RotulosDasGavetas[size_t(g)], cheia ? CorDoTexto : CorFraca);
        Interativo(m_Usar[size_t(g)], cheia);
        Cor(m_TextosDoUsar[size_t(g)], cheia ? CorDoTexto : CorFraca);
    }
    const bool pode = PodeTestarAgora();
    // Remembers the answer just drawn, which Atualizar compares with the current one to decide on
    // a refill.
    m_PodeTestarMostrado = pode;
    for (size_t j = 0; j < m_Testes.size(); ++j) {
        Interativo(m_Testes[j], pode);
        Cor(m_TextosDosTestes[j], pode ? CorDoTexto : CorFraca);
    }
    // Gives the first condition that fails. The last text is reached only with the rider on a bike
    // and the suspension on, which leaves TesteMexe as the cause.
    Escrever(m_MotivoDosTestes, pode                                     ? ""
                                : !AjusteDoMolejo::NaMoto()              ? "SUBA NUMA MOTO PARA TESTAR"
                                : AjusteDoMolejo::Config().Ligado < 0.5f ? "LIGUE O MOLEJO PARA TESTAR"
                                                                         : "SÓ COM O PILOTO SENTADO");
}

void AppMolejo::DisporPerfis(int n) {
    m_PerfisDispostos = n;
    // Seven or more presets go to four columns of (468 - 24) / 4 = 111; fewer use three of about
    // 150.67. With n = 7, card 5 is in column 1 of row 1: x = 26 + 119 = 145, y = 38 + 64 = 102.
    const int colunas = n >= 7 ? 4 : 3;
    const float w = (k_Dentro - 8 * float(colunas - 1)) / float(colunas);
    for (int i = 0; i < k_MaxPerfis; ++i) {
        const Ref<Picture>& cartao = m_FundosDosPerfis[size_t(i)];
        Ligar(cartao, i < n);
        if (i >= n) continue;
        Por(cartao->uiRect(), k_Margem + float(i % colunas) * (w + 8), 38 + float(i / colunas) * 64, w, 56);
        // The label does not follow its card's width by itself; it was built for 150 and must be
        // resized to stay centred.
        Por(m_TextosDosPerfis[size_t(i)]->uiRect(), 0, 0, w, 56);
    }
}

void AppMolejo::UsarPerfil(int indice) {
    // The upper limit is the number of presets, not of cards, so a card without a preset has no
    // effect.
    if (m_Escrevendo || indice < 0 || indice >= int(AjusteDoMolejo::NomesDosPerfis().size())) return;
    AjusteDoMolejo::UsarPerfil(indice);
}

void AppMolejo::PedirGuardar(int gaveta) {
    if (m_Escrevendo || gaveta < 0 || gaveta >= AjusteDoMolejo::Gavetas) return;
    // Held by reference, so that arming and disarming change this drawer's deadline only. An empty
    // drawer skips the confirmation and is saved on the first tap.
    float& ate = m_GuardarAte[size_t(gaveta)];
    // Writing over a full drawer takes a second tap.
    if (AjusteDoMolejo::GavetaTemAlgo(gaveta) && !Armado(ate)) {
        ate = Time::unscaledNow() + k_TempoDeConfirmar;
    } else {
        ate = 0;
        AjusteDoMolejo::GuardarNaGaveta(gaveta);
        if (m_Celular) m_Celular->Avisar(text::format("Molejo guardado em MEU {0}", gaveta + 1));
    }
    PintarConfirmacoes();
}

void AppMolejo::UsarGaveta(int gaveta) {
    if (m_Escrevendo || !AjusteDoMolejo::GavetaTemAlgo(gaveta)) return;
    // Cancels a pending save of this drawer. Otherwise one more tap on GUARDAR within the window
    // would overwrite the drawer that was just put to use.
    m_GuardarAte[size_t(gaveta)] = 0;
    // A drawer that does not read changes nothing, and the notice says so.
    const bool tomada = AjusteDoMolejo::UsarGaveta(gaveta);
    if (m_Celular)
        m_Celular->Avisar(tomada ? text::format("MEU {0} em uso", gaveta + 1)
                                 : text::format("Não deu para ler o MEU {0}", gaveta + 1));
    PintarConfirmacoes();
}

void AppMolejo::PedirRestaurarTudo() {
    if (m_Escrevendo) return;
    // Same two-tap pattern as the other buttons. A tap after the deadline arms it again instead of
    // restoring.
    if (Armado(m_RestaurarAte)) {
        m_RestaurarAte = 0;
        AjusteDoMolejo::RestaurarTudo();
        if (m_Celular) m_Celular->Avisar("Molejo de fábrica restaurado");
    } else {
        m_RestaurarAte = Time::unscaledNow() + k_TempoDeConfirmar;
    }
    PintarConfirmacoes();
}

void AppMolejo::Testar(int teste) {
    // Conditions are checked again at the tap because the button shows the state of the last fill.
    // The index is cast to the enum, so k_Testes must follow the order of TesteDoMolejo.
    if (PodeTestarAgora()) AjusteDoMolejo::Testar(KelsaBikeIntegration::TesteDoMolejo(teste));
}

} // namespace KelsaCelular
