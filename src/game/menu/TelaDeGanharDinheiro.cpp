/*
 * Pays the player for watching a rewarded advert and for opening the game's pages, on a card built
 * at its first opening. The stored time of the next advert and the paid marks live in Settings,
 * and the money goes through Carteira. Taps change that state and then call Atualizar, which
 * repaints every row from it; onUpdate calls it again when a countdown or the snapshot changes. An
 * advert's wait is held by m_Assistindo, its routine and its validity test, which are set together
 * and dropped together when it ends or the screen closes.
 */
#include "game/menu/TelaDeGanharDinheiro.h"

#include "engine/core/Text.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointers.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AjusteDoBloco.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/IndicadorDeAnuncio.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/economy/Carteira.h"
#include "game/menu/CoresDasTelas.h"
#include "game/menu/Montagem.h"

#include <charconv>
#include <cmath>

namespace KelsaMenu {
namespace {

using KelsaAnuncios::Anuncios;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;
using KelsaSom::Som;
using namespace cores;
using namespace montagem;

// Seconds on the unscaled clock, so a paused or slowed game does not hold the notice.
constexpr float k_TempoDoAviso = 3.5f;
constexpr float k_EsperaPeloAnuncio = 8;
// A tick is 100 nanoseconds; the stored time and Time::utcTicks are both counted in it.
constexpr int64_t k_TicksPorSegundo = 10'000'000;
/// The last tick of year 9999; a stored time past it, or below 0, is no time at all.
constexpr int64_t k_UltimoTick = 3'155'378'975'999'999'999;

constexpr std::string_view k_ChaveDoProximo = "KelsaEconomia.anuncio.proximo";
constexpr std::string_view k_ChaveDaConta = "KelsaEconomia.instagram.";

// For the first page the key is "KelsaEconomia.instagram.kelsajogo". Changing a Usuario changes
// its key, so a reward already paid would be open to claim again.
std::string ChaveDaConta(const TelaDeGanharDinheiro::Conta& conta) {
    return fmt::format("{}{}", k_ChaveDaConta, conta.Usuario);
}

Color T(Color cor) {
    return KelsaUI::TemaDaInterface::Cor(cor);
}

} // namespace

// The game's own pages; none belongs to anybody else.
const std::array<TelaDeGanharDinheiro::Conta, 3> TelaDeGanharDinheiro::k_Contas{{
    {"kelsajogo", "https://kelsa.example/@kelsajogo", 50000},
    {"kelsagrau", "https://kelsa.example/@kelsagrau", 50000},
    {"kelsaoficina", "https://kelsa.example/@kelsaoficina", 50000},
}};

// Must come before the first Abrir: Montar reads the canvas and the font once, and later changes
// do not reach a card already built.
void TelaDeGanharDinheiro::Configurar(Ref<UiRect> canvas, Asset<Font> fonte, Ref<SceneObject> depoisDe) {
    m_Canvas = canvas;
    m_Fonte = std::move(fonte);
    m_DepoisDe = depoisDe;
}

// False too before the first opening, when there is no root yet.
bool TelaDeGanharDinheiro::Aberta() const {
    return m_Raiz && m_Raiz->activeSelf();
}

bool TelaDeGanharDinheiro::Resgatada(const Conta& conta) {
    return Settings::getInt(ChaveDaConta(conta)) == 1;
}

int TelaDeGanharDinheiro::FaltaParaOAnuncio() {
    return FaltaPara(ProximoGuardado());
}

std::optional<int64_t> TelaDeGanharDinheiro::ProximoGuardado() {
    const std::string guardado = Settings::getString(k_ChaveDoProximo);
    int64_t proximo = 0;
    const auto [fim, erro] = std::from_chars(guardado.data(), guardado.data() + guardado.size(), proximo);
    // The whole text must be a number: "123abc" parses as 123 but stops short of the end, so it
    // counts as no time.
    if (guardado.empty() || erro != std::errc() || fim != guardado.data() + guardado.size()) return std::nullopt;
    // An integer that is no time reads as now.
    if (proximo < 0 || proximo > k_UltimoTick) return std::nullopt;
    return proximo;
}

// Rounds up, so 0.2 seconds left still reads 1 and 0 appears only once the time has come. The
// upper limit keeps a device clock that was set back from asking for more than one interval.
int TelaDeGanharDinheiro::FaltaPara(std::optional<int64_t> proximo) {
    if (!proximo) return 0;
    const float restante = float(double(*proximo - Time::utcTicks()) / k_TicksPorSegundo);
    return math::clamp(int(std::ceil(restante)), 0, *IntervaloDoAnuncio);
}

montagem::Relance TelaDeGanharDinheiro::Relance() const {
    // One bit for each page whose reward can be claimed: the first and the third give 1 + 4 = 5.
    // The end of a page's wait changes the snapshot, and that gets the row redrawn.
    int prontas = 0;
    const double agora = Time::real();
    for (size_t i = 0; i < m_ResgatarDepoisDe.size(); ++i)
        if (m_ResgatarDepoisDe[i] > 0 && agora >= m_ResgatarDepoisDe[i]) prontas |= 1 << i;
    // Uses m_Proximo from the last Atualizar, so the regular check does not read Settings.
    return montagem::Relance::Agora(m_Assistindo ? Anuncios::SegundosRestantesDaEspera() : FaltaPara(m_Proximo),
                                    prontas);
}

std::string TelaDeGanharDinheiro::Relogio(int s) {
    if (s < 3600) return fmt::format("{}:{:02}", s / 60, s % 60);
    // 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "1:02:05".
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// Whole hours are written as hours and anything else as minutes: 7200 gives 2 hours, 5400 gives 90
// minutes, and under a minute still reads 1.
std::string TelaDeGanharDinheiro::TextoDoIntervalo() {
    const int intervalo = IntervaloDoAnuncio;
    if (intervalo >= 3600 && intervalo % 3600 == 0) {
        const int horas = intervalo / 3600;
        return horas == 1 ? fmt::format("A CADA {} HORA", horas) : fmt::format("A CADA {} HORAS", horas);
    }
    return fmt::format("A CADA {} MINUTOS", math::max(1, intervalo / 60));
}

Ref<Label> TelaDeGanharDinheiro::Texto(std::string nome, const SceneEntity* pai, std::string_view texto,
                                       TextAlign alinhamento, float tamanho, Color cor, Vec2 pos, Vec2 tam) {
    const Ref<Label> rotulo =
        montagem::Texto(pai, std::move(nome), texto, alinhamento, tamanho, cor, pos, tam, m_Fonte);
    rotulo->setMarkup(true);
    return rotulo;
}

// Runs once and leaves the card hidden. The balance and the button labels start empty because
// Atualizar writes them, and Abrir gives the registered graphics their themed colours.
void TelaDeGanharDinheiro::Montar() {
    using enum TextAlign;
    const SceneEntity* pai = m_Canvas ? static_cast<const SceneEntity*>(m_Canvas.get()) : this;
    const Ref<UiRect> raiz = ui::node(pai, "Tela Ganhar Dinheiro", Placement::fill());
    m_Raiz = raiz->object();
    m_Raiz->setActive(false);

    const Ref<Picture> veu = ui::panel(raiz, "Veu", Placement::fill(), Color{0, 0, 0, 0.6f});
    // A tap beside the card closes the screen.
    ui::makeButton(veu, {this, &TelaDeGanharDinheiro::Fechar})->tints = ControlTints::none();

    const Ref<UiRect> conteudo = KelsaUI::AjusteDoBloco::Criar(KelsaUI::AreaSegura::Criar(raiz));
    const Ref<Picture> cartao =
        Registrar(ui::panel(conteudo, "Cartao", Em({480, 35}, {1240, 1010}), k_Cartao), k_Cartao);
    // The card takes touches itself; otherwise a tap on its empty parts would fall through to the
    // veil and close the screen.
    cartao->setTouchable(true);
    Registrar(Texto("Titulo", cartao, "GANHE DINHEIRO", TopLeft, 84, k_Tinta, {50, 26}, {760, 120}), k_Tinta);
    m_Saldo = Registrar(Texto("Saldo", cartao, "", TopRight, 60, k_Tinta, {690, 36}, {500, 100}), k_Tinta);
    ui::panel(cartao, "Faixa", Em({50, 150}, {1140, 8}), k_Roxo);

    // Rows are 132 high and 150 apart, at 182, 332 and 482. The loop leaves y at 632 for the
    // advert's row, and the notice goes below it at 772, above the close button at 880.
    float y = 182;
    for (size_t i = 0; i < k_Contas.size(); ++i, y += 150)
        m_Contas[i] = MontarLinha(cartao, y, fmt::format("SIGA @{}", text::upper(k_Contas[i].Usuario)), "NO INSTAGRAM",
                                  k_Contas[i].Centavos, {this, [this, i] { AoConta(int(i)); }});
    m_Anuncio = MontarLinha(cartao, y, "ASSISTA UM ANÚNCIO", TextoDoIntervalo(), CentavosPorAnuncio,
                            {this, &TelaDeGanharDinheiro::AoAnuncio});
    m_Anuncio.Rotulo->setAutoSize(24, 46);

    m_Aviso = Texto("Aviso", cartao, "", Center, 42, k_Verde, {0, y + 140}, {1240, 60});
    m_Aviso->object()->setActive(false);

    const Ref<Picture> fechar =
        Registrar(ui::panel(cartao, "Fechar", Em({440, 880}, {360, 100}), k_BotaoVoltar), k_BotaoVoltar);
    ui::makeButton(fechar, {this, &TelaDeGanharDinheiro::Fechar});
    Registrar(Texto("Rotulo", fechar, "FECHAR", Center, 50, k_Branco, {0, 0}, {360, 100}), k_Branco);
}

// Registers the row's neutral graphics for the theme and its reward label for rewriting. The
// button stays out of the neutral list because Pintar gives it a colour for each state.
TelaDeGanharDinheiro::Linha TelaDeGanharDinheiro::MontarLinha(const SceneEntity* pai, float y,
                                                              const std::string& titulo, std::string_view detalhe,
                                                              int centavos, Callback<> acao) {
    using enum TextAlign;
    const Ref<Picture> linha = Registrar(ui::panel(pai, "Linha " + titulo, Em({50, y}, {1140, 132}), k_Linha), k_Linha);
    Registrar(Texto("Titulo", linha, titulo, BottomLeft, 54, k_Tinta, {30, 4}, {620, 70}), k_Tinta);
    Registrar(Texto("Detalhe", linha, detalhe, TopLeft, 32, k_Cinza, {32, 76}, {620, 44}), k_Cinza);
    m_Premios.push_back({Texto("Premio", linha, fmt::format("+ {}", Carteira::Formatar(centavos)), Right, 52, k_Verde,
                               {560, 24}, {260, 84}),
                         centavos});

    Linha feita;
    feita.Botao = ui::panel(linha, "Botao", Em({836, 18}, {280, 96}), k_Roxo);
    feita.Clique = BotaoLiso(feita.Botao, std::move(acao));
    feita.Rotulo = Texto("Rotulo", feita.Botao, "", Center, 46, k_Branco, {0, 0}, {280, 96});
    feita.Rotulo->setAutoSize(24, 46);
    return feita;
}

void TelaDeGanharDinheiro::Pintar(Linha& l, std::string_view texto, Color cor, Color corDoTexto, bool ativo) {
    l.Clique->setInteractable(ativo);
    l.Botao->setColor(cor);
    l.Rotulo->setColor(corDoTexto);
    l.Rotulo->setText(texto);
    // Text on two lines is limited to size 32 and a single line to 46; the smallest size stays as
    // the label has it.
    l.Rotulo->setAutoSize(l.Rotulo->style().minSize, texto.find('\n') != std::string_view::npos ? 32 : 46);
}

void TelaDeGanharDinheiro::Atualizar() {
    if (!m_Raiz) return;
    // Read before the snapshot, since Relance counts down from m_Proximo.
    m_Proximo = ProximoGuardado();
    m_Relance = Relance();
    m_Saldo->setText(Carteira::Texto());
    // Each language writes money its own way.
    for (const auto& [premio, centavos] : m_Premios) premio->setText(fmt::format("+ {}", Carteira::Formatar(centavos)));
    const float agora = float(Time::real());
    // The order decides: a paid page stays paid whatever its timer says, then comes a wait that is
    // over, one still running, and a page not opened yet. A waiting row stays tappable so that
    // AoConta can explain what to do.
    for (size_t i = 0; i < k_Contas.size(); ++i) {
        const float t = m_ResgatarDepoisDe[i];
        if (Resgatada(k_Contas[i]))
            Pintar(m_Contas[i], "RECEBIDO", T(k_Apagado), T(k_Cinza), false);
        else if (t > 0 && agora >= t)
            Pintar(m_Contas[i], "RESGATAR", k_Verde, k_Branco, true);
        else if (t > 0)
            Pintar(m_Contas[i], "AGUARDE...", T(k_Apagado), T(k_Cinza), true);
        else
            Pintar(m_Contas[i], "SEGUIR", k_Instagram, k_Branco, true);
    }

    const int segundos = FaltaPara(m_Proximo);
    // A running wait hides the countdown, and the countdown hides whether an advert is ready. Only
    // the first case switches the button off; in the others a tap reaches AoAnuncio.
    if (m_Assistindo)
        Pintar(m_Anuncio, Anuncios::MostrandoTelaCheia() ? "ASSISTINDO..." : Anuncios::TextoDeCarregamento(),
               T(k_Apagado), T(k_Cinza), false);
    else if (segundos >= 1)
        Pintar(m_Anuncio, Relogio(segundos), T(k_Apagado), T(k_Cinza), true);
    else if (Anuncios::Pronto())
        Pintar(m_Anuncio, "ASSISTIR", k_Verde, k_Branco, true);
    else
        Pintar(m_Anuncio, "CARREGANDO", T(k_Apagado), T(k_Cinza), true);
    // Comes after Pintar because it is given the label's colour of the moment.
    KelsaUI::IndicadorDeAnuncio::Configurar(m_Anuncio.Clique, m_Anuncio.Rotulo, true, m_Anuncio.Rotulo->color());
}

// A new notice replaces the one showing and starts the time over; onUpdate hides it.
void TelaDeGanharDinheiro::Avisar(const std::string& texto, Color cor) {
    m_Aviso->setText(texto);
    m_Aviso->setColor(cor);
    m_Aviso->object()->setActive(true);
    m_AvisoAte = Time::unscaledNow() + k_TempoDoAviso;
}

void TelaDeGanharDinheiro::Abrir() {
    if (!m_Raiz) Montar();
    // Placed just after m_DepoisDe among the same parent's children, for example at 4 when that
    // one is at 3. Under different parents the indexes could not be compared, so the order is left
    // alone.
    if (m_DepoisDe && m_DepoisDe->transform()->parent() == m_Raiz->transform()->parent())
        m_Raiz->transform()->setSiblingIndex(m_DepoisDe->transform()->siblingIndex() + 1);
    m_Raiz->setActive(true);
    // Colours are worked out from the light ones at each opening, so a theme changed while the
    // card was closed is picked up.
    for (const Neutro& neutro : m_Neutros)
        if (neutro.Grafico) neutro.Grafico->setColor(T(neutro.Cor));
    m_Aviso->object()->setActive(false);
    m_AvisoAte = 0;
    Anuncios::Preparar();
    // Removing first keeps a single subscription when Abrir is called on a screen already open.
    Carteira::AoMudar.remove(this, &TelaDeGanharDinheiro::Atualizar);
    Carteira::AoMudar.add(this, &TelaDeGanharDinheiro::Atualizar);
    Atualizar();
    Som::Tocar("ui.notificacao");
}

void TelaDeGanharDinheiro::Fechar() {
    if (!Aberta() || (m_Assistindo && Anuncios::MostrandoTelaCheia())) return;
    // An advert still being waited for is given up with the screen, so it cannot open over the
    // menu later.
    CancelarEsperaDoAnuncio();
    m_Raiz->setActive(false);
    Carteira::AoMudar.remove(this, &TelaDeGanharDinheiro::Atualizar);
}

void TelaDeGanharDinheiro::onDestroy() {
    CancelarEsperaDoAnuncio();
    // Without this, Carteira would go on calling a screen that is gone.
    Carteira::AoMudar.remove(this, &TelaDeGanharDinheiro::Atualizar);
}

void TelaDeGanharDinheiro::onUpdate() {
    if (!Aberta()) return;
    if (montagem::PediuParaVoltar()) return Fechar();
    const float agora = Time::unscaledNow();
    if (m_AvisoAte > 0 && agora > m_AvisoAte) {
        m_AvisoAte = 0;
        m_Aviso->object()->setActive(false);
    }
    // While waiting, each new second is drawn at once instead of at the next half-second check.
    // The -1 used otherwise also forces a redraw when a wait starts or ends.
    const int segundos = m_Assistindo ? Anuncios::SegundosRestantesDaEspera() : -1;
    if (segundos != m_UltimoSegundoDoAnuncio) {
        m_UltimoSegundoDoAnuncio = segundos;
        Atualizar();
    }
    // Twice a second the snapshot is compared, which catches the advert's countdown, its
    // readiness, the language and the theme without redrawing when nothing changed.
    if (agora >= m_ProximoRelogio) {
        m_ProximoRelogio = agora + 0.5f;
        if (Relance() != m_Relance) Atualizar();
    }
}

void TelaDeGanharDinheiro::AoAnuncio() {
    Pointers::select(nullptr);
    if (m_Assistindo) return;
    // Reads the stored time again rather than trusting what was last drawn.
    if (const int segundos = FaltaParaOAnuncio(); segundos > 0)
        return Avisar(fmt::format("PRÓXIMO ANÚNCIO EM {}", Relogio(segundos)), k_Laranja);
    // Set before the routine starts, because the validity test asks for it and the callbacks may
    // already run inside startRoutine.
    m_Assistindo = true;
    // Fails once the screen is gone, closed or no longer waiting, which tells the advert service
    // that nobody wants the result.
    m_ValidadeDoAnuncio = KelsaAnuncios::TesteDeValidade(
        [tela = Ref<TelaDeGanharDinheiro>(this)] { return tela && tela->Aberta() && tela->m_Assistindo; });
    const Callback<bool> fim(this, &TelaDeGanharDinheiro::AnuncioAcabou);
    const Callback<> indisponivel(this, &TelaDeGanharDinheiro::AnuncioIndisponivel);
    const RoutineHandle espera =
        startRoutine(Anuncios::AguardarRecompensado(fim, indisponivel, m_ValidadeDoAnuncio, k_EsperaPeloAnuncio));
    // If a callback has already ended the wait, the flag is down and the handle is dropped;
    // storing it would bring back a wait that is over.
    if (m_Assistindo) m_EsperaDoAnuncio = espera;
    Atualizar();
}

// No next time is stored, so the player may try again straight away.
void TelaDeGanharDinheiro::AnuncioIndisponivel() {
    montagem::EncerrarEspera(m_Assistindo, m_EsperaDoAnuncio, m_ValidadeDoAnuncio);
    Avisar(Anuncios::MensagemDeFalha, k_Laranja);
    Atualizar();
}

void TelaDeGanharDinheiro::AnuncioAcabou(bool ganhou) {
    // Ended before anything is drawn, so the refreshes below show the countdown or the offer
    // instead of the watching state.
    montagem::EncerrarEspera(m_Assistindo, m_EsperaDoAnuncio, m_ValidadeDoAnuncio);
    if (ganhou) {
        // Counted from the end of the advert: 3600 seconds add 36,000,000,000 ticks.
        const int64_t proximo = Time::utcTicks() + int64_t(*IntervaloDoAnuncio) * k_TicksPorSegundo;
        {
            // The next time and the money reach the disk together: a kill between neither loses the reward nor
            // pays it twice.
            const Settings::OneSave juntos;
            Settings::setString(k_ChaveDoProximo, std::to_string(proximo));
            Carteira::Creditar(CentavosPorAnuncio, "Anúncio assistido", TipoDeLancamento::Missao);
        }
        Avisar(fmt::format("+ {}!", Carteira::Formatar(CentavosPorAnuncio)), k_Verde);
        Som::Tocar("ui.notificacao");
    } else {
        // Tells an advert that failed to show from one closed too early; neither stores a next
        // time.
        Avisar(Anuncios::FalhaNaUltimaExibicao() ? Anuncios::MensagemDeFalha : "ANÚNCIO NÃO CONCLUÍDO: SEM RECOMPENSA",
               k_Laranja);
    }
    Atualizar();
}

// One button, three steps: the first tap opens the page and starts the wait, a tap during it only
// gives a hint, and one after it pays. The index must be a valid one for k_Contas.
void TelaDeGanharDinheiro::AoConta(int i) {
    Pointers::select(nullptr);
    const Conta& conta = k_Contas[size_t(i)];
    if (Resgatada(conta)) return;
    const float t = m_ResgatarDepoisDe[size_t(i)];
    if (t > 0 && Time::real() >= t) {
        // Whatever the table says, a page pays between 0 and k_TetoPorConta.
        const int valor = math::clamp(conta.Centavos, 0, k_TetoPorConta);
        {
            // Paid and marked paid in one save, so it is paid exactly once whenever the game dies.
            const Settings::OneSave juntos;
            Settings::setInt(ChaveDaConta(conta), 1);
            Carteira::Creditar(valor, fmt::format("Instagram @{}", conta.Usuario), TipoDeLancamento::Missao);
        }
        Avisar(fmt::format("+ {}  OBRIGADO POR SEGUIR!", Carteira::Formatar(valor)), k_Verde);
        Som::Tocar("ui.notificacao");
        return Atualizar();
    }
    if (t > 0) return Avisar("SIGA A CONTA E VOLTE PARA RESGATAR", k_Laranja);
    if (const Status abriu = Device::current().openUrl(std::string(conta.Url)); !abriu)
        Log::warning("[Menu] nao abriu a pagina {}: {}", conta.Url, abriu.error());
    // Opened at 100 seconds, the reward can be claimed from 105. This time is kept only in memory,
    // so after a restart an unpaid page goes back to its first step.
    m_ResgatarDepoisDe[size_t(i)] = float(Time::real()) + k_EsperaDoSeguir;
    Atualizar();
}

// Can be called with no wait running, as Fechar and onDestroy do; it then just resets the three
// fields.
void TelaDeGanharDinheiro::CancelarEsperaDoAnuncio() {
    montagem::CancelarEspera(m_Assistindo, m_EsperaDoAnuncio, m_ValidadeDoAnuncio);
}

} // namespace KelsaMenu
