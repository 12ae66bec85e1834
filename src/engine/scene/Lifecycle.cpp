#include "engine/scene/detail/Lifecycle.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Routines.h"
#include "engine/scene/detail/TypeRegistry.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

constexpr const char* kHookNames[] = {
    "onPhysicsStep",  "onUpdate",        "onLateUpdate",     "onCreate",      "onEnable",     "onStart",
    "onDisable",      "onDestroy",       "onContactBegin",   "onContactStay", "onContactEnd", "onTriggerEnter",
    "onTriggerStay",  "onTriggerExit",   "onPause",          "onFocus",       "onQuit",       "onAnimatorIk",
    "onAnimatorMove", "onParentChanged", "onChildrenChanged"};
static_assert(std::size(kHookNames) == size_t(Hook::Count));

/// The classes that have one pass's hook, in running order, with their hooks side by side: most of them have no
/// member in a frame, and a walk that went through each class to reach its list stalled twice for each.
struct PassOrder {
    struct Entry {
        ComponentType* type;
        ComponentType::Registry* registry;
        ComponentType::HookFunction function;
    };
    std::vector<Entry> entries;
    size_t typesKnown = 0;
};

PassOrder g_passes[kPassCount];
Static<std::vector<Ref<Component>>> g_awaitingStart;

/// The components that one change of activity touched. A hook that switches another object nests a change, so each
/// depth keeps its own list, and showing or hiding an object allocates nothing once the lists have grown.
Static<std::deque<std::vector<Component*>>> g_changed;
Static<size_t> g_changeDepth;

/// Each component's key and place, so that a plain sort keeps equal keys in order: the standard stable sort takes a
/// buffer each time, and this one keeps its own. Hooks run only after a sort has finished, so one list serves nested
/// changes too.
struct Keyed {
    int key;
    size_t place;
    Component* component;
};
Static<std::vector<Keyed>> g_keyed;

/// A member that is idle in a pass keeps its place in the list with this bit set, so that the pass steps over it
/// without reaching into it.
constexpr uintptr_t kIdleBit = 1;

Component* asMember(Component* component, bool idle) {
    return reinterpret_cast<Component*>(reinterpret_cast<uintptr_t>(component) | (idle ? kIdleBit : 0));
}
Component* ofMember(Component* member) {
    return reinterpret_cast<Component*>(reinterpret_cast<uintptr_t>(member) & ~kIdleBit);
}
bool isCalled(Component* member) {
    return member && !(reinterpret_cast<uintptr_t>(member) & kIdleBit);
}

/// Past this many, a list is let go after use, so that a whole scene's wake leaves no large buffer behind.
constexpr size_t kKeptCapacity = 4096;
/// How many classes and members ahead a pass asks for.
constexpr size_t kAhead = 4;

template <class Key> void stableSortByKey(std::vector<Component*>& components, Key key) {
    std::vector<Keyed>& keyed = *g_keyed;
    keyed.clear();
    for (size_t i = 0; i < components.size(); ++i) keyed.push_back({int(key(components[i])), i, components[i]});
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key < b.key : a.place < b.place; });
    for (size_t i = 0; i < keyed.size(); ++i) components[i] = keyed[i].component;
    if (keyed.capacity() > kKeptCapacity) std::vector<Keyed>().swap(keyed);
}

bool runsBefore(const ComponentType* a, const ComponentType* b) {
    return a->order != b->order ? a->order < b->order : a->registry->name < b->registry->name;
}

std::vector<ComponentType*> typesWith(Hook hook) {
    std::vector<ComponentType*> types = TypeRegistry::types();
    std::erase_if(types, [&](const ComponentType* type) { return !type->hooks[size_t(hook)]; });
    std::ranges::stable_sort(types, runsBefore);
    return types;
}

/// Into the list it had, so that a class met for the first time costs no more than the search of the classes.
void reorder(PassOrder& order, Hook hook) {
    order.entries.clear();
    for (ComponentType* type : typesWith(hook))
        order.entries.push_back({type, type->registry, type->hooks[size_t(hook)]});
    order.typesKnown = TypeRegistry::types().size();
}

