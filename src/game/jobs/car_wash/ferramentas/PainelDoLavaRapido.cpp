/*
 * Draws the car wash's two screens on one canvas, the washing controls and the payment card, and
 * reports the player's choices through callbacks set by the owner. Atualizar repaints the controls
 * from the values it receives and, every half second, has them placed clear of the HUD, pushing
 * aside the elements that still touch them. While a screen is up the panel may hold three things
 * it must give back: the pressed wash button, the displaced HUD elements and the pointer. Hiding,
 * covering and destroying therefore share release helpers that do nothing when nothing is held.
 * Montar must run first, since the other methods use the nodes it creates.
 */
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "game/ads/Anuncios.h"
#include "game/ads/ProvedorDoSdk.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/OlharPorArraste.h"
#include "game/crime/BotaoDeAnuncioXJ6.h"
#include "game/economy/Carteira.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/HudNq2.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/jobs/car_wash/ModelosDoLavaRapido.h"
#include "game/jobs/services/RecursosDaConclusao.h"

#include <cmath>

namespace KelsaLavaRapido {

/// The wash button: held, not clicked.
class BotaoDeLavar : public Behaviour, public PressListener {
public:
    // Filled in right after the component is added; until then presses are ignored.
    Ref<PainelDoLavaRapido> Painel;

