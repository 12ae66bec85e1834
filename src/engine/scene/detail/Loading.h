#pragma once

/// What the loop asks of the scene and resource modules.
namespace engine::loading {

void activateReadyScenes();
/// At the end of a frame, for scenes built in steps.
void wakeSteppedScenes();
void finishResourceLoads();
/// The loaded scenes, the kept objects and the templates.
void destroyEveryObject();

} // namespace engine::loading