int orderOf(const Component* component) {
    return component ? component->componentType().order : 0;
}

void logHookException(const Component& component, Hook hook) {
    Log::exception(fmt::format("{}::{} on \"{}\"", component.typeName(), kHookNames[size_t(hook)], component.name()));
}

/// Inlined into the passes, which call it for every member every frame.
[[gnu::always_inline]] inline void callHook(ComponentType::HookFunction function, Component& component, Hook hook,
                                            const void* argument) {
    try {
        function(component, argument);
    } catch (...) {
        logHookException(component, hook);
    }
}

} // namespace

void Lifecycle::call(Component& component, Hook hook, const void* argument) {
    if (const ComponentType::HookFunction function = component.m_type->hooks[size_t(hook)])
        callHook(function, component, hook, argument);
}

void Lifecycle::refresh(Component& component) {
    Component::Life& life = component.m_life;
    const SceneObject& object = *component.m_object;
    if (life.dying) return;
    if (object.m_activeInHierarchy && !life.created) {
        life.created = true;
        call(component, Hook::Create);
    }

    const bool shouldRun = object.m_activeInHierarchy && component.m_enabled && !life.dying;
    if (shouldRun && !life.running)
        enable(component);
    else if (!shouldRun && life.running)
        disable(component);
    if (!object.m_activeInHierarchy) Routines::stopAll(component);
}

void Lifecycle::enable(Component& component) {
    Component::Life& life = component.m_life;
    life.running = true;
    if (life.started || !component.m_type->hooks[size_t(Hook::Start)])
        joinPasses(component);
    else if (!std::exchange(life.awaitingStart, true))
        g_awaitingStart.push_back(&component);
    call(component, Hook::Enable);
}

void Lifecycle::disable(Component& component) {
    component.m_life.running = false;
    leavePasses(component);
    call(component, Hook::Disable);
}

void Lifecycle::end(Component& component) {
    if (std::exchange(component.m_life.dying, true)) return;
    if (component.m_life.running) disable(component);
    Routines::stopAll(component);
    if (component.m_life.created) call(component, Hook::Destroy);
}

void Lifecycle::joinPasses(Component& component) {
    for (int pass = 0; pass < kPassCount; ++pass) {
        int& index = component.m_life.passIndex[pass];
        if (!component.m_type->hooks[pass] || index >= 0) continue;
        auto& members = component.m_type->registry->passes[pass];
        index = int(members.size());
        members.push_back(asMember(&component, component.m_life.idle & (1u << pass)));
    }
}

void Lifecycle::leavePasses(Component& component) {
    ComponentType::Registry& registry = *component.m_type->registry;
    for (int pass = 0; pass < kPassCount; ++pass) {
        const int index = std::exchange(component.m_life.passIndex[pass], -1);
        if (index < 0) continue;
        registry.passes[pass][index] = nullptr;
        registry.hasHoles[pass] = true;
    }
}

void Lifecycle::setIdle(Component& component, Hook pass, bool idle) {
    const uint8_t bit = uint8_t(1u << int(pass));
    uint8_t& flags = component.m_life.idle;
    if (bool(flags & bit) == idle) return;
    flags = idle ? flags | bit : flags & ~bit;
    if (const int index = component.m_life.passIndex[int(pass)]; index >= 0)
        component.m_type->registry->passes[int(pass)][index] = asMember(&component, idle);
}

void Lifecycle::closeHoles(ComponentType& type, int pass) {
    auto& members = type.registry->passes[pass];
    std::erase(members, nullptr);
    for (size_t i = 0; i < members.size(); ++i) ofMember(members[i])->m_life.passIndex[pass] = int(i);
    type.registry->hasHoles[pass] = false;
}

void Lifecycle::setActivity(SceneObject& object, bool parentActive, std::vector<Component*>& changed) {
    const bool active = parentActive && object.m_activeSelf;
    if (object.m_activeInHierarchy == active) return;
    object.m_activeInHierarchy = active;
    changed.insert(changed.end(), object.m_components.begin(), object.m_components.end());
    for (Transform* child : object.m_transform->children()) setActivity(Hierarchy::objectOf(*child), active, changed);
}

