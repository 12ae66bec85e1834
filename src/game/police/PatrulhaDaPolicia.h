#pragma once

#include "engine/Prelude.h"

class Qzt_CarController;
class Qzt_TrafficSpawner;

namespace ZavivuvAzuv {

/// A police car driving in the traffic. When the player breaks a rule within reach and in its sight long enough,
/// it leaves the traffic and a chase car takes its place.
class PatrulhaDaPolicia : public Behaviour {
public:
    static constexpr int kOrder = 50;

    float Alcance = 30;
    /// In the traffic cars' own speed unit.
    float VelocidadeDePatrulha = 38;
    float SegundosParaFlagrar = 0.6f;

    /// Infractions caught since the program started.
    static int Flagrantes();
    /// The last one and when: "dando grau t=123".
    static std::string_view UltimoFlagrante();
    static const std::vector<Ref<PatrulhaDaPolicia>>& Todas();

    void Preparar(Ref<Qzt_TrafficSpawner> spawner);
    /// Swaps this patrol for a chase car aimed at the player.
    void Flagrar(std::string_view motivo, Ref<SceneObject> jogador);
    /// Whether a patrol at `olho` sees the player's point `alvo`: nothing between, or what is between lies by him, is
    /// the patrol itself or is him.
    static bool Enxerga(Vec3 olho, Vec3 alvo, const SceneObject* patrulha, const SceneObject* jogador);

    static void Zerar();

    void onCreate();
    void onDestroy();
    void onUpdate();

private:
    Ref<Qzt_CarController> m_Carro;
    Ref<Qzt_TrafficSpawner> m_Spawner;
    float m_Vendo = 0;
    float m_Proxima = 0;
};

} // namespace ZavivuvAzuv
