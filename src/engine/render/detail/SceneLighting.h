#pragma once

#include "engine/render/Light.h"
#include "engine/render/PostVolume.h"
#include "engine/render/detail/View.h"
#include "engine/render/detail/ViewUniforms.h"

#include <array>

namespace engine {

namespace gl {
class ReflectionMap;
}

/// The light of one view: what goes into its uniforms, and what each draw needs to pick its own share.
class SceneLighting {
public:
    static constexpr int kMostLamps = 16; ///< Drawn at once, at any level.

    /// Takes the sun, the environment and the lamps that matter most.
    void gather(const View& view, ViewUniforms& uniforms);
    /// Only the sun, the ambient light, the fog and the grade.
    static void fillDaylight(const CameraSettings& camera, ViewUniforms& uniforms);
    /// The grade's numbers as `ViewUniforms::finishGain` and `finishLook` hold them: gain and contrast, saturation
    /// and vignette.
    static std::pair<Vec4, Vec4> gradeOf(const PostEffects& effects);

    /// Fills `values` with the lamps that reach a draw, as `u_lamps` in include/lighting.glsl holds them (three
    /// vectors each), and says how many.
    int lampsFor(int layer, const std::optional<Bounds>& bounds, std::span<Vec4> values) const;
    bool sunReaches(int layer) const { return m_sunMask & Layers::bit(layer); }

    int shadowFilter = 0; ///< 0 while there is no shadow map.
    gl::ReflectionMap* skyReflections = nullptr;
    bool usesProbes = true;
    float reflectionIntensity = 1;

private:
    struct Lamp {
        const Light* light;
        Vec3 position;
        float importance;
        std::array<Vec4, 3> values{};
    };

    void chooseLamps(const View& view, const Light* sun);

    std::vector<Lamp> m_lamps;
    LayerMask m_sunMask = 0;
};

} // namespace engine
