#pragma once

#include "engine/scene/ComponentType.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

/// Whether a search looks at inactive objects too.
enum class Inactive : bool { Skip, Include };

/// What scene objects and components share: both answer for the object.
class SceneEntity : public Entity {
public:
    Ref<SceneObject> object() const;
    Ref<Transform> transform() const;
    const std::string& name() const;
    bool hasTag(std::string_view tag) const;

    /// Adds a component to the object. On an active object its create and enable hooks have run on return.
    template <class T> Ref<T> add();
    template <class T> Ref<T> getOrAdd() {
        const Ref<T> found = get<T>();
        return found ? found : add<T>();
    }

    // T is a component class or an interface. "InChildren" goes depth-first and "InParent" upwards, and both
    // start with this object, active or not. Disabled components are found too.
    template <class T> Ref<T> get() const { return first<T>(Reach::Self, Inactive::Include); }
    template <class T> Ref<T> getInChildren(Inactive inactive = Inactive::Skip) const {
        return first<T>(Reach::Children, inactive);
    }
    template <class T> Ref<T> getInParent(Inactive inactive = Inactive::Skip) const {
        return first<T>(Reach::Parents, inactive);
    }
    template <class T> std::vector<Ref<T>> getAll() const { return all<T>(Reach::Self, Inactive::Include); }
    template <class T> std::vector<Ref<T>> getAllInChildren(Inactive inactive = Inactive::Skip) const {
        return all<T>(Reach::Children, inactive);
    }
    template <class T> std::vector<Ref<T>> getAllInParent(Inactive inactive = Inactive::Skip) const {
        return all<T>(Reach::Parents, inactive);
    }
    /// These refill the caller's list, and so need not allocate.
    template <class T> void getAll(std::vector<Ref<T>>& found) const { collect(found, Reach::Self, Inactive::Include); }
    template <class T> void getAllInChildren(std::vector<Ref<T>>& found, Inactive inactive = Inactive::Skip) const {
        collect(found, Reach::Children, inactive);
    }

    /// Receives a search's finds.
    struct Collector {
        void* list;
        void (*append)(void* list, void* found);

        template <class T> static Collector into(std::vector<Ref<T>>& list) {
            list.clear();
            return {&list, [](void* to, void* found) {
                        static_cast<std::vector<Ref<T>>*>(to)->emplace_back(static_cast<T*>(found));
                    }};
        }
    };

protected:
    friend class Hierarchy;

    SceneEntity() = default;
    SceneEntity(const SceneEntity& original) : Entity(original) {}

    SceneObject* m_object = nullptr;
    Transform* m_transform = nullptr;

private:
    enum class Reach { Self, Children, Parents };

    /// With no collector, stops at the first find and returns it.
    void* search(TypeQuery& query, Reach reach, Inactive inactive, const Collector* collector) const;
    void attach(Component* component, ComponentType& type);

    template <class T> Ref<T> first(Reach reach, Inactive inactive) const {
        return static_cast<T*>(search(g_typeQuery<T>, reach, inactive, nullptr));
    }
    template <class T> void collect(std::vector<Ref<T>>& found, Reach reach, Inactive inactive) const {
        const Collector collector = Collector::into(found);
        search(g_typeQuery<T>, reach, inactive, &collector);
    }
    template <class T> std::vector<Ref<T>> all(Reach reach, Inactive inactive) const {
        std::vector<Ref<T>> found;
        collect(found, reach, inactive);
        return found;
    }
};

/// A part of a scene object. A subclass declares, publicly, only the hooks it needs; they hide the empty ones here.
/// Constructors must not touch the object: that is what onCreate() is for.
class Component : public SceneEntity {
public:
    /// Within each pass, and among components that wake together, lower runs first.
    static constexpr int kOrder = 0;
    /// For the engine's own components, which must be ready before any of the game's.
    static constexpr int kEngineOrder = -1'000'000;

    /// Once, when the object is first active, even if this component is disabled.
    void onCreate() {}
    void onEnable() {}
    /// Once, before the first pass that finds it enabled. May return a Routine.
    void onStart() {}
    void onPhysicsStep() {}
    void onUpdate() {}
    void onLateUpdate() {}
    void onDisable() {}
    /// Only if it was created.
    void onDestroy() {}

    // Contacts and triggers reach disabled components too.
    void onContactBegin(const Contact&) {}
    void onContactStay(const Contact&) {}
    void onContactEnd(const Contact&) {}
    void onTriggerEnter(Ref<Collider> other) {}
    void onTriggerStay(Ref<Collider> other) {}
    void onTriggerExit(Ref<Collider> other) {}

