#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere. It grows with the largest of its object's three scales.
class SphereCollider final : public Collider {
public:
    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center);
    float radius() const { return m_radius; }
    void setRadius(float radius);

private:
    bool buildGeometry(Vec3 scale, physics::Geometry& geometry) override;

    Vec3 m_center;
    float m_radius = 0.5f;
};

} // namespace engine
