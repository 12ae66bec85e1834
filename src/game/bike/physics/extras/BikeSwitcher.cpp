/*
 * Keeps one bike of a list active by switching whole objects on and off, each together with its
 * camera controller. Creation turns every bike off before it enables the current one and connects
 * the buttons. A switch disables the old bike, moves the index and enables the new one, whose
 * ragdoll is also undone.
 */
#include "game/bike/physics/extras/BikeSwitcher.h"

#include "engine/ui/Button.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/physics/CameraController.h"
#include "game/bike/physics/RagdollActivator.h"

namespace Brivo_Pro {

void BikeSwitcher::onCreate() {
    for (int index = 0; index < int(bikes.size()); ++index) DisableBike(index);
    EnableBike(currentBikeIndex);
    if (nextBikeButton) nextBikeButton->clicked.add(this, &BikeSwitcher::SwitchToNextBike);
    if (previousBikeButton) previousBikeButton->clicked.add(this, &BikeSwitcher::SwitchToPreviousBike);
}

Ref<BrivoBikeController> BikeSwitcher::BikeAt(int index) const {
    return index >= 0 && index < int(bikes.size()) ? bikes[index] : nullptr;
}

void BikeSwitcher::SwitchBy(int places) {
    // Also covers an empty list, for which the remainder below would divide by zero.
    if (!GetCurrentBike()) return;
    const int count = int(bikes.size());
    DisableBike(currentBikeIndex);
    // Adding the count keeps a step back from going negative: with 3 bikes, 0 + 3 - 1 gives 2.
    currentBikeIndex = (currentBikeIndex + count + places) % count;
    EnableBike(currentBikeIndex);
}

void BikeSwitcher::EnableBike(int index) {
    const Ref<BrivoBikeController> bike = BikeAt(index);
    if (!bike) return;
    bike->object()->setActive(true);
    if (const Ref<RagdollActivator> ragdoll = bike->get<RagdollActivator>()) ragdoll->ReEnableBike();
    if (const Ref<CameraController> cameras = bike->bikeReferences.cameraController) {
        cameras->object()->setActive(true);
        cameras->NameAfterBike();
    }
}

void BikeSwitcher::DisableBike(int index) {
    const Ref<BrivoBikeController> bike = BikeAt(index);
    if (!bike) return;
    bike->object()->setActive(false);
    if (const Ref<CameraController> cameras = bike->bikeReferences.cameraController)
        cameras->object()->setActive(false);
}

} // namespace Brivo_Pro
