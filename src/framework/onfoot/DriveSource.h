#pragma once

#include "engine/Prelude.h"

namespace onfoot {

class DriveAbility;

/// Something a character gets into or onto through the `DriveAbility`. Implemented by a component at or above the
/// vehicle's approach points, each of which has a trigger collider on its object.
class DriveSource {
public:
    /// The vehicle's root; its `object()` is the vehicle.
    virtual Ref<Transform> vehicle() = 0;
    /// Where the character's root is held while driving. Asked every frame, so it may move or change.
    virtual Ref<Transform> DriverLocation() = 0;
    /// The character's movement passes through these from the start of the entry until he has left.
    virtual std::vector<Ref<Collider>> Colliders() = 0;
    /// Chooses the animations. Asked every frame.
    virtual int AnimatorID() = 0;

    virtual void EnterVehicle(Ref<DriveAbility> ability) = 0;
    virtual void EnteredVehicle(Ref<DriveAbility> ability) = 0;
    virtual void ExitVehicle(Ref<DriveAbility> ability) = 0;
    /// Always ends a drive. The ability is still active after a normal exit, and not when it was cut short.
    virtual void ExitedVehicle(Ref<DriveAbility> ability) = 0;

protected:
    ~DriveSource() = default;
};

} // namespace onfoot
