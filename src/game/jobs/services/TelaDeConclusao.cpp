/*
 * Shows the result of a job as a timed overlay with sound. A payment from the wallet and the
 * static calls both end in `Tocar`, which writes the texts, starts the sound and runs `Animar`;
 * that routine poses every piece from the elapsed time and switches the canvas off at the end.
 * There is one instance, made on demand, and a new announcement cuts short the one on show. Only
 * payments wait for the phone to be put away; the static calls play at once.
 */
#include "game/jobs/services/TelaDeConclusao.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/CenaDeJogo.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/ConfiguracoesAudio.h"
#include "game/boot/ui/InterfacePronta.h"
#include "game/character/TelaDoGuardaRoupa.h"
#include "game/economy/Carteira.h"
#include "game/economy/bank/PainelDoBanco.h"
#include "game/jobs/services/LogDeRotina.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/phone/Celular.h"
#include "game/workshop/Vadarez.h"

namespace KelsaTrabalhos {
namespace {

using KelsaEconomia::Carteira;

constexpr int k_Ordem = 1000;
constexpr float k_Saida = 0.9f; // Seconds of the final fade.
// Lower limits in seconds, whatever the sound's length; a line of text gets longer, to be read.
constexpr float k_MenorDuracao = 3;
constexpr float k_MenorDuracaoComLinha = 6.5f;
constexpr float k_LarguraDaLinha = 900;
constexpr float k_EspessuraDaLinha = 5;
constexpr float k_AlturaDoValor = -110;
constexpr Vec2 k_CaixaDoValor{1400, 130};
constexpr Vec2 k_CaixaDaLinhaDeTexto{1850, 130};
constexpr float k_LetraDoValor = 92;
constexpr float k_Afastar = 0.15f; // Seconds to step aside for a screen that the player opens over it.

Static<Ref<TelaDeConclusao>> s_Instancia;

float Suave(float k) {
    return math::smooth01(k);
}

// Starts fast and slows to a stop: halfway through the time it is already at 0.875.
float SaidaSuave(float k) {
    const float resto = 1 - math::clamp01(k);
    return 1 - resto * resto * resto;
}

/// Overshoots a little before it settles.
float VoltaSuave(float k) {
    // Runs from 0 to 1, passing 1 on the way: it peaks at about 1.1 when `k` is near 0.58.
    const float falta = math::clamp01(k) - 1;
    return 1 + 2.70158f * falta * falta * falta + 1.70158f * falta * falta;
}

/// White, with the alpha given for each pixel's centre in -1..1.
Asset<Texture> CriarDegrade(std::string nome, int largura, int altura, float (*alfa)(Vec2)) {
    Image imagem(largura, altura);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) {
            // The half pixel gives the centre: with a width of 4, x runs through -0.75, -0.25,
            // 0.25 and 0.75.
            const Vec2 ponto = Vec2((x + 0.5f) / largura, (y + 0.5f) / altura) * 2 - Vec2::one();
            imagem.at(x, y) = Color32(255, 255, 255, math::roundToInt(255 * alfa(ponto)));
        }
    const Asset<Texture> textura = Texture::create(std::move(imagem), {.mipmaps = false, .keepPixels = false});
    // Keeps the opposite edge from bleeding in where the picture is stretched.
    textura->setWrap(TextureWrap::Clamp);
    textura->setName(std::move(nome));
    return textura;
}

Asset<Texture> CriarVinheta() {
    // Dividing by the square root of 2 makes the corner 1. The alpha stays at 0.18 up to a fifth
    // of that distance and is full from 0.95.
    return CriarDegrade("Vinheta", 256, 256,
                        [](Vec2 ponto) { return 0.18f + 0.82f * Suave((ponto.length() / 1.4142f - 0.2f) / 0.75f); });
}

Asset<Texture> CriarFaixa() {
    // Opaque along the middle and clear at the top and bottom. The alpha ignores x, so four
    // columns are enough to stretch across the screen.
    return CriarDegrade("Faixa", 4, 64, [](Vec2 ponto) { return 1 - Suave(math::abs(ponto.y)); });
}

Ref<Graphic> CriarSombra(const SceneEntity* pai, const Placement& lugar, Asset<Texture> textura) {
    const Ref<RawPicture> sombra = ui::node(pai, textura->name(), lugar)->add<RawPicture>();
    sombra->setTexture(textura);
    // Starts invisible; `Posar` later raises the alpha alone.
    sombra->setColor(Color::clear());
    sombra->setTouchable(false);
    return sombra;
}

Ref<Label> CriarTexto(const SceneEntity* pai, std::string nome, float y, Vec2 caixa, float letra, Color cor) {
    return ui::label(pai, std::move(nome), Placement::centered({0, y}, caixa), "", letra, cor, TextAlign::Center,
                     RecursosDaConclusao::Fonte());
}

void Escalar(Graphic& grafico, float escala) {
    grafico.transform()->setLocalScale(Vec3::one() * escala);
}

/// A screen the player opened over the celebration: they want to read it, not the title across it.
bool CobertaPeloJogador() {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    return (celular && celular->Ligado()) || KelsaControles::Pausa::Pausado() || KelsaVadarez::Vadarez::Aberta() ||
           KelsaEconomia::PainelDoBanco::Aberto() || KelsaPersonagem::TelaDoGuardaRoupa::Aberta();
}

} // namespace

