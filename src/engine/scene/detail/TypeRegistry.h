#pragma once

#include "engine/scene/Component.h"

namespace engine {

struct ComponentType::Registry {
    std::string name;
    uint32_t hookBits = 0;
    std::vector<Component*> instances;
    /// Who takes part in each pass, in the order of joining. Leaving makes a null hole.
    std::vector<Component*> passes[kPassCount];
    bool hasHoles[kPassCount] = {};
    /// By query index: the offset from the component to the queried type, or a marker.
    std::vector<int> offsets;
};

/// The component classes met so far, and their instances.
class TypeRegistry {
public:
    static void add(Component& component);
    static void remove(Component& component);
    static const std::vector<ComponentType*>& types();
    /// The component as the queried type, or null.
    static void* cast(Component& component, TypeQuery& query);
    /// The classes met so far whose instances are of the queried type, kept from one search to the next.
    static const std::vector<ComponentType*>& typesOf(TypeQuery& query);
};

} // namespace engine
