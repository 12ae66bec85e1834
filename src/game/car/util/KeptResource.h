#pragma once

#include "engine/Prelude.h"

/// Loads a resource on first use and holds it, so that what the game writes into it outlives any unloading.
template <class T> Asset<T> loadAndKeep(Static<Asset<T>>& kept, std::string_view path) {
    if (!*kept) *kept = Resources::load<T>(path);
    return *kept;
}
