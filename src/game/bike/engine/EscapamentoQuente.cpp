/*
 * Two chained exponential filters make the glow: the limiter's load drives the gas, and the gas
 * drives the metal's heat. The heat reaches the renderer as an emission override, sent again only
 * after a large enough change and cleared at or below the glow threshold. Disabling drops both
 * values and the override.
 */
#include "game/bike/engine/EscapamentoQuente.h"

#include "engine/render/Renderer.h"
#include "game/bike/engine/CorteDeGiro.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_Frio = 0.002f;
constexpr float k_MenorMudanca = 0.004f;
constexpr Vec3 k_Rubro{0.55f, 0.03f, 0.01f};
constexpr Vec3 k_Laranja{1, 0.16f, 0.03f};
constexpr Vec3 k_Amarelo{1, 0.36f, 0.07f};

float Seguir(float atual, float alvo, float constante) {
    // Closes about 63% of the gap per time constant, at any frame rate.
    return math::lerp(atual, alvo, 1 - std::exp(-Time::delta() / constante));
}

} // namespace

void EscapamentoQuente::onCreate() {
    if (!corte) corte = getInParent<CorteDeGiro>();
    if (!corte) corte = getInChildren<CorteDeGiro>();
}

void EscapamentoQuente::onUpdate() {
    if (!escapamento || Time::delta() <= 0) return;
    const float carga = EmUso(corte) ? corte->CargaNoEscapamento() : 0;
    const bool esfriando = carga <= 0;
    if (esfriando && m_Gas <= 0 && m_Calor <= 0) return;

    m_Gas = Seguir(m_Gas, carga, carga > m_Gas ? tempoDoGas : tempoDoGas / 2);
    m_Calor = Seguir(m_Calor, m_Gas, m_Gas > m_Calor ? tempoParaEsquentar : tempoParaEsfriar);
    // The decay never settles at zero by itself, so the tail is cut and the early return can take
    // over. Under load the same cut would hold a slow rise at zero.
    if (esfriando && m_Gas < k_Frio) m_Gas = 0;
    if (esfriando && m_Calor < k_Frio) m_Calor = 0;

    if (m_Calor <= comecaABrilhar)
        Apagar();
    else if (!m_Enviado || math::abs(m_Calor - *m_Enviado) > k_MenorMudanca)
        Enviar(m_Calor);
}

void EscapamentoQuente::onDisable() {
    m_Gas = m_Calor = 0;
    Apagar();
}

Vec4 EscapamentoQuente::CorDoCalor(float calor) const {
    const float brilho = math::inverseLerp(comecaABrilhar, 1, calor);
    // With the defaults, a heat of 0.59 gives brilho 0.5: pure orange at 0.25 * 3.5 = 0.875
    // strength.
    const Vec3 tom = brilho < 0.5f ? lerp(k_Rubro, k_Laranja, 2 * brilho) : lerp(k_Laranja, k_Amarelo, 2 * brilho - 1);
    const Vec3 luz = tom * (math::square(brilho) * forca);
    return {luz.x, luz.y, luz.z, 1};
}

void EscapamentoQuente::Enviar(float calor) {
    m_Enviado = calor;
    escapamento->editOverrides(material).setVector(property::kEmissionColor, CorDoCalor(calor));
}

void EscapamentoQuente::Apagar() {
    if (m_Enviado && escapamento) escapamento->editOverrides(material).clear();
    m_Enviado.reset();
}

} // namespace KelsaBikeIntegration
