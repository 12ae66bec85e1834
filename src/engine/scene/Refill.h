#pragma once

#include "engine/scene/Scenes.h"

#include <vector>

// The scenes and their roots into lists that the caller keeps, for code that looks at them on a timer: refilling
// allocates only while a list grows.
namespace engine::refill {

/// The scene's roots; none for an empty handle.
void roots(Scene scene, std::vector<Ref<SceneObject>>& into);
/// As `Scenes::all`.
void scenes(std::vector<Scene>& into);

} // namespace engine::refill
