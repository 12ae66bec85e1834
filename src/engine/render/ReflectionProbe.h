#pragma once

#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <memory>

namespace engine {

namespace gl {
class ReflectionMap;
}

enum class ProbeMode : uint8_t {
    Baked,    ///< Pictures the static renderers when first needed, and again when the daylight has changed much.
    Realtime, ///< Pictures everything, about once a second while in use.
};

/// Things inside its box mirror the surroundings as seen from here, instead of the sky.
class ReflectionProbe : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    ProbeMode mode = ProbeMode::Baked;
    Vec3 size{10, 10, 10}; ///< Along the world's axes, around the object.
    float intensity = 1;
    float farPlane = 120;
    LayerMask layerMask = Layers::kAll;

    Bounds box() const;
    /// The picture, which the pipeline keeps up to date.
    gl::ReflectionMap& map();

    void onEnable();
    void onDisable();

private:
    Transient<std::shared_ptr<gl::ReflectionMap>> m_map;
};

} // namespace engine
