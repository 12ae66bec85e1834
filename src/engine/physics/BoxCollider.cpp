/*
 * Turns a centre and a size into a box-shaped ConvexShape, applying the object's scale only when
 * the geometry is built.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/geometry/Geometry.h"

namespace engine {

void BoxCollider::setCenter(Vec3 center) {
    if (physics::assign(*this, m_center, center, "center")) changed();
}

void BoxCollider::setSize(Vec3 size) {
    if (physics::assign(*this, m_size, size, "size")) changed();
}

bool BoxCollider::buildGeometry(Vec3 scale, physics::Geometry& geometry) {
    // The box is passed half its extents: a size of 1 at scale 3 gives 1.5.
    geometry =
        physics::ConvexShape::box(physics::toBullet(Pose{m_center * scale}), physics::toBullet(m_size * scale / 2));
    return true;
}

} // namespace engine
