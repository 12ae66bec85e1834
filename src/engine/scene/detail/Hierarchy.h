#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

struct SceneData {
    std::string name;
    std::vector<Transform*> roots;
    bool valid = false; ///< Not the templates' holder, and not unloaded.
    bool live = false;  ///< Built: hooks run and searches find its objects.
    int rank = 0;       ///< Its place in searches.
};

/// Where templates live: never live, never valid.
SceneData& templateScene();
/// Where a new root goes.
SceneData& targetScene();
/// While it lasts, new roots go to the given scene.
class TargetSceneScope {
public:
    explicit TargetSceneScope(SceneData& scene);
    TargetSceneScope(const TargetSceneScope&) = delete;
    ~TargetSceneScope();

private:
    SceneData* m_outer;
};

/// Creates, links, copies and destroys objects.
class Hierarchy {
public:
    /// Grows whenever any object anywhere gains or loses a parent or a component, or goes: what a search upwards
    /// found is still the answer while it stays the same.
    static uint64_t version();

    static SceneObject* create(std::string name, Transform* parent);
    static SceneObject* clone(const SceneObject& original, Transform* parent, const Pose* worldPose);
    /// With no parent, the object becomes a root of the given scene.
    static void move(Transform& transform, Transform* parent, SceneData& scene, Keep keep);
    static void setSiblingIndex(Transform& transform, int index);
    static void addComponent(SceneObject& object, Component& component, ComponentType& type);

    static void destroy(SceneEntity& target);
    static void destroyLater(SceneEntity& target, float delay);
    static void destroyDue();
    static void destroyRoots(SceneData& scene);
    /// Frees what was destroyed.
    static void releaseMemory();

    static SceneObject& objectOf(const SceneEntity& entity) { return *entity.m_object; }
    static Transform& transformOf(const SceneEntity& entity) { return *entity.m_transform; }
    static Transform* parentOf(const Transform& transform) { return transform.m_parent; }
    static SceneData& sceneOf(const SceneEntity& entity);
    static void markMoved(Transform& transform) { transform.markMoved(); }

private:
    static std::vector<Transform*>& siblingsOf(Transform& transform);
    static void renumber(std::vector<Transform*>& siblings, size_t from);
    static void link(Transform& transform, Transform* parent, SceneData& scene);
    static void unlink(Transform& transform);
    static void bind(SceneObject& object, Transform& transform);
    static Transform& copyTree(const Transform& original);
    static void destroyObject(SceneObject& object);
    static void destroyComponent(Component& component);
    static void endTree(SceneObject& object, bool engineToo);
    static void retireTree(SceneObject& object);
    static void retire(SceneEntity& entity);
};

} // namespace engine
