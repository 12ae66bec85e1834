/*
 * Finds objects by name, path or tag by walking the scenes, and components by type from the
 * instances their types have registered. A walk goes through the live scenes and then the kept
 * objects, until its visitor returns an object. A component search meets its finds in registry
 * order, so it puts them in hierarchy order afterwards. It gathers them in one static list, so two
 * component searches must not overlap.
 */
#include "engine/scene/Find.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/TypeRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace engine::Find {
namespace {

// An active object passes in either mode, an inactive one only if asked for and its scene is live.
bool isWanted(const SceneEntity& entity, Inactive inactive) {
    if (Hierarchy::objectOf(entity).activeInHierarchy()) return true;
    return inactive == Inactive::Include && Hierarchy::sceneOf(entity).live;
}

/// Depth-first, until visit returns an object.
template <class Visit> SceneObject* walk(std::span<Transform* const> nodes, Inactive inactive, const Visit& visit) {
    for (const Transform* node : nodes) {
        SceneObject& object = Hierarchy::objectOf(*node);
        // The whole branch is left out. As walks start at the roots, an object reached in this
        // mode has only active ancestors.
        if (inactive == Inactive::Skip && !object.activeSelf()) continue;
        if (SceneObject* found = visit(object)) return found;
        if (SceneObject* found = walk(node->children(), inactive, visit)) return found;
    }
    return nullptr;
}

template <class Visit> SceneObject* walkScenes(Inactive inactive, const Visit& visit) {
    for (Scene scene : Scenes::all())
        if (SceneObject* found = scene.data()->live ? walk(scene.data()->roots, inactive, visit) : nullptr)
            return found;
    return walk(Scenes::kept().data()->roots, inactive, visit);
}

int depthOf(const Transform* node) {
    int depth = 0;
    while ((node = Hierarchy::parentOf(*node))) ++depth;
    return depth;
}

/// The order in which a walk of the scenes would meet them.
bool comesBefore(const Component* first, const Component* second) {
    const Transform* a = &Hierarchy::transformOf(*first);
    const Transform* b = &Hierarchy::transformOf(*second);
    // Components of one object are appended with ever greater ids, so the lower id was added
    // first.
    if (a == b) return first->id() < second->id();

    if (Hierarchy::parentOf(*a) != Hierarchy::parentOf(*b)) {
        // Lifts the deeper one to the other's level. With a at depth 3 and b at depth 1 this is 2:
        // a climbs twice and the second loop does not run.
        const int deeperBy = depthOf(a) - depthOf(b);
        for (int i = 0; i < deeperBy; ++i) a = Hierarchy::parentOf(*a);
        for (int i = 0; i > deeperBy; --i) b = Hierarchy::parentOf(*b);
        // They met, so one is the other's ancestor, and the ancestor comes first: a at depth 1 and
        // b at depth 3 give -2, hence true.
        if (a == b) return deeperBy < 0;
        // Climbs in step until both are siblings. Two roots both have a null parent, so it ends
        // there at the latest.
        while (Hierarchy::parentOf(*a) != Hierarchy::parentOf(*b)) {
            a = Hierarchy::parentOf(*a);
            b = Hierarchy::parentOf(*b);
        }
    }
    if (!Hierarchy::parentOf(*a) && &Hierarchy::sceneOf(*a) != &Hierarchy::sceneOf(*b))
        return Hierarchy::sceneOf(*a).rank < Hierarchy::sceneOf(*b).rank;
    // Siblings, or roots of one scene, are left.
    return a->siblingIndex() < b->siblingIndex();
}

/// In the order that a walk of the scenes meets them. Past a few thousand, such as every transform of the town,
/// numbering each object by one walk and checking the result costs a fraction of comparing pairs up their parents.
void sortAsAWalkMeetsThem(std::vector<Component*>& found) {
    constexpr size_t kWalkFrom = 2048;
    if (found.size() >= kWalkFrom) {
        std::unordered_map<const SceneObject*, int> place;
        place.reserve(found.size());
        // The -1 stays on an object the walk does not meet and sorts it to the front, for the
        // check below to judge.
        for (const Component* component : found) place.emplace(&Hierarchy::objectOf(*component), -1);
        int next = 0;
        walkScenes(Inactive::Include, [&](SceneObject& object) -> SceneObject* {
            // Only objects that hold a find are numbered, so places run from 0 without gaps.
            if (const auto entry = place.find(&object); entry != place.end()) entry->second = next++;
            return nullptr;
        });
        std::vector<std::pair<int, Component*>> placed;
        placed.reserve(found.size());
        // Components of one object share its place; their ids break the tie.
        for (Component* component : found) placed.emplace_back(place[&Hierarchy::objectOf(*component)], component);
        std::ranges::sort(placed, [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->id() < b.second->id();
        });
        std::ranges::transform(placed, found.begin(), &std::pair<int, Component*>::second);
        // Whatever the walk does not meet, such as an object of a scene still being built, leaves it to the pairs.
        if (std::ranges::is_sorted(found, comesBefore)) return;
    }
    std::ranges::sort(found, comesBefore);
}

} // namespace

Ref<SceneObject> byName(std::string_view path, Inactive inactive) {
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    return walkScenes(inactive, [&](SceneObject& object) -> SceneObject* {
        const std::string& name = object.name();
        // For "Car/Door" an object named "Car" passes, and "Door" is then looked up below it. With
        // a leading slash only roots pass.
        if (!path.starts_with(name) || (fromRoot && object.transform()->parent())) return nullptr;
        if (path.size() == name.size()) return &object;
        // The name is a proper prefix here, so the index is in range. It turns down "Car" for the
        // path "Cart", where a 't' follows.
        if (path[name.size()] != '/') return nullptr;
        const Transform* end = object.transform()->find(path.substr(name.size() + 1));
        // The walk has only vouched for the object it is at, so the end of the path gets its own
        // test. On null the walk goes on to the next object.
        return end && isWanted(*end, inactive) ? &Hierarchy::objectOf(*end) : nullptr;
    });
}

Ref<SceneObject> byTag(std::string_view tag, Inactive inactive) {
    return walkScenes(inactive, [&](SceneObject& object) { return object.hasTag(tag) ? &object : nullptr; });
}

std::vector<Ref<SceneObject>> allByTag(std::string_view tag, Inactive inactive) {
    std::vector<Ref<SceneObject>> found;
    walkScenes(inactive, [&](SceneObject& object) -> SceneObject* {
        if (object.hasTag(tag)) found.push_back(&object);
        return nullptr;
    });
    return found;
}

void* search(TypeQuery& query, Inactive inactive, const SceneEntity::Collector* collector) {
    static std::vector<Component*> found;
    found.clear();
    for (const ComponentType* type : TypeRegistry::typesOf(query)) {
        for (Component* component : type->registry->instances)
            if (isWanted(*component, inactive)) found.push_back(component);
    }
    if (found.empty()) return nullptr;
    // The first find needs only the minimum, one pass instead of a sort.
    if (!collector) return TypeRegistry::cast(**std::ranges::min_element(found, comesBefore), query);

    // Finds already in order cost one pass and no sort.
    if (!std::ranges::is_sorted(found, comesBefore)) sortAsAWalkMeetsThem(found);
    // The list holds plain components, while the collector expects pointers to the queried type,
    // hence the cast.
    for (Component* component : found) collector->append(collector->list, TypeRegistry::cast(*component, query));
    return nullptr;
}

} // namespace engine::Find
