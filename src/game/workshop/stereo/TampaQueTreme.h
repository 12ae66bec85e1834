#pragma once

#include "engine/Prelude.h"

namespace engine {
class LowPassEffect;
} // namespace engine

class Vekt_CarController;

namespace KelsaVadarez {
class PortaMalas;
} // namespace KelsaVadarez

namespace KelsaSomAutomotivo {

class SomAutomotivo;

/// Shakes a car's closed trunk lid with the bass, and muffles the stereo while the lid is closed.
class TampaQueTreme : public Behaviour {
public:
    static constexpr int kOrder = 200;

    float tremida = 0.25f; ///< Degrees a unit of bass, trembling.
    float empurrao = 0.2f; ///< Degrees a unit of bass, steady.
    float intensidade = 1;
    float graveMinimo = 0.03f;
    bool abafarFechado = true;
    float corteFechado = 900;
    float corteAberto = 22000;
    float tempoDoAbafo = 0.4f;

    static Ref<TampaQueTreme> Garantir(Ref<SceneObject> veiculo);

    void onLateUpdate();
    void onDisable();

    /// The low-pass filter it holds on the stereo, or null.
    Ref<LowPassEffect> Filtro() const { return m_Filtro; }

private:
    void Abafar(Ref<SomAutomotivo> som);
    void Desfazer();
    static void Girar(const KelsaVadarez::PortaMalas& porta, int folha, Transform& pivo, const Quat& giro);
    void LimparOFiltro();

    Transient<std::shared_ptr<KelsaVadarez::PortaMalas>> m_Porta;
    Ref<Vekt_CarController> m_Carro;
    std::vector<Quat> m_MinhaUltima;
    double m_ProximaBusca = 0;
    Ref<LowPassEffect> m_Filtro;
    bool m_FiltroMeu = false;
};

} // namespace KelsaSomAutomotivo
