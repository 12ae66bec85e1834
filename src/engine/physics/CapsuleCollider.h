#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one of its object's axes. Its radius grows with the larger of the two scales across it.
class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    Vec3 center() const { return m_center; }
    void setCenter(Vec3 center);
    float radius() const { return m_radius; }
    void setRadius(float radius);
    /// From tip to tip. Below twice the radius it is a sphere.
    float height() const { return m_height; }
    void setHeight(float height);
    Axis axis() const { return m_axis; }
    void setAxis(Axis axis);

private:
    bool buildGeometry(Vec3 scale, physics::Geometry& geometry) override;

    Vec3 m_center;
    float m_radius = 0.5f;
    float m_height = 2;
    Axis m_axis = Axis::Y;
};

} // namespace engine
