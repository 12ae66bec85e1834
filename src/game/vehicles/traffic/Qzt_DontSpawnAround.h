/*
 * Announces through static events when a no-spawn zone wakes or sleeps, so that a listener such as
 * the scene manager can keep its list current without searching the scene.
 */
#pragma once

#include "engine/Prelude.h"

/// A sphere in which no traffic car wakes.
class Qzt_DontSpawnAround : public Behaviour {
public:
    static inline Static<Event<Ref<Qzt_DontSpawnAround>>> OnDontSpawnAroundSpawned;
    static inline Static<Event<Ref<Qzt_DontSpawnAround>>> OnDontSpawnAroundDisabled;

    float radius = 25;

    static void ResetStatics() {
        OnDontSpawnAroundSpawned.clear();
        OnDontSpawnAroundDisabled.clear();
    }

    void onEnable() { OnDontSpawnAroundSpawned.raise(this); }
    void onDisable() { OnDontSpawnAroundDisabled.raise(this); }
};
