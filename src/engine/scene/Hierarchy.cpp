/*
 * Keeps the tree of scene objects: creates, copies, moves and reorders them, and takes them apart
 * again. link and unlink keep parents and sibling lists in step and move on a version counter by
 * which kept answers can be found stale. The tree changes first, then Lifecycle refreshes
 * activity, then the change hooks are sent. Destruction goes in stages: endTree runs the hooks,
 * retireTree takes the objects out of the tree and the registry, and releaseMemory deletes them
 * later.
 */
#include "engine/scene/detail/Hierarchy.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentsMark.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/Loading.h"
#include "engine/scene/detail/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

struct Doomed {
    Ref<SceneEntity> target;
    double time;
};

constinit ComponentType g_transformType{&typeid(Transform), Component::kEngineOrder};
Static<std::vector<Doomed>> g_doomed;
// Retired but not yet deleted, so raw pointers held further up the stack by a hook or a walk can
// still be read.
std::vector<SceneEntity*> g_retired;
/// Never restored: an answer kept under one value must never meet that value again.
uint64_t g_hierarchyVersion = 1;

template <class Visit> void forEachObject(const Transform& root, const Visit& visit) {
    visit(Hierarchy::objectOf(root));
    for (const Transform* child : root.children()) forEachObject(*child, visit);
}

void requireCopyable(const SceneObject& object) {
    for (const Component* component : object.components().subspan(1))
        if (!component->componentType().copy)
            throw std::logic_error(fmt::format("{} on \"{}\" cannot be cloned", component->typeName(), object.name()));
}

void forEachEntity(const Transform& root, void (*visit)(const Entity&)) {
    forEachObject(root, [&](const SceneObject& object) {
        visit(object);
        for (const Component* component : object.components()) visit(*component);
    });
}

void tellChildrenChanged(Transform* parent) {
    if (parent) Hierarchy::objectOf(*parent).send(Hook::ChildrenChanged);
}

void tellParentChanged(const Transform& root) {
    // Collected before the first hook runs, because a hook may change the child lists that
    // forEachObject walks. An object destroyed meanwhile has lost its components but not its
    // memory, so send finds nothing to call.
    std::vector<SceneObject*> listening;
    forEachObject(root, [&](SceneObject& object) {
        if (object.hasHook(hookBit(Hook::ParentChanged))) listening.push_back(&object);
    });
    for (SceneObject* object : listening) object->send(Hook::ParentChanged);
}

/// The fallback serves where the parent has no size to divide by.
Vec3 scaleUnder(Vec3 parentScale, Vec3 worldScale, Vec3 fallback) {
    // World scale 6 under a parent of 2 gives 3. A parent scale of 0 on an axis gives an infinity
    // or NaN there, and then the whole fallback is used.
    const Vec3 scale = worldScale / parentScale;
    return scale.isFinite() ? scale : fallback;
}

} // namespace

uint64_t Hierarchy::version() {
    return g_hierarchyVersion;
}

uint64_t hierarchyVersion() {
    return g_hierarchyVersion;
}

// Climbs to the root because only a root's m_scene can be relied on: move sets it on the moved
// object and leaves the descendants with their former scene.
SceneData& Hierarchy::sceneOf(const SceneEntity& entity) {
    const Transform* root = entity.m_transform;
    while (root->m_parent) root = root->m_parent;
    return *root->m_object->m_scene;
}

std::vector<Transform*>& Hierarchy::siblingsOf(Transform& transform) {
    return transform.m_parent ? transform.m_parent->m_children : transform.m_object->m_scene->roots;
}

void Hierarchy::renumber(std::vector<Transform*>& siblings, size_t from) {
    for (size_t i = from; i < siblings.size(); ++i) siblings[i]->m_siblingIndex = int(i);
}

void Hierarchy::link(Transform& transform, Transform* parent, SceneData& scene) {
    ++g_hierarchyVersion;
    transform.m_parent = parent;
    // Set before siblingsOf, which finds a root's list through its scene.
    transform.m_object->m_scene = &scene;
    std::vector<Transform*>& siblings = siblingsOf(transform);
    transform.m_siblingIndex = int(siblings.size());
    siblings.push_back(&transform);
}

void Hierarchy::unlink(Transform& transform) {
    ++g_hierarchyVersion;
    std::vector<Transform*>& siblings = siblingsOf(transform);
    siblings.erase(siblings.begin() + transform.m_siblingIndex);
    renumber(siblings, transform.m_siblingIndex);
    transform.m_parent = nullptr;
}

