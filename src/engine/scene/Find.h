#pragma once

#include "engine/scene/Component.h"

/// Searches of all loaded scenes and the kept objects, depth-first in sibling order. Templates are never found.
namespace engine::Find {

/// By name, or by a path such as "Car/Door" that starts anywhere ("/Car/Door" starts at a root). Walks the scene.
Ref<SceneObject> byName(std::string_view path, Inactive inactive = Inactive::Skip);
Ref<SceneObject> byTag(std::string_view tag, Inactive inactive = Inactive::Skip);
std::vector<Ref<SceneObject>> allByTag(std::string_view tag, Inactive inactive = Inactive::Skip);

/// With no collector, returns the first find.
void* search(TypeQuery& query, Inactive inactive, const SceneEntity::Collector* collector);

// By component class or interface, enabled or not. These look only at that type's instances.
template <class T> Ref<T> first(Inactive inactive = Inactive::Skip) {
    return static_cast<T*>(search(g_typeQuery<T>, inactive, nullptr));
}
template <class T> void all(std::vector<Ref<T>>& found, Inactive inactive = Inactive::Skip) {
    const auto collector = SceneEntity::Collector::into(found);
    search(g_typeQuery<T>, inactive, &collector);
}
template <class T> std::vector<Ref<T>> all(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> found;
    all(found, inactive);
    return found;
}

} // namespace engine::Find
