/*
 * Draws the banner of a running exam: clock, points, skid meter, give-up button and a hint line.
 * One object is built in code on first use, kept across scenes, and then shown or hidden from exam
 * to exam. It holds no rules of its own: onUpdate reads the lesson from AutoEscolaManager every
 * frame and compares it with the values last written, so texts and colours are touched when they
 * change. Garantir needs the lesson to be running already, because onUpdate hides the banner in
 * any other state. The button goes the other way and cancels the lesson.
 */
#include "game/police/school/HudDaAula.h"

#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/UiRect.h"
#include "game/boot/Pausa.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/hud/VelocimetroSimples.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/NivelDeProcura.h"
#include "game/police/school/PistaDaAutoEscola.h"
#include "game/police/school/Telas.h"

namespace KelsaAutoEscola {
namespace {

Static<Ref<HudDaAula>> s_Instancia;

constexpr Color k_Branco{1, 1, 1, 1};
constexpr Color k_CorDaRegra{1, 0.78f, 0.35f, 0.92f};
constexpr Color k_Verde{0.063f, 0.788f, 0.333f, 1};
constexpr Color k_CorDoDesistir{0.8f, 0.2f, 0.16f, 0.95f};

// Squared distance over the four channels, with a limit that equals a difference of 0.00001. One
// step of an 8-bit channel, about 0.004, already counts as another colour.
bool MesmaCor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void Ligar(const Ref<SceneObject>& objeto, bool ligado) {
    if (objeto->activeSelf() != ligado) objeto->setActive(ligado);
}

} // namespace

Ref<HudDaAula> HudDaAula::Instancia() {
    return *s_Instancia;
}

// Adding the component runs onCreate, which fills s_Instancia; the call through it at the end
// depends on that.
void HudDaAula::Garantir() {
    if (*s_Instancia) {
        (*s_Instancia)->object()->setActive(true);
    } else {
        const Ref<SceneObject> objeto = SceneObject::create("HUD da Aula");
        objeto->keepAcrossScenes();
        objeto->add<HudDaAula>();
    }
    // Its first picture already tells this exam, not the last one.
    (*s_Instancia)->onUpdate();
}

void HudDaAula::Fechar() {
    if (*s_Instancia) s_Instancia->object()->setActive(false);
}

// Tells how far down from the top of the screen the banner reaches, in pixels, and 0 while it is
// hidden. Screen y grows upwards, so the lowest visible part has the smallest y: in a window 1080
// high, a part ending at y 900 gives 180.
float HudDaAula::FundoNaTela() {
    const Ref<HudDaAula> hud = *s_Instancia;
    if (!hud || !hud->isActiveAndEnabled() || !hud->m_Canvas->enabled()) return 0;
    float baixo = float(Window::height());
    for (const Ref<UiRect>& parte : {hud->m_Tarja, hud->m_Derrapagem, hud->m_Dica->uiRect()})
        if (parte->object()->activeInHierarchy()) baixo = math::min(baixo, parte->screenRect().y);
    return float(Window::height()) - baixo;
}

void HudDaAula::onCreate() {
    s_Instancia = this;
    Montar();
}

void HudDaAula::onDestroy() {
    // Compares first, so that an older object going away does not erase a newer one.
    if (*s_Instancia == this) s_Instancia = nullptr;
}

void HudDaAula::Montar() {
    object()->setLayer(ui::kLayer);
    m_Canvas = add<Canvas>();
    const Ref<Canvas> canvas = m_Canvas;
    canvas->setSortOrder(k_Ordem);
    // Sizes and offsets below are in units of a 1920 x 1080 screen.
    canvas->setScaling(CanvasScaling::blend({1920, 1080}, 0.5f));
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(this);

    const Ref<Picture> tarja = ui::panel(area, "Tarja", Placement::at(anchor::kTop, {0, -12}, {560, 92}), k_Fundo, 14);
    m_Tarja = tarja->uiRect();
    const auto daEsquerda = [](Vec2 onde, Vec2 tamanho) {
        return Placement::at(anchor::kLeft, anchor::kLeft, onde, tamanho);
    };
    m_Relogio = Texto(tarja, "Relogio", daEsquerda({24, 4}, {150, 64}), "0:00", 56, k_Branco, TextAlign::Left, false);
    m_Pontos = Texto(tarja, "Pontos", daEsquerda({186, 14}, {240, 40}), "PONTO 0/0", 34, k_Branco.withAlpha(0.9f),
                     TextAlign::Left, false);
    m_Regra = Texto(tarja, "Regra", daEsquerda({186, -18}, {300, 36}), "LINHA OU CONE = REPROVADO", 28, k_CorDaRegra,
                    TextAlign::Left, false);
    const Ref<Picture> trilho =
        ui::panel(tarja, "Trilho", Placement::between({0, 0}, {1, 0}, {0, 0}, {0, 6}), k_Branco.withAlpha(0.18f));
    // Starts with no width; onUpdate moves its right anchor to the share of points done.
    m_Preenchida = ui::panel(trilho, "Cheia", Placement::between({0, 0}, {0, 1}), k_Verde)->uiRect();

    const Ref<Picture> desistir =
        Circulo(tarja, "Desistir", Placement::at(anchor::kRight, anchor::kRight, {-16, 0}, {64, 64}), k_CorDoDesistir);
    ui::makeButton(desistir, {this, &HudDaAula::Desistir});
    Texto(desistir, "X", Placement::fill(), "✕", 38, k_Branco, TextAlign::Center, false);

    // Hangs from the banner, so it moves along when onUpdate shifts that down.
    const Ref<Picture> derrapagem =
        ui::panel(tarja, "Derrapagem", Placement::at(anchor::kBottom, anchor::kTop, {0, -10}, {360, 44}), k_Fundo, 14);
    m_Derrapagem = derrapagem->uiRect();
    const Ref<Picture> barra = ui::panel(derrapagem, "Trilho", Placement::between({0, 0}, {1, 0}, {10, 8}, {-10, 16}),
                                         k_Branco.withAlpha(0.2f));
    m_DerrapagemCheia = ui::panel(barra, "Cheia", Placement::between({0, 0}, {0, 1}), k_Tolerancia);
    m_DerrapagemBarra = m_DerrapagemCheia->uiRect();
    m_DerrapagemTexto = Texto(derrapagem, "Aviso", Placement::between({0, 1}, {1, 1}, {0, -26}, {0, 0}),
                              "CAVALINHO DE PAU", 26, k_Tolerancia, TextAlign::Center, false);
    m_DerrapagemTexto->setBold(true);
    m_Derrapagem->object()->setActive(false);

    m_Dica = Texto(area, "Dica", Placement::at(anchor::kTop, {0, -172}, {900, 48}), "", 36, k_Prancha,
                   TextAlign::Center, false);
    m_Dica->setBold(true);
    // It stands on the game itself, with no banner behind it.
    m_Dica->setOutline(0.14f, Color::black());
    m_Dica->object()->setActive(false);
    // Must match the colour the hint was built with, or the first comparison in Dica would go
    // wrong.
    m_CorDaDica = k_Prancha;
}

void HudDaAula::Desistir() {
    Pointers::select(nullptr);
    if (const Ref<AutoEscolaManager> aula = AutoEscolaManager::Instancia()) aula->Cancelar();
}

// An empty text hides the line but keeps m_DicaEscrita, so showing the same hint again needs no
// rewrite.
void HudDaAula::Dica(std::string_view texto, Color cor) {
    const bool mostrar = !texto.empty();
    Ligar(m_Dica->object(), mostrar);
    if (!mostrar) return;
    if (texto != m_DicaEscrita) {
        m_DicaEscrita = texto;
        m_Dica->setText(texto);
    }
    if (!MesmaCor(cor, m_CorDaDica)) {
        m_CorDaDica = cor;
        m_Dica->setColor(cor);
    }
    // A stop order pulses between 0.88 and 1.12 of its size, about once every 0.9 s. Unscaled time
    // keeps the beat independent of the game's speed, and other colours put the scale back to 1.
    const float escala = MesmaCor(cor, k_Pare) ? 1 + 0.12f * std::sin(7 * Time::unscaledNow()) : 1;
    m_Dica->transform()->setLocalScale(Vec3::one() * escala);
}

void HudDaAula::onUpdate() {
    const Ref<AutoEscolaManager> aula = AutoEscolaManager::Instancia();
    if (!aula || aula->Estado() != EstadoDaAula::Rodando) return Fechar();
    // Drawn above the pause screen, the banner would cover its map, and its give-up button would take taps there.
    const bool pausado = KelsaControles::Pausa::Pausado();
    // Equal values mean the canvas is in the wrong state for the pause. The canvas is switched off
    // and not the object, so that this update keeps running and can switch it on again.
    if (m_Canvas->enabled() == pausado) m_Canvas->setEnabled(!pausado);
    if (pausado) return;
    const bool moto = aula->Tipo() == TipoDeAula::Moto;

    // Offsets from the top are negative: a speedometer 60 high puts the banner at -72, and wanted
    // stars push it lower still.
    float alvo = -(KelsaHud::VelocimetroSimples::Altura() + 12);
    if (ZavivuvAzuv::NivelDeProcura::Estrelas() >= 1) alvo -= k_AlturaDasEstrelas;
    if (!math::approximately(m_Tarja->position().y, alvo)) m_Tarja->setPosition({m_Tarja->position().x, alvo});

    const float restante = aula->Restante();
    // The whole second serves as the key, so the clock text is rewritten once a second and not
    // every frame.
    const int segundo = math::floorToInt(restante);
    if (segundo != m_SegundoEscrito) {
        m_SegundoEscrito = segundo;
        m_Relogio->setText(Habilitacao::Relogio(restante));
    }
    if ((restante <= 20) != m_RelogioVermelho) {
        m_RelogioVermelho = restante <= 20;
        m_Relogio->setColor(m_RelogioVermelho ? k_Aviso : k_Branco);
    }

    // The first point is not counted: 6 points with 4 reached read 3/5 and fill 0.6 of the bar.
    // The minimum of 1 keeps the division below from having a zero divisor.
    const int total = std::max(aula->Total() - 1, 1);
    const int feitos = std::clamp(aula->Cumpridos() - 1, 0, total);
    if (feitos != m_FeitosEscritos || total != m_TotalEscrito) {
        m_FeitosEscritos = feitos;
        m_TotalEscrito = total;
        m_Pontos->setText(fmt::format("PONTO {}/{}", feitos, total));
        m_Preenchida->setAnchors({0, 0},
                                 {std::clamp(static_cast<float>(feitos) / static_cast<float>(total), 0.f, 1.f), 1});
    }
    Ligar(m_Regra->object(), moto);

    const float derrapagem = aula->Derrapagem();
    const bool comMedidor = !moto && derrapagem > 0.01f;
    Ligar(m_Derrapagem->object(), comMedidor);
    if (comMedidor && derrapagem != m_DerrapagemEscrita) {
        m_DerrapagemEscrita = derrapagem;
        const float cheia = std::clamp(derrapagem, 0.f, 1.f);
        const Color cor = lerp(k_Tolerancia, k_Aviso, cheia);
        m_DerrapagemBarra->setAnchors({0, 0}, {cheia, 1});
        m_DerrapagemCheia->setColor(cor);
        m_DerrapagemTexto->setColor(cor);
        m_DerrapagemTexto->setText(derrapagem > 0.6f ? "ENDIREITE O CARRO!" : "CAVALINHO DE PAU");
    }

    if (!moto) return Dica({}, k_Prancha);
    // The order sets which hint wins: a count under way, then a stop ahead, then the leave to go
    // on, then the plank.
    const bool parada = aula->ParadaAtiva() >= 0;
    const bool rampa = aula->TipoDaParada() == TipoDeParada::Rampa;
    if (parada && aula->ContandoAParada()) {
        // Rounded up, so 2.1 s left reads 3 and 0 appears when the hold is over. The text is built
        // again when the number or the kind of stop changes.
        const int segundos = math::ceilToInt(aula->SegundosDaParada());
        if (segundos != m_ParadaEscrita || rampa != m_RampaEscrita || m_DicaDaParada.empty()) {
            m_ParadaEscrita = segundos;
            m_RampaEscrita = rampa;
            m_DicaDaParada = fmt::format("{}{}s", rampa ? "SEGURE O FREIO — " : "PARADO — ", segundos);
        }
        Dica(m_DicaDaParada, k_Contando);
    } else if (parada) {
        Dica(rampa ? "PARE NA SUBIDA, ANTES DA LINHA" : "PARE — PARE ANTES DA FAIXA", k_Pare);
    } else if (aula->PodeSeguir()) {
        Dica("PODE SEGUIR", k_Siga);
    } else if (aula->NaPrancha()) {
        Dica("PRANCHA — NÃO SAIA DE CIMA DA FAIXA", k_Prancha);
    } else {
        Dica({}, k_Prancha);
    }
}

} // namespace KelsaAutoEscola
