#pragma once

#include "engine/scene/Find.h"

namespace engine::Find {

/// The first find, depth-first as all() gives them, that `matches` accepts; unlike all(), it fills no list.
template <class T, class Match> Ref<T> firstWhere(const Match& matches, Inactive inactive = Inactive::Skip) {
    struct Seen {
        const Match& matches;
        T* found = nullptr;
    } seen{matches};
    const SceneEntity::Collector collector{&seen, [](void* to, void* found) {
                                               Seen& into = *static_cast<Seen*>(to);
                                               T* candidate = static_cast<T*>(found);
                                               if (!into.found && into.matches(*candidate)) into.found = candidate;
                                           }};
    search(g_typeQuery<T>, inactive, &collector);
    return seen.found;
}

} // namespace engine::Find