void TelaDeConclusao::Mostrar(int centavos) {
    Anunciar({.Centavos = centavos});
}

void TelaDeConclusao::MostrarMensagem(std::string_view titulo, std::string_view linha, std::string_view extra) {
    // Without a sound of its own it plays the usual music, and without a colour it takes
    // `m_CorDoTitulo`.
    MostrarComSom(titulo, linha, extra, nullptr, std::nullopt);
}

float TelaDeConclusao::MostrarComSom(std::string_view titulo, std::string_view linha, std::string_view extra,
                                     Asset<SoundClip> som, std::optional<Color> corDoTitulo) {
    return Anunciar({0, titulo, linha, extra, std::move(som), corDoTitulo});
}

float TelaDeConclusao::Anunciar(const Anuncio& anuncio) {
    if (!s_Instancia) CriarSozinho();
    // Outside the city `CriarSozinho` only puts the creation off, so there may still be no
    // instance here. The 0 tells the caller that nothing is playing.
    return s_Instancia && s_Instancia->object()->activeInHierarchy() ? s_Instancia->Tocar(anuncio) : 0;
}

void TelaDeConclusao::CriarSozinho() {
    // Runs again on entering the city. Several calls may have queued up by then, hence the check
    // for an instance below.
    if (!KelsaBoot::CenaDeJogo::Ativa()) return KelsaBoot::CenaDeJogo::AoEntrar(CriarSozinho);
    if (s_Instancia) return;
    s_Instancia = KelsaUI::InterfacePronta::Criar<TelaDeConclusao>("TelaDeConclusao", "Tela de Trabalho Concluido");
}

void TelaDeConclusao::onCreate() {
    // A second copy removes itself and leaves the first in place.
    if (s_Instancia) return destroy(object());
    s_Instancia = this;
    Montar();
    // Loaded ahead, before the first payment needs it.
    if (const Asset<SoundClip> musica = RecursosDaConclusao::Musica()) musica->load();
}

void TelaDeConclusao::onEnable() {
    // A copy that is about to go must not subscribe, or one payment would be celebrated twice.
    if (s_Instancia.get() == this) Carteira::AoPagarServico.add(this, &TelaDeConclusao::AoPagar);
}

void TelaDeConclusao::onDisable() {
    Carteira::AoPagarServico.remove(this, &TelaDeConclusao::AoPagar);
    // Leaving for the menu stops the animation, whose last picture must not come back with the city.
    m_Rodando.stop();
    // A payment still waiting for the phone is dropped too. The canvas is null on a second copy,
    // which never ran `Montar`, and `Apagar` would dereference it.
    m_Esperando.stop();
    if (m_Canvas) Apagar();
}

