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
