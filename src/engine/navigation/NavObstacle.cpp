/*
 * Registers a cylinder on enabling, with the radius and height of that moment; later updates pass
 * on only the object's position, until disabling removes it.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/scene/Transform.h"

namespace engine {

void NavObstacle::onEnable() {
    m_handle = Navigation::addObstacle(transform()->position(), radius, height);
}

void NavObstacle::onDisable() {
    Navigation::removeObstacle(m_handle);
    m_handle = 0;
}

void NavObstacle::onLateUpdate() {
    refresh();
}

void NavObstacle::refresh() {
    if (m_handle) Navigation::moveObstacle(m_handle, transform()->position());
}

} // namespace engine
