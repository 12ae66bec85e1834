/*
 * Builds the letterbox screen once, hidden, and then shows, animates and hides that same canvas.
 * `Abrir` stores the skip callback and restarts the clock, `onUpdate` passes the elapsed time to
 * `Animar`, and `Pulou` hands the callback over at most once. `Fechar` hides the canvas and takes
 * back the cursor if `Abrir` had released it. The open flag is static, shared by all instances, so
 * only the registered instance may clear it.
 */
#include "game/police/guincho/TelaDaApreensao.h"

#include "engine/render/Texture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaGuincho {
namespace {

Static<Ref<TelaDaApreensao>> s_Instancia;
Static<bool> s_Aberta;

constexpr float k_Deslizar = 0.45f;
// Seconds after opening: the button starts to appear at 0.6 and is fully opaque at 0.9, after the
// bars have stopped at 0.45.
constexpr float k_EsperaDoBotao = 0.6f;
constexpr float k_FadeDoBotao = 0.3f;
constexpr int k_LadoDoArredondado = 96;
constexpr int k_RaioDoArredondado = 26;
// Wider than the 26-pixel corner radius, so the curves stay wholly inside the unstretched corners;
// 96 - 2 * 28 leaves 40 pixels in the middle to stretch.
constexpr float k_BordaDoArredondado = 28;

/// "PULAR" is also the jump button's word; here it means skipping, and so translates apart.
class RotuloDoPular : public TextFilter {
public:
    std::string filter(const std::string& texto) const override {
        if (!KelsaIdioma::Idioma::Traduzindo()) return texto;
        return KelsaIdioma::Idioma::T("PULAR A CENA");
    }
};

const RotuloDoPular s_RotuloDoPular;

} // namespace

Ref<TelaDaApreensao> TelaDaApreensao::Instancia() {
    return *s_Instancia;
}

bool TelaDaApreensao::Aberta() {
    return *s_Aberta;
}

void TelaDaApreensao::Zerar() {
    *s_Instancia = nullptr;
    *s_Aberta = false;
}

// `bx` and `by` tell how far the pixel lies inside a corner zone, and are 0 between the zones. The
// distance to the corner's centre then gives an edge about one pixel soft. With side 96 and radius
// 26, pixel (7, 8) has bx 19 and by 18, a distance of 26.17 and so alpha 0.33; pixel (0, 0) gets
// 0.
float TelaDaApreensao::AlfaDoArredondado(int x, int y, int lado, int raio) {
    const int bx = std::max({raio - x, 0, x - (lado - 1 - raio)});
    const int by = std::max({raio - y, 0, y - (lado - 1 - raio)});
    if (bx < 1 || by < 1) return 1;
    return math::clamp(float(raio) - std::sqrt(float(bx * bx + by * by)) + 0.5f, 0.0f, 1.0f);
}

Asset<Sprite> TelaDaApreensao::CriarArredondado(int lado, int raio) {
    Image imagem(lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            imagem.at(x, y) =
                Color32(255, 255, 255, uint8_t(math::roundToInt(255 * AlfaDoArredondado(x, y, lado, raio))));
    m_Textura = Texture::create(std::move(imagem), {.mipmaps = false, .keepPixels = false});
    m_Textura->setWrap(TextureWrap::Clamp);
    m_Textura->setName("Arredondado da apreensao");
    return Sprite::create(m_Textura, Insets::all(k_BordaDoArredondado), 100);
}

void TelaDaApreensao::onCreate() {
    // Only the component goes, not its object, which may carry other behaviours.
    if (*s_Instancia && *s_Instancia != Ref(this)) {
        destroy(this);
        return;
    }
    *s_Instancia = Ref(this);
    Montar();
}

void TelaDaApreensao::Montar() {
    m_Canvas = ui::overlay("Tela da apreensao", k_Ordem, CanvasScaling::blend({2200, 1080}, 0.5f), this);
    m_Tela = m_Canvas->object();

    m_Cima =
        ui::panel(m_Canvas, "Faixa de cima", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {128, k_AlturaDaFaixa}}, Color::black());
    m_Baixo =
        ui::panel(m_Canvas, "Faixa de baixo", {{0, 0}, {1, 0}, {0.5f, 0}, {}, {128, k_AlturaDaFaixa}}, Color::black());
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Canvas.get());

    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    m_Legenda = ui::label(m_Baixo, "Legenda", Placement::fill(), "", 44, Color::white().withAlpha(0.92f),
                          TextAlign::Center, fonte);
    m_Legenda->setLetterSpacing(6);

    m_Arredondado = CriarArredondado(k_LadoDoArredondado, k_RaioDoArredondado);
    const Ref<Picture> fundo = ui::picture(area, "Pular", Placement::at({1, 1}, {1, 1}, {-40, -12}, {250, 88}),
                                           m_Arredondado, Color::white().withAlpha(0.16f));
    fundo->setSliced(m_Arredondado);
    m_Botao = fundo;
    m_GrupoDoBotao = fundo->object()->add<UiGroup>();
    m_Clique = ui::makeButton(fundo, {this, &TelaDaApreensao::Pulou});
    const Ref<Label> rotulo =
        ui::label(fundo, "Rotulo", Placement::fill(), "PULAR", 46, Color::white(), TextAlign::Center, fonte);
    rotulo->setLetterSpacing(8);
    rotulo->setFilter(&s_RotuloDoPular);

    m_Tela->setActive(false);
}

