#pragma once

#include "content/people/body/Figure.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace content {

/// Defines the templates "Personagens/ID", the clips "Clips/NAME" and the emotes "Emotes/NAME".
void installPeople();
/// Models every skin now, on this worker thread, for the templates to take later. Does nothing once they have,
/// or while another worker is at it.
void modelSkinsAhead();

namespace people {

/// Models one person; its pictures are baked when first wanted (`paintWhenAllowed`). Any thread may call it.
PersonModel modelPerson(const Look& look);
/// An object named after the look, with its bones, its skinned mesh and an animator that has no graph yet.
Ref<SceneObject> createPerson(const Look& look, const PersonModel& model);

} // namespace people
} // namespace content
