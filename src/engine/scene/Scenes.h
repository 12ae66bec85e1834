#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string_view>

namespace engine {

enum class LoadMode { Replace, Add };

/// How a scene is made.
struct SceneRecipe {
    /// Creates objects, on the main thread. No hook runs on them until the scene wakes.
    using Build = std::function<void()>;

    /// The main thread's share of a load, cut so that no frame holds it long. Once activation is allowed, each
    /// step but the last runs at the start of a frame of its own, with the scenes before it still running. The last
    /// runs at the end of a frame that took no other, after the scenes it replaces have gone, and the scene wakes
    /// then; its start hooks run at the start of the next frame, its first. A search finds nothing of it before it
    /// wakes.
    struct Steps {
        Steps(Build build) : list{std::move(build)} {}
        Steps(std::vector<Build> list) : list(std::move(list)) {}
        std::vector<Build> list;
    };

    /// Does the heavy work on a worker thread, touching no scene object, and returns the steps that use it.
    std::function<Steps()> prepare;
};

/// A scene loading in the background. Its progress stops at 0.9 while activation is held.
class SceneLoad : public Operation {
public:
    static constexpr float kReady = 0.9f;

    void holdActivation(bool held) { m_held = held; }
    bool isHeld() const { return m_held; }

private:
    bool m_held = false;
};

namespace Scenes {

void define(std::string name, SceneRecipe recipe);
/// For a scene with nothing to prepare.
void define(std::string name, SceneRecipe::Build build);
bool isDefined(std::string_view name);

/// Loads at the start of the next frame, however long that takes. An unknown name logs an error.
void load(std::string_view name, LoadMode mode = LoadMode::Replace);
/// Null, with an error logged, for an unknown name. Loads activate in the order they were asked for.
std::shared_ptr<SceneLoad> loadAsync(std::string_view name, LoadMode mode = LoadMode::Replace);
/// Loads before returning. Not for use inside a frame.
void loadNow(std::string_view name, LoadMode mode = LoadMode::Replace);
/// Destroys the objects of a scene that is not the only one.
void unload(Scene scene);

/// Where new objects go. At start-up it is an empty scene with no name.
Scene active();
void setActive(Scene scene);
/// The scene being built, else the active one: the one that sky, fog and ambient settings belong to.
Scene current();
/// Holds the objects that survive loads.
Scene kept();
/// In loading order, without kept().
std::vector<Scene> all();
Scene find(std::string_view name);

/// After the scene's create and enable hooks, before its start hooks.
extern Static<Event<Scene, LoadMode>> loaded;
extern Static<Event<Scene>> unloaded;
/// The previous scene and the new one.
extern Static<Event<Scene, Scene>> activeChanged;

} // namespace Scenes
} // namespace engine
