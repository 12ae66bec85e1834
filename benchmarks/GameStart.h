#pragma once

#include "app/Assemble.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "engine/scene/Loop.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"

#include <functional>
#include <string>

namespace bench {

/// The assembled game on a fresh data folder and the virtual clock, started and in `scene`. `beforeStart` runs
/// between assembling and starting: the flags, the scene recipes and the resources a benchmark replaces.
inline void startGameIn(const std::string& scene, const std::function<void()>& beforeStart = {}) {
    using namespace engine;
    Files::setDataFolder(*Files::createTemporaryFolder());
    Loop::reset();
    Time::useVirtualClock();
    app::assembleGame();
    Scenes::define("Inicio", SceneRecipe::Build([] {}));
    if (beforeStart) beforeStart();
    app::startGame();
    Scenes::loadNow(scene);
}

/// A flat, solid ground `width` by `length` metres whose top is at height 0, centred on the origin.
inline engine::Ref<engine::BoxCollider> addFlatGround(float width, float length, const char* name = "Ground") {
    const engine::Ref<engine::BoxCollider> ground = engine::SceneObject::create(name)->add<engine::BoxCollider>();
    ground->setCenter({0, -1, 0});
    ground->setSize({width, 2, length});
    return ground;
}

} // namespace bench
