#pragma once

#include "engine/Prelude.h"

#include <unordered_map>

namespace engine {
class Camera;
}

class Qzt_CarController;
class Qzt_TrafficSpawner;

namespace KelsaVeiculos {

/// Sits beside the spawner, and sends back to its pool the cars that are stuck and those that crowd the road ahead.
class DesengarrafarTrafego : public Behaviour {
public:
    /// Cars sent back so far: for being stuck, and as surplus.
    static inline Static<int> Desfeitos;
    static inline Static<int> RecolhidosAFrente;

    float SegundosParadoForaDaTela = 10;
    float SegundosParadoNaTela = 35;
    float VelocidadeParado = 1.5f; ///< km/h.
    float FolgaAoNascer = 6;       ///< Seconds before a new car is watched.
    int MaximoAFrente = 6;

    /// Adds it to the scene's spawner.
    static void Garantir();
    static void NoBoot();
    static void Zerar();

    void onUpdate();

private:
    using Carro = Ref<Qzt_CarController>;

    static void AoCarregar(Scene, LoadMode) { Garantir(); }
    void EsquecerOsQueDormem();
    bool ParadoDemais(const Carro& carro, const Ref<Camera>& camera);
    void LimitarAFrente(const Ref<Camera>& camera);
    void Recolher(const Carro& carro);

    Ref<Qzt_TrafficSpawner> m_Spawner;
    std::unordered_map<Carro, float> m_ParadoDesde;
    std::unordered_map<Carro, float> m_LigadoDesde;
    std::vector<Carro> m_Lixo; ///< The fleet's list changes as cars leave, so they are gathered first.
    std::vector<Carro> m_AFrente;
    float m_Proxima = 0;
};

} // namespace KelsaVeiculos