void TelaDeConclusao::Montar() {
    object()->setLayer(ui::kLayer);
    m_Canvas = add<Canvas>();
    m_Canvas->setSortOrder(k_Ordem);
    m_Canvas->setScaling(CanvasScaling::blend({1920, 1080}));
    m_Grupo = add<UiGroup>();
    m_Grupo->setInteractable(false);
    m_Grupo->setTouchable(false);

    m_Vinheta = CriarSombra(this, Placement::fill(), CriarVinheta());
    m_Faixa = CriarSombra(this, {anchor::kLeft, anchor::kRight, anchor::kCenter, {0, -10}, {0, 380}}, CriarFaixa());
    m_TextoDoTitulo = CriarTexto(this, "Titulo", 55, {1900, 200}, 136, m_CorDoTitulo);
    m_TextoDoTitulo->setOutline(0.18f, Color::bytes(40, 22, 0));
    // Has no width until `Posar` draws it out from the centre.
    m_Linha = ui::panel(this, "Linha", Placement::centered({0, -38}, {0, k_EspessuraDaLinha}), m_CorDoTitulo);
    m_TextoDoValor = CriarTexto(this, "Valor", k_AlturaDoValor, k_CaixaDoValor, k_LetraDoValor, m_CorDoValor);
    m_TextoDoValor->setOutline(0.16f, Color::bytes(0, 30, 8));
    m_TextoExtra = CriarTexto(this, "Extra", -205, {1800, 90}, 50, Color::white().withAlpha(0));
    m_TextoExtra->setOutline(0.14f, Color::black());

    m_Som = add<SoundSource>();
    m_Som->setPlaysOnEnable(false);
    // The animation runs on unscaled time, so the sound must go on through a pause as well.
    m_Som->setIgnoresPause(true);
    Apagar();
}

void TelaDeConclusao::AoPagar(const std::string& fonte, int centavos, const std::string& rotulo) {
    LogDeRotina::Info("[Conclusao] " + rotulo + " (" + fonte + ") pago: " + Carteira::Formatar(centavos) + ".");
    // A payment that arrives during the wait replaces the earlier one: only the latest amount is
    // celebrated.
    m_Esperando.stop();
    m_Esperando = startRoutine(TocarSemOCelular(centavos));
}

/// The phone's own screen already shows the pay, and the title would run across it: the celebration waits until the
/// phone is put away.
Routine TelaDeConclusao::TocarSemOCelular(int centavos) {
    for (;;) {
        const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
        // No phone at all counts as put away.
        if (!celular || !celular->Ligado()) break;
        co_await nextFrame();
    }
    Tocar({.Centavos = centavos});
}

// Starts over from the first frame, even in the middle of another announcement, and returns the
// length in unscaled seconds.
float TelaDeConclusao::Tocar(const Anuncio& anuncio) {
    m_Rodando.stop();
    Escrever(anuncio);
    const Asset<SoundClip> clipe = anuncio.Som ? anuncio.Som : RecursosDaConclusao::Musica();
    if (clipe) {
        m_Som->stop();
        m_Som->setClip(clipe);
        m_Som->setVolume(KelsaUI::ConfiguracoesAudio::FatorMusica());
        m_Som->play();
    }
    const bool comLinha = !anuncio.Linha.empty();
    // A sound of 2 seconds with a line lasts 6.5 and without one 3; with no sound and no line it
    // is `m_DuracaoSemMusica`.
    const float duracao =
        math::max(clipe ? clipe->length() : m_DuracaoSemMusica, comLinha ? k_MenorDuracaoComLinha : k_MenorDuracao);
    m_Rodando = startRoutine(Animar(math::max(anuncio.Centavos, 0), duracao, comLinha));
    return duracao;
}

void TelaDeConclusao::Escrever(const Anuncio& anuncio) {
    const Color cor = anuncio.CorDoTitulo.value_or(m_CorDoTitulo);
    m_TextoDoTitulo->setColor(cor);
    m_Linha->setColor(cor);
    m_TextoDoTitulo->setText(anuncio.Titulo.empty() ? m_Titulo : anuncio.Titulo);
    m_TextoExtra->setText(anuncio.Extra);
    // The amount and the line share one label, so each case must undo the other's size and
    // fitting. The amount's text is left to `Animar`, which counts it up.
    if (anuncio.Linha.empty()) {
        m_TextoDoValor->setFontSize(k_LetraDoValor);
        m_TextoDoValor->setAutoSize(false);
        m_TextoDoValor->uiRect()->setSize(k_CaixaDoValor);
    } else {
        m_TextoDoValor->setFontSize(70);
        m_TextoDoValor->setAutoSize(40, 70);
        m_TextoDoValor->uiRect()->setSize(k_CaixaDaLinhaDeTexto);
        m_TextoDoValor->setText(anuncio.Linha);
    }
}

