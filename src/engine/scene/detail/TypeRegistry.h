#pragma once

#include "engine/scene/Component.h"

#include <limits>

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
    /// The component as the queried type, or null. Searches ask this of every component they pass, so what is
    /// already known of the class is answered here.
    static void* cast(Component& component, TypeQuery& query) {
        const std::vector<int>& offsets = component.m_type->registry->offsets;
        if (query.index >= 0 && size_t(query.index) < offsets.size()) {
            const int offset = offsets[size_t(query.index)];
            if (offset == kNotThatType) return nullptr;
            if (offset != kUnknownOffset) return reinterpret_cast<char*>(&component) + offset;
        }
        return learn(component, query);
    }
    /// The classes met so far whose instances are of the queried type, kept from one search to the next.
    static const std::vector<ComponentType*>& typesOf(TypeQuery& query);

private:
    static constexpr int kUnknownOffset = std::numeric_limits<int>::min();
    static constexpr int kNotThatType = kUnknownOffset + 1;

    /// Asks the class itself the first time, and keeps the answer.
    static void* learn(Component& component, TypeQuery& query);
};

} // namespace engine
