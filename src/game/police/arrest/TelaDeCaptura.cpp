/*
 * Builds and animates the full-screen capture overlay, with its textures and its thud computed in
 * code. Garantir creates the single instance, and onCreate registers it and builds a disabled
 * canvas. The routines are meant to run in the order Entrar, FecharNoPreto, SegurarNoPreto, Abrir:
 * the title comes in, black covers it, the black holds, and then it lifts to show the game. They
 * count unscaled time, so slow motion does not stretch them. Fechar hides everything at once from
 * any stage.
 */
#include "game/police/arrest/TelaDeCaptura.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace ZavivuvAzuv {
namespace {

Static<Ref<TelaDeCaptura>> s_Instancia;

constexpr int k_LadoDaVinheta = 256;
constexpr int k_AlturaDaFaixa = 64;
constexpr int k_Taxa = 44100;

// The pixels are white with varying alpha, so the picture's colour alone decides the tint. The
// callback gets row first, then column. Clamping keeps opposite edges from bleeding into each
// other when the texture is stretched.
Asset<Texture> Textura(std::string nome, int largura, int altura, const std::function<uint8_t(int, int)>& alfa) {
    Image imagem(largura, altura);
    for (int i = 0; i < altura; ++i)
        for (int j = 0; j < largura; ++j) imagem.at(j, i) = Color32(255, 255, 255, alfa(i, j));
    const Asset<Texture> textura = Texture::create(std::move(imagem), {.mipmaps = false, .keepPixels = false});
    textura->setWrap(TextureWrap::Clamp);
    textura->setName(std::move(nome));
    return textura;
}

// Maps 0..1 to 0..255 with rounding, so 0.25 gives 64; values outside the range are clamped rather
// than wrapped.
uint8_t Byte(float valor) {
    return uint8_t(math::clamp(math::roundToInt(255 * valor), 0, 255));
}

void Transparente(Graphic* grafico) {
    if (grafico) grafico->setColor(grafico->color().withAlpha(0));
}

} // namespace

// Smoothstep: 0.25 gives about 0.156 and 0.5 gives 0.5. The input is clamped, so callers can pass
// times before the start or after the end of an effect.
float TelaDeCaptura::Suave(float k) {
    k = math::clamp01(k);
    return k * k * (3 - 2 * k);
}

// Fast at first, then slowing: halfway through it has already reached 0.875.
float TelaDeCaptura::SaidaSuave(float k) {
    const float resto = 1 - math::clamp01(k);
    return 1 - resto * resto * resto;
}

// Runs from 0 to 1 but passes 1 on the way, reaching about 1.088 at k = 0.5, which gives the title
// its rebound.
float TelaDeCaptura::VoltaSuave(float k) {
    const float x = math::clamp01(k) - 1;
    return 1 + 2.70158f * x * x * x + 1.70158f * x * x;
}

// Distance is measured from pixel centres and divided by the square root of 2, so the corners come
// out near 1. Alpha is 0.25 up to r = 0.15 and full from r = 0.9; halfway, at 0.525, it is 0.625,
// or byte 159.
uint8_t TelaDeCaptura::AlfaDaVinheta(int i, int j, int n) {
    const float u = (float(i) + 0.5f) / float(n) * 2 - 1;
    const float v = (float(j) + 0.5f) / float(n) * 2 - 1;
    const float r = std::sqrt(u * u + v * v) / 1.4142f;
    return Byte(0.25f + 0.75f * Suave((r - 0.15f) / 0.75f));
}

// Opaque along the middle row and fading to nothing at the top and bottom: with h = 64, row 31
// gives 255 and row 0 gives 0.
uint8_t TelaDeCaptura::AlfaDaFaixa(int i, int h) {
    const float a = math::min(std::abs((float(i) + 0.5f) / float(h) * 2 - 1), 1.0f);
    return Byte(1 - Suave(a));
}

// A falling tone with a short burst of noise, 61740 samples or 1.4 s at k_Taxa. The phase is
// summed sample by sample because the pitch changes; computing it as frequency times t would bend
// the sweep. At 0.25 s the pitch is 66 Hz. The fixed seed makes the sound the same every time, and
// the clamp catches peaks where tone and noise add up beyond 1.
std::vector<float> TelaDeCaptura::AmostrasDoBaque() {
    constexpr int k_Amostras = 61740;
    std::vector<float> amostras(k_Amostras);
    Rng ruido(7);
    double fase = 0;
    for (int i = 0; i < k_Amostras; ++i) {
        const float q = ruido.value();
        const float t = float(i) / k_Taxa;
        // The pitch falls from 90 Hz to 42 Hz over the first half second.
        fase += math::kTau * (90 - 48 * math::min(2 * t, 1.0f)) / k_Taxa;
        const float tom = std::exp(-2.6f * t) * (0.9f * float(std::sin(fase)) + 0.2f * float(std::sin(2 * fase)));
        amostras[size_t(i)] = math::clamp(tom + std::exp(-18 * t) * 0.35f * (2 * q - 1), -1.0f, 1.0f);
    }
    return amostras;
}

