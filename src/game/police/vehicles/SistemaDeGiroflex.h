#pragma once

#include "engine/Prelude.h"

namespace engine {
class Light;
}

namespace ZavivuvAzuv {

class GiroflexDaViatura;

/// One light for the whole city: of all lit light bars, the one nearest the player lends its flashing to a single
/// point light above it, so that the street takes the colour at night.
class SistemaDeGiroflex : public Behaviour {
public:
    /// After the light bars, so that the light reads this frame's glow.
    static constexpr int kOrder = 32100;

    float forcaDaLuz = 200;
    float alcanceDaLuz = 70;
    float alturaDaLuz = 9;
    /// Share of the light kept in full daylight.
    float forcaDeDia = 0;
    float distanciaMaximaDaLuz = 100;
    /// Gain when the camera is far from the bar.
    float ganhoDeLonge = 2.5f;
    /// How strongly a lit bar's beams light smoke and dust within `alcanceNaFumaca` of it, at night.
    float forcaNaFumaca = 60;
    float alcanceNaFumaca = 14;

    static constexpr float k_Varredura = 0.5f;
    static constexpr float k_Eleicao = 0.25f;
    /// A new bar must be this much nearer to take the light over.
    static constexpr float k_Histerese = 6.0f;

    static inline Static<Ref<SistemaDeGiroflex>> Instancia;
    /// Bars of units placed by others (road blocks), who add and remove them.
    static inline Static<std::vector<Ref<GiroflexDaViatura>>> Extras;

    Ref<GiroflexDaViatura> Emissor() const { return m_Emissor; }
    Ref<Light> Luz() const { return m_Luz; }
    const std::vector<Ref<GiroflexDaViatura>>& Listados() const { return m_Giroflex; }

    static void Criar();
    static void Zerar();
    static bool QualidadeBaixa();
    static Vec3 Referencia();
    static float Noite();

    /// The election alone, with the player at `referencia`: what the service does four times a second.
    void Eleger(Vec3 referencia);
    /// The shared light for night factor `n`.
    void AtualizarLuz(float n);
    /// Rebuilds the list of bars from the chase units and the extras.
    void Varrer();
    /// The sweeping beams of the two lit bars nearest the camera at `olho`, for the smoke and dust around them, for
    /// night factor `n`.
    void AtualizarFumaca(Vec3 olho, float n);

    void onCreate();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    Ref<GiroflexDaViatura> m_Emissor;
    std::vector<Ref<GiroflexDaViatura>> m_Giroflex;
    Ref<Light> m_Luz;
    float m_ProximaVarredura = 0;
    float m_ProximaEleicao = 0;
    float m_Aceso = 0;
    bool m_QualidadeBaixa = false;
    bool m_NaFumaca = false;
};

} // namespace ZavivuvAzuv
