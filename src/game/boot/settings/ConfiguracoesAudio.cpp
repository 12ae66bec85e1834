/*
 * Holds one shared set of sound levels, read from the settings store on first need, and turns it
 * into volume factors. A new set is clamped, kept, written to the master volume, the clip engines
 * and the mixer, announced through the event, and then saved. Whoever plays other sounds reads the
 * factors, which also carry a muffling value that stays in memory. The same writing runs at boot
 * and after each scene load.
 */
#include "game/boot/settings/ConfiguracoesAudio.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundGroup.h"
#include "engine/platform/Settings.h"
#include "framework/clip_engine/FnxEngineSound.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/vehicles/car_bridge/VektEngineSound.h"

namespace KelsaUI {
namespace {

constexpr std::string_view k_Chave = "KelsaUI.Audio.";
/// The lowest master volume that a clip engine is given.
constexpr float k_MotorMinimo = 0.1f;
constexpr float k_AbafamentoMinimo = 0.05f;
// Smaller changes of the muffling are ignored, which spares the mixer and the listeners.
constexpr float k_MenorMudanca = 0.001f;
/// -80 dB, the floor of a group's volume.
constexpr float k_MenorFracao = 0.0001f;

// Ties a stored key to its field, so that loading, clamping and saving all walk the same table.
struct Nivel {
    std::string_view Nome;
    int EstadoAudio::*Campo;
};

constexpr Nivel k_Niveis[] = {
    {"geral", &EstadoAudio::Geral}, {"musica", &EstadoAudio::Musica},     {"efeitos", &EstadoAudio::Efeitos},
    {"motor", &EstadoAudio::Motor}, {"ambiente", &EstadoAudio::Ambiente}, {"sirene", &EstadoAudio::Sirene},
};

Static<EstadoAudio> s_Atual;
Static<bool> s_Carregado;
Static<float> s_Abafamento{1};

std::string Chave(std::string_view nome) {
    return std::string(k_Chave).append(nome);
}

// Level 80 under a muffling of 0.5 gives 0.4.
float Abafado(int nivel) {
    return float(nivel) / 100 * s_Abafamento;
}

} // namespace

Static<Event<>> ConfiguracoesAudio::AoMudar;

// Removing the handler before adding it keeps a single subscription if boot runs again.
void ConfiguracoesAudio::NoBoot() {
    s_Abafamento = 1;
    Reaplicar();
    Scenes::loaded.remove(AoCarregarCena);
    Scenes::loaded.add(AoCarregarCena);
}

void ConfiguracoesAudio::AoCarregarCena(Scene, LoadMode) {
    Escrever();
}

EstadoAudio ConfiguracoesAudio::Atual() {
    Garantir();
    return s_Atual;
}

EstadoAudio ConfiguracoesAudio::Padrao() {
    return {.Geral = 80, .Musica = 60, .Efeitos = 80, .Motor = 100, .Ambiente = 70, .Sirene = 50, .Mudo = false};
}

void ConfiguracoesAudio::Aplicar(EstadoAudio estado) {
    *s_Atual = Sanear(estado);
    // Must be set before Escrever, whose factors go through Garantir: otherwise the stored levels
    // would be loaded over the new ones.
    s_Carregado = true;
    Escrever();
    Salvar();
}

void ConfiguracoesAudio::Reaplicar() {
    Garantir();
    Escrever();
}

float ConfiguracoesAudio::FatorGeral() {
    return Atual().Mudo ? 0 : float(Atual().Geral) / 100;
}

float ConfiguracoesAudio::FatorMusica() {
    return Abafado(Atual().Musica);
}

float ConfiguracoesAudio::FatorEfeitos() {
    return Abafado(Atual().Efeitos);
}

float ConfiguracoesAudio::FatorMotor() {
    return Abafado(Atual().Motor);
}

float ConfiguracoesAudio::FatorAmbiente() {
    return Abafado(Atual().Ambiente);
}

float ConfiguracoesAudio::FatorSirene() {
    return Abafado(Atual().Sirene);
}

float ConfiguracoesAudio::Abafamento() {
    return s_Abafamento;
}

void ConfiguracoesAudio::DefinirAbafamento(float valor) {
    valor = math::clamp(valor, k_AbafamentoMinimo, 1);
    // The comparison is with the last accepted value, so a slow fade still gets through once its
    // small steps add up.
    if (std::abs(valor - s_Abafamento) < k_MenorMudanca) return;
    s_Abafamento = valor;
    EscreverNoMixerDoVkt(FatorEfeitos());
    AoMudar.raise();
}

void ConfiguracoesAudio::Garantir() {
    if (s_Carregado) return;
    s_Carregado = true;
    EstadoAudio lido = Padrao();
    // The default already in the field is the fallback, so a missing key leaves it as it was.
    for (const Nivel& nivel : k_Niveis) lido.*nivel.Campo = Settings::getInt(Chave(nivel.Nome), lido.*nivel.Campo);
    lido.Mudo = Settings::getBool(Chave("mudo"), lido.Mudo);
    *s_Atual = Sanear(lido);
}

EstadoAudio ConfiguracoesAudio::Sanear(EstadoAudio estado) {
    for (const Nivel& nivel : k_Niveis) estado.*nivel.Campo = std::clamp(estado.*nivel.Campo, 0, 100);
    return estado;
}

// With the motor at 25 and no muffling, the factor 0.25 has the root 0.5, which the engine squares
// back to 0.25. The event comes last, when the volumes are already written.
void ConfiguracoesAudio::Escrever() {
    Audio::setVolume(FatorGeral());
    // The root, because a clip engine squares its master volume.
    const float volumeDoMotor = math::clamp(std::sqrt(FatorMotor()), k_MotorMinimo, 1);
    for (const auto& motor : Find::all<clip_engine::FnxEngineSound>(Inactive::Include)) {
        // A car's feed writes this volume itself, every frame.
        if (!motor->getInParent<KelsaCarIntegration::VektEngineSound>(Inactive::Include))
            motor->masterVolume = volumeDoMotor;
    }
    EscreverNoMixerDoVkt(FatorEfeitos());
    AoMudar.raise();
}

void ConfiguracoesAudio::EscreverNoMixerDoVkt(float fracao) {
    const Asset<Vekt_Settings> ajustes = Vekt_Settings::Instance();
    if (!ajustes || !ajustes->audioMixer) return;
    // A fraction of 0.5 gives about -6 dB. The lower bound keeps zero away from the logarithm,
    // which would be minus infinity.
    ajustes->audioMixer->setParameter("volume", 20 * std::log10(std::max(fracao, k_MenorFracao)));
}

void ConfiguracoesAudio::Salvar() {
    for (const Nivel& nivel : k_Niveis) Settings::setInt(Chave(nivel.Nome), (*s_Atual).*nivel.Campo);
    Settings::setBool(Chave("mudo"), s_Atual.Mudo);
    Settings::save();
}

} // namespace KelsaUI
