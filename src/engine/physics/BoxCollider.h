/*
 * Holds a box's centre and full edge lengths, both before scaling, and hands them to Collider as
 * geometry when asked.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box along its object's axes.
class BoxCollider final : public Collider {
public:
    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center);
    Vec3 size() const { return m_size; }
    void setSize(Vec3 size);

private:
    bool buildGeometry(Vec3 scale, physics::Geometry& geometry) override;

    Vec3 m_center;
    Vec3 m_size = Vec3::one();
};

} // namespace engine
