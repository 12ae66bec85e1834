#pragma once

#include "engine/math/Quat.h"

namespace engine {

/// Column-major, as GL wants it; the identity by default.
struct Mat4 {
    Vec4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Mat4 identity() { return {}; }
    /// Scales, then rotates, then translates.
    static Mat4 trs(Vec3 translation, Quat rotation, Vec3 scale = Vec3::one());
    static Mat4 translate(Vec3 offset) { return trs(offset, {}); }
    static Mat4 rotate(Quat rotation) { return trs({}, rotation); }
    static Mat4 scale(Vec3 factors) { return trs({}, {}, factors); }
    /// Projections from a view space that looks along +z to GL's clip space (depth -1..1).
    static Mat4 perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr float& operator()(int row, int column) { return columns[column][row]; }
    constexpr float operator()(int row, int column) const { return columns[column][row]; }
    constexpr Vec4 row(int index) const {
        return {columns[0][index], columns[1][index], columns[2][index], columns[3][index]};
    }
    const float* data() const { return &columns[0].x; }

    constexpr Vec3 position() const { return columns[3].xyz(); }
    Quat rotation() const;
    /// The axes' lengths; x is negative when the matrix mirrors.
    Vec3 axisScale() const;
    float determinant() const;
    /// All zeros when there is no inverse.
    Mat4 inverse() const;
    Mat4 transposed() const;

    constexpr Vec3 transformVector(Vec3 v) const {
        return columns[0].xyz() * v.x + columns[1].xyz() * v.y + columns[2].xyz() * v.z;
    }
    constexpr Vec3 transformPoint(Vec3 p) const { return transformVector(p) + position(); }
    /// With the perspective divide.
    constexpr Vec3 projectPoint(Vec3 p) const {
        const Vec4 clip = *this * Vec4(p, 1);
        return clip.xyz() / clip.w;
    }

    friend constexpr Vec4 operator*(const Mat4& m, Vec4 v) {
        return m.columns[0] * v.x + m.columns[1] * v.y + m.columns[2] * v.z + m.columns[3] * v.w;
    }
    friend constexpr Mat4 operator*(const Mat4& a, const Mat4& b) {
        return {{a * b.columns[0], a * b.columns[1], a * b.columns[2], a * b.columns[3]}};
    }
    constexpr bool operator==(const Mat4&) const = default;
};

} // namespace engine
