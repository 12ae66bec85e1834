#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::AI {

class VehicleAI;

/// Sends a vehicle's AI to a random point of a square round the vehicle, or round the world's origin, again every
/// few seconds and whenever it has come near the point.
class VehicleAIRandomDestination : public Behaviour {
public:
    enum class Modes : int { RelativePosition = 0, WorldPosition = 1 };

    Modes RandomMode = Modes::RelativePosition;
    float RefreshRate = 10;
    float RefreshByDistance = 10;
    float Range = 50;
    Ref<VehicleAI> Vehicle;

    Vec3 RandomDestination() const { return m_RandomDestination; }
    void Refresh();
    /// The centre of the square the points are drawn in, for an editor's guide; its half side is `Range`.
    Vec3 GuideCentre() const;

    Routine onStart();
    void onUpdate();

private:
    Vec3 m_RandomDestination;
};

} // namespace KqoTPS::AI
