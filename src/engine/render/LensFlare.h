#pragma once

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

struct FlareElement {
    float position = 0;    ///< 0 on the source, 1 at the middle of the screen, 2 opposite.
    Vec2 size{0.2f, 0.2f}; ///< Shares of the screen's height.
    Color color{1, 1, 1, 1};
    float intensity = 1;
    bool ghost = false; ///< A disc with a rim, instead of a glow.
};

/// Glare around its object, fading as things come in front of it. It takes the colour of a light on the same
/// object; with a directional light it lies in the sky.
class LensFlare : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    std::vector<FlareElement> elements = lampElements();
    float intensity = 1;
    float scale = 1;
    float clearance = 0.3f; ///< Metres in front of the source that cannot hide it: its own glass and housing.

    static std::vector<FlareElement> lampElements();
    static std::vector<FlareElement> sunElements();

    void onEnable();
    void onDisable();
};

} // namespace engine
