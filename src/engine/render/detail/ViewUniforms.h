#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"

namespace engine {

/// The `View` block of include/common.glsl, which explains each field.
struct ViewUniforms {
    Mat4 viewProjection;
    Mat4 view;
    Mat4 projection;
    Vec4 cameraPosition;
    Vec4 time;
    Vec4 screen;
    Vec4 sunDirection{0, 1, 0, 0};
    Vec4 sunColor;
    Vec4 skySun{0, 1, 0, 0};
    Vec4 ambientSky{1, 1, 1, 0};
    Vec4 ambientEquator{1, 1, 1, 0};
    Vec4 ambientGround{1, 1, 1, 0};
    Vec4 fogColor;
    Vec4 fog{0, 1, 0, 0};
    Mat4 shadowSpace;
    Mat4 cascadeTiles;
    Vec4 cascadeX;
    Vec4 cascadeY;
    Vec4 cascadeReach;
    Vec4 shadow;
    Vec4 grade{1, 1, 1, 1};
    /// For shaders that finish their own pixels: the grade's gain and its contrast; its saturation and vignette, and
    /// how light a dark street comes out, as light and painted.
    Vec4 finishGain{1, 1, 1, 1};
    Vec4 finishLook{1, 0, 0.01f, 0.0998f};
    /// How light the ground under a patch of lamp light comes out, as light and painted: a night's dark street, or the
    /// sunlit one by day.
    Vec4 groundBehind{0.01f, 0.0998f, 0, 0};

    void setScreen(int width, int height) { screen = Vec4(width, height, 1.0f / width, 1.0f / height); }
};

/// A painted colour as light. Channels above 1 keep their hue and scale the light, rather than follow the curve.
inline Vec3 linearLight(Color color) {
    const float peak = std::max(color.maxChannel(), 1.0f);
    return color.scaledRgb(1 / peak).toLinear().rgb() * peak;
}

} // namespace engine