void Hierarchy::bind(SceneObject& object, Transform& transform) {
    object.m_object = &object;
    object.m_transform = &transform;
    addComponent(object, transform, g_transformType);
}

void Hierarchy::addComponent(SceneObject& object, Component& component, ComponentType& type) {
    ++g_hierarchyVersion;
    component.m_object = &object;
    component.m_transform = object.m_transform;
    component.m_type = &type;
    TypeRegistry::add(component);
    object.m_components.push_back(&component);
    object.m_hooks |= type.registry->hookBits;
}

SceneObject* Hierarchy::create(std::string name, Transform* parent) {
    auto* object = new SceneObject();
    object->m_name = std::move(name);
    bind(*object, *new Transform());
    link(*object->m_transform, parent, targetScene());
    object->m_activeInHierarchy = parent ? parent->m_object->m_activeInHierarchy : targetScene().live;
    tellChildrenChanged(parent);
    return object;
}

// Copies the object, its components and then, by recursion, its children, in their order. The
// topmost copy comes back unlinked, for clone to place.
Transform& Hierarchy::copyTree(const Transform& original) {
    const SceneObject& source = *original.m_object;
    auto* object = new SceneObject(source);
    object->m_components.reserve(source.m_components.size());
    bind(*object, *new Transform(original));
    for (const Component* component : source.components().subspan(1))
        addComponent(*object, *component->m_type->copy(*component), *component->m_type);
    object->m_transform->m_children.reserve(original.m_children.size());
    for (const Transform* child : original.m_children) link(copyTree(*child), object->m_transform, targetScene());
    return *object->m_transform;
}

SceneObject* Hierarchy::clone(const SceneObject& original, Transform* parent, const Pose* worldPose) {
    const Transform& source = *original.m_transform;
    forEachObject(source, requireCopyable);

    Transform* copy = nullptr;
    {
        // Runs on an exception too, so that neither the cloning flag nor the allotted copies
        // outlast this block.
        const Finally done([&] {
            entities::g_cloning = false;
            forEachEntity(source, entities::forgetCopy);
        });
        // Every id is known before the first copy constructor runs, so Refs translate as they are copied.
        forEachEntity(source, entities::allotCopy);
        entities::g_cloning = true;
        copy = &copyTree(source);
    }
    loading::noteCopy(original, *copy->m_object);

    // Linked only after the walk over the source, so the parent may lie inside the source: the
    // copy is not met and copied again.
    link(*copy, parent, targetScene());
    // Needs the new parent, and comes before refreshActivity so that the create and enable hooks
    // find the copy in its given place.
    if (worldPose) copy->setPose(worldPose->position, worldPose->rotation);
    Lifecycle::refreshActivity(*copy->m_object);
    tellChildrenChanged(parent);
    return copy->m_object;
}

void Hierarchy::move(Transform& transform, Transform* parent, SceneData& scene, Keep keep) {
    Transform* const oldParent = transform.m_parent;
    const Pose worldPose = transform.pose();
    const Vec3 worldScale = transform.worldScale();

    // A dying object stays put until destroyObject unlinks it. Its children can still leave until
    // endTree reaches them and marks them too.
    if (transform.m_object->m_dying || !transform.isAlive()) return;
    unlink(transform);
    link(transform, parent, scene);
    transform.markMoved();
    if (keep == Keep::World && parent != oldParent) {
        transform.setPose(worldPose.position, worldPose.rotation);
        // With a local scale of one, worldScale reads what the new parents alone contribute. An
        // object of world scale 6 that then reads 2 gets a local scale of 3.
        transform.setLocalScale(Vec3::one());
        transform.setLocalScale(scaleUnder(transform.worldScale(), worldScale, worldScale));
    }

    Lifecycle::refreshActivity(*transform.m_object);
    if (parent == oldParent) return;
    tellParentChanged(transform);
    tellChildrenChanged(oldParent);
    tellChildrenChanged(parent);
}

void Hierarchy::setSiblingIndex(Transform& transform, int index) {
    if (!transform.isAlive()) return;
    std::vector<Transform*>& siblings = siblingsOf(transform);
    const int from = transform.m_siblingIndex;
    const int to = math::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to) return;
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, &transform);
    // Places below the lower of the two have not shifted: taking B from 1 to 3 in A B C D gives A
    // C D B, and A keeps its index.
    renumber(siblings, math::min(from, to));
    tellChildrenChanged(transform.m_parent);
}

