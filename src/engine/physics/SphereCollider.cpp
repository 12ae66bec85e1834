/*
 * Keeps a sphere's centre and radius, and builds its physics shape from them and the object's
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/geometry/Geometry.h"

namespace engine {

void SphereCollider::setCenter(Vec3 center) {
    if (physics::assign(*this, m_center, center, "center")) changed();
}

void SphereCollider::setRadius(float radius) {
    if (physics::assign(*this, m_radius, radius, "radius")) changed();
}

// Scale (1, -3, 2) turns radius 0.5 into 1.5, while the centre is scaled axis by axis, signs
// included.
bool SphereCollider::buildGeometry(Vec3 scale, physics::Geometry& geometry) {
    const Vec3 size = absEach(scale);
    const float radius = m_radius * std::max({size.x, size.y, size.z});
    geometry = physics::ConvexShape::sphere(physics::toBullet(m_center * scale), radius);
    return true;
}

} // namespace engine