    void onPause(bool paused) {}
    void onFocus(bool focused) {}
    void onQuit() {}
    void onAnimatorIk(int layer) {}
    void onAnimatorMove() {}
    /// This object or an ancestor got another parent.
    void onParentChanged() {}
    /// A direct child came, went or changed place.
    void onChildrenChanged() {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active: between onEnable() and onDisable().
    bool isActiveAndEnabled() const { return m_life.running; }
    /// The class's name without its namespace.
    const std::string& typeName() const;
    const ComponentType& componentType() const { return *m_type; }

    /// While idle in a pass (PhysicsStep, Update or LateUpdate), the component keeps its place among the others but
    /// is not called there: for a hook with nothing to do until the component's own state changes. Kept while it is
    /// disabled; a copy starts not idle.
    void setIdleIn(Hook pass, bool idle);

    /// Runs the first step at once. The routine stops when the object is deactivated or this component is
    /// destroyed, but not when it is disabled. On an inactive object nothing runs, and an error is logged.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

protected:
    Component() = default;
    Component(const Component& original)
        : SceneEntity(original), m_type(original.m_type), m_enabled(original.m_enabled) {}

private:
    friend class Hierarchy;
    friend class Lifecycle;
    friend class Routines;
    friend class TypeRegistry;

    struct Life {
        bool created = false, started = false, running = false, awaitingStart = false, dying = false;
        int routines = 0;
        int instanceIndex = -1;
        int passIndex[kPassCount] = {-1, -1, -1};
        uint8_t idle = 0; ///< One bit for each pass.
    };

    ComponentType* m_type = nullptr;
    bool m_enabled = true;
    Life m_life;
};

/// The base of the game's components.
class Behaviour : public Component {};

template <class T> constexpr ComponentType describeComponent() {
    ComponentType type{&typeid(T), T::kOrder};
    if constexpr (std::is_copy_constructible_v<T>)
        type.copy = [](const Component& original) -> Component* { return new T(static_cast<const T&>(original)); };

// A hook that is private, or cannot take these arguments, fails to compile here.
#define ENGINE_CAPTURE_HOOK(Name, ...)                                                                                 \
    if constexpr (!std::is_same_v<decltype(&T::on##Name), decltype(&Component::on##Name)>)                             \
    type.hooks[size_t(Hook::Name)] = [](Component& self, const void* argument) -> void {                               \
        return static_cast<T&>(self).on##Name(__VA_OPT__(*static_cast<const __VA_ARGS__*>(argument)));                 \
    }

    ENGINE_CAPTURE_HOOK(Create);
    ENGINE_CAPTURE_HOOK(Enable);
    ENGINE_CAPTURE_HOOK(PhysicsStep);
    ENGINE_CAPTURE_HOOK(Update);
    ENGINE_CAPTURE_HOOK(LateUpdate);
    ENGINE_CAPTURE_HOOK(Disable);
    ENGINE_CAPTURE_HOOK(Destroy);
    ENGINE_CAPTURE_HOOK(ContactBegin, Contact);
    ENGINE_CAPTURE_HOOK(ContactStay, Contact);
    ENGINE_CAPTURE_HOOK(ContactEnd, Contact);
    ENGINE_CAPTURE_HOOK(TriggerEnter, Ref<Collider>);
    ENGINE_CAPTURE_HOOK(TriggerStay, Ref<Collider>);
    ENGINE_CAPTURE_HOOK(TriggerExit, Ref<Collider>);
    ENGINE_CAPTURE_HOOK(Pause, bool);
    ENGINE_CAPTURE_HOOK(Focus, bool);
    ENGINE_CAPTURE_HOOK(Quit);
    ENGINE_CAPTURE_HOOK(AnimatorIk, int);
    ENGINE_CAPTURE_HOOK(AnimatorMove);
    ENGINE_CAPTURE_HOOK(ParentChanged);
    ENGINE_CAPTURE_HOOK(ChildrenChanged);
    if constexpr (std::is_same_v<decltype(std::declval<T&>().onStart()), Routine>) {
        type.hooks[size_t(Hook::Start)] = [](Component& self, const void*) {
            self.startRoutine(static_cast<T&>(self).onStart());
        };
    } else {
        ENGINE_CAPTURE_HOOK(Start);
    }
#undef ENGINE_CAPTURE_HOOK
    return type;
}

template <class T> inline constinit ComponentType g_componentType = describeComponent<T>();

template <class T> Ref<T> SceneEntity::add() {
    T* component = new T();
    const Ref<T> ref = component;
    attach(component, g_componentType<T>);
    return ref;
}

} // namespace engine