void Hierarchy::destroy(SceneEntity& target) {
    if (!target.isAlive()) return;
    if (&target == target.m_object)
        destroyObject(*target.m_object);
    else if (&target == target.m_transform)
        Log::error("The transform of \"{}\" cannot be destroyed alone.", target.name());
    else
        destroyComponent(static_cast<Component&>(target));
}

void Hierarchy::destroyComponent(Component& component) {
    if (component.m_life.dying) return;
    Lifecycle::end(component);
    if (!component.isAlive()) return;
    std::erase(component.m_object->m_components, &component);
    ++g_hierarchyVersion;
    TypeRegistry::remove(component);
    retire(component);
}

void Hierarchy::destroyObject(SceneObject& object) {
    if (object.m_dying) return;
    // The game's hooks run while the engine's components still work.
    endTree(object, false);
    endTree(object, true);
    // A hook may have destroyed an ancestor, whose retireTree has then taken this object along.
    if (!object.isAlive()) return;
    Transform* const parent = object.m_transform->m_parent;
    unlink(*object.m_transform);
    retireTree(object);
    tellChildrenChanged(parent);
}

/// From the top down, so that a hook can still save a child by giving it another parent.
void Hierarchy::endTree(SceneObject& object, bool engineToo) {
    object.m_dying = true;
    // A copy, because hooks may add or destroy components. One destroyed meanwhile is still in
    // memory, and Lifecycle::end returns at once for one already dying.
    for (Component* component : std::vector(object.m_components))
        if (engineToo || component->m_type->order > Component::kEngineOrder / 2) Lifecycle::end(*component);
    // The parent is compared again, since a hook may have moved or destroyed a child from the
    // copied list.
    for (Transform* child : std::vector(object.m_transform->m_children))
        if (child->m_parent == object.m_transform) endTree(*child->m_object, engineToo);
}

void Hierarchy::retireTree(SceneObject& object) {
    ++g_hierarchyVersion;
    object.m_dying = true;
    object.m_activeInHierarchy = false;
    // Ends what hooks added after endTree had passed; the size is read each time because these
    // hooks may add more.
    for (size_t i = 0; i < object.m_components.size(); ++i) Lifecycle::end(*object.m_components[i]);
    for (Transform* child : std::exchange(object.m_transform->m_children, {})) {
        child->m_parent = nullptr;
        retireTree(*child->m_object);
    }
    for (Component* component : std::exchange(object.m_components, {})) {
        TypeRegistry::remove(*component);
        retire(*component);
    }
    retire(object);
}

void Hierarchy::retire(SceneEntity& entity) {
    ++g_hierarchyVersion;
    entity.retire();
    g_retired.push_back(&entity);
}

void Hierarchy::destroyLater(SceneEntity& target, float delay) {
    // A delay of 2.5 asked for at 10 falls due at 12.5; zero or less stores -1, so that the next
    // destroyDue takes it.
    g_doomed.push_back({&target, delay > 0 ? Time::nowPrecise() + delay : -1});
}

void Hierarchy::destroyDue() {
    const double now = Time::nowPrecise();
    // By index: destroy hooks may doom more.
    for (size_t i = 0; i < g_doomed.size(); ++i)
        if (g_doomed[i].time <= now && g_doomed[i].target) destroy(*g_doomed[i].target);
    std::erase_if(*g_doomed, [](const Doomed& doomed) { return !doomed.target; });
}

void Hierarchy::destroyRoots(SceneData& scene) {
    // Destroy hooks may create more roots; a few rounds end any sane chain of those.
    constexpr int kMaxRounds = 8;
    // Each round copies the list and tests every root again, since an earlier destruction may have
    // destroyed it or moved it to another scene.
    for (int round = 0; round < kMaxRounds && !scene.roots.empty(); ++round)
        for (Transform* root : std::vector(scene.roots))
            if (root->isAlive() && &sceneOf(*root) == &scene) destroyObject(*root->m_object);
}

void Hierarchy::releaseMemory() {
    // Call this only when no hook or walk up the stack can still hold a pointer to a retired
    // entity.
    for (size_t i = 0; i < g_retired.size(); ++i) delete g_retired[i];
    g_retired.clear();
}

} // namespace engine