// Does nothing before `Montar` has built the canvas, and then the callback is not kept either.
// With an empty callback the button never shows, since `onUpdate` stops animating before its fade
// begins.
void TelaDaApreensao::Abrir(std::function<void()> aoPular) {
    if (!m_Tela) return;
    m_AoPular = std::move(aoPular);
    Legenda("");
    m_Tela->setActive(true);
    *s_Aberta = true;
    m_AbriuEm = Time::unscaledNow();
    // The flag records that this screen released the cursor, so opening twice releases it once and
    // closing takes it back only if it was released here.
    if (KelsaControles::ModoPC::Ativo() && !m_SoltouCursor) {
        KelsaControles::CursorComF1::Liberar(true);
        m_SoltouCursor = true;
    }
    // Puts the bars outside the screen and hides the button at once, so that no frame shows them
    // where the last scene left them.
    Animar(0);
}

void TelaDaApreensao::Legenda(std::string_view texto) {
    if (texto == m_TextoDaLegenda) return;
    m_TextoDaLegenda = texto;
    if (m_Legenda) m_Legenda->setText(texto);
}

float TelaDaApreensao::AlfaDoBotao() const {
    return m_GrupoDoBotao ? m_GrupoDoBotao->opacity() : 0;
}

bool TelaDaApreensao::BotaoAtivo() const {
    return m_GrupoDoBotao && m_GrupoDoBotao->interactable() && m_GrupoDoBotao->touchable();
}

// The slide slows towards its end: t = 0.5 gives 0.75 of the 112 height, so e = 84 and each bar
// still has 28 to go. The button ignores t and follows the time since opening.
void TelaDaApreensao::Animar(float t) {
    const float e = math::clamp(1 - (1 - t) * (1 - t), 0.0f, 1.0f) * k_AlturaDaFaixa;
    if (m_Cima) m_Cima->uiRect()->setPosition({0, k_AlturaDaFaixa - e});
    if (m_Baixo) m_Baixo->uiRect()->setPosition({0, e - k_AlturaDaFaixa});
    if (!m_GrupoDoBotao) return;
    const float alfa = math::clamp((Time::unscaledNow() - m_AbriuEm - k_EsperaDoBotao) / k_FadeDoBotao, 0.0f, 1.0f);
    m_GrupoDoBotao->setOpacity(alfa);
    // Clickable from half opacity, about 0.75 s after opening, so a tap made as the scene starts
    // does not skip it.
    m_GrupoDoBotao->setInteractable(alfa > 0.5f);
    m_GrupoDoBotao->setTouchable(alfa > 0.5f);
}

void TelaDaApreensao::onUpdate() {
    if (!*s_Aberta || *s_Instancia != Ref(this)) return;
    const float x = math::clamp((Time::unscaledNow() - m_AbriuEm) / k_Deslizar, 0.0f, 1.0f);
    // Goes on after the slide only while the button is fading in and a callback is waiting. Once
    // `Pulou` has taken the callback, this no longer runs and the dimmed button keeps its 0.4.
    if (x < 1 || (AlfaDoBotao() < 1 && m_AoPular)) Animar(x);
}

void TelaDaApreensao::Pulou() {
    // Taken out before anything else, so a second click finds it empty and returns, and the
    // callback may itself close or reopen this screen.
    const std::function<void()> acao = std::exchange<std::function<void()>>(m_AoPular, nullptr);
    Pointers::select(nullptr);
    if (!acao) return;
    try {
        KelsaSom::Som::Tocar("ui.clique", KelsaSom::CategoriaDeSom::Interface, 1);
    } catch (...) {
        // The skip matters more than its click.
    }
    // Dimmed before the callback runs, so that whatever the callback does to the screen has the
    // last word.
    if (m_GrupoDoBotao) {
        m_GrupoDoBotao->setOpacity(0.4f);
        m_GrupoDoBotao->setInteractable(false);
    }
    acao();
}

// Can be called again or without `Abrir`: the cursor flag is cleared as it is read, so the cursor
// is taken back once.
void TelaDaApreensao::Fechar() {
    m_AoPular = nullptr;
    if (m_Tela) m_Tela->setActive(false);
    if (*s_Instancia == Ref(this)) *s_Aberta = false;
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    Pointers::select(nullptr);
}

void TelaDaApreensao::onDestroy() {
    // A duplicate leaves here, or it would clear the instance and the open flag of the screen in
    // use.
    if (*s_Instancia != Ref(this)) return;
    *s_Instancia = nullptr;
    *s_Aberta = false;
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    m_Arredondado = nullptr;
    m_Textura = nullptr;
}

} // namespace KelsaGuincho
