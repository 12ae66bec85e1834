/*
 * Plays a cut-scene in which a camera of its own circles a point while a reward card is on screen,
 * then calls back whoever asked for it. Tocar creates the object, fills in its fields and records
 * it as the running scene; onStart builds the black panels, waits for Rodar to finish, then clears
 * the record and destroys the object. Rodar hides both camera cuts behind a black screen. The
 * player's input and the main camera are borrowed for the duration, and onDestroy gives them back
 * as well, so a scene cut short does not keep them.
 */
#include "game/economy/houses/CenaDaMansao.h"

#include "engine/audio/SoundClip.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/CasasDoJogador.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/TelaDeConclusao.h"
#include "game/phone/Celular.h"

namespace KelsaEconomia {
namespace {

// Seconds.
constexpr float k_Escurecer = 0.35f, k_Clarear = 0.6f, k_EntrarAsFaixas = 0.7f, k_Voltar = 0.5f, k_VooMinimo = 6.5f;
constexpr float k_Faixa = 0.12f; ///< Of the screen's height.
// Degrees around the centre: the flight sweeps from 35 to 160, a turn of 125.
constexpr float k_RumoDe = 35, k_RumoAte = 160;
constexpr float k_RaioDe = 85, k_RaioAte = 30;
constexpr float k_AlturaDe = 45, k_AlturaAte = 7;
// The aim starts this far below the centre and rises to it by the end of the flight.
constexpr float k_MiraDe = -4;
constexpr Color k_Dourado{1.0f, 0.83f, 0.32f};
constexpr int k_Ordem = 990;

Static<Ref<CenaDaMansao>> s_Atual;

} // namespace

bool CenaDaMansao::Rodando() {
    return bool(*s_Atual);
}

void CenaDaMansao::Zerar() {
    *s_Atual = nullptr;
}

void CenaDaMansao::Tocar(Callback<> aoTerminar) {
    Tocar(std::move(aoTerminar), CasasDoJogador::CentroDaMansao, {}, {}, 1, 0);
}

void CenaDaMansao::Tocar(Callback<> aoTerminar, Vec3 centro, std::string linha, std::string extra, float escala,
                         float alturaMinima) {
    // The callback of a dropped call is dropped with it, so a caller must not count on being
    // called back when a scene was already running.
    if (Rodando()) return;
    const Ref<CenaDaMansao> cena = SceneObject::create("Cena da Mansao")->add<CenaDaMansao>();
    cena->m_AoTerminar = std::move(aoTerminar);
    cena->m_Centro = centro;
    cena->m_Linha = linha.empty() ? "VOCÊ COMPROU A MANSÃO" : std::move(linha);
    cena->m_Extra = extra.empty() ? "NOVA CASA ADQUIRIDA" : std::move(extra);
    // The floor keeps the camera off the centre: at 0.1 the flight still ends with a radius of 30
    // * 0.1 = 3.
    cena->m_Escala = math::max(escala, 0.1f);
    cena->m_AlturaMinima = alturaMinima;
    *s_Atual = cena;
}

Routine CenaDaMansao::onStart() {
    MontarATela();
    auto cena = Rodar();
    co_await cena;
    // The record is cleared before the callback runs, so the callback finds Rodando() false and
    // may open a screen or start another scene.
    Zerar();
    destroy(object());
    if (m_AoTerminar) m_AoTerminar();
}

// After a normal ending Rodar has already released the input; m_Jogador is then null and the
// second release changes nothing.
void CenaDaMansao::onDestroy() {
    DesligarCamera();
    TravarInput(false);
}

void CenaDaMansao::MontarATela() {
    const Ref<Canvas> tela =
        ui::overlay("Tela da cena da mansao", k_Ordem, CanvasScaling::blend(ui::kReferenceSize), this);
    m_FaixaDeCima = ui::panel(tela, "Faixa de cima", Placement::fill(), Color::black());
    m_FaixaDeBaixo = ui::panel(tela, "Faixa de baixo", Placement::fill(), Color::black());
    m_Preto = ui::panel(tela, "Preto", Placement::fill(), Color::black());
    Faixas(0);
    Preto(0);
}

Routine CenaDaMansao::Rodar() {
    KelsaTrabalhos::AvisoDeAcao::Limpar();
    // The phone gives his input back as it closes, so it closes before the scene takes it; its card would cover ours.
    if (const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia(); celular && celular->Ligado())
        celular->Fechar();
    TravarInput(true);
    // Unscaled time here and in the loops below keeps the scene's pace independent of the game's
    // time scale.
    for (float t = 0; t < k_Escurecer; t += Time::unscaledDelta()) {
        Preto(t / k_Escurecer);
        co_await nextFrame();
    }

    // Fully black before the camera cuts to the sky, so the jump is never seen.
    Preto(1);
    LigarCamera();
    Voo(0);
    const float musica =
        KelsaTrabalhos::TelaDeConclusao::MostrarComSom("PARABÉNS!", m_Linha, m_Extra, nullptr, k_Dourado);
    // The flight lasts as long as the card's sound, but at least 6.5 s.
    const float duracao = math::max(musica, k_VooMinimo);
    Log::info("[Casas] cena da mansao: {:.1f} s.", duracao);
    for (float t = 0; t < duracao; t += Time::unscaledDelta()) {
        // The larger of two ramps wins: one clears the black over the first 0.6 s, the other
        // brings it back over the last 0.35 s. In a 6.5 s flight the level is 0.5 at t = 0.3,
        // negative and so clamped to 0 in the middle, and 0.5 again at t = 6.325.
        Preto(math::max(1 - t / k_Clarear, 1 - (duracao - t) / k_Escurecer));
        Faixas(math::smooth01(t / k_EntrarAsFaixas));
        Voo(t / duracao);
        co_await nextFrame();
    }

    // The last pass of the loop can stop a little short of full black, so it is forced before the
    // camera cuts back.
    Preto(1);
    DesligarCamera();
    Faixas(0);
    TravarInput(false);
    // One more frame under black before the picture starts to clear. Input is already back, so the
    // player can move during the half second of fading.
    co_await nextFrame();
    for (float t = 0; t < k_Voltar; t += Time::unscaledDelta()) {
        Preto(1 - t / k_Voltar);
        co_await nextFrame();
    }
}

// Accepts levels outside 0 to 1, which the flight's ramps produce; near zero the panel is switched
// off rather than left on and transparent.
void CenaDaMansao::Preto(float nivel) {
    m_Preto->setAlpha(math::clamp01(nivel));
    m_Preto->setEnabled(nivel > 0.001f);
}

void CenaDaMansao::Faixas(float nivel) {
    // Each bar takes up to 12% of the height. At level 0.5 altura is 0.06, so the top bar spans
    // 0.94 to 1 and the bottom one 0 to 0.06.
    const float altura = math::clamp01(nivel) * k_Faixa;
    m_FaixaDeCima->uiRect()->setAnchors({0, 1 - altura}, {1, 1});
    m_FaixaDeBaixo->uiRect()->setAnchors({0, 0}, {1, altura});
    for (const Ref<Picture>& faixa : {m_FaixaDeCima, m_FaixaDeBaixo}) faixa->setEnabled(altura > 0.0005f);
}

void CenaDaMansao::LigarCamera() {
    m_Principal = Camera::main();
    // m_Camera stays null, which Voo and DesligarCamera both check, so the card, the bars and the
    // fades still play.
    if (!m_Principal) return Log::warning("[Casas] sem Camera.main: a cena da mansao roda sem a camera aerea.");

    m_Camera = add<Camera>();
    // As it drew before any view silenced it.
    m_Camera->settings() = KelsaCelular::CameraEmprestada::Original(m_Principal);
    if (m_Camera->background == Background::Keep) m_Camera->background = Background::Sky;
    m_Camera->depth += 5;
    m_Camera->nearPlane = 0.3f;
    // The flight starts about 96 units from the centre at scale 1 (radius 85, height 45), and the
    // scenery lies beyond it.
    m_Camera->farPlane = math::max(m_Camera->farPlane, 400);
    m_Camera->fieldOfView = 50;
    m_Calada.Calar(m_Principal, false);
}

void CenaDaMansao::DesligarCamera() {
    m_Calada.Devolver();
    m_Principal = nullptr;
    // The aerial camera is switched off here and goes when the scene's object is destroyed.
    if (m_Camera) m_Camera->setEnabled(false);
}

// The heading eases at both ends, while radius and height close in fast and then brake. Halfway at
// scale 1, suave is 0.5 and freando is 1 - 0.5^3 = 0.875, which gives a heading of 97.5, a radius
// of about 36.9 and a height of 11.75.
void CenaDaMansao::Voo(float progresso) {
    if (!m_Camera) return;
    const float suave = math::smooth01(progresso);
    const float freando = 1 - std::pow(1 - math::clamp01(progresso), 3.0f);
    const float rumo = math::lerp(k_RumoDe, k_RumoAte, suave);
    const float raio = math::lerp(k_RaioDe, k_RaioAte, freando) * m_Escala;
    // The minimum height is applied after scaling, so it is in world units whatever the scale.
    const float altura = math::max(math::lerp(k_AlturaDe, k_AlturaAte, freando) * m_Escala, m_AlturaMinima);

    const Vec3 posicao = m_Centro + Vec3(math::sinDeg(rumo) * raio, altura, math::cosDeg(rumo) * raio);
    const Vec3 olhar = m_Centro + Vec3::up() * math::lerp(k_MiraDe, 0, suave) - posicao;
    // A direction of almost no length cannot be turned into a rotation, so the camera then looks
    // forward.
    transform()->setPose(posicao, Quat::look(olhar.lengthSquared() < 0.01f ? Vec3::forward() : olhar));
}

// The motor is looked up when locking and remembered, so the release goes to the motor that was
// locked even if the active player has changed since. Releasing without a lock does nothing.
void CenaDaMansao::TravarInput(bool travar) {
    if (const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto(); travar && jogador)
        m_Jogador = jogador->get<onfoot::CharacterMotor>();
    if (m_Jogador) m_Jogador->setTakesGameplayInput(!travar);
    if (!travar) m_Jogador = nullptr;
}

} // namespace KelsaEconomia
