#include "game/boot/pause/TelaDePause.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Snapshot.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/Pausa.h"
#include "game/boot/SistemaDaCidade.h"
#include "game/boot/VoltarAoMenu.h"
#include "game/boot/pause/EstiloDoPause.h"
#include "game/boot/pause/PainelDoMapa.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/world/weather/SistemaClimatico.h"

namespace KelsaUI {
namespace {

using namespace EstiloDoPause;

constexpr int k_Ordem = 95;
constexpr float k_Largura = 2200;
constexpr float k_Altura = 1080;
constexpr std::array k_BotaoY = {153.0f, 366.0f, 580.0f, 795.0f};
constexpr float k_VelocidadeDoFade = 6;
constexpr float k_Invisivel = 0.01f;
// A pad's highlight: a bright frame round the chosen button, read on the dark button and the white ones alike.
constexpr Color k_Realce = Color::bytes(255, 208, 0);
constexpr float k_BordaDoRealce = 12;
// How far the stick must lean before it moves the highlight a step; it must come back under half of it to step again.
constexpr float k_PassoDoStick = 0.6f;
// The way to end a running job, at the header's right, over the map panel's right edge.
constexpr Rect k_Encerrar{1510, 27, 640, 107};
constexpr float k_FaixaDoEncerrar = 12;
constexpr Color k_Vermelho = Color::bytes(229, 57, 53);

// The game shows through the page as through frosted glass: drawn small and blurred once, so that it costs a phone
// nothing while the pause stands, and washed with the page's grey, so that the title keeps its contrast.
constexpr int k_ReducaoDoFundo = 6;
constexpr int k_PassesDoFundo = 2;
constexpr float k_VeuSobreOJogo = 0.72f;
constexpr float k_BrilhoDoJogo = 0.82f;
// A night's still is dark under the same veil and reads as the bare page: it takes a thinner veil and its own
// brightness, so that its lights and lit streets still show through.
constexpr float k_VeuSobreANoite = 0.55f;
constexpr float k_BrilhoDaNoite = 1;

Static<Ref<TelaDePause>> s_Instancia;

} // namespace

Ref<TelaDePause> TelaDePause::Instancia() {
    return *s_Instancia;
}

void TelaDePause::AbrirTela() {
    if (s_Instancia) s_Instancia->Abrir();
}

void TelaDePause::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Tela de Pause", CriarSozinho);
}

void TelaDePause::Abrir() {
    if (!m_Canvas) Montar();
    setEnabled(true);
    m_Painel->SetMapaLigado(true);
    if (m_Aberta) return;

    m_Aberta = true;
    m_QuadroDeAbrir = Time::frameCount();
    m_VoltarApertado = false;
    m_EscolherApertado = false;
    m_Foco = 0;
    MostrarOEncerrar();
    MostrarORealce(false);
    TirarOFundo();
    m_Canvas->setEnabled(true);
    Encaixar();
    m_Painel->Mostrar();
}

void TelaDePause::Fechar() {
    if (!m_Aberta) return;
    m_Aberta = false;
    // Closed from a routine, after this frame's fade: the game it gives back must take the next touch, not the
    // page that is still fading out over it.
    if (m_Grupo) m_Grupo->setTouchable(false);
    KelsaControles::Pausa::Despausar();
}

void TelaDePause::AbrirConfiguracoes() {
    if (const Ref<TelaConfiguracoes> tela = Find::first<TelaConfiguracoes>(Inactive::Include))
        tela->Abrir();
    else
        Log::warning("[Pause] nao achei a tela de configuracoes na cena.");
}

void TelaDePause::Respawn() {
    if (!m_Respawn.isRunning()) m_Respawn = startRoutine(RespawnRotina());
}

void TelaDePause::MenuPrincipal() {
    // The return ends the pause itself, behind its curtain.
    VoltarAoMenu::Voltar({this, [this] { m_Aberta = false; }});
}

void TelaDePause::EncerrarServico() {
    KelsaTrabalhos::Trabalhos::PararPor("pela pausa");
    // Back to the game, where the job says how it ended.
    Fechar();
}

void TelaDePause::onCreate() {
    if (s_Instancia) return destroy(object());
    *s_Instancia = this;
    setEnabled(false);
}

void TelaDePause::onUpdate() {
    if (!m_Canvas) return;
    m_Alpha = math::moveTowards(m_Alpha, m_Aberta ? 1 : 0, k_VelocidadeDoFade * Time::unscaledDelta());
    AplicarOpacidade();
    if (m_Aberta) {
        Encaixar();
        MostrarOEncerrar();
        m_Painel->AtualizarLocal();
        // Below six frames a second the fade is whole in its first frame.
        // From the large map Escape goes back to the pause, and only then to the game.
        if (Keyboard::pressed(Key::Escape) && Time::frameCount() != m_QuadroDeAbrir && NaFrente())
            m_Painel->MapaCheio() ? m_Painel->EncolherMapa() : Retomar();
        else
            OuvirOControle();
    } else if (m_Alpha <= k_Invisivel) {
        SoltarOFundo();
        setEnabled(false);
    }
}

