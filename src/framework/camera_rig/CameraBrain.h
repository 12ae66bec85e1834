#pragma once

#include "framework/camera_rig/CameraState.h"

namespace camera_rig {

class VirtualCamera;

/// Sits on a real camera and, in late update, gives it the pose and lens of the foremost virtual camera, blending from
/// one to the next. While there is none it leaves the camera alone.
class CameraBrain : public Behaviour {
public:
    /// After whatever places the cameras' targets.
    static constexpr int kOrder = 100;

    float blendSeconds = 0.5f;

    /// The virtual camera being shown, or blended to.
    Ref<VirtualCamera> liveCamera() const { return m_live; }
    bool isBlending() const { return m_blendLeft > 0; }

    void onLateUpdate();
    void onDisable();

private:
    void switchTo(Ref<VirtualCamera> camera);
    CameraState blendedState();
    void show(const CameraState& state);

    Ref<VirtualCamera> m_live;
    /// Keeps filming while it is blended from; null when a blend was cut short and `m_from` stands still.
    Ref<VirtualCamera> m_outgoing;
    CameraState m_from;
    CameraState m_shown;
    float m_blendLeft = 0;
};

} // namespace camera_rig
