/*
 * Builds and runs the on-screen wheel for the timing challenge: a ring, a hit count, three error
 * marks, a strike button and a way out. Criar leaves it hidden; Mostrar resets it and takes the
 * two callbacks, after which Atualizar copies the challenge's state onto the widgets. Presses on
 * the ring or the button go out through the strike callback, and the outcome comes back through
 * Resposta or Concluir. The wheel judges no hit itself. Its timers run on unscaled time, and
 * onUpdate plays the animations, keeps clear of the HUD's strip and closes the wheel after a win.
 */
#include "game/crime/lockpick/RodaDoT.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/boot/Pausa.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/crime/AnelDaMicha.h"
#include "game/crime/roubo/CliqueImediatoXJ6.h"
#include "game/crime/roubo/DesafioDaMicha.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/RecursosDaConclusao.h"

#include <numbers>

namespace KelsaXJ6 {
namespace {

/// Anchored at the middle of the right edge.
constexpr Vec2 k_PosicaoDaRoda{-330, 10};
/// Kept between SAIR and the HUD's strip, in the wheel's units.
constexpr float k_FolgaDaFaixa = 12;

constexpr int k_Acertos = DesafioDaMicha::Necessarios;
// Indexed by the hit count, so it needs one entry more than the hits required; the assertion below
// stops the build if that number changes without the table.
constexpr std::array<std::string_view, 7> k_Contagens{"0/6", "1/6", "2/6", "3/6", "4/6", "5/6", "6/6"};
static_assert(k_Acertos == 6);

// A pill's rim: 41 points round two centres, the fan's hub in the middle.
void Pilula(UiMesh& mesh, Rect r, Color32 cor) {
    // Half the short side, so a square rect brings both centres together and gives a circle. A 96
    // by 36 rect has radius 18 and centres 30 either side of its middle.
    const float raio = std::min(r.width, r.height) / 2;
    const Vec2 meio = r.center();
    const bool deitada = r.width >= r.height;
    const Vec2 a = deitada ? Vec2(r.x + raio, meio.y) : Vec2(meio.x, r.y + raio);
    const Vec2 b = deitada ? Vec2(r.x + r.width - raio, meio.y) : Vec2(meio.x, r.y + r.height - raio);
    const int hub = mesh.addVertex(meio, cor);
    for (int i = 0; i <= 40; ++i) {
        const float angulo = float(i) * 2 * std::numbers::pi_v<float> / 40;
        const float c = std::cos(angulo), s = std::sin(angulo);
        const Vec2 centro = deitada ? (c >= 0 ? b : a) : (s >= 0 ? b : a);
        mesh.addVertex(centro + Vec2(c, s) * raio, cor);
        // Rim point i sits at index hub + 1 + i, so each triangle joins the previous point to this
        // one. Point 40 repeats point 0 and closes the fan.
        if (i > 0) mesh.addTriangle(hub, hub + i, hub + i + 1);
    }
}

Asset<Font> FonteDaRoda() {
    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    return fonte ? fonte : Font::standard();
}

Ref<Label> Texto(const SceneEntity* pai, std::string nome, Vec2 posicao, Vec2 tamanho, std::string_view texto,
                 float corpo, Color cor) {
    const Ref<Label> l = ui::label(pai, std::move(nome), Placement::centered(posicao, tamanho), texto, corpo, cor,
                                   TextAlign::Center, FonteDaRoda());
    l->setTouchable(false);
    return l;
}

Ref<CirculoDoT> Circulo(const SceneEntity* pai, std::string nome, Vec2 posicao, Vec2 tamanho, Color cor) {
    const Ref<UiRect> r = ui::node(pai, std::move(nome), Placement::centered(posicao, tamanho));
    const Ref<CirculoDoT> c = r->object()->add<CirculoDoT>();
    c->setColor(cor);
    c->setTouchable(false);
    return c;
}

} // namespace

void CirculoDoT::buildMesh(UiMesh& mesh) {
    Rect r = rect();
    // The border is a full-size pill with the fill laid over it, so it must go into the mesh
    // first. A 148 circle with a border of 5 gets a fill 138 across.
    if (LarguraDaBorda > 0 && Borda.a > 0) {
        Pilula(mesh, r, Color32(Borda));
        r = Rect(r.x + LarguraDaBorda, r.y + LarguraDaBorda, r.width - 2 * LarguraDaBorda,
                 r.height - 2 * LarguraDaBorda);
    }
    Pilula(mesh, r, Color32(color()));
}

Ref<RodaDoT> RodaDoT::Criar() {
    const Ref<Canvas> tela = ui::overlay("Roda do T", 900, CanvasScaling::blend({1440, 810}, 0.5f));
    const Ref<RodaDoT> roda = tela->object()->add<RodaDoT>();
    roda->Montar();
    tela->object()->setActive(false);
    return roda;
}

void RodaDoT::Montar() {
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(object().get());
    m_Grupo = ui::node(area.get(), "Roda", Placement::at(anchor::kRight, k_PosicaoDaRoda, {260, 480}));
    const SceneEntity* grupo = m_Grupo.get();

    m_Dica = Texto(grupo, "Dica", {0, 215}, {280, 40}, "Bata quando o ponto passar na marca", 16, Cinza);
    m_Dica->setWrap(true);

    const Ref<UiRect> anel = ui::node(grupo, "Anel", Placement::centered({0, 95}, {288, 288}));
    anel->transform()->setLocalScale(Vec3(k_Anel, k_Anel, k_Anel));
    m_Anel = anel->object()->add<AnelDaMicha>();
    anel->object()->add<CliqueImediatoXJ6>()->AoPressionar = Callback<>(this, &RodaDoT::Tocar);
    m_Contagem = Texto(anel.get(), "Batidas", {0, 10}, {180, 70}, k_Contagens[0], 52, Color::white());
    Texto(anel.get(), "Rotulo batidas", {0, -34}, {160, 30}, "BATIDAS", 18, Cinza);

    for (int i = 0; i < 3; ++i)
        m_Erros[size_t(i)] =
            Circulo(grupo, "Erro " + std::to_string(i + 1), {-26.0f + 26.0f * float(i), -27}, {16, 16}, Cartao);

    m_Botao = Circulo(grupo, "Bater", {0, -122}, {148, 148}, Ambar);
    m_Botao->Borda = Color(0, 0, 0, 0.35f);
    m_Botao->LarguraDaBorda = 5;
    // Circulo and Texto switch touch off, so it is turned back on here for the circle alone; the
    // label on top lets the press through.
    m_Botao->setTouchable(true);
    m_Botao->object()->add<CliqueImediatoXJ6>()->AoPressionar = Callback<>(this, &RodaDoT::Tocar);
    m_Rotulo = Texto(m_Botao.get(), "Rotulo bater", {0, 0}, {140, 50}, "BATER", 30, Fundo);

    m_Sair = Circulo(grupo, "Sair", {0, -224}, {96, 36}, Cartao);
    m_Sair->setTouchable(true);
    m_Sair->object()->add<CliqueImediatoXJ6>()->AoPressionar = Callback<>(this, &RodaDoT::Desistir);
    Texto(m_Sair.get(), "Rotulo sair", {0, 0}, {90, 32}, "SAIR", 15, Color::white());
}

void RodaDoT::Mostrar(Callback<> bater, Callback<> desistir) {
    static_cast<Callback<>&>(m_Bater) = std::move(bater);
    static_cast<Callback<>&>(m_Desistir) = std::move(desistir);
    m_Concluiu = false;
    m_FlashAte = 0;
    // Negative means no closing is due, since onUpdate only acts on a positive time. Likewise -10
    // puts the last punch long past, so the button opens at rest.
    m_FecharEm = -1;
    m_Socou = -10;
    m_Entrada = Time::unscaledNow();
    *s_NaTela = Ref<RodaDoT>(this);
    object()->setActive(true);
    for (const Ref<CirculoDoT>& erro : m_Erros) Pintar(erro, Cartao);
    m_AcertosEscritos = 0;
    if (m_Contagem) m_Contagem->setText(k_Contagens[0]);
    // Drawn before its first refresh, it must already wait where it will stand, not flash the last go's label.
    Pintar(m_Botao, Cartao);
    Rotular("ESPERE", Cinza);
    AfastarDaFaixa();
}

void RodaDoT::Atualizar(const DesafioDaMicha* d, bool pronto) {
    if (!d || !Aberta()) return;
    const float agora = Time::unscaledNow();
    const bool naFaixa = pronto && d->NaFaixa();
    if (m_Anel) {
        m_Anel->Angulo = d->Angulo();
        m_Anel->Alvo = d->Alvo();
        m_Anel->Janela = d->Janela();
        m_Anel->NoAlvo = naFaixa;
        m_Anel->Flash = agora < m_FlashAte;
        m_Anel->Acerto = m_UltimoAcerto;
        m_Anel->markChanged();
    }
    // Clamped because it indexes the label table.
    const int acertos = std::clamp(d->Acertos(), 0, k_Acertos);
    if (m_Contagem && acertos != m_AcertosEscritos) {
        m_AcertosEscritos = acertos;
        m_Contagem->setText(k_Contagens[size_t(acertos)]);
    }
    for (int i = 0; i < 3; ++i) Pintar(m_Erros[size_t(i)], i < d->Erros() ? Vermelho : Cartao);
    // While an answer flashes, and for good after Concluir, the button keeps the colour and label
    // it was given; the ring, count and marks above still follow the challenge.
    if (agora < m_FlashAte || m_Concluiu) return;
    Pintar(m_Botao, pronto ? (naFaixa ? Verde : Ambar) : Cartao);
    Rotular(pronto ? "BATER" : "ESPERE", pronto ? Fundo : Cinza);
}

void RodaDoT::Resposta(bool certo, int) {
    m_UltimoAcerto = certo;
    const float agora = Time::unscaledNow();
    m_FlashAte = agora + 0.32f;
    m_Socou = agora;
    Pintar(m_Botao, certo ? Verde : Vermelho);
    Rotular(certo ? "BOA!" : "ERROU", Fundo);
}

// Call it after the last Resposta, which repaints the button without looking at m_Concluiu and
// would replace this label. From here on presses are ignored, and onUpdate closes the wheel 0.55 s
// later.
void RodaDoT::Concluir() {
    m_Concluiu = true;
    m_FecharEm = Time::unscaledNow() + 0.55f;
    Pintar(m_Botao, Verde);
    Rotular("ABRIU!", Fundo);
}

// Letting go of the callbacks releases whatever they hold. s_NaTela keeps its reference, which is
// why NaTela also asks whether the wheel is open.
void RodaDoT::Fechar() {
    static_cast<Callback<>&>(m_Bater) = nullptr;
    static_cast<Callback<>&>(m_Desistir) = nullptr;
    object()->setActive(false);
}

bool RodaDoT::Aberta() const {
    return object()->activeSelf();
}

Ref<RodaDoT> RodaDoT::NaTela() {
    const Ref<RodaDoT> roda = *s_NaTela;
    return roda && roda->Aberta() ? roda : nullptr;
}

float RodaDoT::BordaEsquerda() const {
    // With neither part built the result stays infinite, so a caller taking a minimum is not
    // constrained by it.
    float borda = math::kInfinity;
    for (const Ref<UiRect>& parte : {Anel(), Botao()})
        if (parte) borda = std::min(borda, parte->screenRect().x);
    return borda;
}

Ref<UiRect> RodaDoT::Anel() const {
    return m_Anel ? m_Anel->uiRect() : nullptr;
}

Ref<UiRect> RodaDoT::Botao() const {
    return m_Botao ? m_Botao->uiRect() : nullptr;
}

void RodaDoT::Tocar() {
    if (m_Concluiu || Time::scale() <= 0 || KelsaControles::Pausa::Pausado()) return;
    const Callback<>& bater = m_Bater;
    if (bater) bater();
}

// Only passes the wish on; the wheel stays up until Fechar is called.
void RodaDoT::Desistir() {
    if (m_Concluiu) return;
    const Callback<>& desistir = m_Desistir;
    if (desistir) desistir();
}

void RodaDoT::onUpdate() {
    const float agora = Time::unscaledNow();
    if (m_FecharEm > 0 && agora >= m_FecharEm) return Fechar();
    if (m_Grupo) {
        const float e = math::clamp01((agora - m_Entrada) / 0.18f);
        // Cubic ease-out from 0.9 to 1 over 0.18 s: halfway through, e = 0.5 gives 0.9 + 0.1 *
        // 0.875 = 0.9875.
        const float escala = 0.9f + 0.1f * (1 - (1 - e) * (1 - e) * (1 - e));
        m_Grupo->transform()->setLocalScale(Vec3(escala, escala, escala));
    }
    AfastarDaFaixa();
    if (m_Botao) {
        const float d = agora - m_Socou;
        // The sine is negative, so the button shrinks to 0.9 at 0.08 s and is back at full size by
        // 0.16 s.
        const float escala = d < 0.16f ? 1 + 0.1f * std::sin(-d / 0.16f * std::numbers::pi_v<float>) : 1;
        m_Botao->transform()->setLocalScale(Vec3(escala, escala, escala));
    }
}

// Lifts the whole group when the strip would come too near SAIR, and lets it back down when the
// strip goes. Everything is worked out from the resting position, not the current one, so a lift
// already applied cannot feed into the next and make the wheel jitter.
void RodaDoT::AfastarDaFaixa() {
    const Ref<UiRect> area = m_Grupo ? m_Grupo->parentRect() : nullptr;
    const Rect faixa = KelsaTrabalhos::AvisoDeAcao::Faixa();
    const Ref<UiRect> sair = m_Sair ? m_Sair->object()->get<UiRect>() : nullptr;
    if (!area || !sair) return;
    float subida = 0;
    const std::optional<Vec2> cima = area->fromScreen({faixa.x, faixa.yMax()});
    const std::optional<Vec2> baixo = area->fromScreen({faixa.xMax(), faixa.y});
    if (faixa.width > 0 && cima && baixo) {
        // In the safe area's units, as the wheel is laid out, so that its pop-in scale moves nothing.
        const Rect dentro = area->rect();
        const float meio = dentro.y + dentro.height / 2;
        // The group hangs from its anchor by its pivot.
        const Vec2 meioDoGrupo = k_PosicaoDaRoda + (Vec2(0.5f, 0.5f) - m_Grupo->pivot()) * m_Grupo->size();
        const float centro = dentro.xMax() + meioDoGrupo.x + sair->position().x;
        const float meiaLargura = sair->size().x / 2;
        // The lower edge of SAIR at rest. With a centred pivot that is meio + 10 - 224 - 18 = meio
        // - 232, so a strip whose top is at meio - 200 asks for a lift of -200 + 12 + 232 = 44.
        const float pe = meio + meioDoGrupo.y + sair->position().y - sair->size().y / 2;
        const bool aoLado = centro - meiaLargura < math::max(cima->x, baixo->x) + k_FolgaDaFaixa &&
                            centro + meiaLargura > math::min(cima->x, baixo->x) - k_FolgaDaFaixa;
        // Headroom left above the group. It caps the lift so the top stays inside the safe area,
        // even if SAIR then remains closer to the strip than the margin.
        const float teto = dentro.yMax() - (meio + meioDoGrupo.y + m_Grupo->size().y / 2);
        if (aoLado) subida = math::clamp(math::max(cima->y, baixo->y) + k_FolgaDaFaixa - pe, 0.0f, math::max(teto, 0));
    }
    const Vec2 onde = k_PosicaoDaRoda + Vec2(0, subida);
    // Moves of a quarter unit or less are skipped, so rounding in the conversion does not
    // reposition the group every frame.
    if (distance(m_Grupo->position(), onde) > 0.25f) m_Grupo->setPosition(onde);
}

void RodaDoT::Pintar(const Ref<CirculoDoT>& circulo, Color cor) {
    if (circulo && circulo->color() != cor) circulo->setColor(cor);
}

void RodaDoT::Rotular(std::string_view texto, Color cor) {
    // Equal text returns before the colour is looked at, so a given label must always come with
    // the same colour, as ESPERE does with Cinza and BATER with Fundo.
    if (!m_Rotulo || m_Rotulo->text() == texto) return;
    m_Rotulo->setText(texto);
    m_Rotulo->setColor(cor);
}

} // namespace KelsaXJ6