void TelaDePause::OuvirOControle() {
    if (Time::frameCount() == m_QuadroDeAbrir) return;
    const bool inicio = Gamepad::pressed(PadButton::Start);
    // The east button is also a crouch: it acts as it lets go, so that the game it gives back does not find it held.
    if (Gamepad::pressed(PadButton::East)) m_VoltarApertado = true;
    const bool voltar = m_VoltarApertado && Gamepad::released(PadButton::East);
    if (voltar) m_VoltarApertado = false;
    if (!inicio && !voltar) return PercorrerComOControle();
    // The settings opened from here are one of its pages; a pad has no Escape to leave them by.
    for (const Ref<TelaConfiguracoes>& tela : TelaConfiguracoes::Vivas()) {
        if (!tela || !tela->EstaAberta()) continue;
        if (tela->Voltar() && inicio) Retomar();
        return;
    }
    if (!NaFrente()) return;
    if (voltar && m_Painel->MapaCheio())
        m_Painel->EncolherMapa();
    else
        Retomar();
}

void TelaDePause::PercorrerComOControle() {
    const bool naColuna = NaFrente() && !m_Painel->MapaCheio();
    const float y = Gamepad::leftStick().y;
    int passo = 0;
    if (Gamepad::pressed(PadButton::Down) || (y < -k_PassoDoStick && m_StickNoMeio)) passo = 1;
    if (Gamepad::pressed(PadButton::Up) || (y > k_PassoDoStick && m_StickNoMeio)) passo = -1;
    if (math::abs(y) > k_PassoDoStick) m_StickNoMeio = false;
    if (math::abs(y) < k_PassoDoStick / 2) m_StickNoMeio = true;
    if (naColuna && passo != 0) m_Foco = math::clamp(m_Foco + passo, 0, BotoesNaTela() - 1);
    // South acts as it lets go, as east does, so that the game it may give back does not find it held.
    if (Gamepad::pressed(PadButton::South)) m_EscolherApertado = naColuna;
    const bool escolher = m_EscolherApertado && Gamepad::released(PadButton::South);
    if (escolher) m_EscolherApertado = false;
    MostrarORealce(naColuna && Gamepad::inUse());
    if (escolher && naColuna) m_Botoes[static_cast<size_t>(m_Foco)]->click();
}

void TelaDePause::MostrarORealce(bool ligado) {
    for (size_t i = 0; i < m_Realces.size(); ++i) {
        const bool este = ligado && static_cast<int>(i) == m_Foco;
        if (m_Realces[i]->activeSelf() != este) m_Realces[i]->setActive(este);
    }
}

bool TelaDePause::NaFrente() const {
    const Ref<SceneObject> topo = Pointers::objectAt(m_Area->screenRect().center());
    return m_Alpha >= 1 && topo && topo->transform()->isChildOf(m_Canvas->transform());
}

void TelaDePause::onDisable() {
    // Leaving by the settings' own button switches it off while it is open: it must not be on the next entry.
    m_Aberta = false;
    m_Alpha = 0;
    SoltarOFundo();
    if (!m_Canvas || !m_Grupo || !m_Painel) return;
    AplicarOpacidade();
    m_Painel->SetMapaLigado(false);
}

void TelaDePause::Montar() {
    m_Canvas = ui::overlay("Canvas Pause", k_Ordem, CanvasScaling::blend({k_Largura, k_Altura}), this);
    m_Grupo = m_Canvas->add<UiGroup>();
    // Outside the safe area, so that no strip of the city shows beside a notch.
    m_Cena = ui::node(m_Canvas, "Jogo ao fundo", Placement::fill())->add<RawPicture>();
    m_Cena->setTouchable(false);
    m_Cena->setColor(Color::grey(k_BrilhoDoJogo));
    m_Cena->object()->setActive(false);
    m_Fundo = ui::panel(m_Canvas, "Fundo", Placement::fill(), k_Pagina);
    m_Fundo->setTouchable(true);
    m_Area = AreaSegura::Criar(m_Canvas);
    m_Palco = ui::node(m_Area, "Palco", Placement::centered({}, {k_Largura, k_Altura}));

    const Ref<UiRect> cabecalho = ui::node(m_Palco, "Cabecalho", Placement::topLeft(0, 0, k_Largura, 160));
    Cabecalho(cabecalho, "Voltar", "PAUSADO")->clicked.add(this, &TelaDePause::Retomar);
    MontarEncerrar(cabecalho);
    const Ref<UiRect> coluna = MontarColuna();
    m_Painel = PainelDoMapa::Montar(m_Palco, {cabecalho->object(), coluna->object()});
    AplicarOpacidade();
}

