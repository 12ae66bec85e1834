/*
 * Keeps giving a vehicle's AI new random destinations, from a timed loop and from a distance check
 * each update, both of which go through the same refresh.
 */
#include "game/kits/kqo/actions/VehicleAIRandomDestination.h"

#include "game/police/cars/VehicleAI.h"

namespace KqoTPS::AI {

Routine VehicleAIRandomDestination::onStart() {
    if (!Vehicle) Vehicle = get<VehicleAI>();
    for (;;) {
        Refresh();
        // The wait runs on even if onUpdate has refreshed early in the meantime.
        co_await seconds(RefreshRate);
    }
}

void VehicleAIRandomDestination::Refresh() {
    if (!Vehicle) return;
    const float rx = Random::range(-Range, Range);
    const float rz = Random::range(-Range, Range);
    // World mode puts the point at height 0, relative mode at the object's own height.
    m_RandomDestination =
        RandomMode == Modes::WorldPosition ? Vec3{rx, 0, rz} : transform()->position() + Vec3{rx, 0, rz};
    Vehicle->Destination = m_RandomDestination;
    Vehicle->RecalculatePath();
}

Vec3 VehicleAIRandomDestination::GuideCentre() const {
    return RandomMode == Modes::RelativePosition ? transform()->position() : Vec3{};
}

void VehicleAIRandomDestination::onUpdate() {
    if (!Vehicle) return;
    if (distance(transform()->position(), m_RandomDestination) < RefreshByDistance) Refresh();
}

} // namespace KqoTPS::AI
