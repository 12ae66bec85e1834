#pragma once

#include "engine/Prelude.h"

namespace KqoTPS {

/// The package's stored control settings. Whatever the store holds, they read back within their range.
class KqoGameSettings {
public:
    static constexpr const char* kCameraSensitiveKey = "SETTINGS_CONTROLS_CAMERA_SENSITIVE";
    static constexpr const char* kInvertVerticalKey = "SETTINGS_CONTROLS_CAMERA_INVERT_VERTICAL";
    static constexpr const char* kInvertHorizontalKey = "SETTINGS_CONTROLS_CAMERA_INVERT_HORIZONTAL";
    static constexpr float kDefaultSensitive = 1;
    static constexpr float kMinSensitive = 0.1f;
    static constexpr float kMaxSensitive = 10;

    /// 0.1..10, 1 when never set.
    static float GetCameraSensitive();
    /// Stored capped at 10 and raised to 0.1; a non-finite value is refused.
    static void SetCameraSensitive(float value);
    static bool GetInvertVertical();
    static void SetInvertVertical(bool invert);
    static bool GetInvertHorizontal();
    static void SetInvertHorizontal(bool invert);

    /// Raised after any of them is written.
    static Event<>& OnChanged();
};

} // namespace KqoTPS
