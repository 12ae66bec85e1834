/*
 * Shapes a sound source's output, with the work split between the main thread and the audio
 * thread. Configurar and the player's settings event both lead to Recalcular, which builds a fresh
 * coefficient set and publishes it to Processador. The mixer's process call picks up the latest
 * set at the start of a block and keeps it to the end. Processador is held by shared_ptr, so it
 * can outlive the component.
 */
#include "game/workshop/stereo/GraveDaCaixa.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SampleFilter.h"
#include "engine/audio/SoundSource.h"
#include "game/workshop/stereo/AjusteDoSom.h"

#include <atomic>

namespace KelsaVadarez {

/// What the mixer calls. It owns its state and reads only the set last published, so the component can go at any
/// moment.
class GraveDaCaixa::Processador : public SampleFilter {
public:
    void process(std::span<float> bloco, int canais, double) override { Processar(bloco, canais); }

    /// Main thread. A set stays alive for the next few publications, far longer than the one block for which the
    /// audio thread may still read it, so that thread never frees one.
    void Publicar(std::shared_ptr<const Coeficientes> coef) {
        // The raw pointer is taken before the move empties coef. The set enters the ring before
        // its pointer is published, so the audio thread cannot see one that nobody owns; with 8
        // slots, the ninth publication lets go of the first.
        const Coeficientes* novo = coef.get();
        m_Guardados[m_Proximo++ % m_Guardados.size()] = std::move(coef);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Coef.store(novo, std::memory_order_release);
        m_Atual = novo;
    }
    const Coeficientes* Atuais() const { return m_Atual; }

    void Processar(std::span<float> bloco, int canais) {
        const Coeficientes* coef = m_Coef.load(std::memory_order_acquire);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // Before the first publication, or for a block shorter than one frame, the samples pass
        // unchanged. Channels beyond k_MaxCanais do too.
        if (canais <= 0 || !coef || bloco.size() < size_t(canais)) return;
        const int usados = std::min(canais, k_MaxCanais);
        const size_t quadros = bloco.size() / size_t(canais);
        for (size_t q = 0; q < quadros; ++q) {
            float* quadro = bloco.data() + q * size_t(canais);
            for (int c = 0; c < usados; ++c) {
                // Six floats per channel, two for each stage, kept from block to block: channel 2
                // starts at index 12.
                float* estado = m_Estado.data() + 6 * c;
                float x = quadro[c] * coef->Entrada;
                x = Biquad(coef->Grave, estado[0], estado[1], x);
                x = Biquad(coef->Agudo, estado[2], estado[3], x);
                if (coef->UsarCorte) x = Biquad(coef->Corte, estado[4], estado[5], x);
                quadro[c] = Limitar(x);
            }
        }
    }

private:
    // Transposed direct form II, where k[3] and k[4] are a1 and a2. A non-finite result clears
    // both delays and yields silence for that sample; left in the feedback it would spoil the
    // samples that follow.
    static float Biquad(const std::array<float, 5>& k, float& s1, float& s2, float x) {
        const float y = k[0] * x + s1;
        if (!std::isfinite(y)) {
            s1 = s2 = 0;
            return 0;
        }
        s1 = s2 + k[1] * x - k[3] * y;
        s2 = k[2] * x - k[4] * y;
        return y;
    }

