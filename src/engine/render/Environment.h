#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Shapes.h"

namespace engine {

class Light;
class Material;
class Scene;

enum class FogMode : uint8_t { Linear, Exponential, ExponentialSquared };

struct Fog {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.69f, 0.77f, 0.84f, 1};
    float start = 200;       ///< Metres; linear mode.
    float end = 760;         ///< Metres; linear mode.
    float density = 0.0015f; ///< Per metre; the other modes.
};

/// `Sky` is lit like `ThreeColor`: the colours stand for the sky's.
enum class AmbientMode : uint8_t { Sky, ThreeColor, Flat };

struct Ambient {
    AmbientMode mode = AmbientMode::ThreeColor;
    Color sky{0.64f, 0.72f, 0.82f, 1};
    Color equator{0.42f, 0.43f, 0.42f, 1};
    Color ground{0.26f, 0.24f, 0.21f, 1};
    Color flat{0.5f, 0.5f, 0.5f, 1};
    float intensity = 1.2f;
    /// The town's own glow: the least light there is, however dark the grading, which keeps nights readable.
    Color glow{0.3f, 0.32f, 0.38f, 1};
};

/// A scene's sky, fog and ambient light. Write the fields at any time.
struct Environment {
    Asset<Material> sky; ///< Null draws "Sky/Procedural".
    Ref<Light> sun;      ///< Null picks the brightest directional light.
    Fog fog;
    Ambient ambient;
    float reflectionIntensity = 1;

    /// Of the scene being built, else of the active one.
    static Environment& current();
    /// Drops that of a scene that was unloaded.
    static void forget(Scene scene);
};

} // namespace engine
