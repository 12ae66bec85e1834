#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Keeps the chase cars of a pursuit: their cap, reinforcements, bike pairs and a hidden reserve.
class KqoPoliceSpawnManager : public Behaviour {
public:
    struct SpawnPoint {
        Ref<Transform> spawnPoint;
    };

    Ref<SceneObject> enemyModelo;
    std::vector<SpawnPoint> spawnPoints;
    float spawnDistance = 40;
    float respawnDelay = 30;
    bool drawGizmos = false;
    int MaximoDeViaturas = 2;
    float SegundosParaOReforco = 10;

    /// The spawner that exists, or null.
    static Ref<KqoPoliceSpawnManager> Existente();
    /// A chase car at that pose: one from the reserve when it holds one, else a new copy of the template.
    static Ref<SceneObject> NovaViatura(Ref<SceneObject> modelo, Vec3 posicao, Quat rotacao);
};

} // namespace ZavivuvAzuv
