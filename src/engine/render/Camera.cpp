/*
 * Turns a camera's settings and pose into matrices, rays and conversions between world, viewport
 * and screen points, and enters the camera in RenderWorld's list while it is enabled. The
 * conversions share two helpers: `halfExtentAt` gives half the view's size at a distance, and
 * `viewSpread` places a viewport point across it. The screen versions add a step through
 * `pixelRect`, which follows the target or else the window.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Window.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/Pipeline.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/View.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Static<Event<Camera&>> Camera::beforeDraw;
Static<Event<Camera&>> Camera::afterDraw;

Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : all())
        if (camera->hasTag(kMainTag)) return camera;
    return nullptr;
}

Ref<Camera> Camera::onScreen() {
    Ref<Camera> top;
    for (const Ref<Camera>& camera : all()) {
        if (!camera || !camera->enabled() || camera->target() || camera->layerMask == 0) continue;
        // The equal sign lets the later of two equals win: of depths 0, 1 and 1 the third camera
        // is taken.
        if (!top || camera->depth >= top->depth) top = camera;
    }
    return top;
}

const std::vector<Ref<Camera>>& Camera::all() {
    return RenderWorld::get().cameras;
}

void Camera::copyFrom(const Camera& other) {
    settings() = other.settings();
    m_target = other.m_target;
    transform()->setPose(other.transform()->position(), other.transform()->rotation());
}

void Camera::setTarget(Asset<RenderTexture> target) {
    m_target = std::move(target);
}

// The missing target is reported before the pipeline is asked for, so the mistake shows even where
// nothing can be drawn.
void Camera::drawNow() {
    if (!m_target) throw std::logic_error("the camera '" + name() + "' has no target to draw into");
    if (Pipeline* pipeline = Pipeline::get()) pipeline->drawIntoTarget(*this);
}

Rect Camera::pixelRect() const {
    const Vec2 size = m_target ? Vec2(m_target->width(), m_target->height()) : Window::size();
    return {viewport.min() * size, viewport.size() * size};
}

// A side under one pixel counts as one, which keeps an empty viewport from dividing by zero.
float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return fixedAspect > 0 ? fixedAspect : std::max(pixels.width, 1.0f) / std::max(pixels.height, 1.0f);
}

Mat4 Camera::viewMatrix() const {
    const Pose inverse = transform()->pose().inverse();
    return Mat4::trs(inverse.position, inverse.rotation);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return View::projectionOf(*this, aspect);
}

// Projection times view takes world points, so the planes come out in world space.
Frustum Camera::frustum() const {
    return Frustum(projectionMatrix() * viewMatrix());
}

// With a 90 degree view, aspect 1 and no shift, a point 10 ahead and 5 to the right has a half
// extent of 10 and lands at x 0.75. Behind a perspective camera the extent turns negative and
// mirrors the point, so check z first. At z 0 there is nothing to divide by.
Vec3 Camera::worldToViewport(Vec3 point) const {
    const Vec3 local = transform()->pose().inverseTransformPoint(point);
    const Vec2 half = halfExtentAt(local.z);
    if (half.y == 0) return {0, 0, local.z};
    const Vec2 shift = orthographic ? Vec2() : lensShift;
    return {0.5f + 0.5f * (local.x / half.x + shift.x), 0.5f + 0.5f * (local.y / half.y + shift.y), local.z};
}

Vec3 Camera::worldToScreen(Vec3 point) const {
    const Rect pixels = pixelRect();
    const Vec3 place = worldToViewport(point);
    return Vec3(pixels.min() + place.xy() * pixels.size(), place.z);
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
    return transform()->pose().transformPoint(Vec3(viewSpread(point.xy()) * halfExtentAt(point.z), point.z));
}

Vec3 Camera::screenToWorld(Vec3 point) const {
    return viewportToWorld(Vec3(screenToViewport(point.xy()), point.z));
}

// Perspective rays fan out, their direction taken from the spread one metre ahead. Orthographic
// rays all run along the forward axis and differ only in where they start.
Ray Camera::viewportRay(Vec2 point) const {
    const Vec2 spread = orthographic ? Vec2() : viewSpread(point) * halfExtentAt(1);
    return {viewportToWorld(Vec3(point, nearPlane)), transform()->rotation() * Vec3(spread, 1)};
}

Ray Camera::screenRay(Vec2 point) const {
    return viewportRay(screenToViewport(point));
}

// Appending keeps the order of enabling, on which `main` and `onScreen` rely.
void Camera::onEnable() {
    RenderWorld::get().cameras.emplace_back(this);
}

void Camera::onDisable() {
    std::erase_if(RenderWorld::get().cameras, [this](const Ref<Camera>& camera) { return camera.id() == id(); });
}

Vec2 Camera::viewSpread(Vec2 viewport) const {
    return viewport * 2 - Vec2::one() - (orthographic ? Vec2() : lensShift);
}

Vec2 Camera::halfExtentAt(float distance) const {
    const float height = orthographic ? orthographicSize : distance * math::tanDeg(fieldOfView / 2);
    return {height * aspect(), height};
}

Vec2 Camera::screenToViewport(Vec2 point) const {
    const Rect pixels = pixelRect();
    return {(point.x - pixels.x) / pixels.width, (point.y - pixels.y) / pixels.height};
}

} // namespace engine