Ref<TelaDeCaptura> TelaDeCaptura::Garantir() {
    if (*s_Instancia) return *s_Instancia;
    const Ref<SceneObject> objeto = SceneObject::create("Tela de Captura");
    objeto->keepAcrossScenes();
    return objeto->add<TelaDeCaptura>();
}

Ref<TelaDeCaptura> TelaDeCaptura::Instancia() {
    return *s_Instancia;
}

// Goes through the stored instance and not Garantir, so closing does not create a screen.
void TelaDeCaptura::FecharSeAberta() {
    if (*s_Instancia) (*s_Instancia)->Fechar();
}

void TelaDeCaptura::Zerar() {
    *s_Instancia = nullptr;
}

Ref<SceneObject> TelaDeCaptura::CriarObjeto(std::string nome, const SceneEntity* pai) {
    return ui::node(pai, std::move(nome))->object();
}

void TelaDeCaptura::onCreate() {
    // A second instance removes its own object before building anything. Its Fechar then finds no
    // canvas and returns.
    if (*s_Instancia && *s_Instancia != Ref(this)) {
        destroy(object().get());
        return;
    }
    *s_Instancia = Ref(this);
    Montar();
}

void TelaDeCaptura::onDisable() {
    Fechar();
}

void TelaDeCaptura::onDestroy() {
    // The comparison stops a discarded duplicate from unregistering the screen that is in use.
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
    m_TexVinheta = nullptr;
    m_TexFaixa = nullptr;
    m_Baque = nullptr;
}

// Children are drawn in the order they are created here, so reordering these calls changes what
// covers what.
void TelaDeCaptura::Montar() {
    m_Canvas = ui::overlay("Tela de Captura (canvas)", k_Ordem, CanvasScaling::blend({1920, 1080}, 0.5f), this);
    const Ref<UiGroup> grupo = m_Canvas->object()->add<UiGroup>();
    // The overlay only shows things; it must not take touches from the interface below.
    grupo->setInteractable(false);
    grupo->setTouchable(false);

    m_TexVinheta = Textura("Vinheta", k_LadoDaVinheta, k_LadoDaVinheta,
                           [](int i, int j) { return AlfaDaVinheta(i, j, k_LadoDaVinheta); });
    // Four pixels wide is enough, as the alpha varies by row only and the picture is stretched
    // across the screen.
    m_TexFaixa = Textura("Faixa", 4, k_AlturaDaFaixa, [](int i, int) { return AlfaDaFaixa(i, k_AlturaDaFaixa); });

    m_Vinheta = ui::picture(m_Canvas, "Vinheta", Placement::fill(), Sprite::create(m_TexVinheta), Color::clear());
    m_Vinheta->setKeepsAspect(false);
    m_Faixa = ui::picture(m_Canvas, "Faixa", Placement{anchor::kLeft, anchor::kRight, anchor::kCenter, {}, {0, 420}},
                          Sprite::create(m_TexFaixa), Color::clear());
    m_Faixa->setKeepsAspect(false);

    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    m_TextoDoTitulo = ui::label(m_Canvas, "Titulo", Placement::centered({0, 40}, {1800, 220}), Titulo, 128,
                                Color::white(), TextAlign::Center, fonte);
    m_TextoDoTitulo->setOverflow(TextOverflow::Spill);
    m_TextoDoTitulo->setAutoSize(60, 128);
    m_TextoDoTitulo->setOutline(0.22f, Color::bytes(180, 20, 20, 255));
    m_TextoDoSub = ui::label(m_Canvas, "Subtitulo", Placement::centered({0, -90}, {1400, 80}), Subtitulo, 44,
                             {0.9f, 0.9f, 0.9f, 1}, TextAlign::Center, fonte);
    m_TextoDoSub->setOverflow(TextOverflow::Spill);
    m_TextoDoSub->setOutline(0.12f, Color::black());
    // Last, so that the black covers everything.
    m_Preto = ui::panel(m_Canvas, "Preto", Placement::fill(), Color::clear());

    m_Som = object()->add<SoundSource>();
    m_Som->setPlaysOnEnable(false);
    // Flat sound, heard equally wherever the camera is, and it plays on while the game is paused.
    m_Som->setSpatialBlend(0);
    m_Som->setIgnoresPause(true);
    m_Baque = SoundClip::fromSamples("Baque da captura", AmostrasDoBaque(), 1, k_Taxa);

    // The labels were created in visible colours, unlike the pictures, so they are hidden here to
    // start from nothing as well.
    Transparente(m_TextoDoTitulo.get());
    Transparente(m_TextoDoSub.get());
    m_Canvas->setEnabled(false);
}

// True from Entrar until Abrir or Fechar ends it, including the time when the screen is plain
// black.
bool TelaDeCaptura::Aberta() const {
    return m_Canvas && m_Canvas->enabled();
}

