#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

class Texture;

/// `Rectangle` and `Disc` only describe light that is painted into the surroundings; they light nothing themselves.
enum class LightType : uint8_t { Directional, Point, Spot, Rectangle, Disc };
enum class LightShadows : uint8_t { None, Hard, Soft };

/// Who stays when there are more lamps in view than the quality level draws.
enum class LightPriority : uint8_t { Low, Automatic, High };

/// Shines along its object's forward axis. Point and spot lights fall off with the square of the distance:
/// intensity 9 at 3 m is as bright as a sun of 1. Only the sun casts shadows. Write the fields at any time.
class Light : public Component {
public:
    static constexpr int kOrder = kEngineOrder;
    /// A sun whose intensity times shadow strength is below this draws nothing into its shadow map: what the shadows
    /// would take away no one sees, as under the moon, and its casters are a large share of a frame.
    static constexpr float kFaintestShadow = 0.05f;

    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;          ///< Metres.
    float spotAngle = 30;      ///< The whole cone, in degrees.
    float innerSpotAngle = 20; ///< Full strength inside it.
    Vec2 areaSize{1, 1};
    LayerMask layerMask = Layers::kAll;
    LightPriority priority = LightPriority::Automatic;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;
    float bounce = 1;   ///< Of the sun: how much the ground throws back on walls and undersides.
    bool baked = false; ///< Already painted into the surroundings, so not drawn.
    /// Of a spot light: a round mask across its cone, kept readable (`keepPixels`). Only its profile along the middle
    /// row counts: the cone is narrowed to where the mask fades out, its full part to where it is still whole.
    Asset<Texture> cookie;

    /// The light that shades the scene: the environment's, else the brightest directional one.
    /// While it is under the horizon it shines from as far above it, standing in for the moon.
    static Ref<Light> sun();

    /// How far out from the middle the cookie stays whole and where it has faded out, as shares of its half-width:
    /// (1, 1) without one.
    Vec2 cookieDisc() const;

    void onEnable();
    void onDisable();

private:
    mutable const Texture* m_measuredCookie = nullptr;
    mutable Vec2 m_cookieDisc{1, 1};
};

} // namespace engine
