#pragma once

#include "engine/physics/Queries.h"
#include "game/car/ai/Vekt_AIBrakeZone.h"

/// Groups brake zones, and keeps them out of the way of rays.
class Vekt_AIBrakeZonesContainer : public Vekt_GenericComponent {
public:
    std::vector<Ref<Vekt_AIBrakeZone>> brakeZones;

    void GetAllBrakeZones() { getAllInChildren(brakeZones, Inactive::Include); }

    void onCreate() {
        for (const Ref<Vekt_AIBrakeZone>& zone : brakeZones)
            if (zone) zone->object()->setLayer(Physics::kIgnoreRaysLayer);
    }
};