// An empty text brings back the default subtitle.
void TelaDeCaptura::Dizer(std::string_view texto) {
    if (m_TextoDoSub) m_TextoDoSub->setText(texto.empty() ? std::string_view(Subtitulo) : texto);
}

void TelaDeCaptura::Fechar() {
    if (!m_Canvas) return;
    for (Graphic* grafico : {static_cast<Graphic*>(m_Preto.get()), static_cast<Graphic*>(m_Vinheta.get()),
                             static_cast<Graphic*>(m_Faixa.get()), static_cast<Graphic*>(m_TextoDoTitulo.get()),
                             static_cast<Graphic*>(m_TextoDoSub.get())})
        Transparente(grafico);
    m_Canvas->setEnabled(false);
}

// Sets the whole look from t alone, so a replay needs no reset. The vignette fades in over 0 to
// 0.7 s, the band over 0.1 to 0.6, the title over 0.2 to 0.8 and the subtitle over 1.0 to 1.6.
void TelaDeCaptura::Quadro(float t) {
    m_Vinheta->setColor(Color::black().withAlpha(0.9f * Suave(t / 0.7f)));
    const float escala = 1.4f - 0.4f * SaidaSuave(t / 1.2f);
    m_Vinheta->transform()->setLocalScale({escala, escala, 1});
    m_Faixa->setColor(Color::black().withAlpha(0.6f * Suave((t - 0.1f) / 0.5f)));

    const float d = (t - 0.2f) / 0.6f;
    m_TextoDoTitulo->setColor(Color::white().withAlpha(Suave(d)));
    // The title shrinks from 1.6 past its final size and back to 1: at t = 0.5, d is 0.5 and the
    // scale is about 0.95.
    const float tamanho = 1.6f - 0.6f * VoltaSuave(d);
    m_TextoDoTitulo->transform()->setLocalScale({tamanho, tamanho, 1});
    m_TextoDoTitulo->setLetterSpacing(40 - 36 * SaidaSuave(d));
    // Three red and blue cycles a second, like the bar on a police car.
    const bool vermelho = math::clamp01(math::repeat(3 * t, 1)) < 0.5f;
    m_TextoDoTitulo->setOutline(0.22f, vermelho ? Color::bytes(200, 25, 25, 255) : Color::bytes(25, 60, 220, 255));

    // At t = 1.3, u is 0.5: the subtitle is half visible, 12.5 units below its resting place at
    // -90, with a letter spacing of 14.
    const float u = Suave((t - 1) / 0.6f);
    m_TextoDoSub->setColor(Color{0.9f, 0.9f, 0.9f, u});
    m_TextoDoSub->uiRect()->setPosition({0, -90 - 25 * (1 - u)});
    m_TextoDoSub->setLetterSpacing(20 - 12 * u);
}

Routine TelaDeCaptura::Entrar() {
    m_Canvas->setEnabled(true);
    // Clears the black left by an earlier run, which would hide the title.
    m_Preto->setColor(Color::clear());
    if (m_Som && m_Baque) {
        m_Som->setVolume(KelsaUI::ConfiguracoesAudio::FatorEfeitos() * 0.9f);
        m_Som->playOnce(m_Baque);
    }
    float t = 0;
    while (t < DuracaoDoTexto) {
        t += Time::unscaledDelta();
        Quadro(t);
        co_await nextFrame();
    }
}

// The other graphics are hidden only once the black is full, so their vanishing is not seen and
// Abrir uncovers the game alone.
Routine TelaDeCaptura::FecharNoPreto() {
    float t = 0;
    while (t < DuracaoDoFechar) {
        t += Time::unscaledDelta();
        m_Preto->setColor(Color::black().withAlpha(Suave(t / DuracaoDoFechar)));
        co_await nextFrame();
    }
    m_Preto->setColor(Color::black());
    for (Graphic* grafico : {static_cast<Graphic*>(m_Vinheta.get()), static_cast<Graphic*>(m_Faixa.get()),
                             static_cast<Graphic*>(m_TextoDoTitulo.get()), static_cast<Graphic*>(m_TextoDoSub.get())})
        Transparente(grafico);
}

// Touches no graphic, so the black from FecharNoPreto stays up; zero or less returns without
// waiting a frame.
Routine TelaDeCaptura::SegurarNoPreto(float segundos) {
    float t = 0;
    while (t < segundos) {
        t += Time::unscaledDelta();
        co_await nextFrame();
    }
}

Routine TelaDeCaptura::Abrir() {
    float t = 0;
    while (t < DuracaoDoAbrir) {
        t += Time::unscaledDelta();
        m_Preto->setColor(Color::black().withAlpha(1 - Suave(t / DuracaoDoAbrir)));
        co_await nextFrame();
    }
    // The last step can overshoot the duration, so the end state is set outright, and the canvas
    // is turned off for Aberta to report false.
    m_Preto->setColor(Color::clear());
    m_Canvas->setEnabled(false);
}

} // namespace ZavivuvAzuv
