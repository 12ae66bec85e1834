/*
 * Lists a probe with the render world while it is enabled, by bare pointer, and makes its
 * reflection map only at the first request for it.
 */
#include "engine/render/ReflectionProbe.h"

#include "engine/render/detail/ReflectionMap.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds ReflectionProbe::box() const {
    return {transform()->position(), size};
}

gl::ReflectionMap& ReflectionProbe::map() {
    if (!m_map) m_map = std::make_shared<gl::ReflectionMap>();
    return *m_map.get();
}

void ReflectionProbe::onEnable() {
    RenderWorld::get().probes.push_back(this);
}

void ReflectionProbe::onDisable() {
    std::erase(RenderWorld::get().probes, this);
}

} // namespace engine
