/*
 * Runs one shared touch button and tells callers whether a finger is holding it. The first request
 * to show it builds it, inside the touch controls' group when that can be found and otherwise on a
 * canvas of its own that outlives scene changes. Pointer events then record which finger holds it,
 * and callers feed the ring a fraction that becomes a colour step.
 */
#include "game/bike/stunts/BotaoDoRL.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/ControlesDeToque.h"
#include "game/hud/HudNq2.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaBikeIntegration {
namespace {

// Means no finger. The header starts m_Dedo at this same value; if the two differed, a new button
// would count as held.
constexpr int k_Ninguem = std::numeric_limits<int>::min();

Static<Ref<BotaoDoRL>> s_Botao;
// Allows one build for each life of the button. Only Zerar and the button's own onDestroy clear
// it, so Mostrar(true) can be called every frame without building again.
Static<bool> s_Tentou;
Static<Asset<Sprite>> s_Disco;
Static<Asset<Sprite>> s_Anel;

} // namespace

Ref<BotaoDoRL> BotaoDoRL::Botao() {
    return *s_Botao;
}

void BotaoDoRL::Zerar() {
    *s_Botao = nullptr;
    *s_Tentou = false;
}

bool BotaoDoRL::Segurando() {
    return *s_Botao && (*s_Botao)->m_Dedo != k_Ninguem && (*s_Botao)->isActiveAndEnabled();
}

void BotaoDoRL::Mostrar(bool mostrar) {
    if (mostrar && !*s_Botao) {
        if (std::exchange(*s_Tentou, true)) return;
        Construir();
        if (!*s_Botao) return;
    }
    if (*s_Botao && (*s_Botao)->object()->activeSelf() != mostrar) (*s_Botao)->object()->setActive(mostrar);
}

void BotaoDoRL::Mostrar(bool mostrar, Key tecla) {
    Mostrar(mostrar);
    if (mostrar && *s_Botao && (*s_Botao)->m_Tecla != tecla) (*s_Botao)->Rotular(tecla);
}

void BotaoDoRL::Rotular(Key tecla) {
    m_Tecla = tecla;
    if (m_Texto) m_Texto->setText("RL");
}

// Steps 1 to 8 spread over x = 0..1 in two halves that meet at yellow (1, 0.9, 0.15). Step 1 is
// green (0.2, 0.95, 0.3), step 5 has x = 4/7 and is already past yellow, and step 8 is red (1,
// 0.15, 0.1).
Color BotaoDoRL::CorDoDegrau(int degrau) {
    if (degrau <= 0) return k_AnelParado;
    const float x = float(degrau - 1) / 7;
    if (x < 0.5f) {
        const float t = math::clamp01(2 * x);
        return {0.2f + 0.8f * t, 0.95f - 0.05f * t, 0.3f - 0.15f * t, 1};
    }
    const float t = math::clamp01(2 * (x - 0.5f));
    return {1, 0.9f - 0.75f * t, 0.15f - 0.05f * t, 1};
}

void BotaoDoRL::Indicar(float fracao) {
    if (!*s_Botao || !(*s_Botao)->m_Anel) return;
    BotaoDoRL& b = **s_Botao;
    // 0.5 gives floor(4) + 1 = step 5, while 1.0 would give 9 and is clamped to 8. As m_Degrau
    // starts at -1, the first call paints the ring even at step 0.
    const int degrau = fracao <= 0.02f ? 0 : math::clamp(math::floorToInt(fracao * k_Degraus) + 1, 1, k_Degraus);
    if (degrau == b.m_Degrau) return;
    b.m_Degrau = degrau;
    b.m_Anel->setColor(CorDoDegrau(degrau));
}

void BotaoDoRL::Pintar(bool apertado) {
    if (!m_Fundo || apertado == m_Pintado) return;
    m_Pintado = apertado;
    m_Fundo->setColor(apertado ? k_Apertado : k_Normal);
}

void BotaoDoRL::Soltar() {
    m_Dedo = k_Ninguem;
    Pintar(false);
}

