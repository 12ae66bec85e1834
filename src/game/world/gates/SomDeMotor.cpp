/*
 * Synthesises a looping hum and a short clack the first time each is needed, and keeps both clips
 * in statics that the instances share until `Zerar`. An instance puts two sources on its owner:
 * one loops the hum, with volume and pitch set from the speed it is fed, and the other plays the
 * clack once per strike. `Atualizar` also fades, starts and stops the hum, so it must go on being
 * called after the motor halts, or the hum holds its last volume until `Parar`.
 */
#include "game/world/gates/SomDeMotor.h"

#include "engine/audio/SoundSource.h"
#include "game/boot/settings/ConfiguracoesAudio.h"

namespace KelsaPortoes {
namespace {

constexpr int kTaxa = 22050;

Static<Asset<SoundClip>> s_Zumbido;
Static<Asset<SoundClip>> s_Clac;

float Seno(float hertz, float t, float fase = 0) {
    return std::sin(math::kTau * hertz * t + fase);
}

/// `onda` gets the time, and noise that is duller the lower `brilho` is.
template <class Onda> std::vector<float> Sintetizar(int amostras, int semente, float brilho, Onda onda) {
    // The fixed seed gives a clip rebuilt after `Zerar` the same noise.
    Rng acaso(semente);
    std::vector<float> dados(amostras);
    float ruido = 0;
    for (int i = 0; i < amostras; ++i) {
        ruido += (acaso.range(-1, 1) - ruido) * brilho;
        dados[i] = onda(float(i) / kTaxa, ruido);
    }
    return dados;
}

std::vector<float> Normalizar(std::vector<float> dados, float pico) {
    // The floor keeps silent samples from causing a division by zero.
    float maior = 0.000001f;
    for (const float amostra : dados) maior = math::max(maior, math::abs(amostra));
    for (float& amostra : dados) amostra *= pico / maior;
    return dados;
}

Asset<SoundClip> Zumbido() {
    if (s_Zumbido) return s_Zumbido;
    constexpr int kEmenda = 2756;
    std::vector<float> dados = Sintetizar(kTaxa + kEmenda, 2209, 0.12f, [](float t, float ruido) {
        const float base = 0.55f * Seno(100, t) + 0.3f * Seno(200, t, 0.7f) + 0.14f * Seno(300, t, 1.9f);
        const float apito = 0.1f * Seno(820, t) * (0.6f + 0.4f * Seno(7, t));
        return (base * (1 + 0.08f * Seno(3.3f, t)) + apito + 0.25f * ruido) * 0.5f;
    });
    // The tail fades into the start, so that the loop has no seam.
    for (int i = 0; i < kEmenda; ++i) dados[i] = math::lerp(dados[kTaxa + i], dados[i], float(i) / kEmenda);
    // Index 0 now holds the sample generated right after the last one kept, so the wave runs on
    // across the wrap, and the loop lasts one second.
    dados.resize(kTaxa);
    return *s_Zumbido = SoundClip::fromSamples("Motor do portao", Normalizar(std::move(dados), 0.6f), 1, kTaxa);
}

Asset<SoundClip> Clac() {
    if (s_Clac) return s_Clac;
    // 4851 samples are 0.22 s, by when the slowest decay is down to exp(-3.96), about 2%.
    std::vector<float> dados = Sintetizar(4851, 77, 0.35f, [](float t, float ruido) {
        return 0.6f * Seno(95, t) * std::exp(-18 * t) + 0.7f * ruido * std::exp(-60 * t) +
               0.18f * Seno(1650, t) * std::exp(-45 * t);
    });
    return *s_Clac = SoundClip::fromSamples("Batente do portao", Normalizar(std::move(dados), 0.85f), 1, kTaxa);
}

Ref<SoundSource> Fonte(SceneObject& dono, float alcance) {
    const Ref<SoundSource> fonte = dono.add<SoundSource>();
    fonte->setSpatialBlend(1);
    fonte->setMinDistance(2);
    fonte->setMaxDistance(alcance);
    fonte->setDopplerLevel(0);
    fonte->setPriority(150);
    fonte->setVolume(0);
    return fonte;
}

} // namespace

SomDeMotor::SomDeMotor(SceneObject& dono, float volume, float tom, float alcance)
    : m_Motor(Fonte(dono, alcance)), m_Batida(Fonte(dono, alcance)), m_Volume(volume), m_Tom(tom) {
    m_Motor->setClip(Zumbido());
    m_Motor->setLooping(true);
    m_Batida->setVolume(1);
}

void SomDeMotor::Atualizar(float rapidez, float dt) {
    rapidez = math::min(rapidez, 1);
    // At half speed and volume 0.55 the target is 0.775 * 0.55, about 0.43; at 1% of top speed or
    // less it is silence.
    const float alvo = rapidez > 0.01f ? (0.55f + 0.45f * rapidez) * m_Volume : 0;
    // Rising from silence to 0.55 takes about 0.09 s, and dying away twice as long.
    m_Atual = math::moveTowards(m_Atual, alvo, (alvo > m_Atual ? 6 : 3) * dt);
    if (m_Atual <= 0.001f) {
        if (m_Motor->isPlaying()) m_Motor->stop();
        return;
    }
    if (!m_Motor->isPlaying()) {
        m_Motor->setTime(Random::range(0, 0.9f));
        m_Motor->play();
    }
    m_Motor->setVolume(m_Atual * KelsaUI::ConfiguracoesAudio::FatorEfeitos());
    m_Motor->setPitch((0.85f + 0.25f * rapidez) * m_Tom);
}

void SomDeMotor::Bater(float forca) {
    if (forca <= 0.02f) return;
    m_Batida->setPitch(m_Tom * Random::range(0.92f, 1.06f));
    m_Batida->playOnce(Clac(), m_Volume * 1.4f * forca * KelsaUI::ConfiguracoesAudio::FatorEfeitos());
}

void SomDeMotor::Parar() {
    m_Atual = 0;
    if (m_Motor) m_Motor->stop();
}

void SomDeMotor::Zerar() {
    *s_Zumbido = *s_Clac = nullptr;
}

} // namespace KelsaPortoes
