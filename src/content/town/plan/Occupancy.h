#pragma once

#include "content/town/plan/Planar.h"

#include <cstdint>

namespace content::town {

/// Which square metres of the map are already spoken for.
class Occupancy {
public:
    Occupancy();

    void take(const Footprint& area);
    /// Whatever lies off the map is not free.
    bool isFree(const Footprint& area) const;
    bool isFree(Vec2 centre, float radius) const { return isFree({centre, {0, 1}, 2 * radius, 2 * radius}); }

private:
    std::vector<uint8_t> m_taken;
};

} // namespace content::town
