#include "engine/render/detail/View.h"

#include "engine/render/Quality.h"

namespace engine {

View::View(const CameraSettings& settings, const Pose& pose, float aspect)
    : View(settings, Viewpoint{pose.position, pose.rotation.right(), pose.rotation.up(), pose.rotation.forward()},
           aspect) {}

View::View(const CameraSettings& settings, const Viewpoint& viewpoint, float aspect)
    : settings(settings), eye(viewpoint), aspect(aspect), projection(projectionOf(settings, aspect)) {
    const auto row = [this](Vec3 axis) { return Vec4(axis, -dot(axis, eye.position)); };
    worldToView = Mat4{{row(eye.right), row(eye.up), row(eye.forward), Vec4(0, 0, 0, 1)}}.transposed();
    frustum = Frustum(projection * worldToView);

    const QualityLevel& quality = Quality::current();
    if (settings.orthographic)
        m_spanSquared = math::square(2 * settings.orthographicSize / quality.detailBias);
    else {
        eye.span = 2 * math::tanDeg(settings.fieldOfView / 2);
        m_growthSquared = math::square(eye.span / quality.detailBias);
    }
    m_smallestSquared = math::square(quality.smallestObject * quality.detailBias);
}

bool View::admitsAllHolding(const Visibility& limits, const Bounds& part, bool centred, float margin) const {
    constexpr float kSizeRoom = 1e-3f;
    if (!(limits.layer & settings.layerMask)) return false;
    if (limits.drawDistanceSquared != math::kInfinity) {
        // A larger box comes nearer.
        const float within = std::sqrt(limits.drawDistanceSquared) - margin;
        if (within <= 0 || !(part.distanceSquared(eye.position) <= within * within)) return false;
    }
    if (!centred) {
        // Measured elsewhere, the level is the same for any box, and a larger one is never too small.
        const float spanSquared = spanSquaredAt(limits.center);
        return spanSquared >= limits.nearestSquared && spanSquared < limits.farthestSquared &&
               spanSquared * m_smallestSquared <= limits.sizeSquared * (1 - kSizeRoom);
    }
    // A level measured at the box's own centre, which a larger box moves, is left to the box itself.
    if (limits.nearestSquared > 0 || limits.farthestSquared != math::kInfinity) return false;
    if (limits.sizeSquared == math::kInfinity) return true;
    // A box holding `part` has a half diagonal E of at least the part's, and its centre lies within E of the part's,
    // so at most D + E from the eye: it is large enough while 4 E^2 >= k (g (D + E)^2 + s), which, being convex in
    // E, holds for every larger E where it holds at the part's and grows there.
    const float D = distance(part.center, eye.position), E = part.extents.length();
    const float k = m_smallestSquared, g = m_growthSquared;
    if (k * g >= 4) return false;
    const float room = 4 * E * E - k * (g * math::square(D + E) + m_spanSquared);
    return room >= kSizeRoom * 4 * E * E && 8 * E >= 2 * k * g * (D + E);
}

Mat4 View::projectionOf(const CameraSettings& settings, float aspect) {
    constexpr float kThinnest = 0.001f;
    const float farPlane = std::max(settings.farPlane, settings.nearPlane + kThinnest);
    if (!settings.orthographic) {
        const Mat4 lens = Mat4::perspective(math::clamp(settings.fieldOfView, 0.1f, 179), aspect,
                                            std::max(settings.nearPlane, kThinnest), farPlane);
        if (settings.lensShift == Vec2()) return lens;
        Mat4 shift;
        shift.columns[3] = Vec4(settings.lensShift.x, settings.lensShift.y, 0, 1);
        return shift * lens;
    }
    const float top = std::max(settings.orthographicSize, kThinnest);
    return Mat4::orthographic(-top * aspect, top * aspect, -top, top, settings.nearPlane, farPlane);
}

} // namespace engine
