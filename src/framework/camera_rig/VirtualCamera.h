#pragma once

#include "framework/camera_rig/CameraNoise.h"
#include "framework/camera_rig/TargetTracker.h"

namespace camera_rig {

class CameraExtension;
enum class CameraStage;

/// A way of filming, which draws nothing itself: a `CameraBrain` shows the enabled one of highest priority, the latest
/// enabled among equals. This base stays where its object is; subclasses move with their `follow` target.
///
/// Each frame it is placed, corrected by its extensions (`CameraStage::Body`), aimed, shaken, and corrected again
/// (`CameraStage::Final`).
class VirtualCamera : public Behaviour {
public:
    /// Raised as a brain starts to show it, with the camera shown until then, if any.
    Event<Ref<VirtualCamera>, Ref<VirtualCamera>> wentLive;

    int priority = 10;
    Ref<Transform> follow;
    /// With none, the camera looks at `follow`.
    Ref<Transform> lookAt;
    /// From the target to the point looked at, in the target's level heading.
    Vec3 lookOffset;
    Lens lens;
    TargetTracker tracker;
    CameraNoise noise;

    /// The camera that should be shown; null when none is enabled.
    static Ref<VirtualCamera> foremost();
    /// Tells the cameras that follow `target` that it was moved at a stroke, so that they cut rather than sweep.
    static void notifyJump(const Transform& target, Vec3 offset);

    const CameraState& state() const { return m_state; }
    /// False on a frame that does not continue from the one before.
    bool hasPreviousState() const { return m_continuous; }
    /// Makes the next update snap.
    void snap() { m_updatedInFrame = kNever; }

    /// For the brain; does nothing the second time in a frame.
    void updateState(float delta);

    void onEnable();
    void onDisable();

protected:
    /// Called only with a `follow` target.
    virtual Vec3 place(float delta) { return transform()->position(); }

private:
    static constexpr int kNever = -2;

    std::optional<Vec3> lookPoint() const;
    void runExtensions(CameraStage stage, float delta);

    CameraState m_state;
    int m_updatedInFrame = kNever;
    bool m_continuous = false;
    Transient<std::vector<Ref<CameraExtension>>> m_extensions;
};

} // namespace camera_rig
