#pragma once

#include "engine/scene/Routine.h"

#include <array>
#include <typeinfo>

namespace engine {

class Collider;
class Component;
struct Contact;

enum class Hook : uint8_t {
    PhysicsStep,
    Update,
    LateUpdate, // the passes
    Create,
    Enable,
    Start,
    Disable,
    Destroy,
    ContactBegin,
    ContactStay,
    ContactEnd,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    Pause,
    Focus,
    Quit,
    AnimatorIk,
    AnimatorMove,
    ParentChanged,
    ChildrenChanged,
    Count
};

inline constexpr int kPassCount = 3;
constexpr uint32_t hookBit(Hook hook) {
    return 1u << int(hook);
}

/// What add<T>() learns about a component class.
struct ComponentType {
    using HookFunction = void (*)(Component&, const void* argument);
    /// The class's name, instances and lookup cache.
    struct Registry;

    const std::type_info* info = nullptr;
    int order = 0;
    /// Null for a class that cannot be copied.
    Component* (*copy)(const Component&) = nullptr;
    /// Null where the class declares no such hook.
    std::array<HookFunction, size_t(Hook::Count)> hooks{};
    Registry* registry = nullptr;
};

/// A class or interface that components are searched by.
struct TypeQuery {
    void* (*cast)(Component*);
    int index = -1; ///< Into each class's lookup cache; given on first use.
};

template <class T>
inline constinit TypeQuery g_typeQuery = {[](Component* component) -> void* { return dynamic_cast<T*>(component); }};

} // namespace engine
