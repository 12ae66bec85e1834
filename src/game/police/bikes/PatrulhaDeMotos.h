#pragma once

#include "engine/Prelude.h"
#include "engine/physics/Queries.h"

#include <array>

class Qzt_TrafficSpawner;
class Qzt_Waypoint;

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace ZavivuvAzuv {

class MotoDaPolicia;

/// Keeps pairs of police bikes patrolling the lanes near the player: born ahead of the camera and out of its sight,
/// recalled when stuck, far or split, and let go once they chase.
class PatrulhaDeMotos : public Behaviour {
public:
    struct Dupla {
        Ref<MotoDaPolicia> Lider;
        Ref<MotoDaPolicia> Ala;
    };

    int Duplas = 1;
    Vec2 DistanciaDoNascimento{70, 170};
    float DistanciaParaRecolher = 340;
    float EsperaDepoisDeSair = 20;

    static int Nascidas();
    static void Zerar();

    const std::vector<Dupla>& Vivas() const { return m_Duplas; }
    bool Preparado() const { return m_Preparado; }
    /// Tries to bring a pair in now; false when no place qualifies.
    bool Nascer(const Camera& camera);
    /// Brings a pair in at that waypoint, seen or not, where there is room for it.
    bool NascerNoPonto(const Ref<Qzt_Waypoint>& ponto);

    Routine onStart();
    void onUpdate();
    void onDestroy();

private:
    void Recolher(int i);
    /// 1 born, 0 the assembly failed, -1 no room there; with a camera, never where it sees the wing.
    int NascerEm(const Ref<Qzt_Waypoint>& W, const Camera* camera);
    static bool NaTela(const Camera& camera, Vec3 ponto);
    bool AcharAsfalto(Vec3 ponto, Vec3& chao);
    bool Ocupado(Vec3 chao, Quat rotacao);

    std::vector<Dupla> m_Duplas;
    Ref<Qzt_TrafficSpawner> m_Spawner;
    float m_Proxima = 0;
    float m_NaoAntesDe = 0;
    bool m_Preparado = false;
    std::array<RayHit, 16> m_Raios{};
    std::array<Ref<Collider>, 8> m_Colisores{};
};

} // namespace ZavivuvAzuv
