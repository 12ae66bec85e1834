#pragma once

#include "engine/Prelude.h"

/// A traffic car. Deactivating its object returns it to the pool.
class Qzt_CarController : public Behaviour {
public:
    static inline Static<Event<Ref<Qzt_CarController>>> OnTrafficSpawned;
    static inline Static<Event<Ref<Qzt_CarController>>> OnTrafficDeSpawned;
};
