#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

/// What an object's components are, in two numbers: they are only appended, with ever greater ids, or taken out, so
/// while the count and the last id stay the same so does the list, and a search of it gives the same answer.
struct ComponentsMark {
    EntityId object = 0;
    size_t count = 0;
    EntityId last = 0;

    static ComponentsMark of(const SceneObject& object) {
        const std::span<Component* const> components = object.components();
        return {object.id(), components.size(), components.empty() ? 0 : components.back()->id()};
    }
    bool operator==(const ComponentsMark&) const = default;
};

/// Grows whenever any object anywhere gains or loses a parent or a component, or goes: while it stays the same, a
/// search below an object that takes inactive ones too finds the same components in the same order.
uint64_t hierarchyVersion();

} // namespace engine
