#pragma once

#include "engine/Prelude.h"

namespace engine {
class Renderer;
}

namespace KelsaBikeIntegration {

class CorteDeGiro;

/// Makes the exhaust glow when the engine is punished: the gas heats first, and the metal follows it.
class EscapamentoQuente : public Behaviour {
public:
    Ref<Renderer> escapamento;
    int material = 0; ///< The slot whose emission map says where the pipe glows.
    Ref<CorteDeGiro> corte;
    // Time constants, in seconds.
    float tempoDoGas = 3;
    float tempoParaEsquentar = 7;
    float tempoParaEsfriar = 20;
    float comecaABrilhar = 0.18f;
    float forca = 3.5f; ///< The emission at full heat.

    /// Of the metal, 0..1.
    float Calor() const { return m_Calor; }
    /// From dull red to orange, in linear light.
    Vec4 CorDoCalor(float calor) const;

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    void Enviar(float calor);
    void Apagar();

    float m_Gas = 0;
    float m_Calor = 0;
    std::optional<float> m_Enviado; ///< The heat that the renderer shows, while it glows.
};

} // namespace KelsaBikeIntegration
