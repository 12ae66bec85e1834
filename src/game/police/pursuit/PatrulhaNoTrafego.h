#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

class Qzt_CarController;
class Qzt_TrafficSpawner;
class Qzt_Waypoint;

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace ZavivuvAzuv {

/// A small fleet of patrol cars in the traffic's pool, at least a couple of them near the player: when none is, one
/// is placed on a lane ahead of the camera, out of its picture.
class PatrulhaNoTrafego : public Behaviour {
public:
    static constexpr std::string_view k_Modelo = "ZavivuvAzuv/Patrulha Vezudore";
    static constexpr float k_FolgaDepoisDaTela = 3;
    static constexpr float k_SegundosParaDesconfiar = 60;
    static constexpr int k_MaximoDeWaypoints = 400;

    int Quantas = 5;
    int MinimoNaRua = 2;
    float RaioDaCota = 200;
    float SegundosSemPatrulha = 5;
    Vec2 DistanciaDaForcada{60, 150};

    /// Patrols placed by force since the program started.
    static int Forcadas();
    static void Zerar();

    /// Puts the fleet into the traffic's pool when the police are on, and takes it out when they are off.
    void Aplicar();
    /// Places one patrol on a lane ahead of the camera, out of its picture.
    bool ForcarUma();
    /// The patrol cars made.
    const std::vector<Ref<Qzt_CarController>>& Minhas() const { return m_Minhas; }
    bool NoPool() const { return m_NoPool; }
    /// The number wanted near the camera.
    int Desejadas() const;

    Routine onStart();
    void onUpdate();
    void onDestroy();

private:
    bool AcharAsfalto(Vec3 ponto, LayerMask mascara, RayHit& acerto);
    void RecolherALonge(const Camera* camera);
    void ConsertarOPool();
    void Diagnosticar();
    bool NoPoolDoTrafego(const Ref<Qzt_CarController>& carro) const;

    Ref<Qzt_TrafficSpawner> m_Spawner;
    std::vector<Ref<Qzt_CarController>> m_Minhas;
    bool m_NoPool = false;
    float m_SemPatrulhaDesde = -1;
    float m_ProximaForcada = 0;
    float m_PodiaDesde = -1;
    bool m_JaAvisou = false;
    float m_ProximoDiagnostico = 0;
    float m_ProximoConserto = 0;
    std::array<Ref<Collider>, 8> m_Colisores;
    std::array<RayHit, 16> m_Acertos;
};

} // namespace ZavivuvAzuv
