#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Keeps the chase cars of a pursuit: a hidden reserve of ready-built cars, their cap, reinforcements and the
/// police-bike pairs. One per city, on the police object.
class KqoPoliceSpawnManager : public Behaviour {
public:
    struct SpawnData {
        Ref<Transform> spawnPoint;
    };

    static constexpr int k_Reserva = 2;
    static constexpr float k_RocamDepoisDe = 6;
    static constexpr float k_RocamDeNovo = 30;

    Ref<SceneObject> enemyModelo;
    /// Radius of the editor's marker around each dispatch point.
    float spawnDistance = 30;
    float respawnDelay = 10;
    /// The cap on chase cars; the wanted level writes it.
    int MaximoDeViaturas = 2;
    /// Seconds below the cap before a reinforcement; 0 or less, none. The wanted level writes it.
    float SegundosParaOReforco = 15;
    bool drawGizmos = true;
    std::vector<SpawnData> spawnPoints;
    Ref<Transform> player;

    /// The spawner that exists, or null.
    static Ref<KqoPoliceSpawnManager> Existente();
    /// A chase car at that pose: one from the reserve when it holds one of this template, else a new copy.
    static Ref<SceneObject> NovaViatura(Ref<SceneObject> modelo, Vec3 posicao, Quat rotacao);
    /// Chase units, bikes counting in pairs.
    static int Vivas();
    static bool ReforcoDeMoto();
    static bool MotoPerseguindo();
    bool PontoDeDespacho(Vec3 ancora, float dMin, float dMax, Vec3& posicao, Quat& rotacao) const;
    void CollectSpawnPoints();
    /// The reserve's holder, switched off; null until the first refill.
    Ref<Transform> Reserva() const { return m_Reserva; }

    static void ZerarReserva();

    void onCreate();
    void onStart();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();

private:
    void FindPlayer();
    void Repor();
    void LimitarQuantidade();
    void Rocam();
    void Reforco();
    Ref<SceneObject> AlvoDaPerseguicao() const;

    float m_UmaSoDesde = -1;
    float m_ProximaTentativa = 0;
    Ref<Transform> m_Reserva;
    Ref<SceneObject> m_ModeloDaReserva;
    float m_ProximaReposicao = 0;
    float m_ProximaRocam = 0;
    float m_RocamDaPerseguicao = -2;
};

} // namespace ZavivuvAzuv
