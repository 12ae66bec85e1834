#pragma once

#include "content/bikes/BikeDimensions.h"
#include "content/vehicles/Bodywork.h"

namespace content {

/// A front the workshop can fit to the MT07 in place of the factory one: its own mask, lamp, signals and cluster.
struct Mt07Front {
    const char* id; ///< Its option of the part "frente", and the look of its display.
    std::vector<Station> mask;
    Outline lamp;
    float lampZ;
    std::vector<Vec3> projectors;
    Vec3 headlamp;
    Vec3 signal;
    BikeCluster cluster;
};

std::vector<Mt07Front> mt07SpareFronts(const BikeDimensions& size);

} // namespace content
