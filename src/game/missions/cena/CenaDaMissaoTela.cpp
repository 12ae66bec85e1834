/*
 * Builds the overlay a cut-scene is shown through and drives what it draws: two black bands, the
 * caption layer with its skip button, and a full-screen black. MontarTela creates the pieces, and
 * the other methods then change only their targets, alpha, sibling order or text. Presses are not
 * handled on the spot; the listeners just raise flags on the scene. Faixas merely sets a goal, so
 * AtualizarFaixas has to run every frame for the bands to reach it.
 */
#include "engine/core/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/boot/language/TradutorDeTextos.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/SombraDoTexto.h"
#include "game/missions/motoca/SonsDaMissao.h"

#include <cmath>

namespace KelsaMissaoMotoca {

/// Catches the finger on the scene's screen: anywhere counts as a touch, the skip button also as skip.
class ToqueNaCena : public Behaviour, public PressListener {
public:
    Ref<CenaDaMissao> Cena;
    bool Pula = false;

    void onPress(PointerEvent&) override {
        if (!Cena) return;
        Cena->m_Tocou = true;
        if (Pula) Cena->PediuPular = true;
    }
};

namespace {

constexpr Vec2 k_Referencia{1440, 810};
constexpr Color k_Sombra{0, 0, 0, SombraDoTexto::k_Opacidade};
constexpr Vec2 k_DeslocaSombra{2, -2};
// The line's unrevealed rest keeps its room on the lines, unseen.
constexpr std::string_view k_Escondido = "<color=#0000>";

/// The line is translated once, as a whole, before it is typed out.
const KelsaIdioma::TradutorDeTextos::SemTraducao k_JaTraduzido;
/// A scene's PULAR skips it; the riding button's jumps.
const KelsaIdioma::TradutorDeTextos::NoContexto k_NaCena = [] {
    // A lambda fills in the field so that the filter can stay const, and it lives at namespace
    // scope because setFilter is given its address.
    KelsaIdioma::TradutorDeTextos::NoContexto filtro;
    filtro.Contexto = "cena";
    return filtro;
}();

} // namespace

// Makes the label twice, a shadow and the text itself, and returns only the text. The shadow is
// tied to it through SombraDoTexto's Dono, so callers have a single label to handle.
Ref<Label> CenaDaMissao::NovoTexto(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, float corpo,
                                   bool quebra, const TextFilter* filtro) {
    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    const auto montar = [&](std::string n, Color cor, Vec2 desloca) {
        const Ref<Label> l = ui::label(pai, std::move(n), Placement::at(anchor::kBottom, posicao + desloca, tamanho),
                                       "", corpo, cor, quebra ? TextAlign::Top : TextAlign::Center, fonte);
        l->setTouchable(false);
        l->setOverflow(TextOverflow::Spill);
        l->setWrap(quebra);
        // Wrapped captions may shrink from `corpo` down to 20, so the 31-point speech has some
        // room for long lines.
        if (quebra) l->setAutoSize(20, corpo);
        if (filtro) l->setFilter(filtro);
        return l;
    };
    // The shadow first, so that it draws just behind.
    const Ref<Label> sombra = montar(nome + " (sombra)", k_Sombra, k_DeslocaSombra);
    // `nome` can be moved only now, because the shadow's name was built from it just before.
    const Ref<Label> texto = montar(std::move(nome), Color::white(), {});
    sombra->object()->add<SombraDoTexto>()->Dono = texto;
    return texto;
}

// Siblings made later draw on top, so creation order matters: touch panel, bands, caption layer,
// then the black over them all.
void CenaDaMissao::MontarTela() {
    const Ref<Canvas> tela = ui::overlay("Tela da cena", 985, CanvasScaling::blend(k_Referencia, 0.5f), this);
    const Ref<Picture> toque = ui::panel(tela, "Toque", Placement::fill(), Color::clear());
    toque->setTouchable(true);
    toque->object()->add<ToqueNaCena>()->Cena = this;

    m_FaixaDeCima = ui::panel(tela, "Faixa de cima", Placement::fill(), Color::black());
    m_FaixaDeBaixo = ui::panel(tela, "Faixa de baixo", Placement::fill(), Color::black());

    m_Camada = KelsaUI::AreaSegura::Criar(tela.get());
    m_Caixa =
        ui::node(m_Camada.get(), "Legenda", Placement::at(anchor::kBottom, anchor::kBottom, {0, 14}, {1180, 150}));
    m_Nome = NovoTexto("Quem fala", m_Caixa.get(), {0, 118}, {1180, 34}, 26, false, nullptr);
    m_Texto = NovoTexto("Fala", m_Caixa.get(), {0, 4}, {1120, 110}, 31, true, &k_JaTraduzido);
    m_Seta = ui::panel(m_Caixa.get(), "Continua", Placement::at(anchor::kBottom, {575, 22}, {13, 13}), Color::white());
    // A 13-unit square turned by 45 degrees shows as a diamond, which needs no sprite.
    m_Seta->transform()->setLocalRotation(Quat::angleAxis(45, Vec3::forward()));
    m_Caixa->object()->setActive(false);

    m_Pular = ui::panel(m_Camada.get(), "Pular", Placement::at(anchor::kTopRight, {-28, -24}, {150, 48}),
                        Color(1, 1, 1, 0.12f));
    if (const Asset<Sprite> canto = SonsDaMissao::Canto()) m_Pular->setSliced(canto, 2);
    m_Pular->setTouchable(true);
    const Ref<ToqueNaCena> pular = m_Pular->object()->add<ToqueNaCena>();
    // This listener raises both flags: a press on the button also counts as an ordinary touch.
    pular->Cena = this;
    pular->Pula = true;
    const Ref<Label> rotulo = ui::label(m_Pular, "Rotulo", Placement::fill(), "PULAR", 22, Color::white(),
                                        TextAlign::Center, KelsaTrabalhos::RecursosDaConclusao::Fonte());
    // The label covers the whole button, so it must let presses through to the panel that has the
    // listener.
    rotulo->setTouchable(false);
    rotulo->setFilter(&k_NaCena);
    m_Pular->object()->setActive(false);

    m_Preto = ui::panel(tela, "Preto", Placement::fill(), Color::black());
    Preto(0);
    Faixas(0);
    // The bands were created filling the screen; one update here gives them their real anchors at
    // once.
    AtualizarFaixas();
}

// Sets only the goal for the bands, which slide there over time, while the skip button appears or
// vanishes at once.
void CenaDaMissao::Faixas(float alvo) {
    m_FaixasAlvo = math::clamp01(alvo);
    if (m_Pular) m_Pular->object()->setActive(alvo > 0.5f);
}

void CenaDaMissao::Preto(float alfa) {
    if (!m_Preto) return;
    m_Preto->setAlpha(math::clamp01(alfa));
    m_Preto->setEnabled(alfa > 0.001f);
}

// Swaps the drawing order of the caption layer and the black. The skip button sits on the same
// layer, so it moves along with the caption.
void CenaDaMissao::LegendaPorCimaDoPreto(bool sim) {
    if (!m_Camada || !m_Preto) return;
    if (sim)
        m_Camada->transform()->setLastSibling();
    else
        m_Preto->transform()->setLastSibling();
}

void CenaDaMissao::SemLegenda() {
    if (m_Caixa) m_Caixa->object()->setActive(false);
}

void CenaDaMissao::AtualizarFaixas() {
    // Unscaled time keeps the bands moving when the game is slowed or paused; the full travel
    // takes 0.45 s.
    m_Faixas = math::moveTowards(m_Faixas, m_FaixasAlvo, Time::unscaledDelta() / 0.45f);
    const float b = m_Faixas;
    // Smoothstep easing, as a fraction of the screen height: b = 0.25 gives 0.156 of k_Faixa and b
    // = 0.5 gives half.
    const float h = b * b * (3 - 2 * b) * k_Faixa;
    if (m_FaixaDeCima && m_FaixaDeBaixo) {
        m_FaixaDeCima->uiRect()->setAnchors({0, 1 - h}, {1, 1});
        m_FaixaDeBaixo->uiRect()->setAnchors({0, 0}, {1, h});
        for (const Ref<Picture>& faixa : {m_FaixaDeCima, m_FaixaDeBaixo}) faixa->setEnabled(h > 0.0005f);
    }
    // The arrow's alpha swings between 0.05 and 0.85, about once a second.
    if (m_Seta && m_Caixa && m_Caixa->object()->activeSelf())
        m_Seta->setAlpha(m_SetaLigada ? 0.45f + 0.4f * std::sin(6 * Time::unscaledNow()) : 0);
}

// Rewrites the whole line on each call, with a transparent tag where the reveal stops, so words
// don't jump to another line while typing. With five letters and n = 2 the text is
// "ab<color=#0000>cde</color>".
void CenaDaMissao::MostrarLetras(int n) {
    const int total = int(m_Letras.size());
    m_Mostrados = std::clamp(n, 0, total);
    // Written into the kept buffer a letter at a time, so that typing allocates nothing.
    m_Mostrando.clear();
    for (int i = 0; i < total; ++i) {
        if (i == m_Mostrados) m_Mostrando += k_Escondido;
        text::append(m_Mostrando, m_Letras[size_t(i)]);
    }
    // The tag was opened only if some letter is still hidden, so it is closed on the same
    // condition.
    if (m_Mostrados < total) m_Mostrando += "</color>";
    if (m_Texto) m_Texto->setText(m_Mostrando);
}

} // namespace KelsaMissaoMotoca