Ref<UiRect> TelaDePause::MontarColuna() {
    const Ref<UiRect> coluna = ui::node(m_Palco, "Acoes", Placement::topLeft(0, 0, k_Largura, k_Altura));
    const auto acao = [&](int linha, const char* rotulo, const char* icone, Color faixa,
                          void (TelaDePause::*clique)()) {
        const BotaoDaColuna botao = Acao(coluna, k_BotaoY[linha], rotulo, Arte(icone), faixa, linha == 0);
        botao.Botao->clicked.add(this, clique);
        m_Botoes[static_cast<size_t>(linha)] = botao.Botao;
        m_Realces[static_cast<size_t>(linha)] = MontarRealce(botao.Fundo, {k_ColunaL, k_BotaoA});
    };
    acao(0, "RETOMAR", "icone_retomar", k_Verde, &TelaDePause::Retomar);
    acao(1, "CONFIGURAÇÕES", "icone_config", k_Laranja, &TelaDePause::AbrirConfiguracoes);
    acao(2, "RESPAWN", "icone_respawn", k_Roxo, &TelaDePause::Respawn);
    acao(3, "MENU PRINCIPAL", "icone_menu", k_Azul, &TelaDePause::MenuPrincipal);
    return coluna;
}

void TelaDePause::MontarEncerrar(const Ref<UiRect>& cabecalho) {
    const Ref<Picture> fundo =
        ui::panel(cabecalho, "Encerrar servico",
                  Placement::topLeft(k_Encerrar.x, k_Encerrar.y, k_Encerrar.width, k_Encerrar.height), k_Escuro);
    ui::panel(fundo, "Faixa",
              Placement::topLeft(0, k_Encerrar.height - k_FaixaDoEncerrar, k_Encerrar.width, k_FaixaDoEncerrar),
              k_Vermelho)
        ->setTouchable(false);
    const Ref<Label> rotulo =
        Texto(fundo, "Rotulo", Placement::topLeft(24, 0, k_Encerrar.width - 48, k_Encerrar.height - k_FaixaDoEncerrar),
              "ENCERRAR SERVIÇO", 48, k_Branco, TextAlign::Center);
    rotulo->setAutoSize(30, 48);
    const Ref<Button> botao = ui::makeButton(fundo);
    botao->tints.hovered = botao->tints.selected = Color::white();
    botao->tints.pressed = Color::grey(0.45f);
    botao->tints.fadeSeconds = 0.05f;
    botao->clicked.add(this, &TelaDePause::EncerrarServico);
    m_Botoes.back() = botao;
    m_Realces.back() = MontarRealce(fundo, {k_Encerrar.width, k_Encerrar.height});
    m_Encerrar = fundo->object();
    m_Encerrar->setActive(false);
}

void TelaDePause::MostrarOEncerrar() {
    const bool pode = KelsaTrabalhos::Trabalhos::PodeParar();
    if (m_Encerrar && m_Encerrar->activeSelf() != pode) m_Encerrar->setActive(pode);
    m_Foco = std::min(m_Foco, BotoesNaTela() - 1);
}

int TelaDePause::BotoesNaTela() const {
    const int todos = static_cast<int>(m_Botoes.size());
    return m_Encerrar && m_Encerrar->activeSelf() ? todos : todos - 1;
}

Ref<SceneObject> TelaDePause::MontarRealce(const Ref<Picture>& fundo, Vec2 tamanho) {
    const Ref<UiRect> realce = ui::node(fundo, "Realce", Placement::fill());
    constexpr float b = k_BordaDoRealce;
    const float l = tamanho.x, a = tamanho.y;
    for (const Placement& lado : {Placement::topLeft(0, 0, l, b), Placement::topLeft(0, a - b, l, b),
                                  Placement::topLeft(0, 0, b, a), Placement::topLeft(l - b, 0, b, a)})
        ui::panel(realce, "Borda", lado, k_Realce)->setTouchable(false);
    realce->object()->setActive(false);
    return realce->object();
}

void TelaDePause::Encaixar() {
    if (m_Area->width() < 1 || m_Area->height() < 1) return;
    const float escala = math::min(m_Area->width() / k_Largura, m_Area->height() / k_Altura);
    if (!math::approximately(escala, m_Palco->transform()->localScale().x))
        m_Palco->transform()->setLocalScale({escala, escala, 1});
}

void TelaDePause::TirarOFundo() {
    // The screen as it stands, before the page shows: drawn as the frame is, so it adds no shader to the level's.
    const Asset<RenderTexture> foto = blurredScreen(k_ReducaoDoFundo, k_PassesDoFundo);
    m_Cena->setTexture(foto);
    m_Cena->object()->setActive(bool(foto));
    const float noite = KelsaClima::SistemaClimatico::FatorDeNoite();
    m_Cena->setColor(Color::grey(math::lerp(k_BrilhoDoJogo, k_BrilhoDaNoite, noite)));
    m_Fundo->setColor(foto ? k_Pagina.withAlpha(math::lerp(k_VeuSobreOJogo, k_VeuSobreANoite, noite)) : k_Pagina);
}

void TelaDePause::SoltarOFundo() {
    if (!m_Cena) return;
    m_Cena->setTexture(nullptr);
    m_Cena->object()->setActive(false);
    if (m_Fundo) m_Fundo->setColor(k_Pagina);
}

void TelaDePause::AplicarOpacidade() {
    m_Grupo->setOpacity(m_Alpha);
    m_Grupo->setTouchable(m_Aberta);
    m_Canvas->setEnabled(m_Alpha > k_Invisivel);
}

} // namespace KelsaUI
