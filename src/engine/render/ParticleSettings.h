#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Shapes.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

/// One value, or two between which each particle draws its own: `size = 0.1f`, `size = {0.1f, 0.18f}`.
template <class T> struct Spread {
    Spread(T value = T()) : from(value), to(value) {}
    Spread(T from, T to) : from(from), to(to) {}

    T at(float share) const { return from + (to - from) * share; }

    T from;
    T to;
};

enum class EmitterKind : uint8_t { Point, Cone, Sphere, Hemisphere, Box };

/// Where particles are born. Points, boxes and cones send them along +z; spheres send them outwards.
struct EmitterShape {
    EmitterKind kind = EmitterKind::Cone;
    float angle = 25; ///< Degrees from the cone's axis to its side.
    float radius = 1;
    Vec3 size{1, 1, 1}; ///< Of the box.
    Vec3 offset;
    Quat rotation = Quat::identity();
};

struct ParticleBurst {
    float time = 0; ///< Seconds into each cycle.
    int count = 0;
};

enum class ParticleFacing : uint8_t {
    Camera,
    Stretched, ///< Along its velocity, which u follows.
    Flat,      ///< Lying level.
};

struct ParticleSettings {
    bool playsOnEnable = true; ///< Read once it is enabled, until its first frame; play() starts it after that.
    bool looping = true;
    float duration = 5; ///< Seconds a cycle.
    int maxParticles = 1000;
    bool worldSpace = false;      ///< Else the particles move with the object.
    bool scalesParticles = false; ///< Whether the object's scale reaches sizes and speeds, besides the shape.
    bool unscaledTime = false;

    bool emitting = true;
    float rate = 10; ///< A second.
    float ratePerMetre = 0;
    std::vector<ParticleBurst> bursts;
    EmitterShape shape;

    Spread<float> lifetime = 5.0f;
    Spread<float> speed = 5.0f;
    Spread<float> size = 1.0f;
    Spread<float> roll; ///< Degrees.
    Spread<Color> color = Color(1, 1, 1, 1);
    float inheritedVelocity = 0; ///< Share of the object's own, at birth; in world space only.

    float gravity = 0;  ///< Times the Earth's.
    float drag = 0;     ///< Per second.
    Spread<Vec3> drift; ///< A velocity in the world that is added all life long; each axis is drawn apart.
    Spread<float> spin; ///< Degrees a second.
    std::optional<Curve> sizeOverLife;
    std::optional<Gradient> colorOverLife;

    ParticleFacing facing = ParticleFacing::Camera;
    float lengthScale = 2;   ///< A stretched particle is its size times this long,
    float velocityScale = 0; ///< plus its speed times this.
    /// Its width is never less than this share of the picture's height, at every level: a spark far off or on a
    /// coarse picture stays a thread instead of breaking into dots.
    float thinnest = 0;
    /// A thread that reads as one: some 2.5 pixels of a 720-row picture, so that its solid heart, inside the soft
    /// edge, is at least 2 pixels wide.
    static constexpr float kThread = 2.5f / 720;

    /// A particle that reaches down to the ground fades out over this share of its side above it, so that a cloud
    /// meets the road softly instead of ending in a straight edge along it; 0 leaves it as it is.
    float softGround = 0;
    /// The height of the ground under a point of the world, or none; asked once a frame where the system emits, and
    /// kept by each particle born there. No depth of the scene is there to read while particles are drawn.
    std::function<std::optional<float>(Vec3)> groundUnder;
};

} // namespace engine
