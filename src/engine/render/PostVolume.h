#pragma once

#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <optional>

namespace engine {

struct DepthOfField {
    float focusDistance = 10; ///< Metres.
    float aperture = 5.6f;    ///< f-number.
    float focalLength = 50;   ///< Millimetres.
};

/// What the volumes add up to.
struct PostEffects {
    float exposure = 0;
    float contrast = 0;
    float saturation = 0;
    Color filter{1, 1, 1, 1};
    float vignette = 0;
    std::optional<DepthOfField> depthOfField;
};

/// Grades the picture of every camera that has post-processing on and this object's layer in its volume mask.
/// Volumes apply from low priority to high, each moving the values that it sets by its weight.
class PostVolume : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    float weight = 1;
    float priority = 0;

    std::optional<float> exposure;   ///< Stops.
    std::optional<float> contrast;   ///< -100 to 100.
    std::optional<float> saturation; ///< -100 to 100.
    std::optional<Color> filter;     ///< Multiplies the picture.
    std::optional<float> vignette;   ///< 0 to 1.
    std::optional<DepthOfField> depthOfField;

    static PostEffects blended(LayerMask layerMask = Layers::kAll);

    void onEnable();
    void onDisable();

private:
    void applyTo(PostEffects& effects) const;
};

} // namespace engine
