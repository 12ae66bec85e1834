/*
 * Builds transforms and projections and takes them apart again, handing projections, determinants
 * and inverses to GLM through a plain copy of the bits.
 */
#include "engine/math/Mat4.h"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

glm::mat4 toGlm(const Mat4& matrix) {
    // Works because both types are sixteen floats stored column by column.
    return std::bit_cast<glm::mat4>(matrix);
}
Mat4 fromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Mat4>(matrix);
}

} // namespace

Mat4 Mat4::trs(Vec3 translation, Quat q, Vec3 scale) {
    // The columns are the turned axes, each times its scale. This needs a unit quaternion, as
    // nothing here normalizes it.
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    return {{Vec4(1 - yy - zz, xy + wz, xz - wy, 0) * scale.x, Vec4(xy - wz, 1 - xx - zz, yz + wx, 0) * scale.y,
             Vec4(xz + wy, yz - wx, 1 - xx - yy, 0) * scale.z, Vec4(translation, 1)}};
}

Mat4 Mat4::perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    return fromGlm(glm::perspectiveLH_NO(verticalDegrees * math::kDegToRad, aspect, nearPlane, farPlane));
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return fromGlm(glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane));
}

Quat Mat4::rotation() const {
    // Only the z and y axes are read, so scale drops out and a mirrored x goes unnoticed;
    // axisScale reports it.
    return Quat::look(columns[2].xyz(), columns[1].xyz());
}

Vec3 Mat4::axisScale() const {
    const Vec3 x = columns[0].xyz(), y = columns[1].xyz(), z = columns[2].xyz();
    // The triple product is negative for a mirror. Whichever axis was flipped, x carries the sign:
    // a scale of (2, -3, 4) reads back as (-2, 3, 4).
    return {x.length() * math::sign(dot(cross(x, y), z)), y.length(), z.length()};
}

float Mat4::determinant() const {
    return glm::determinant(toGlm(*this));
}

Mat4 Mat4::inverse() const {
    // Also refuses subnormal and non-finite determinants: a uniform scale of 1e-13 has one near
    // 1e-39 and gives zeros.
    if (!std::isnormal(determinant())) return fromGlm(glm::mat4(0));
    return fromGlm(glm::inverse(toGlm(*this)));
}

Mat4 Mat4::transposed() const {
    return {{row(0), row(1), row(2), row(3)}};
}

} // namespace engine