void Lifecycle::refreshAll(std::vector<Component*>& components, bool waking) {
    // The engine's components wake first and sleep last, so the game's hooks can always use them.
    if (waking)
        stableSortByKey(components, orderOf);
    else
        stableSortByKey(components,
                        [](const Component* c) { return orderOf(c) > Component::kEngineOrder / 2 ? 0 : 1; });
    for (Component* component : components) refresh(*component);
}

void Lifecycle::refreshActivity(SceneObject& object) {
    const Transform* parent = Hierarchy::parentOf(*object.m_transform);
    const bool parentActive = parent ? Hierarchy::objectOf(*parent).m_activeInHierarchy : object.m_scene->live;
    if ((*g_changed).size() <= *g_changeDepth) (*g_changed).emplace_back();
    std::vector<Component*>& changed = (*g_changed)[*g_changeDepth];
    changed.clear();
    struct Depth {
        Depth() { ++*g_changeDepth; }
        ~Depth() { --*g_changeDepth; }
    } depth;
    setActivity(object, parentActive, changed);
    refreshAll(changed, object.m_activeInHierarchy);
    if (changed.capacity() > kKeptCapacity) std::vector<Component*>().swap(changed);
}

void Lifecycle::wakeScene(SceneData& scene) {
    scene.live = true;
    std::vector<Component*> changed;
    for (Transform* root : scene.roots) setActivity(Hierarchy::objectOf(*root), true, changed);
    refreshAll(changed, true);
}

void Lifecycle::runStarts() {
    while (!g_awaitingStart.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(*g_awaitingStart, {});
        std::ranges::stable_sort(batch, {}, [](const Ref<Component>& component) { return orderOf(component); });
        for (Component* component : batch) {
            if (!component) continue;
            component->m_life.awaitingStart = false;
            if (!component->m_life.running) continue;
            component->m_life.started = true;
            call(*component, Hook::Start);
            if (component->m_life.running) joinPasses(*component);
        }
    }
}

void Lifecycle::runPass(Hook hook) {
    const int pass = int(hook);
    PassOrder& order = g_passes[pass];
    if (order.typesKnown != TypeRegistry::types().size()) reorder(order, hook);

    const std::vector<PassOrder::Entry>& entries = order.entries;
    for (size_t e = 0; e < entries.size(); ++e) {
        if (e + kAhead < entries.size()) {
            const ComponentType::Registry* ahead = entries[e + kAhead].registry;
            __builtin_prefetch(&ahead->passes[pass]);
            __builtin_prefetch(&ahead->hasHoles[pass]);
        }
        const auto& [type, registry, function] = entries[e];
        if (registry->hasHoles[pass]) closeHoles(*type, pass);
        // By index, and only up to today's end: hooks may add to the list. The members lie scattered over the heap
        // and most hooks are short, so a few ahead are asked for while the present one runs.
        const auto& members = registry->passes[pass];
        for (size_t i = 0, count = members.size(); i < count; ++i) {
            if (i + kAhead < count) __builtin_prefetch(members[i + kAhead]);
            if (isCalled(members[i])) callHook(function, *members[i], hook, nullptr);
        }
    }
}

void Lifecycle::broadcast(Hook hook, const void* argument) {
    for (const ComponentType* type : typesWith(hook)) {
        std::vector<Component*> instances = type->registry->instances;
        std::ranges::sort(instances, {}, &Entity::id);
        for (Component* component : instances)
            if (component->m_life.created && !component->m_life.dying && component->m_object->m_activeInHierarchy)
                call(*component, hook, argument);
    }
}

void Lifecycle::send(SceneObject& object, Hook hook, const void* argument) {
    if (!object.hasHook(hookBit(hook))) return;
    const auto& components = object.m_components;
    for (size_t i = 0; i < components.size();) {
        Component* component = components[i];
        if (component->m_life.created && !component->m_life.dying) call(*component, hook, argument);
        // A hook that removed a component has moved the next one into this place.
        if (i < components.size() && components[i] == component) ++i;
    }
}

} // namespace engine
