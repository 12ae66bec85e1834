#pragma once

#include "engine/Prelude.h"

/// Looks only at direct children, active or not.
struct Vekt_TryGetComponentInChildren {
    template <class T> static Ref<T> Get(const Transform& parent) {
        for (const Transform* child : parent.children())
            if (const Ref<T> found = child->get<T>()) return found;
        return nullptr;
    }

    /// Searches only while the cache is unset or its target is destroyed.
    template <class T> static Ref<T> Cached(Ref<T>& cache, const SceneEntity& parent) {
        if (!cache) cache = Get<T>(*parent.transform());
        return cache;
    }
};