void BotaoDoRL::onPress(PointerEvent& evento) {
    // The first finger keeps the button: a second one neither takes it over nor, in onRelease,
    // lets it go.
    if (m_Dedo != k_Ninguem) return;
    m_Dedo = evento.id;
    Pintar(true);
}

void BotaoDoRL::onRelease(PointerEvent& evento) {
    if (evento.id == m_Dedo) Soltar();
}

// The finger's release may never arrive once the button is disabled or the game loses focus or
// pauses, so each of these lets go by itself.
void BotaoDoRL::onDisable() {
    Soltar();
}

void BotaoDoRL::onFocus(bool focado) {
    if (!focado) Soltar();
}

void BotaoDoRL::onPause(bool pausado) {
    if (pausado) Soltar();
}

void BotaoDoRL::onDestroy() {
    // Zerar may already have dropped this button and a newer one taken its place, whose reference
    // must survive.
    if (*s_Botao == Ref(this)) {
        *s_Botao = nullptr;
        *s_Tentou = false;
    }
    if (m_CanvasProprio) destroy(m_CanvasProprio.get());
}

Asset<Sprite> BotaoDoRL::Circulo(std::string nome, float espessura) {
    Image imagem(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float r = Vec2(float(x) - 63.5f, float(y) - 63.5f).length();
            // Alpha ramps over one pixel at each edge to smooth it. A thickness of 9 is opaque
            // from radius 55.5 to 62.5 and empty inside 54.5; a thickness of 0 fills the disc.
            const float a = math::clamp01(63.5f - r) * (espessura > 0 ? math::clamp01(espessura - 63.5f + r) : 1);
            imagem.at(x, y) = Color32(255, 255, 255, uint8_t(255 * a));
        }
    const Asset<Texture> textura = Texture::create(std::move(imagem), {.mipmaps = false, .keepPixels = false});
    textura->setWrap(TextureWrap::Clamp);
    textura->setName(std::move(nome));
    return Sprite::create(textura);
}

void BotaoDoRL::Construir() {
    Ref<UiRect> pai;
    if (const Ref<KelsaControles::ControlesDeToque> controles =
            Find::first<KelsaControles::ControlesDeToque>(Inactive::Include))
        if (const Ref<Transform> grupo = controles->transform()->findDeep(k_Grupo))
            pai = grupo->object()->get<UiRect>();
    // Stays null when the button lives in the controls' group, so onDestroy removes only a canvas
    // made here.
    Ref<SceneObject> proprio;
    if (!pai) {
        const Ref<Canvas> canvas = ui::overlay("Controles do RL", 65, CanvasScaling::expand({2200, 1080}));
        canvas->object()->keepAcrossScenes();
        proprio = canvas->object();
        pai = KelsaUI::AreaSegura::Criar(canvas);
    }
    if (!*s_Disco) *s_Disco = Circulo("Disco do RL", 0);
    if (!*s_Anel) *s_Anel = Circulo("Anel do RL", 9);

    const Ref<Picture> fundo = ui::picture(
        pai, "Botao RL", Placement::at(anchor::kBottomRight, k_Posicao, {k_Diametro, k_Diametro}), *s_Disco, k_Normal);
    fundo->setTouchable(true);
    const Ref<Picture> anel = ui::picture(fundo, "Anel", Placement::fill(), *s_Anel, k_AnelParado);
    const Ref<Label> texto = ui::label(fundo, "Texto", Placement::fill(), "RL", 42, Color::white(), TextAlign::Center,
                                       KelsaTrabalhos::RecursosDaConclusao::Fonte());
    texto->setMarkup(true);
    const Ref<BotaoDoRL> botao = fundo->object()->add<BotaoDoRL>();
    botao->m_Fundo = fundo;
    botao->m_Anel = anel;
    botao->m_Texto = texto;
    botao->m_CanvasProprio = proprio;
    botao->Rotular(Key::E);
    KelsaHud::HudNq2::VestirAgora(fundo->transform());
    // Leaves here hidden; Mostrar switches it on at the end of the same call.
    fundo->object()->setActive(false);
    *s_Botao = botao;
}

} // namespace KelsaBikeIntegration
