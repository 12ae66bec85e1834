#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

/// A named node of a scene, holding a Transform and any number of components.
class SceneObject final : public SceneEntity {
public:
    /// An active object on layer 0 at its parent's origin. With no parent it is a root of the active scene, or of
    /// the scene or template being built. The parent may be given as an object or as any of its components.
    static Ref<SceneObject> create(std::string name, const SceneEntity* parent = nullptr);

    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    int layer() const { return m_layer; }
    /// Reported to the watchers of its transform, as a move is. A layer out of range is ignored.
    void setLayer(int layer);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return m_activeSelf; }
    /// It and all its ancestors are active, in a loaded scene.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Runs the create and enable, or the disable hooks below it at once.
    void setActive(bool active);

    /// Not valid for a template.
    Scene scene() const;
    /// Moves its root to Scenes::kept(), which no load unloads.
    void keepAcrossScenes();
    /// Detaches it from any parent.
    void moveToScene(Scene scene);

    /// In the order added, the Transform first. For loops that add and immediately destroy nothing.
    std::span<Component* const> components() const { return m_components; }
    /// Whether any component declares one of these hooks (see hookBit()).
    bool hasHook(uint32_t hookBits) const { return (m_hooks & hookBits) != 0; }
    /// For engine modules: calls the hook, guarded, on each component here that declares it.
    /// argument points at the hook's parameter.
    void send(Hook hook, const void* argument = nullptr);

private:
    friend class Hierarchy;
    friend class Lifecycle;
    friend class SceneEntity;

    SceneObject() = default;
    SceneObject(const SceneObject& original);

    std::string m_name;
    std::string m_tag;
    std::vector<Component*> m_components;
    SceneData* m_scene = nullptr; ///< Kept for roots only.
    uint32_t m_hooks = 0;
    uint8_t m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_dying = false;
};

inline Ref<SceneObject> SceneEntity::object() const {
    return m_object;
}
inline const std::string& SceneEntity::name() const {
    return m_object->m_name;
}
inline bool SceneEntity::hasTag(std::string_view tag) const {
    return m_object->m_tag == tag;
}

/// Destroys an object with its children, or one component, after the current pass or a delay in scaled seconds.
/// Null is ignored.
void destroy(SceneEntity* target, float delay = 0);
void destroyNow(SceneEntity* target);

/// Destroys at once every component of type T on the object and below it, inactive ones included; returns how many.
template <class T> int destroyComponentsNow(const SceneObject& root) {
    const std::vector<Ref<T>> found = root.getAllInChildren<T>(Inactive::Include);
    for (const Ref<T>& component : found) destroyNow(component.get());
    return static_cast<int>(found.size());
}
/// The same for every component whose type name holds `fragment`, such as "Slot" for all kinds of slot.
int destroyComponentsNow(const SceneObject& root, std::string_view fragment);

/// Copies an object and all below it, with the references inside remapped, under the same name. The copy is
/// parented and posed (in the world; by default it keeps the local pose) before any hook runs.
/// Throws when the original is null or one of the components cannot be copied.
Ref<SceneObject> clone(const SceneObject* original, const SceneEntity* parent = nullptr);
Ref<SceneObject> clone(const SceneObject* original, Vec3 position, Quat rotation, const SceneEntity* parent = nullptr);

/// Clones the component's whole object, and returns the component's copy.
template <class T, class... Placement>
requires std::is_base_of_v<Component, T> Ref<T> clone(const Ref<T>& original, const Placement&... placement) {
    const auto siblings = original->object()->components();
    size_t index = 0;
    while (siblings[index] != original.get()) ++index;
    const Ref<SceneObject> copy = clone(original->object().get(), placement...);
    return copy && index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index]) : nullptr;
}

} // namespace engine
