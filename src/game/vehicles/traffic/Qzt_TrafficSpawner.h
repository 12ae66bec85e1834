#pragma once

#include "engine/Prelude.h"

class Qzt_CarController;

/// Keeps a pool of traffic cars, and wakes them around the player.
class Qzt_TrafficSpawner : public Behaviour {
public:
    static inline Static<Event<Ref<Qzt_TrafficSpawner>>> OnSpawnerSpawned;

    int maximumActiveVehicles = 6;
    std::vector<Ref<Qzt_CarController>> spawnedTrafficVehicles;
};
