#pragma once

namespace engine {
class SceneObject;
}

/// What the loop asks of the scene and resource modules.
namespace engine::loading {

void activateReadyScenes();
/// At the end of a frame, for scenes built in steps.
void wakeSteppedScenes();
void finishResourceLoads();
/// The loaded scenes, the kept objects and the templates.
void destroyEveryObject();
/// From clone(): counts the copies of built templates, which keep them in use.
void noteCopy(const SceneObject& original, SceneObject& copy);

} // namespace engine::loading
