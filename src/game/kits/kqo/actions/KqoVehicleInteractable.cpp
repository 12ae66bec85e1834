/*
 * Decides whether a character may get into a vehicle: it needs the drive, body and brain
 * components, must not be driving, rolling or ragdolled, and both it and the vehicle must be slow
 * enough.
 */
#include "game/kits/kqo/actions/KqoVehicleInteractable.h"

#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/actions/DriveVehicles.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/core/KqoCharacterBrain.h"
#include "game/police/cars/KqoVehicle.h"

namespace KqoTPS::InteractionSystem::Interactables {

void KqoVehicleInteractable::onStart() {
    KqoInteractable::onStart();
    // A vehicle set beforehand is kept; the search upwards also accepts an inactive parent.
    if (!Vehicle) Vehicle = getInParent<VehicleSystem::KqoVehicle>(Inactive::Include);
}

bool KqoVehicleInteractable::CanInteract(const KqoInteractionSystem& system) const {
    if (!InteractionEnabled) return false;
    const Ref<ActionScripts::DriveVehicles> drive = system.get<ActionScripts::DriveVehicles>();
    const Ref<RigidBody> body = system.get<RigidBody>();
    const Ref<CharacterBrain::KqoCharacterBrain> brain = system.get<CharacterBrain::KqoCharacterBrain>();
    if (!drive || !body || !brain) return false;
    if (drive->IsDriving || brain->IsRolling || brain->IsRagdolled || !isActiveAndEnabled()) return false;
    // Without a vehicle its speed counts as 0, so only the character's speed can still refuse.
    // Both limits are strict: at exactly 5, entry is refused.
    const float vehicleSpeed = Vehicle ? Vehicle->Velocity.length() : 0;
    return vehicleSpeed < EnterExitVehicle.MaxVehicleSpeedToEnter &&
           body->velocity().length() < EnterExitVehicle.MaxCharacterSpeedToEnter;
}

} // namespace KqoTPS::InteractionSystem::Interactables
