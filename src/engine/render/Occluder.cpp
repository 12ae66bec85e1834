/*
 * Keeps turned boxes with their bounds along the world's axes, and lists itself in the RenderWorld
 * between enable and disable.
 */
#include "engine/render/Occluder.h"

#include "engine/render/detail/RenderWorld.h"

#include <algorithm>

namespace engine {

void Occluder::add(const Pose& pose, Vec3 size) {
    Bounds bounds(pose.position, {});
    for (int corner = 0; corner < 8; ++corner) bounds.encapsulate(pose.transformPoint(Bounds({}, size).corner(corner)));
    // The first box replaces the default bounds, which therefore never count.
    m_bounds = m_boxes.empty() ? bounds : (m_bounds.encapsulate(bounds), m_bounds);
    m_boxes.push_back({pose, size, bounds});
}

void Occluder::onEnable() {
    RenderWorld::get().occluders.push_back(this);
}

void Occluder::onDisable() {
    std::erase(RenderWorld::get().occluders, this);
}

} // namespace engine
