/*
 * Keeps a capsule's measures and, when geometry is wanted, turns them into the two ends of a spine
 * and a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/geometry/Geometry.h"

namespace engine {

void CapsuleCollider::setCenter(Vec3 center) {
    if (physics::assign(*this, m_center, center, "center")) changed();
}

void CapsuleCollider::setRadius(float radius) {
    if (physics::assign(*this, m_radius, radius, "radius")) changed();
}

void CapsuleCollider::setHeight(float height) {
    if (physics::assign(*this, m_height, height, "height")) changed();
}

void CapsuleCollider::setAxis(Axis axis) {
    if (std::exchange(m_axis, axis) != axis) changed();
}

bool CapsuleCollider::buildGeometry(Vec3 scale, physics::Geometry& geometry) {
    // A mirroring scale must not give a negative radius or length; the centre below keeps the
    // sign.
    const Vec3 size = absEach(scale);
    const int along = int(m_axis);
    const float radius = m_radius * std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
    Vec3 halfSpine;
    // The spine leaves out the round caps: height 2 and radius 0.5 at scale 1 give 2 / 2 - 0.5 =
    // 0.5 to each side.
    halfSpine[along] = std::max(m_height * size[along] / 2 - radius, 0.0f);
    const Vec3 center = m_center * scale;
    geometry = physics::ConvexShape::capsule(physics::toBullet(center - halfSpine),
                                             physics::toBullet(center + halfSpine), radius);
    return true;
}

} // namespace engine
