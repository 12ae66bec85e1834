/*
 * Takes a photo through a routine that hides the phone, waits for a frame to be drawn without it,
 * saves the picture and brings the phone back. The selfie camera, opened and closed along with the
 * app, is tried first, and a capture of the whole screen is the fallback. A flash, a caption and a
 * phone notice then report the result.
 */
#include "game/phone/apps/AppCamera.h"

#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "game/phone/Celular.h"
#include "game/phone/photo/ArquivoDeFoto.h"
#include "game/phone/photo/SelfieDoCelular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using namespace PecasDoMolejo;

constexpr float k_TempoDoFlash = 0.25f;
constexpr float k_ForcaDoFlash = 0.8f;

/// The fallback without a selfie: the whole screen, straight into the data folder. Returns the file's bare name.
std::optional<std::string> CapturarATela(const std::string& nome) {
    const Result<Image> tela = Graphics::captureScreen();
    // A failed capture is passed on as the same kind of result as a failed write, so one branch
    // below logs either.
    const Result<std::string> caminho =
        tela ? ArquivoDeFoto::Gravar(*tela, nome, Files::dataFolder()) : Failure{tela.error()};
    if (caminho) return Files::nameOf(*caminho);
    Log::warning("[Celular] nao consegui salvar a foto: {}", caminho.error());
    return std::nullopt;
}

} // namespace

void AppCamera::AoHospedar() {
    if (m_BotaoDisparo) m_BotaoDisparo->clicked.add(this, &AppCamera::Disparar);
}

void AppCamera::AoAbrir() {
    Cor(m_Flash, Color::white().withAlpha(0));
    Escrever(m_Legenda, "Toque para fotografar");
    SelfieDoCelular::Abrir(this, m_Visor);
}

void AppCamera::AoFechar() {
    SelfieDoCelular::Fechar(this);
}

void AppCamera::Disparar() {
    // The flag stays set until the flash has faded and the result is written, so presses before
    // then are ignored.
    if (!m_Fotografando && isActiveAndEnabled()) startRoutine(Fotografar());
}

void AppCamera::MostrarOCelular(bool mostrar) {
    if (m_Visor && m_Visor->activeSelf() != mostrar) m_Visor->setActive(mostrar);
    // Disabling the canvas stops the phone being drawn while its object stays active; deactivating
    // the object could stop the routine that has to show it again.
    if (const Ref<Canvas> canvas = m_Celular ? m_Celular->get<Canvas>() : nullptr) canvas->setEnabled(mostrar);
}

Routine AppCamera::Fotografar() {
    m_Fotografando = true;
    // Closing the app stops the routine, and must not leave the phone hidden.
    const Finally terminar([this] {
        m_Fotografando = false;
        MostrarOCelular(true);
    });
    const std::string nome = ArquivoDeFoto::NomeDeAgora();
    MostrarOCelular(false);
    // The hiding only counts once a frame has been drawn, so the picture waits for the end of this
    // one.
    co_await endOfFrame();
    std::optional<std::string> salva = SelfieDoCelular::Fotografar(this, nome);
    if (!salva) salva = CapturarATela(nome);
    co_await nextFrame();
    co_await endOfFrame();
    // Shown again before the flash, which plays on the app's own screen.
    MostrarOCelular(true);

    auto piscar = Piscar();
    co_await piscar;
    Escrever(m_Legenda, salva ? "Foto salva" : "Não consegui salvar a foto.");
    AvisarNoCelular(salva ? "Foto salva: " + *salva : "Não consegui salvar a foto.");
}

Routine AppCamera::Piscar() {
    // Fades on unscaled time, so it also finishes while the game is paused: after 0.1 s the alpha
    // is 0.8 * (1 - 0.4) = 0.48. The picture is checked again on each pass, as it may go away
    // between frames.
    for (float passou = 0; m_Flash && passou < k_TempoDoFlash; passou += Time::unscaledDelta()) {
        m_Flash->setAlpha(k_ForcaDoFlash * (1 - passou / k_TempoDoFlash));
        co_await nextFrame();
    }
    if (m_Flash) m_Flash->setAlpha(0);
}

} // namespace KelsaCelular