    void onPress(PointerEvent&) override {
        if (Painel) Painel->ApertouLavar();
    }
    void onRelease(PointerEvent&) override {
        if (Painel) Painel->SoltouLavar();
    }
};

namespace {

// Indexed by the numeric value of Ferramenta, so the order has to follow the enum, as does k_Todas
// below.
constexpr std::array<Color, 3> k_CorDaFerramenta{
    {{0.85f, 0.90f, 1.0f, 1}, {0.35f, 0.70f, 1.0f, 1}, {1.0f, 0.60f, 0.20f, 1}}};
constexpr std::array<Ferramenta, 3> k_Todas{Ferramenta::Espuma, Ferramenta::Agua, Ferramenta::Soprador};

// The pivot is the centre, so pos is where the middle of the element lies relative to the anchor.
Placement Em(Vec2 ancora, Vec2 pos, Vec2 tamanho) {
    return Placement::at(ancora, anchor::kCenter, pos, tamanho);
}

// A sprite with a left border is stretched in slices so its corners keep their shape. A null
// sprite leaves a plain coloured rectangle, which the tracks, bars and arrows rely on.
Ref<Picture> Imagem(const SceneEntity* pai, const char* nome, const Placement& lugar, Asset<Sprite> sprite, Color cor,
                    bool toque) {
    const Ref<Picture> p = ui::panel(pai, nome, lugar, cor);
    if (sprite) {
        if (sprite->border().left > 0)
            p->setSliced(sprite);
        else
            p->setSprite(sprite);
    }
    p->setTouchable(toque);
    return p;
}

// The text may shrink to fit its box, from tamanho down to 12. A size below 12 becomes its own
// minimum, so the range is never inverted.
Ref<Label> Texto(const SceneEntity* pai, const char* nome, const Placement& lugar, std::string_view texto,
                 float tamanho, Color cor, TextAlign alinhamento) {
    const Ref<Label> l = ui::label(pai, nome, lugar, texto, tamanho, cor, alinhamento);
    if (const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte()) l->setFont(fonte);
    l->setAutoSize(std::min(12.f, tamanho), tamanho);
    return l;
}

// The action runs before the click sound, and the sound plays even when the action is empty. The
// listener is tied to the face's object.
Ref<Button> Botao(const Ref<Picture>& face, std::function<void()> acao) {
    const Ref<Button> b = ui::makeButton(face);
    // Pressed darker and switched off greyer than the engine's own, so RECEBER plainly waits while an advert loads.
    b->tints.hovered = Color::white();
    b->tints.pressed = {0.75f, 0.75f, 0.75f, 1};
    b->tints.disabled = {0.5f, 0.5f, 0.5f, 0.6f};
    b->clicked.add(face->object(), [acao = std::move(acao)] {
        if (acao) acao();
        KelsaSom::Som::Tocar("ui.clique");
    });
    return b;
}

// Atualizar calls this each frame for many elements, so it touches the object only when the state
// really changes. Null is accepted.
void Ativo(const Ref<SceneObject>& o, bool sim) {
    if (o && o->activeSelf() != sim) o->setActive(sim);
}

void Cor(const Ref<Picture>& p, Color c) {
    if (p && p->color() != c) p->setColor(c);
}

Rect Juntar(Rect a, Rect b) {
    return Rect::fromMinMax(minEach(a.min(), b.min()), maxEach(a.max(), b.max()));
}

Rect Mover(Rect r, Vec2 d) {
    return {r.x + d.x, r.y + d.y, r.width, r.height};
}

// Two rectangles also count as touching when the gap between them is smaller than k_Folga; a gap
// of exactly k_Folga is clear. Both axes must be close for a hit.
bool Encosta(Rect a, Rect b) {
    constexpr float f = PainelDoLavaRapido::k_Folga;
    return a.x < b.xMax() + f && b.x < a.xMax() + f && a.y < b.yMax() + f && b.y < a.yMax() + f;
}

bool Toca(Rect a, const std::vector<Rect>& lista) {
    for (const Rect& b : lista)
        if (Encosta(a, b)) return true;
    return false;
}

// Edges lying exactly on the border of the area count as inside.
bool Dentro(Rect a, Rect area) {
    return a.x >= area.x && a.y >= area.y && a.xMax() <= area.xMax() && a.yMax() <= area.yMax();
}

// Tells which HUD elements must stay visible during a wash. ArrumarNoHud makes the controls avoid
// these and never pushes them aside.
bool Serve(std::string_view id) {
    for (const std::string_view e : PainelDoLavaRapido::k_ServemParaLavar)
        if (e == id) return true;
    return false;
}

// Working lists for ArrumarNoHud, kept between calls so their memory is reused. Escolher reads the
// first two directly, so they must be filled before it is called.
Static<std::vector<Rect>> s_Essenciais;
// Holds pointers to the HUD's own id strings, not copies. They are used only within the call that
// gathered them, and the list is cleared at the start of the next.
Static<std::vector<std::pair<const std::string*, Rect>>> s_Outros;
Static<std::vector<Rect>> s_Postos;

} // namespace

Ref<PainelDoLavaRapido> PainelDoLavaRapido::Criar() {
    const Ref<SceneObject> objeto = SceneObject::create("UI do Lava-Rapido");
    const Ref<PainelDoLavaRapido> painel = objeto->add<PainelDoLavaRapido>();
    painel->Montar();
    return painel;
}

// Both screens are built at once and then switched off, so showing one later is just an
// activation. They sit under the safe area node, while the opacity group is on the root and covers
// both.
void PainelDoLavaRapido::Montar() {
    (*s_Essenciais).reserve(16);
    (*s_Outros).reserve(32);
    (*s_Postos).reserve(4);
    object()->setLayer(ui::kLayer);
    m_Canvas = object()->add<Canvas>();
    m_Canvas->setSortOrder(950);
    m_Canvas->setScaling(CanvasScaling::blend({1920, 1080}, 1));
    m_Grupo = object()->add<UiGroup>();
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(this);
    MontarLavagem(area);
    MontarPagamento(area);
    Ativo(m_Lavagem->object(), false);
    Ativo(m_Pagamento->object(), false);
}

// Builds the controls in their default places. Children are positioned relative to their parent,
// so moving a background carries its icon and text along.
void PainelDoLavaRapido::MontarLavagem(const Ref<UiRect>& area) {
    m_Lavagem = ui::node(area.get(), "Lavagem", Placement::fill());
    const Asset<Sprite> redondo = ModelosDoLavaRapido::Redondo();
    const Ref<Picture> etapas =
        Imagem(m_Lavagem.get(), "Etapas", Em(anchor::kTop, {0, -62}, {470, 104}), redondo, Escuro, true);
    m_Etapas = etapas->uiRect();
    for (int i = 0; i < 3; ++i) {
        Passo& p = m_Passos[i];
        const std::string nome = "Etapa " + std::to_string(i);
        // Steps stand 150 units apart around the middle, at -150, 0 and 150, and in the same order
        // as the progress values in Atualizar.
        p.Fundo = Imagem(etapas.get(), "Etapa", Em(anchor::kCenter, {-150.f + 150 * i, 8}, {130, 84}), redondo,
                         {1, 1, 1, 0}, true);
        p.Fundo->object()->setName(nome);
        p.Icone = Imagem(p.Fundo.get(), "Icone", Em(anchor::kCenter, {0, 12}, {46, 46}),
                         ModelosDoLavaRapido::Icone(k_Todas[i]), Apagado, false);
        p.Visto = Imagem(p.Fundo.get(), "Visto", Em(anchor::kCenter, {30, 26}, {34, 34}), ModelosDoLavaRapido::Visto(),
                         Verde, false);
        p.Texto =
            Texto(p.Fundo.get(), "Texto", Em(anchor::kCenter, {0, -26}, {128, 30}), "", 24, Apagado, TextAlign::Center);
    }
    for (const float x : {-75.f, 75.f})
        Imagem(etapas.get(), "Seta", Em(anchor::kCenter, {x, 20}, {14, 4}), nullptr, {1, 1, 1, 0.35f}, false);
    const Ref<Picture> trilho =
        Imagem(etapas.get(), "Trilho", Em(anchor::kCenter, {0, -40}, {420, 6}), nullptr, {1, 1, 1, 0.15f}, false);
    // Anchored and pivoted on the left with no width, so that setSize makes it grow to the right
    // along the 420 unit track.
    m_Barra = Imagem(trilho.get(), "Barra", Placement::at(anchor::kLeft, anchor::kLeft, {0, 0}, {0, 6}), nullptr,
                     Amarelo, false)
                  ->uiRect();

    const Ref<Picture> entregar = Imagem(m_Lavagem.get(), "Entregar", Em(anchor::kTop, {0, -182}, {230, 58}), redondo,
                                         {0.10f, 0.42f, 0.24f, 0.92f}, true);
    // The callback is looked up at the moment of the click, so the owner can assign it after Criar
    // has returned.
    Botao(entregar, [this] {
        if (AoEntregar) AoEntregar();
    });
    Imagem(entregar.get(), "Nota", Em(anchor::kCenter, {-78, 0}, {40, 40}), ModelosDoLavaRapido::Nota(), Color::white(),
           false);
    Texto(entregar.get(), "Rotulo", Em(anchor::kCenter, {18, 0}, {160, 50}), "ENTREGAR", 26, Color::white(),
          TextAlign::Center);
    m_Entregar = entregar->object();

    for (int i = 0; i < 3; ++i) {
        BotaoDeFerramenta& b = m_Ferramentas[i];
        b.Fundo = Imagem(m_Lavagem.get(), k_Nomes[i], Em(anchor::kBottom, {-124.f + 124 * i, 84}, {104, 104}),
                         ModelosDoLavaRapido::Circulo(), Escuro, true);
        // Copied into the lambda by value, because the loop variable is gone by the time the
        // button is clicked.
        const Ferramenta f = k_Todas[i];
        Botao(b.Fundo, [this, f] {
            if (AoEscolher) AoEscolher(f);
        });
        b.Anel = Imagem(b.Fundo.get(), "Anel", Em(anchor::kCenter, {0, 0}, {114, 114}), ModelosDoLavaRapido::Anel(),
                        Amarelo, false);
        b.Icone = Imagem(b.Fundo.get(), "Icone", Em(anchor::kCenter, {0, 8}, {56, 56}), ModelosDoLavaRapido::Icone(f),
                         Color::white(), false);
        b.Nome = Texto(b.Fundo.get(), "Nome", Em(anchor::kCenter, {0, -31}, {110, 24}), k_Nomes[i], 18, Color::white(),
                       TextAlign::Center);
        // The same cap as the HUD's buttons wear, so a keyboard player finds 1, 2 and 3 here too.
        b.Tecla = Imagem(b.Fundo.get(), "Tecla do controle", Em(anchor::kCenter, {40, 40}, {32, 32}), nullptr,
                         {0.08f, 0.09f, 0.11f, 0.9f}, false);
        b.Tecla->setSliced(KelsaHud::SpriteDeCantos("Tecla do controle", 12, 8, 13));
        Texto(b.Tecla.get(), "Texto", Placement::fill(), std::to_string(i + 1), 20, Color::white(), TextAlign::Center)
            ->setBold(true);
        // Starts hidden; Atualizar shows it while a keyboard is in use.
        Ativo(b.Tecla->object(), false);
    }

    m_LavarFundo = Imagem(m_Lavagem.get(), "Lavar", Em(anchor::kRight, {-430, -30}, {170, 170}),
                          ModelosDoLavaRapido::Circulo(), Escuro, true);
    // This gets its own listener instead of a Button because washing lasts as long as the finger
    // is down, so both the press and the release matter.
    m_LavarFundo->object()->add<BotaoDeLavar>()->Painel = this;
    KelsaControles::OlharPorArraste::BotaoQueOlha(m_LavarFundo->object());
    m_LavarAnel = Imagem(m_LavarFundo.get(), "Anel", Em(anchor::kCenter, {0, 0}, {190, 190}),
                         ModelosDoLavaRapido::Anel(), Color::white(), false);
    m_LavarIcone = Imagem(m_LavarFundo.get(), "Icone", Em(anchor::kCenter, {0, 14}, {92, 92}),
                          ModelosDoLavaRapido::Icone(Ferramenta::Espuma), Color::white(), false);
    m_LavarRotulo = Texto(m_LavarFundo.get(), "Rotulo", Em(anchor::kCenter, {0, -52}, {170, 32}), "LAVAR", 24,
                          Color::white(), TextAlign::Center);
    m_Mira = Imagem(m_Lavagem.get(), "Mira", Em(anchor::kCenter, {0, 0}, {38, 38}), ModelosDoLavaRapido::Mira(),
                    {1, 1, 1, 0.85f}, false)
                 ->object();

    // Default positions are recorded before any rearranging. ArrumarNoHud adds its offsets to
    // these and not to the current places, so repeated passes do not make the controls drift.
    m_TopoDeFabrica = m_Etapas->position();
    m_EntregarDeFabrica = entregar->uiRect()->position();
    m_LavarDeFabrica = m_LavarFundo->uiRect()->position();
    for (int i = 0; i < 3; ++i) m_FerDeFabrica[i] = m_Ferramentas[i].Fundo->uiRect()->position();
}

// The shadow, outline and card are three stacked rectangles of slightly different size. They
// accept touches, as the card's background should not let a tap through to what lies behind.
void PainelDoLavaRapido::MontarPagamento(const Ref<UiRect>& area) {
    m_Pagamento = ui::node(area.get(), "Pagamento", Em(anchor::kCenter, {0, 0}, {560, 470}));
    const Asset<Sprite> redondo = ModelosDoLavaRapido::Redondo();
    const auto c = [](Vec2 pos, Vec2 tamanho) { return Em(anchor::kCenter, pos, tamanho); };
    Imagem(m_Pagamento.get(), "Sombra", c({0, -8}, {568, 478}), redondo, {0, 0, 0, 0.3f}, true);
    Imagem(m_Pagamento.get(), "Contorno", c({0, 0}, {564, 474}), redondo, Contorno, true);
    const Ref<Picture> painel =
        Imagem(m_Pagamento.get(), "Painel", c({0, 0}, {560, 470}), redondo, FundoDoCartao, true);
    Imagem(painel.get(), "Detalhe", c({-258, 186}, {3, 52}), nullptr, Ambar, false);
    const Ref<Label> subtitulo =
        Texto(painel.get(), "Subtitulo", c({-40, 202}, {440, 22}), "LAVA-RÁPIDO", 15, Ambar, TextAlign::Left);
    m_Titulo = Texto(painel.get(), "Titulo", c({-40, 176}, {440, 40}), "SERVIÇO ENTREGUE", 30, Color::white(),
                     TextAlign::Left);
    // Both boxes begin at the accent bar, which would cut through their first letter.
    for (const Ref<Label>& l : {subtitulo, m_Titulo}) l->setMargins({10, 0, 0, 0});
    m_Linha = Texto(painel.get(), "Linha", c({0, 138}, {500, 28}), "", 18, Cinza, TextAlign::Left);
    const Ref<Picture> nota = Imagem(painel.get(), "Nota da lavagem", c({0, 72}, {500, 84}), redondo, Cartao, true);
    Texto(nota.get(), "Rotulo", c({-120, 18}, {240, 30}), "LAVAGEM", 18, Cinza, TextAlign::Left);
    m_Porcentagem = Texto(nota.get(), "Porcentagem", c({150, 6}, {160, 60}), "", 46, Color::white(), TextAlign::Center);
    const Ref<Picture> trilho =
        Imagem(nota.get(), "Trilho", c({-80, -18}, {300, 10}), nullptr, {1, 1, 1, 0.12f}, false);
    // The pivot is on the left and the position is -150 from the centre of a 300 unit track, which
    // puts the bar's start at the track's left end.
    m_BarraDaNota = Imagem(trilho.get(), "Barra", Placement::at(anchor::kCenter, anchor::kLeft, {-150, 0}, {0, 10}),
                           nullptr, Verde, false);
    const Ref<UiRect> valor = ui::node(painel.get(), "Linha do valor", c({0, 4}, {500, 34}));
    Texto(valor.get(), "Rotulo", c({-130, 0}, {240, 34}), "VALOR", 20, Cinza, TextAlign::Left);
    m_Valor = Texto(valor.get(), "Valor", c({130, 0}, {240, 34}), "", 24, Color::white(), TextAlign::Right);
    const Ref<UiRect> caixinha = ui::node(painel.get(), "Linha da caixinha", c({0, -30}, {500, 34}));
    Texto(caixinha.get(), "Rotulo", c({-130, 0}, {240, 34}), "CAIXINHA", 20, Cinza, TextAlign::Left);
    m_Caixinha = Texto(caixinha.get(), "Valor", c({130, 0}, {240, 34}), "", 24, Verde, TextAlign::Right);
    m_LinhaDaCaixinha = caixinha->object();
    m_Dobro = ui::node(painel.get(), "Dobro", c({0, -108}, {500, 96}));
    // This button comes with its own look, so it is wired by hand instead of through Botao, with
    // the same order of action and then click sound. The other methods check it for null before
    // use.
    m_Ouro = KelsaXJ6::BotaoDeAnuncioXJ6::Criar(m_Dobro.get(), 0, 0, 500, 96, "2X", redondo, 1,
                                                KelsaTrabalhos::RecursosDaConclusao::Fonte());
    if (m_Ouro && m_Ouro->Botao)
        m_Ouro->Botao->clicked.add(m_Ouro->object(), [this] {
            if (AoReceberEmDobro) AoReceberEmDobro();
            KelsaSom::Som::Tocar("ui.clique");
        });
    const Ref<Picture> receber = Imagem(painel.get(), "Receber", c({0, -192}, {500, 58}), redondo, Cartao, true);
    Botao(receber, [this] {
        if (AoReceber) AoReceber();
    });
    m_RotuloReceber =
        Texto(receber.get(), "Rotulo", c({0, 0}, {480, 52}), "RECEBER", 24, Color::white(), TextAlign::Center);
    m_Receber = receber->object();
    m_Recado = Texto(painel.get(), "Recado", c({0, -150}, {500, 24}), "", 15, Vermelho, TextAlign::Center);
}

// Repeated calls with the same value do nothing. On hiding, the held button and the HUD are
// released before the node goes off, since a switched-off button cannot be relied on to report its
// release.
void PainelDoLavaRapido::MostrarLavagem(bool sim) {
    if (sim == m_LavagemNaTela) return;
    m_LavagemNaTela = sim;
    if (!sim) {
        SoltarSeSegurando();
        DevolverOHud();
    } else {
        // Zero makes the next Atualizar rearrange at once instead of waiting out the half second.
        m_ProximoArranjo = 0;
    }
    Ativo(m_Lavagem->object(), sim);
}

// Does nothing while the washing controls are hidden. The three progress values go from 0 to 1 and
// line up with the steps and with the tool buttons.
void PainelDoLavaRapido::Atualizar(Ferramenta atual, bool ligada, float espumado, float limpo, float seco,
                                   float agindoResta, Ferramenta sugerida, float) {
    if (!m_LavagemNaTela) return;
    const std::array<float, 3> p{espumado, limpo, seco};
    // Swings between 0 and 1 about once a second. It uses unscaled time, so the glow goes on even
    // when game time is slowed or stopped.
    const float pulso = (std::sin(6 * Time::unscaledNow()) + 1) / 2;
    const int s = static_cast<int>(sugerida), a = static_cast<int>(atual);
    for (int i = 0; i < 3; ++i) {
        Passo& passo = m_Passos[i];
        // A step counts as done from 92%, so a player need not hunt for the last spots. The same
        // threshold gives a full mark in MostrarPagamento.
        const bool feito = p[i] >= 0.92f, sugerido = s == i, corrente = a == i;
        Ativo(passo.Visto->object(), feito);
        Cor(passo.Icone, feito ? Color::white() : sugerido ? Amarelo : Apagado);
        Cor(passo.Fundo, sugerido ? Color(1, 0.78f, 0.16f, 0.16f) : Color(1, 1, 1, 0));
        std::string texto;
        Color cor;
        // While the foam is acting, the first step shows the wait in place of its percentage. It
        // rounds up, so 3.2 reads 4s and 0s is not shown while time remains.
        if (i == 0 && agindoResta > 0) {
            texto = fmt::format("{}s", static_cast<int>(std::ceil(agindoResta)));
            cor = Amarelo;
        } else {
            // Rounded down, so 99.6% reads 99% and 100% appears only when the step is truly
            // complete.
            texto = fmt::format("{}%", static_cast<int>(std::floor(std::clamp(p[i], 0.f, 1.f) * 100)));
            cor = feito ? Verde : sugerido ? Color::white() : Apagado;
        }
        // The last text written is remembered, so the label is not set again on frames where the
        // number stays the same.
        if (texto != passo.Escrito) {
            passo.Escrito = texto;
            passo.Texto->setText(texto);
        }
        if (passo.Texto->color() != cor) passo.Texto->setColor(cor);

        BotaoDeFerramenta& b = m_Ferramentas[i];
        // The ring marks both the tool in hand and the suggested one. The one in hand wins with
        // steady yellow, while a suggestion pulses in white between 0.35 and 0.85 opacity.
        Ativo(b.Anel->object(), sugerido || corrente);
        Cor(b.Anel, corrente ? Amarelo : Color(1, 1, 1, 0.35f + 0.5f * pulso));
        Cor(b.Fundo, corrente ? Color(0.45f, 0.33f, 0.02f, 0.75f) : Escuro);
        Cor(b.Icone, Color(1, 1, 1, corrente ? 1 : 0.75f));
        Ativo(b.Tecla->object(), KelsaHud::HudNq2::TecladoEmUso());
    }
    // The bar shows the suggested step's progress: 0.5 gives 210 of 420 units. The index is
    // clamped so that a tool value outside the three cannot read past the array.
    float largura = 420 * std::clamp(p[std::clamp(s, 0, 2)], 0.f, 1.f);
    // When water comes next but the foam is still acting, the bar shows the wait instead. With 5 s
    // left it is 420 * (1 - 5 / 15) = 280 units wide.
    if (agindoResta > 0 && sugerida == Ferramenta::Agua) largura = 420 * (1 - agindoResta / 15);
    m_Barra->setSize({largura, 6});

    const Color corDaFerramenta = k_CorDaFerramenta[std::clamp(a, 0, 2)];
    m_LavarIcone->setSprite(ModelosDoLavaRapido::Icone(atual));
    // While washing, the background takes the tool's colour at 55% brightness, so the white icon
    // and label still stand out.
    Cor(m_LavarFundo,
        ligada ? Color(corDaFerramenta.r * 0.55f, corDaFerramenta.g * 0.55f, corDaFerramenta.b * 0.55f, 0.85f)
               : Escuro);
    Cor(m_LavarAnel, ligada ? corDaFerramenta.withAlpha(0.6f + 0.4f * pulso) : Color(1, 1, 1, 0.55f));
    // Delivery is offered once there is more than 2% of foam or cleaning, so an untouched car
    // cannot be handed in from here.
    Ativo(m_Entregar, std::max(espumado, limpo) > 0.02f);
    Ativo(m_Mira, true);
    // Measuring the whole HUD each frame would be wasteful, hence the half second. A covered panel
    // is skipped, or it would push aside the HUD elements that SetCoberto has just given back.
    if (!m_Coberto && Time::unscaledNow() >= m_ProximoArranjo) {
        m_ProximoArranjo = Time::unscaledNow() + 0.5f;
        ArrumarNoHud();
    }
}

// Hides through the group's opacity and input instead of deactivating, so the open screen and its
// state are intact when the cover lifts. It affects the payment card as well as the washing
// controls.
void PainelDoLavaRapido::SetCoberto(bool coberto) {
    if (coberto == m_Coberto) return;
    m_Coberto = coberto;
    m_Grupo->setOpacity(coberto ? 0 : 1);
    m_Grupo->setTouchable(!coberto);
    m_Grupo->setInteractable(!coberto);
    if (coberto) {
        SoltarSeSegurando();
        DevolverOHud();
    } else {
        m_ProximoArranjo = 0;
    }
}

// Washing is closed first, which releases the button and the HUD before the card appears. The two
// unnamed flags have no effect here.
void PainelDoLavaRapido::MostrarPagamento(bool, float qualidade, int valor, int caixinha, bool semPagar, bool) {
    MostrarLavagem(false);
    Ativo(m_Pagamento->object(), true);
    // The card is answered by a click, so on a desktop it borrows the pointer from the camera, as the panels do.
    if (!std::exchange(m_SoltouCursor, true)) KelsaControles::CursorComF1::Liberar(true);
    // The mark is rounded to a whole percent, then anything from 0.92 up is raised to 100: 0.87
    // shows 87%, while 0.93 shows 100% and the perfect title.
    int porcento = static_cast<int>(std::nearbyint(std::clamp(qualidade, 0.f, 1.f) * 100));
    if (qualidade >= 0.92f) porcento = 100;
    m_Porcentagem->setText(fmt::format("{}%", porcento));
    const Color cor = qualidade >= 0.9f ? Verde : qualidade >= 0.55f ? Amarelo : Vermelho;
    m_Porcentagem->setColor(cor);
    m_BarraDaNota->setColor(cor);
    // Uses the displayed percentage, so bar and number agree: 87% fills 261 of 300 units.
    m_BarraDaNota->uiRect()->setSize({300 * std::clamp(porcento / 100.f, 0.f, 1.f), 10});
    m_Valor->setText(KelsaEconomia::Carteira::Formatar(valor));
    Ativo(m_LinhaDaCaixinha, caixinha > 0);
    m_Caixinha->setText("+ " + KelsaEconomia::Carteira::Formatar(caixinha));
    // Clears a message left from an earlier card; with erro false no sound is played.
    Recado({}, false);
    // A total below 1 is treated like a refusal. There is nothing to double then, so the advert
    // button is hidden and the remaining button only says OK.
    if (valor + caixinha < 1 || semPagar) {
        m_Titulo->setText("O CLIENTE NÃO PAGOU");
        m_Linha->setText("A lavagem ficou muito ruim.");
        Ativo(m_Dobro->object(), false);
        m_RotuloReceber->setText("OK");
    } else {
        m_Titulo->setText(porcento > 99 ? "LAVAGEM PERFEITA" : "SERVIÇO ENTREGUE");
        m_Linha->setText(porcento > 99   ? "O cliente adorou! Valor cheio."
                         : porcento > 54 ? "O cliente pagou pela lavagem."
                                         : "Lavagem mal feita: o cliente pagou pouco.");
        // The offer must be switched on again here, since an earlier unpaid wash may have hidden
        // it. It doubles the tip too: 40 plus a tip of 5 offers 90, against 45 on the plain
        // button.
        Ativo(m_Dobro->object(), true);
        if (m_Ouro && m_Ouro->Valor)
            m_Ouro->Valor->setText("RECEBER " + KelsaEconomia::Carteira::Formatar(2 * (valor + caixinha)));
        m_RotuloReceber->setText("RECEBER " + KelsaEconomia::Carteira::Formatar(valor + caixinha));
        // The double pay's advert should be there by the time he taps it.
        if (!KelsaAnuncios::Anuncios::Pronto())
            if (KelsaAnuncios::ProvedorDoSdk* sdk = KelsaAnuncios::Anuncios::ProvedorReal())
                sdk->PriorizarRecompensado();
    }
    // The card is reused, so a loading state left from the previous customer is undone before this
    // one is answered.
    Carregando(false);
    KelsaSom::Som::Tocar("ui.notificacao");
}

// While an advert loads, the plain button is disabled so the payment cannot be collected through
// it in the meantime. Without the advert button there is nothing to wait for and the call returns
// at once.
void PainelDoLavaRapido::Carregando(bool sim) {
    if (!m_Ouro) return;
    if (m_Ouro->Chamada) m_Ouro->Chamada->setText(sim ? "CARREGANDO ANÚNCIO..." : "ASSISTIR ANÚNCIO");
    m_Ouro->Animar = !sim;
    if (const Ref<Button> b = m_Receber ? m_Receber->get<Button>() : nullptr) b->setInteractable(!sim);
}

void PainelDoLavaRapido::Recado(std::string_view texto, bool erro) {
    m_Recado->setText(texto);
    m_Recado->setColor(erro ? Vermelho : Cinza);
    if (erro) KelsaSom::Som::Tocar("ui.erro");
}

// Hides the card and gives the pointer back to the camera; calling it with the card already closed
// does no harm.
void PainelDoLavaRapido::EsconderPagamento() {
    Ativo(m_Pagamento->object(), false);
    DevolverOCursor();
}

// The flag is read and cleared in one step, so each release of the cursor is matched by exactly
// one return, even when the card is hidden and the panel destroyed afterwards.
void PainelDoLavaRapido::DevolverOCursor() {
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
}

bool PainelDoLavaRapido::PagamentoAberto() const {
    return m_Pagamento && m_Pagamento->object()->activeSelf();
}

// Gives the card's top edge as a fraction of the window height, or nothing before the card is
// built or when the window has no height. At scale 1, a top at 775 in a window 1080 high gives 777
// / 1080, about 0.72.
std::optional<float> PainelDoLavaRapido::TopoDoCartao() const {
    const float altura = Window::size().y;
    if (!m_Pagamento || altura < 1) return std::nullopt;
    // The outline stands 2 units out of the card.
    const float contorno = 2 * (m_Canvas ? m_Canvas->scaleFactor() : 1);
    return (m_Pagamento->screenRect().max().y + contorno) / altura;
}

// Raises the same event as a tap, so the callback and the click sound run just as they would for
// the player.
void PainelDoLavaRapido::TocarDobro() {
    if (m_Ouro && m_Ouro->Botao) m_Ouro->Botao->clicked.raise();
}

void PainelDoLavaRapido::TocarReceber() {
    if (const Ref<Button> b = m_Receber ? m_Receber->get<Button>() : nullptr) b->clicked.raise();
}

// The flag is set before the callback, so if the callback hides the panel the release is still
// reported.
void PainelDoLavaRapido::ApertouLavar() {
    m_SegurandoLavar = true;
    if (AoSegurarLavar) AoSegurarLavar(true);
}

void PainelDoLavaRapido::SoltouLavar() {
    SoltarSeSegurando();
}

// Shared by the real release and by hiding, covering and destroying. Clearing the flag before the
// callback means each press is ended once, even if a late release event follows or the callback
// leads back here.
void PainelDoLavaRapido::SoltarSeSegurando() {
    if (!m_SegurandoLavar) return;
    m_SegurandoLavar = false;
    if (AoSegurarLavar) AoSegurarLavar(false);
}

Ref<SceneObject> PainelDoLavaRapido::BotaoLavar() const {
    return m_LavarFundo ? m_LavarFundo->object() : nullptr;
}

// Accepts 0 to 2 and returns null for other numbers or before the buttons exist.
Ref<SceneObject> PainelDoLavaRapido::BotaoDaFerramenta(int f) const {
    if (f < 0 || f > 2 || !m_Ferramentas[f].Fundo) return nullptr;
    return m_Ferramentas[f].Fundo->object();
}

// Converts two opposite corners and sorts them, so the result has a positive size even if the
// conversion swaps an axis.
Rect PainelDoLavaRapido::NaTela(const UiRect& rt) const {
    const Rect r = rt.rect();
    const Vec2 a = rt.toScreen(r.min()), b = rt.toScreen(r.max());
    return Rect::fromMinMax(minEach(a, b), maxEach(a, b));
}

// Gives the screen rectangle the element would have in its default place, wherever it is now. The
// difference is in canvas units, so it is multiplied by the scale: an element moved 40 units left
// at scale 1.5 is measured 60 pixels to the right.
Rect PainelDoLavaRapido::Base(const UiRect& rt, Vec2 deFabrica) const {
    return Mover(NaTela(rt), (deFabrica - rt.position()) * m_Canvas->scaleFactor());
}

// Reports the screen areas the controls occupy at present, always in the order top, tools, wash
// button. The delivery button widens the first only while visible. Before Montar the list comes
// back empty.
void PainelDoLavaRapido::Faixas(std::vector<Rect>& saida) const {
    saida.clear();
    if (!m_Etapas) return;
    const Rect topo = NaTela(*m_Etapas);
    saida.push_back(m_Entregar->activeInHierarchy() ? Juntar(topo, NaTela(*m_Entregar->get<UiRect>())) : topo);
    Rect ferramentas = NaTela(*m_Ferramentas[0].Fundo->uiRect());
    for (int i = 1; i < 3; ++i) ferramentas = Juntar(ferramentas, NaTela(*m_Ferramentas[i].Fundo->uiRect()));
    saida.push_back(ferramentas);
    saida.push_back(NaTela(*m_LavarFundo->uiRect()));
}

// Tries the offsets in order of preference. The first that is free of everything wins; failing
// that, the first that touches only elements which can be pushed aside.
Vec2 PainelDoLavaRapido::Escolher(std::span<const Vec2> candidatos, const std::vector<Rect>& postos, Rect bloco,
                                  float escala, Rect area) const {
    std::optional<Vec2> primeiro;
    for (const Vec2 c : candidatos) {
        const Rect movido = Mover(bloco, c * escala);
        // These conditions cannot be relaxed: the block must stay inside the area, off the blocks
        // already placed and off the essential HUD elements. Offsets are in canvas units, hence
        // the scale.
        if (!Dentro(movido, area) || Toca(movido, postos) || Toca(movido, *s_Essenciais)) continue;
        bool tocaOutro = false;
        for (const auto& [id, r] : *s_Outros) tocaOutro = tocaOutro || Encosta(movido, r);
        if (!tocaOutro) return c;
        if (!primeiro) primeiro = c;
    }
    // If no offset qualifies the block stays in its default place, even though it may overlap
    // something there.
    return primeiro.value_or(Vec2());
}

// Gathers the visible HUD elements, places the three blocks one after another, then pushes aside
// or restores the elements around them. Without a HUD the lists stay empty and only the area and
// the blocks themselves limit the choice.
void PainelDoLavaRapido::ArrumarNoHud() {
    if (!m_Etapas || !m_Canvas) return;
    std::vector<Rect>& essenciais = s_Essenciais;
    auto& outros = *s_Outros;
    essenciais.clear();
    outros.clear();
    const Ref<KelsaHud::AplicadorDoHud> hud = KelsaHud::AplicadorDoHud::Instancia();
    if (hud)
        for (KelsaHud::Rastreado& r : hud->Rastreados()) {
            if (!r.Rt || !r.Def || !r.Rt->object()->activeInHierarchy()) continue;
            // An element this panel pushed aside may be transparent because of that. It must still
            // be listed, or the last loop would never find that its place is free again and
            // restore it.
            const bool mesmoApagado = m_Afastei.contains(r.Def->Id);
            if (!mesmoApagado && r.Grupo && r.Grupo->opacity() < 0.01f) continue;
            const std::optional<Rect> desenho = KelsaHud::AplicadorDoHud::Desenho(*r.Rt);
            if (!desenho || desenho->width < 1 || desenho->height < 1) continue;
            // Elements whose group belongs to someone else are treated as fixed, so the controls
            // move around them instead.
            if (Serve(r.Def->Id) || r.GrupoAlheio)
                essenciais.push_back(*desenho);
            else
                outros.emplace_back(&r.Def->Id, *desenho);
        }
    const float escala = m_Canvas->scaleFactor();
    const Rect area = Device::current().safeArea();
    std::vector<Rect>& postos = s_Postos;
    postos.clear();

    const Ref<UiRect> entregar = m_Entregar->get<UiRect>();
    // The delivery button is included even while hidden, so its space is already reserved when it
    // appears. Both parts then move by the same offset and keep their spacing.
    const Rect topo = Juntar(Base(*m_Etapas, m_TopoDeFabrica), Base(*entregar, m_EntregarDeFabrica));
    const Vec2 noTopo = Escolher(k_NoTopo, postos, topo, escala, area);
    m_Etapas->setPosition(m_TopoDeFabrica + noTopo);
    entregar->setPosition(m_EntregarDeFabrica + noTopo);
    // Each placed block is added to the list so the next ones avoid it. The top block therefore
    // has first choice and the wash button the last.
    postos.push_back(Mover(topo, noTopo * escala));

    // The three buttons are measured and moved as one block, which keeps their row together.
    Rect ferramentas = Base(*m_Ferramentas[0].Fundo->uiRect(), m_FerDeFabrica[0]);
    for (int i = 1; i < 3; ++i)
        ferramentas = Juntar(ferramentas, Base(*m_Ferramentas[i].Fundo->uiRect(), m_FerDeFabrica[i]));
    const Vec2 emBaixo = Escolher(k_EmBaixo, postos, ferramentas, escala, area);
    for (int i = 0; i < 3; ++i) m_Ferramentas[i].Fundo->uiRect()->setPosition(m_FerDeFabrica[i] + emBaixo);
    postos.push_back(Mover(ferramentas, emBaixo * escala));

    const Ref<UiRect> lavar = m_LavarFundo->uiRect();
    const Rect botao = Base(*lavar, m_LavarDeFabrica);
    const Vec2 doLavar = Escolher(k_DoLavar, postos, botao, escala, area);
    lavar->setPosition(m_LavarDeFabrica + doLavar);
    postos.push_back(Mover(botao, doLavar * escala));

    // The HUD is told only about changes: insert succeeds the first time an element is touched,
    // and erase finds it only if this panel had pushed it. Elements hidden for other reasons are
    // thus not brought back by mistake.
    for (const auto& [id, r] : outros) {
        if (Toca(r, postos)) {
            if (m_Afastei.insert(*id).second) KelsaHud::AplicadorDoHud::Afastar(*id, true);
        } else if (m_Afastei.erase(*id) > 0) {
            KelsaHud::AplicadorDoHud::Afastar(*id, false);
        }
    }
}

// Restores just the elements this panel displaced. Clearing the set makes a second call harmless
// and lets the next arrangement start afresh.
void PainelDoLavaRapido::DevolverOHud() {
    for (const std::string& id : m_Afastei) KelsaHud::AplicadorDoHud::Afastar(id, false);
    m_Afastei.clear();
}

// The panel can be destroyed in the middle of a wash or with the card open, so everything it may
// hold is returned here. Otherwise the owner would believe the button is still pressed, and the
// HUD and pointer would stay changed.
void PainelDoLavaRapido::onDestroy() {
    SoltarSeSegurando();
    DevolverOHud();
    DevolverOCursor();
}

} // namespace KelsaLavaRapido
