/*
 * Connects two buttons to actions on whichever bike the switcher holds as current, looked up at
 * each click. A full reset stops the body, straightens and moves the bike, then ends with the same
 * ragdoll recovery that the other button runs alone.
 */
#include "game/bike/physics/extras/ResetBike.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/RagdollActivator.h"
#include "game/bike/physics/extras/BikeSwitcher.h"

namespace Brivo_Pro {

void ResetBike::onStart() {
    if (UnRagdollBikeButton) UnRagdollBikeButton->clicked.add(this, &ResetBike::UnRagdollBike);
    if (resetBikeButton) resetBikeButton->clicked.add(this, &ResetBike::ResetCurrentBike);
}

void ResetBike::UnRagdollBike() {
    const Ref<BrivoBikeController> bike = bikeSwitcher->GetCurrentBike();
    if (!bike) return;
    if (const Ref<RagdollActivator> ragdoll = bike->get<RagdollActivator>()) ragdoll->ReEnableBike();
}

void ResetBike::ResetCurrentBike() {
    const Ref<BrivoBikeController> bike = bikeSwitcher->GetCurrentBike();
    if (!bike) return;
    // Without clearing both speeds, the bike would carry its old motion on from the start.
    bike->bikeReferences.BikeRb->setVelocity({});
    bike->bikeReferences.BikeRb->setAngularVelocity({});
    bike->bikeReferences.Rotator->setLocalRotation(Quat::identity());
    // The start is the origin of the bike's parent, not of the world.
    bike->transform()->setLocalPosition({});
    UnRagdollBike();
}

} // namespace Brivo_Pro
