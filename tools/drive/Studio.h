#pragma once

#include "engine/Prelude.h"
#include "engine/render/Environment.h"
#include "engine/render/Image.h"
#include "engine/render/Quality.h"

namespace engine {
class AnimationClip;
class Camera;
class Light;
} // namespace engine

namespace drive {

/// Photographs a copy of a template on a plain floor in daylight, whatever the scene holds. While it exists it has
/// the lighting and the quality settings to itself.
class Studio {
public:
    explicit Studio(const SceneObject& subject);
    ~Studio();

    /// Front quarter, side, rear quarter and front.
    Image fourSides(Vec2i size);
    /// Right side, left side, and the front quarters on the right and on the left.
    Image leftAndRight(Vec2i size);
    /// Raises every wheel as far as its suspension lets it: the pose of a hard landing.
    void compressWheels();
    /// Poses evenly spaced through the clip, in reading order.
    Image clipStrip(const Asset<AnimationClip>& clip, Vec2i size);

private:
    /// Degrees: round from the subject's front towards its right, and up.
    struct Angle {
        float around;
        float above;
    };

    /// Four pictures in a square, in reading order.
    Image twoByTwo(std::span<const Angle> angles, Vec2i size);
    void takeOverLighting();
    void addFloor(const Bounds& subject);
    void addSubjectPoints(std::vector<Vec3>& points) const;
    Image photograph(std::span<const Vec3> subject, Angle angle, Vec2i size);

    Environment m_sceneEnvironment = Environment::current();
    QualityLevel m_sceneQuality = Quality::current();
    std::vector<Ref<Component>> m_switchedOff;
    Ref<SceneObject> m_root;
    Ref<SceneObject> m_subject;
    Ref<Camera> m_camera;
    Ref<Light> m_sun;
};

} // namespace drive
