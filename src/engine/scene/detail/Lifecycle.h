#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

struct SceneData;

/// Decides when each component's hooks run.
class Lifecycle {
public:
    /// Creates, enables or disables the component, as its flag and its object ask.
    static void refresh(Component& component);
    /// After a change of flag or parent: brings activeInHierarchy up to date below the object, and runs the hooks.
    static void refreshActivity(SceneObject& object);
    static void wakeScene(SceneData& scene);
    /// Runs the disable and destroy hooks, once.
    static void end(Component& component);

    /// An idle component keeps its place in the pass, and is called again from where it stood once it is not.
    static void setIdle(Component& component, Hook pass, bool idle);
    static void runStarts();
    static void runPass(Hook pass);
    /// To every created component of an active object.
    static void broadcast(Hook hook, const void* argument);
    static void send(SceneObject& object, Hook hook, const void* argument);

private:
    static void call(Component& component, Hook hook, const void* argument = nullptr);
    static void enable(Component& component);
    static void disable(Component& component);
    static void joinPasses(Component& component);
    static void leavePasses(Component& component);
    static void closeHoles(ComponentType& type, int pass);
    static void setActivity(SceneObject& object, bool parentActive, std::vector<Component*>& changed);
    static void refreshAll(std::vector<Component*>& components, bool waking);
};

} // namespace engine