Routine TelaDeConclusao::Animar(int centavos, float duracao, bool comLinha) {
    m_Canvas->setEnabled(true);
    // Matches no amount, so the first frame writes the text even for zero.
    int mostrado = -1;
    // Its time runs on behind a covering screen, since callers wait for the length it gave them.
    float aVista = CobertaPeloJogador() ? 0 : 1;
    for (float t = 0; t < duracao;) {
        t += Time::unscaledDelta();
        // Moves towards hidden or shown by the frame's share of `k_Afastar`, so a change of screen
        // fades rather than blinks.
        aVista = math::moveTowards(aVista, CobertaPeloJogador() ? 0 : 1, Time::unscaledDelta() / k_Afastar);
        // The final fade and the stepping aside multiply, so either can hide the whole overlay.
        m_Grupo->setOpacity(math::clamp01((duracao - t) / k_Saida) * aVista);
        Posar(t);
        // Counts from 0.9 to 2.1 seconds: for 10000 centavos, 1.5 seconds is halfway and shows
        // 8750. The curve ends at exactly 1, and the double keeps large amounts exact to the
        // centavo.
        const int contado = math::roundToInt(double(centavos) * SaidaSuave((t - 0.9f) / 1.2f));
        if (!comLinha && contado != mostrado) {
            mostrado = contado;
            m_TextoDoValor->setText("+ " + Carteira::Formatar(contado));
        }
        co_await nextFrame();
    }
    Apagar();
}

/// Each piece eases by (t - its start) / its length, in seconds.
void TelaDeConclusao::Posar(float t) {
    m_Vinheta->setAlpha(m_OpacidadeDaVinheta * Suave(t / 0.8f));
    Escalar(*m_Vinheta, 1.3f - 0.3f * SaidaSuave(t / 1.3f));
    m_Faixa->setAlpha(0.55f * Suave((t - 0.15f) / 0.6f));

    // Lasts from 0.25 to 0.95 seconds. The scale falls from 1.4, dips to about 0.96 with the
    // overshoot and settles at 1, while the letters close up from 45 to 6.
    const float titulo = (t - 0.25f) / 0.7f;
    m_TextoDoTitulo->setAlpha(Suave(titulo));
    Escalar(*m_TextoDoTitulo, 1.4f - 0.4f * VoltaSuave(titulo));
    m_TextoDoTitulo->setLetterSpacing(45 - 39 * SaidaSuave(titulo));
    m_Linha->uiRect()->setSize({k_LarguraDaLinha * SaidaSuave((t - 0.6f) / 0.55f), k_EspessuraDaLinha});

    // Fades in from 0.9 to 1.4 seconds while rising 30 units to its place.
    const float valor = Suave((t - 0.9f) * 2);
    m_TextoDoValor->setAlpha(valor);
    m_TextoDoValor->uiRect()->setPosition({0, k_AlturaDoValor - 30 * (1 - valor)});
    // One pulse as the count ends: it begins at 2.1 seconds, peaks at 1.15 times the size and is
    // over by 2.45. The clamp keeps the scale at rest before and after.
    Escalar(*m_TextoDoValor, 1 + 0.15f * std::sin(math::kPi * math::clamp01((t - 2.1f) / 0.35f)));
    m_TextoExtra->setAlpha(Suave((t - 1.6f) / 0.6f));
}

void TelaDeConclusao::Apagar() {
    // Needs the group and the canvas, so `Montar` calls it last.
    m_Grupo->setOpacity(0);
    m_Canvas->setEnabled(false);
}

} // namespace KelsaTrabalhos
