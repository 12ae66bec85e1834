/*
 * Keeps one Environment for each scene that `current` was asked about, made with the defaults on
 * first use and dropped by `forget`.
 */
#include "engine/render/Environment.h"

#include "engine/scene/Scenes.h"

#include <algorithm>
#include <list>

namespace engine {
namespace {

struct SceneEnvironment {
    Scene scene;
    Environment environment;
};

// A list, so that references from `current` stay good while other scenes come and go.
Static<std::list<SceneEnvironment>> s_environments;

} // namespace

Environment& Environment::current() {
    const Scene scene = Scenes::current();
    const auto known = std::ranges::find(*s_environments, scene, &SceneEnvironment::scene);
    if (known != s_environments.end()) return known->environment;
    return s_environments.emplace_back(SceneEnvironment{scene}).environment;
}

void Environment::forget(Scene scene) {
    s_environments.remove_if([scene](const SceneEnvironment& entry) { return entry.scene == scene; });
}

} // namespace engine
