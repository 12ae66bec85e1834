#pragma once

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace content::kqo {

/// Gives the on-foot kit's yard its usable things: the door, the ammunition cans, the round world's pull; and the
/// player the search for them.
void addYardActions(const engine::SceneObject& props, const engine::SceneObject& yard, engine::SceneObject& player);
/// The pause's settings card with the camera's controls, opened by Escape, the pad's Start or the phone's pause button.
void addPauseScreen();
/// Gives the camera rig its pull towards an enemy under the screen's centre.
void addAimAssist(engine::SceneObject& cameraRig);
/// Lets go of the police car's template that the yard parked a copy of, once the yard is gone.
void releaseYardActions();

} // namespace content::kqo
