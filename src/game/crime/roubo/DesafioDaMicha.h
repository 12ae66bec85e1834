#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// One go at forcing an ignition with the T: a needle runs round a dial and each tap must land in the window
/// around a mark. Six hits open the lock; three misses, or a timed go's clock running out, jam it. It allocates
/// nothing, and a tap draws at most one random number.
class DesafioDaMicha {
public:
    static constexpr int Necessarios = 6;
    static constexpr float Duracao = 24;
    /// Seconds of needle travel past the mark still forgiven, for the delay of a touch.
    static constexpr float AtrasoDoToque = 0.12f;
    /// Degrees added to half the window.
    static constexpr float RaioDoPonto = 3;
    /// Seconds after a tap in which taps are ignored.
    static constexpr float k_Trava = 0.23f;
    /// Seconds a miss takes off a timed go's clock.
    static constexpr float k_PenaDoErro = 1.4f;

    enum class Toque { Nada, Acerto, Erro };

    DesafioDaMicha(int semente, bool comRelogio);

    void NovoAlvo();
    void Avancar(float dt);
    Toque Clicar();

    int Acertos() const { return m_Acertos; }
    int Erros() const { return m_Erros; }
    float Restante() const { return m_Restante; }
    float Angulo() const { return m_Angulo; }
    float Alvo() const { return m_Alvo; }
    float UltimaFolga() const { return m_UltimaFolga; }
    bool ComRelogio() const { return m_ComRelogio; }

    float Janela() const { return 34 - 1.5f * float(m_Acertos); }
    float Velocidade() const { return 145 + 13 * float(m_Acertos); }
    float Sentido() const { return m_Acertos % 2 == 0 ? 1.0f : -1.0f; }
    bool Abriu() const { return m_Acertos == Necessarios; }
    bool Quebrou() const { return m_Erros > 2 || (m_ComRelogio && m_Restante <= 0); }
    bool Terminou() const { return Abriu() || Quebrou(); }
    bool NaFaixa() const;

    /// Signed shortest way from the mark to the needle, -180..180 degrees.
    static float Diferenca(float angulo, float alvo);

private:
    int m_Acertos = 0;
    int m_Erros = 0;
    float m_Restante = Duracao;
    float m_Angulo = 0;
    float m_Alvo = 0;
    float m_UltimaFolga = 0;
    bool m_ComRelogio = false;
    Rng m_Random;
    float m_Trava = 0;
};

} // namespace KelsaXJ6
