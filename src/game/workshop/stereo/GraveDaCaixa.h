#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// A stereo's equaliser: a bass shelf, a treble shelf and an optional low cut, then a soft limiter. The player's bass
/// and treble settings are added to its own gains.
class GraveDaCaixa : public Behaviour {
public:
    /// One immutable set; each stage is b0, b1, b2, a1, a2, divided by a0.
    struct Coeficientes {
        std::array<float, 5> Grave{1, 0, 0, 0, 0};
        std::array<float, 5> Agudo{1, 0, 0, 0, 0};
        std::array<float, 5> Corte{1, 0, 0, 0, 0};
        bool UsarCorte = false;
        float Entrada = 1;
    };

    static constexpr int k_MaxCanais = 8;

    GraveDaCaixa() = default;
    GraveDaCaixa(const GraveDaCaixa& outro);

    void onCreate();
    void onEnable();
    void onDisable();

    /// Clamped to 0..20 dB, 30..250 Hz, -12..12 dB and 0..400 Hz.
    void Configurar(float graveDb, float frequenciaDoGrave, float agudoDb, float corte);
    float GraveDb() const { return m_GraveDb; }
    float AgudoDb() const { return m_AgudoDb; }
    float FrequenciaDoGrave() const { return m_FrequenciaDoGrave; }
    float Corte() const { return m_Corte; }
    /// The set the audio thread uses now; null before the first.
    const Coeficientes* Atuais() const;

    /// The audio thread's side, shared with the source's mixer.
    class Processador;
    /// Filters an interleaved block in place.
    void Processar(std::span<float> bloco, int canais);

    static std::array<float, 5> Prateleira(bool grave, float frequencia, float ganhoDb, int taxa);
    static std::array<float, 5> PassaAlta(float frequencia, int taxa);
    static float Limitar(float x);

private:
    void Recalcular();
    void Instalar();

    Transient<std::shared_ptr<Processador>> m_Processador;
    int m_Taxa = 48000;
    float m_GraveDb = 0;
    float m_FrequenciaDoGrave = 80;
    float m_AgudoDb = 0;
    float m_Corte = 0;
};

} // namespace KelsaVadarez