    std::atomic<const Coeficientes*> m_Coef = nullptr;
    std::array<std::shared_ptr<const Coeficientes>, 8> m_Guardados; ///< Main thread only.
    size_t m_Proximo = 0;
    const Coeficientes* m_Atual = nullptr;
    std::array<float, 6 * k_MaxCanais> m_Estado{}; ///< Audio thread only.
};

// m_Processador is not copied. The copy builds its own in Instalar or Recalcular, since two
// sources sharing one would mix their filter histories.
GraveDaCaixa::GraveDaCaixa(const GraveDaCaixa& outro)
    : Behaviour(outro), m_Taxa(outro.m_Taxa), m_GraveDb(outro.m_GraveDb),
      m_FrequenciaDoGrave(outro.m_FrequenciaDoGrave), m_AgudoDb(outro.m_AgudoDb), m_Corte(outro.m_Corte) {}

void GraveDaCaixa::onCreate() {
    m_Taxa = std::max(Audio::sampleRate(), 8000);
    Instalar();
    Recalcular();
}

void GraveDaCaixa::onEnable() {
    // Removing first keeps a repeated enable from registering the handler twice.
    KelsaSomAutomotivo::AjusteDoSom::AoMudar.remove(this, &GraveDaCaixa::Recalcular);
    KelsaSomAutomotivo::AjusteDoSom::AoMudar.add(this, &GraveDaCaixa::Recalcular);
    Instalar();
    Recalcular();
}

void GraveDaCaixa::onDisable() {
    KelsaSomAutomotivo::AjusteDoSom::AoMudar.remove(this, &GraveDaCaixa::Recalcular);
    if (const Ref<SoundSource> fonte = get<SoundSource>(); fonte && m_Processador) fonte->removeFilter(m_Processador);
}

void GraveDaCaixa::Instalar() {
    if (!m_Processador) m_Processador = std::make_shared<Processador>();
    if (const Ref<SoundSource> fonte = getOrAdd<SoundSource>()) fonte->addFilter(m_Processador);
}

void GraveDaCaixa::Configurar(float graveDb, float frequenciaDoGrave, float agudoDb, float corte) {
    m_GraveDb = std::clamp(graveDb, 0.0f, 20.0f);
    m_FrequenciaDoGrave = std::clamp(frequenciaDoGrave, 30.0f, 250.0f);
    m_AgudoDb = std::clamp(agudoDb, -12.0f, 12.0f);
    m_Corte = std::clamp(corte, 0.0f, 400.0f);
    m_Taxa = std::max(Audio::sampleRate(), 8000);
    Recalcular();
}

void GraveDaCaixa::Recalcular() {
    using KelsaSomAutomotivo::AjusteDoSom;
    const float g = std::clamp(m_GraveDb + AjusteDoSom::Grave(), -12.0f, 24.0f);
    const float t = std::clamp(m_AgudoDb + AjusteDoSom::Agudo(), -18.0f, 16.0f);
    auto coef = std::make_shared<Coeficientes>();
    coef->Grave = Prateleira(true, m_FrequenciaDoGrave, g, m_Taxa);
    coef->Agudo = Prateleira(false, 3500, t, m_Taxa);
    coef->UsarCorte = m_Corte > 1;
    if (coef->UsarCorte) coef->Corte = PassaAlta(m_Corte, m_Taxa);
    // Lowers the input ahead of the boosts to leave headroom: 10 dB of bass and 5 dB of treble
    // give 4.5 + 1.5 = 6 dB, a factor of about 0.5. Negative gains add nothing back.
    coef->Entrada = std::pow(10.0f, -(0.45f * std::max(g, 0.0f) + 0.3f * std::max(t, 0.0f)) / 20);
    if (!m_Processador) m_Processador = std::make_shared<Processador>();
    m_Processador->Publicar(std::move(coef));
}

const GraveDaCaixa::Coeficientes* GraveDaCaixa::Atuais() const {
    return m_Processador ? m_Processador->Atuais() : nullptr;
}

void GraveDaCaixa::Processar(std::span<float> bloco, int canais) {
    if (!m_Processador) m_Processador = std::make_shared<Processador>();
    m_Processador->Processar(bloco, canais);
}

// Shelf in the well-known audio EQ cookbook form, with slope 1. A is the square root of the
// plateau's amplitude gain: 12 dB gives A of about 2 and a plateau of about 4 times. At 0 dB
// numerator and denominator match, so the sound is unchanged. The 0.45 cap keeps the corner below
// half the sample rate.
std::array<float, 5> GraveDaCaixa::Prateleira(bool grave, float frequencia, float ganhoDb, int taxa) {
    const double A = std::pow(10.0, ganhoDb / 40.0);
    const double w0 = 2 * std::numbers::pi * std::min<double>(frequencia, 0.45 * taxa) / taxa;
    const double c = std::cos(w0);
    const double alfa = std::sin(w0) / 2 * std::numbers::sqrt2;
    const double k = 2 * std::sqrt(A) * alfa;
    double b0, b1, b2, a0, a1, a2;
    if (grave) {
        b0 = A * ((A + 1) - (A - 1) * c + k);
        b1 = 2 * A * ((A - 1) - (A + 1) * c);
        b2 = A * ((A + 1) - (A - 1) * c - k);
        a0 = (A + 1) + (A - 1) * c + k;
        a1 = -2 * ((A - 1) + (A + 1) * c);
        a2 = (A + 1) + (A - 1) * c - k;
    } else {
        b0 = A * ((A + 1) + (A - 1) * c + k);
        b1 = -2 * A * ((A - 1) + (A + 1) * c);
        b2 = A * ((A + 1) + (A - 1) * c - k);
        a0 = (A + 1) - (A - 1) * c + k;
        a1 = 2 * ((A - 1) - (A + 1) * c);
        a2 = (A + 1) - (A - 1) * c - k;
    }
    return {float(b0 / a0), float(b1 / a0), float(b2 / a0), float(a1 / a0), float(a2 / a0)};
}

// Second-order Butterworth high-pass, with Q of about 0.707. The three b terms sum to zero, so a
// constant offset is removed.
std::array<float, 5> GraveDaCaixa::PassaAlta(float frequencia, int taxa) {
    const double w0 = 2 * std::numbers::pi * std::min<double>(frequencia, 0.45 * taxa) / taxa;
    const double c = std::cos(w0);
    const double alfa = std::sin(w0) / 1.4142;
    const double a0 = 1 + alfa;
    return {float((1 + c) / 2 / a0), float(-(1 + c) / a0), float((1 + c) / 2 / a0), float(-2 * c / a0),
            float((1 - alfa) / a0)};
}

// Above 0.8 the excess is bent by tanh, which joins the straight part with the same slope and
// keeps the result within 1. An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95.
float GraveDaCaixa::Limitar(float x) {
    const float m = std::abs(x);
    if (m <= 0.8f) return x;
    return std::copysign(0.8f + 0.2f * std::tanh((m - 0.8f) / 0.2f), x);
}

} // namespace KelsaVadarez
