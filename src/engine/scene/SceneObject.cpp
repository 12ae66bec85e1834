/*
 * Implements the public operations on scene objects as a thin layer over Hierarchy and Lifecycle.
 * The functions here check their arguments, skip calls that would change nothing and turn parents
 * into transforms, then hand over the work on the tree and the hooks. Cloning from nothing and
 * moving to an unloaded scene throw, while destroying null is ignored.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Lifecycle.h"

#include <stdexcept>

namespace engine {
namespace {

Transform* asParent(const SceneEntity* parent) {
    return parent ? parent->transform().get() : nullptr;
}

const SceneObject& required(const SceneObject* original) {
    if (!original || !original->isAlive()) throw std::logic_error("the object to clone does not exist");
    return *original;
}

} // namespace

// Lists what a clone takes over; a new member that clones should keep must be added here, or it
// starts from its default.
SceneObject::SceneObject(const SceneObject& original)
    : SceneEntity(original), m_name(original.m_name), m_tag(original.m_tag), m_layer(original.m_layer),
      m_activeSelf(original.m_activeSelf) {}

Ref<SceneObject> SceneObject::create(std::string name, const SceneEntity* parent) {
    return Hierarchy::create(std::move(name), asParent(parent));
}

void SceneObject::setLayer(int layer) {
    // Checked while still an int, since narrowing to uint8_t would turn 256 into 0.
    if (layer == m_layer || Layers::bit(layer) == 0) return;
    m_layer = uint8_t(layer);
    Hierarchy::markMoved(*m_transform);
}

void SceneObject::setLayerRecursively(int layer) {
    // An object that already has the layer is skipped by setLayer(), but its children are still
    // visited.
    setLayer(layer);
    for (Transform* child : m_transform->children()) Hierarchy::objectOf(*child).setLayerRecursively(layer);
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active || m_dying) return;
    m_activeSelf = active;
    Lifecycle::refreshActivity(*this);
}

Scene SceneObject::scene() const {
    return Scene(&Hierarchy::sceneOf(*this));
}

void SceneObject::keepAcrossScenes() {
    // The whole tree moves, because moving a child by itself would detach it from its parent.
    m_transform->root()->object()->moveToScene(Scenes::kept());
}

void SceneObject::moveToScene(Scene target) {
    if (!target.isValid()) throw std::logic_error("an object was moved to a scene that is not loaded");
    // A child is detached and becomes a root even if it is already in the target scene; only a
    // root already there is left alone.
    if (m_transform->parent() || scene() != target) Hierarchy::move(*m_transform, nullptr, *target.data(), Keep::World);
}

void SceneObject::send(Hook hook, const void* argument) {
    Lifecycle::send(*this, hook, argument);
}

void destroy(SceneEntity* target, float delay) {
    if (target) Hierarchy::destroyLater(*target, delay);
}

void destroyNow(SceneEntity* target) {
    if (target) Hierarchy::destroy(*target);
}

Ref<SceneObject> clone(const SceneObject* original, const SceneEntity* parent) {
    return Hierarchy::clone(required(original), asParent(parent), nullptr);
}

Ref<SceneObject> clone(const SceneObject* original, Vec3 position, Quat rotation, const SceneEntity* parent) {
    const Pose pose{position, rotation};
    return Hierarchy::clone(required(original), asParent(parent), &pose);
}

int destroyComponentsNow(const SceneObject& root, std::string_view fragment) {
    // Matches are gathered first, so that destroying them does not disturb the walk over the tree.
    std::vector<Ref<Component>> found;
    for (const Ref<Component>& component : root.getAllInChildren<Component>(Inactive::Include)) {
        // An object never loses its transform.
        if (dynamic_cast<const Transform*>(component.get())) continue;
        // Matches any part of the type name, so "Light" also finds a "SpotLight", and an empty
        // fragment finds everything but transforms.
        if (component->typeName().find(fragment) != std::string::npos) found.push_back(component);
    }
    for (const Ref<Component>& component : found) destroyNow(component.get());
    return static_cast<int>(found.size());
}

} // namespace engine
