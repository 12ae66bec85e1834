#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::InteractionSystem {

/// A door that swings about its own object, the hinge, when told to; an interactable's notifications tell it.
class KqoSimpleDoor : public Behaviour {
public:
    Vec3 openEulerAngles{0, 90, 0};
    float rotationDuration = 1;

    void OpenDoor();
    void CloseDoor();
    /// Its hinge's yaw now, 0..360.
    float Yaw() const;

    void onStart();

private:
    Routine RotateDoor(Vec3 target);
    void Swing(Vec3 target);

    RoutineHandle m_Swing;
    Vec3 closedEulerAngles;
};

} // namespace KqoTPS::InteractionSystem
