#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "engine/math/Color.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

#include <vector>

namespace engine {

class RenderTexture;

enum class Background : uint8_t {
    Sky,
    Color,
    Keep, ///< Draws over what earlier cameras left in the target.
};

enum class Antialiasing : uint8_t { None, Fast };

/// Everything about a camera but its pose and its target.
struct CameraSettings {
    float fieldOfView = 60; ///< Vertical, in degrees.
    float nearPlane = 0.3f;
    float farPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5; ///< Half the height seen, in metres.
    float fixedAspect = 0;      ///< 0 follows the target.
    /// Moves the picture off the view axis, in halves of the view's size: y 0.5 draws what the camera looks at a
    /// quarter of the height above the middle. The camera keeps looking where it looks; only the framing moves.
    Vec2 lensShift{};
    Rect viewport{0, 0, 1, 1}; ///< Shares of the target, from the bottom left.
    float depth = 0;           ///< Lower is drawn first.
    LayerMask layerMask = Layers::kAll;
    Background background = Background::Sky;
    Color backgroundColor{0, 0, 0, 1};
    bool shadows = true;
    bool multisampling = true; ///< As far as the quality level has it.
    Antialiasing antialiasing = Antialiasing::Fast;
    bool postProcessing = true; ///< Whether volumes and ambient occlusion apply.
    LayerMask volumeMask = Layers::kAll;
};

/// Looks along its object's forward axis. Enabled cameras draw every frame. The settings are plain fields:
/// `camera->fieldOfView = 50`.
class Camera : public Component, public CameraSettings {
public:
    static constexpr int kOrder = kEngineOrder;
    static constexpr const char* kMainTag = "MainCamera";

    /// The first enabled camera whose object has `kMainTag`.
    static Ref<Camera> main();
    /// The camera whose picture is on the screen: of the enabled ones drawing there and seeing something, the one
    /// drawn last (of equal depths, the one enabled last). Another than `main` while a drone, a cut-scene or a photo
    /// has the screen.
    static Ref<Camera> onScreen();
    /// The enabled cameras, in the order in which they were enabled.
    static const std::vector<Ref<Camera>>& all();
    /// Raised around each camera's drawing, and so never while nothing is drawn.
    static Static<Event<Camera&>> beforeDraw;
    static Static<Event<Camera&>> afterDraw;

    CameraSettings& settings() { return *this; }
    const CameraSettings& settings() const { return *this; }
    /// Takes the other's settings, target and world pose.
    void copyFrom(const Camera& other);

    /// Null draws to the screen.
    const Asset<RenderTexture>& target() const { return m_target; }
    void setTarget(Asset<RenderTexture> target);
    /// Draws into the target at once, enabled or not.
    void drawNow();

    Rect pixelRect() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    Mat4 projectionMatrix(float aspect) const;
    Frustum frustum() const;
    bool seesLayer(int layer) const { return (layerMask & Layers::bit(layer)) != 0; }

    /// Viewport points run 0..1 and screen points in pixels, from the bottom left; z is metres ahead of the camera.
    Vec3 worldToViewport(Vec3 point) const;
    Vec3 worldToScreen(Vec3 point) const;
    Vec3 viewportToWorld(Vec3 point) const;
    Vec3 screenToWorld(Vec3 point) const;
    /// Rays start on the near plane.
    Ray viewportRay(Vec2 point) const;
    Ray screenRay(Vec2 point) const;

    void onEnable();
    void onDisable();

private:
    Vec2 halfExtentAt(float distance) const;
    /// -1..1 across the view at the viewport point, the lens shift taken off.
    Vec2 viewSpread(Vec2 viewport) const;
    Vec2 screenToViewport(Vec2 point) const;

    Asset<RenderTexture> m_target;
};

} // namespace engine
