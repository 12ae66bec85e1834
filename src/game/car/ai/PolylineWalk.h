#pragma once

#include "engine/math/Vec.h"

/// Walks along a line of points until it has gone a given distance.
class PolylineWalk {
public:
    PolylineWalk(engine::Vec3 start, float distance) : m_position(start), m_left(distance) {}

    /// Goes towards the next point. True once the distance is used up.
    bool arrivesOnWayTo(engine::Vec3 next) {
        const float length = engine::distance(m_position, next);
        m_position = engine::moveTowards(m_position, next, engine::math::max(m_left, 0));
        m_left -= length;
        return m_left <= 0;
    }

    engine::Vec3 position() const { return m_position; }

private:
    engine::Vec3 m_position;
    float m_left;
};
