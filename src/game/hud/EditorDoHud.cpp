#include "game/hud/EditorDoHud.h"

#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/boot/settings/pages/TelaControles.h"
#include "game/hud/HudNq2.h"
#include "game/hud/editor/ArrastavelDoHud.h"
#include "game/hud/editor/EstiloDoEditor.h"

namespace KelsaHud {
namespace {

using KelsaUI::TelaControles;

constexpr float k_SegundosParaConfirmar = 3;

// The mini panel's distance from its piece, from the top bar's side of the screen, and from any edge.
constexpr float k_DaPeca = 16;
constexpr float k_DoTopo = 110;
constexpr float k_DaBorda = 8;
// The gap, in layout units, kept between a piece and the top bar.
constexpr float k_FolgaDaBarra = 8;
// The smallest the top bar grows on a narrow screen, where its texts are still read.
constexpr float k_MenorBarra = 0.7f;

Static<Ref<EditorDoHud>> s_Aberto;
Static<std::set<Ref<TelaControles>>> s_Ligadas;

bool Aparece(const ElementoDoCatalogo& def, ContextoDoHud aba) {
    const int direcao = KelsaUI::ConfiguracoesControles::TipoDeDirecao();
    if (def.SomeNaRedonda && direcao == KelsaUI::EstadoControles::k_Analogico) return false;
    return def.Em(aba) && (def.Direcao == ElementoDoCatalogo::k_QualquerDirecao || def.Direcao == direcao);
}

/// The first of its objects that is showing, else the first.
Rastreado* PecaViva(const ElementoDoCatalogo& def) {
    Rastreado* primeira = nullptr;
    for (Rastreado& r : AplicadorDoHud::Instancia()->Rastreados()) {
        if (r.Def != &def || !r.Rt) continue;
        if (r.Rt->object()->activeInHierarchy()) return &r;
        if (!primeira) primeira = &r;
    }
    return primeira;
}

std::string Porcento(float valor) {
    return fmt::format("{}%", math::roundToInt(valor * 100));
}

} // namespace

void EditorDoHud::Ligar() {
    Scenes::loaded.add([](Scene, LoadMode) { LigarAsTelas(); });
    LigarAsTelas();
}

void EditorDoHud::LigarAsTelas() {
    std::erase_if(*s_Ligadas, [](const Ref<TelaControles>& tela) { return !tela; });
    for (const Ref<TelaControles>& tela : Find::all<TelaControles>(Inactive::Include))
        if (s_Ligadas.insert(tela).second) tela->LigarPersonalizar({tela, [tela] { Abrir(tela); }});
}

void EditorDoHud::Abrir(Ref<TelaControles> de) {
    if (s_Aberto) return;
    if (!KelsaBoot::CenaDeJogo::Ativa() || !AplicadorDoHud::Instancia())
        return Aviso("O HUD SE AJUSTA DURANTE O JOGO: ENTRE NO MUNDO E ABRA AS CONFIGURAÇÕES POR LÁ.");
    s_Aberto = SceneObject::create(k_Nome)->add<EditorDoHud>();
    s_Aberto->Comecar(de ? de->getInParent<KelsaUI::TelaConfiguracoes>(Inactive::Include) : nullptr);
}

bool EditorDoHud::Aberto() {
    return bool(s_Aberto);
}

void EditorDoHud::Comecar(Ref<KelsaUI::TelaConfiguracoes> voltar) {
    m_Voltar = voltar;
    if (voltar) voltar->Fechar();
    m_EscalaDoTempo = Time::scale();
    Time::setScale(0);
    m_Dados = AjustesDoHud::Dados();

    AplicadorDoHud::Instancia()->ProcurarJa();
    AplicadorDoHud::Esconder(true);
    Construir();
    EncaixarABarra();
    m_Tela = Window::size();
    Ir(AplicadorDoHud::Instancia()->ContextoAtual());
}

void EditorDoHud::Fechar(bool salvar) {
    if (salvar) AjustesDoHud::Salvar(m_Dados);
    Time::setScale(m_EscalaDoTempo);
    destroy(object());
    if (m_Voltar) m_Voltar->Abrir();
}

void EditorDoHud::onDestroy() {
    if (Time::scale() == 0) Time::setScale(m_EscalaDoTempo);
    AplicadorDoHud::Esconder(false);
}

void EditorDoHud::onUpdate() {
    if (Keyboard::pressed(Key::Escape)) return Fechar(false);
    if (m_ConfirmarAte && Time::unscaledNow() > *m_ConfirmarAte) Confirmar(false);
    // A resized window, or a turned phone, moves the live pieces: the copies follow a frame later, once the HUD has
    // placed them again, and the edits made so far stay.
    if (std::exchange(m_Recolocar, false)) {
        EncaixarABarra();
        Ir(m_Aba);
    }
    if (Window::size() != m_Tela) {
        m_Tela = Window::size();
        m_Recolocar = true;
    }
    Pinca();

    m_BarraGrupo->setOpacity(m_Arrastando ? 0 : 1);
    m_BarraGrupo->setTouchable(!m_Arrastando);
    for (const Fantasma& fantasma : m_Fantasmas) fantasma.Emoldurar(&fantasma == m_Escolhido);
    MiniPainel();
}

void EditorDoHud::Ir(ContextoDoHud aba) {
    m_Escolhido = nullptr;
    m_Aba = aba;
    for (const Ref<UiRect>& camada : {m_Camadas.Referencias, m_Camadas.Copias, m_Camadas.Molduras, m_Camadas.Alvos})
        for (const Ref<Transform>& filho : camada->transform()->childrenCopy()) destroyNow(filho->object());
    m_Fantasmas.clear();

    for (const ElementoDoCatalogo& def : CatalogoDoHud::Todos()) {
        try {
            if (Aparece(def, aba)) Adicionar(def);
        } catch (const std::exception& erro) {
            Log::warning("[Hud] '{}' ficou fora do editor: {}", def.Nome, erro.what());
        }
    }
    for (int i = 0; i < DadosDoHud::k_Contextos; ++i)
        m_Abas[i]->setColor(i == int(aba) ? estilo::k_Destaque : estilo::k_Botao);
}

void EditorDoHud::Adicionar(const ElementoDoCatalogo& def) {
    const std::optional<Fantasma> novo = Fantasma::Criar(def, PecaViva(def), m_Aba, m_Camadas);
    if (!novo) return;
    Fantasma* fantasma = &m_Fantasmas.emplace_back(*novo);
    Mostrar(*fantasma);
    if (const Ref<ArrastavelDoHud> alvo = fantasma->Alvo()) {
        alvo->AoEscolher.add(this, [this, fantasma] { Escolher(*fantasma); });
        alvo->AoArrastar.add(this, [this, fantasma](Vec2 delta) { Arrastar(*fantasma, delta); });
    }
}

/// The player's setting, else the default one.
std::optional<AjusteDoElemento> EditorDoHud::Ajuste(const Fantasma& fantasma) const {
    const AjusteDoElemento* editado = m_Dados.Achar(fantasma.Def().Id, DadosDoHud::ChaveDe(fantasma.Def(), m_Aba));
    return editado ? *editado : HudNq2::Padrao(fantasma.Def(), m_Aba, fantasma.BaseTamanho);
}

/// The player's setting, which starts as a copy of the default one.
AjusteDoElemento& EditorDoHud::Editar(const Fantasma& fantasma) {
    const std::optional<AjusteDoElemento> atual = Ajuste(fantasma);
    const int chave = DadosDoHud::ChaveDe(fantasma.Def(), m_Aba);
    AjusteDoElemento& ajuste = m_Dados.Garantir(fantasma.Def().Id, chave);
    if (atual) ajuste = *atual;
    ajuste.Contexto = chave;
    return ajuste;
}

void EditorDoHud::Mostrar(Fantasma& fantasma) {
    const std::optional<AjusteDoElemento> ajuste = Ajuste(fantasma);
    const float escala = (ajuste ? ajuste->Escala : 1) * m_Dados.EscalaGeral[int(m_Aba)];
    Vec2 centro = ajuste && ajuste->TemPosicao ? AplicadorDoHud::CentroDoAjuste(*ajuste) : fantasma.BaseCentro;
    if (ajuste || !math::approximately(escala, 1))
        centro = AplicadorDoHud::Prender(centro, fantasma.BaseTamanho * escala);
    fantasma.Mostrar(LongeDaBarra(centro, fantasma.BaseTamanho * escala), escala);
    if (&fantasma == m_Escolhido) Valores();
}

namespace {

/// Where that piece draws, were it shown.
std::optional<Rect> DesenhoDe(const char* id) {
    const ElementoDoCatalogo* def = CatalogoDoHud::Achar(id);
    const Rastreado* viva = def ? PecaViva(*def) : nullptr;
    return viva && viva->Rt ? AplicadorDoHud::Desenho(*viva->Rt) : std::nullopt;
}

} // namespace

/// On a screen narrower than the art's, the centred bar runs over the minimap and the pause button, which would then
/// have to stand lower, over the buttons beneath them: the bar keeps to the room between the two, sliding sideways
/// and, where even that is too narrow, growing smaller.
void EditorDoHud::EncaixarABarra() {
    const float unidade = AplicadorDoHud::Unidade();
    const float folga = k_FolgaDaBarra * unidade;
    const Rect area = Device::current().safeArea();
    float esquerda = area.x + folga, direita = area.xMax() - folga;
    if (const std::optional<Rect> minimapa = DesenhoDe("minimapa"))
        esquerda = math::max(esquerda, minimapa->xMax() + folga);
    if (const std::optional<Rect> pausa = DesenhoDe("pausa")) direita = math::min(direita, pausa->x - folga);

    const Rect barra = m_Barra->screenRect();
    const float escala = math::clamp((direita - esquerda) / barra.width, k_MenorBarra, 1);
    const float metade = barra.width * escala / 2;
    const float centro = esquerda + metade <= direita - metade
                             ? math::clamp(barra.center().x, esquerda + metade, direita - metade)
                             : (esquerda + direita) / 2;
    m_Barra->transform()->setLocalScale(Vec3(escala, escala, 1));
    m_Barra->setPosition(m_Barra->position() + Vec2((centro - barra.center().x) / unidade, 0));
}

/// The top bar would hide a piece beneath it and take the touches meant for it, so a piece that runs into the bar
/// leaves it by the shortest way that stays on the safe area: a drag stops at the bar as at a wall.
Vec2 EditorDoHud::LongeDaBarra(Vec2 centro, Vec2 tamanho) const {
    const float folga = k_FolgaDaBarra * AplicadorDoHud::Unidade();
    const Rect barra = Insets::all(-folga).shrink(m_Barra->screenRect());
    // A box that was moved to the gap's edge counts as clear of it, however the sums round.
    const Rect justa = Insets::all(1 - folga).shrink(m_Barra->screenRect());
    const auto livre = [&](Vec2 c) { return !justa.overlaps({c - tamanho / 2, tamanho}); };
    if (livre(centro)) return centro;

    const Vec2 metade = tamanho / 2;
    const Vec2 saidas[] = {{centro.x, barra.y - metade.y},
                           {centro.x, barra.yMax() + metade.y},
                           {barra.x - metade.x, centro.y},
                           {barra.xMax() + metade.x, centro.y}};
    std::optional<Vec2> melhor;
    for (const Vec2 saida : saidas) {
        const Vec2 preso = AplicadorDoHud::Prender(saida, tamanho);
        if (livre(preso) && (!melhor || distance(preso, centro) < distance(*melhor, centro))) melhor = preso;
    }
    // A piece too big to pass beside the bar goes below it.
    return melhor.value_or(saidas[0]);
}

void EditorDoHud::Valores() {
    const AjusteDoElemento ajuste = Ajuste(*m_Escolhido).value_or(AjusteDoElemento());
    m_Nome->setText(m_Escolhido->Def().Nome);
    m_Tamanho->setText(Porcento(ajuste.Escala));
    m_Opacidade->setText(Porcento(ajuste.Opacidade));
}

void EditorDoHud::Escolher(Fantasma& fantasma) {
    m_Escolhido = &fantasma;
    fantasma.TrazerParaAFrente();
    Valores();
}

void EditorDoHud::Arrastar(Fantasma& fantasma, Vec2 delta) {
    m_Arrastando = true;
    const Rect area = fantasma.Area();
    const Vec2 centro = AplicadorDoHud::Prender(area.center() + delta, area.size());
    AplicadorDoHud::GuardarCentro(Editar(fantasma), LongeDaBarra(centro, area.size()));
    Mostrar(fantasma);
}

void EditorDoHud::Mudar(bool escala, float passo) {
    if (!m_Escolhido) return;
    AjusteDoElemento& ajuste = Editar(*m_Escolhido);
    const auto somar = [passo](float valor) { return math::round((valor + passo) * 100) / 100; };
    if (escala)
        ajuste.Escala = math::clamp(somar(ajuste.Escala), AjustesDoHud::Minimo, AjustesDoHud::Maximo);
    else
        ajuste.Opacidade = math::clamp(somar(ajuste.Opacidade), AjustesDoHud::OpacidadeMinima, 1);
    Mostrar(*m_Escolhido);
}

void EditorDoHud::Padrao() {
    if (!m_Escolhido) return;
    m_Dados.Tirar(m_Escolhido->Def().Id, DadosDoHud::ChaveDe(m_Escolhido->Def(), m_Aba));
    Mostrar(*m_Escolhido);
}

void EditorDoHud::Restaurar() {
    const bool confirmado = m_ConfirmarAte.has_value();
    Confirmar(!confirmado);
    if (!confirmado) return;

    m_Dados.EscalaGeral[int(m_Aba)] = m_Dados.OpacidadeGeral[int(m_Aba)] = 1;
    for (Fantasma& fantasma : m_Fantasmas) {
        m_Dados.Tirar(fantasma.Def().Id, DadosDoHud::ChaveDe(fantasma.Def(), m_Aba));
        Mostrar(fantasma);
    }
}

void EditorDoHud::Confirmar(bool pedindo) {
    m_ConfirmarAte = pedindo ? std::optional(Time::unscaledNow() + k_SegundosParaConfirmar) : std::nullopt;
    m_Restaurar->setText(pedindo ? "CONFIRMAR?" : "RESTAURAR");
}

void EditorDoHud::Pinca() {
    const auto toques = Input::touches();
    const float agora = toques.size() >= 2 && m_Escolhido ? distance(toques[0].position, toques[1].position) : 0;
    const float antes = std::exchange(m_PincaAnterior, agora);
    if (agora <= 1 || antes <= 1) return;
    AjusteDoElemento& ajuste = Editar(*m_Escolhido);
    ajuste.Escala = math::clamp(ajuste.Escala * agora / antes, AjustesDoHud::Minimo, AjustesDoHud::Maximo);
    Mostrar(*m_Escolhido);
}

/// Above the chosen piece, or below it where it would run into the top bar.
void EditorDoHud::MiniPainel() {
    if (Input::touches().empty() && !Mouse::held(MouseButton::Left)) m_Arrastando = false;
    m_Mini->object()->setActive(m_Escolhido && !m_Arrastando);
    if (!m_Mini->object()->activeSelf()) return;

    const std::optional<Vec2> topo = m_Painel->fromScreen(pointIn(m_Escolhido->Area(), anchor::kTop));
    const std::optional<Vec2> base = m_Painel->fromScreen(pointIn(m_Escolhido->Area(), anchor::kBottom));
    if (!topo || !base) return;

    const Rect tela = m_Painel->rect();
    const Vec2 metade = m_Mini->rect().size() / 2;
    Vec2 centro(topo->x, topo->y + k_DaPeca + metade.y);
    if (centro.y + metade.y > tela.yMax() - k_DoTopo) centro.y = base->y - k_DaPeca - metade.y;
    const Vec2 margem = metade + Vec2::one() * k_DaBorda;
    m_Mini->setPosition(minEach(maxEach(centro, tela.min() + margem), tela.max() - margem) - tela.center());
}

} // namespace KelsaHud
