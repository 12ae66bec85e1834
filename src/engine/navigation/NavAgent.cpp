/*
 * Plans a path lazily: setters only store the ends, and path() compares them with those of the
 * last plan before asking Navigation for a new one. The other queries go through path(), so they
 * may plan as well.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {

/// How far either end may move before the path is planned again.
constexpr float kReplanDistance = 1;

} // namespace

Vec3 NavAgent::position() const {
    return m_position ? *m_position : transform()->position();
}

bool NavAgent::isOnMesh() const {
    return Navigation::nearestPoint(position(), std::max(traits.radius, traits.height), areas).has_value();
}

const NavPath& NavAgent::path() {
    const Vec3 here = position();
    if (!m_destination) {
        // Invalid also makes the next destination plan at once, however close it is to the old
        // one.
        m_path.status = NavPath::Status::Invalid;
        m_path.corners.clear();
    } else if (m_path.status == NavPath::Status::Invalid || distance(here, m_plannedFrom) > kReplanDistance ||
               distance(*m_destination, m_plannedTo) > kReplanDistance) {
        // Recorded only when planning, so small moves add up: steps of 0.3 in a line trigger on
        // the fourth.
        m_plannedFrom = here;
        m_plannedTo = *m_destination;
        Navigation::findPath(here, *m_destination, m_path, areas);
    }
    return m_path;
}

int NavAgent::copyCorners(std::span<Vec3> corners) {
    const std::vector<Vec3>& planned = path().corners;
    const size_t count = std::min(corners.size(), planned.size());
    std::copy_n(planned.begin(), count, corners.begin());
    return int(count);
}

} // namespace engine
