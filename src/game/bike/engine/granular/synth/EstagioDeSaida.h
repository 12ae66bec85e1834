#pragma once

#include "game/bike/engine/granular/AjustesDoRonco.h"
#include "game/bike/engine/granular/synth/FiltroBiquad.h"

#include <array>
#include <span>

namespace KelsaBikeIntegration {

/// A value for each bus.
struct Par {
    float motor = 0, escape = 0;
};

/// Colours the mixed buses and keeps their sum under full scale, since both sound together at the listener.
class EstagioDeSaida {
public:
    explicit EstagioDeSaida(const AjustesDoRonco& ajustes) : m_Aj(ajustes) {}

    /// Largest magnitudes since they were last cleared: of the output, and before the limiter.
    Par Pico, PicoPre;

    void MudarTaxa(int taxa);
    void Reiniciar(bool canoDireto);
    /// During silence the straight pipe comes and goes at once.
    void Repousar(bool canoDireto);
    /// In place. The volume goes from one value to the other across the block.
    void Processar(std::span<float> motor, std::span<float> escape, bool canoDireto, float volumeAntes, float volume);

    /// Unchanged up to `limiar`, then bending towards 1.
    static float Clipe(float x, float limiar);

private:
    void CanoDireto(std::span<float> escape, bool ligado);
    void Limitar(std::span<float> motor, std::span<float> escape);

    const AjustesDoRonco& m_Aj;
    float m_Taxa = 0;
    FiltroBiquad m_Grave, m_Corpo;
    std::array<FiltroBiquad, 2> m_Agudo, m_PassaBaixa; ///< By bus.
    float m_MixCano = 0;
    float m_GanhoLim = 1;
};

} // namespace KelsaBikeIntegration
