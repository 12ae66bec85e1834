#pragma once

#include "engine/Prelude.h"

namespace camera_rig {

/// Brings an axis back to its centre once the player has left it alone.
struct Recentring {
    bool enabled = false;
    float wait = 1; ///< Seconds without input before it starts.
    float time = 2; ///< Seconds it takes.
};

/// A number that the player turns with a named input axis.
class LookAxis {
public:
    using Source = float (*)(std::string_view axisName);

    enum class Response {
        Speed, ///< Full input moves the value by `gain` a second.
        Direct ///< Each frame the value moves by the input times `gain`.
    };

    /// Where every axis reads its input; null restores `Input::axis`.
    static void setSource(Source source);

    /// Degrees round a target, turned by "Mouse X".
    static LookAxis heading();
    /// 0 (bottom) to 1 (top), moved by "Mouse Y".
    static LookAxis height();

    std::string inputName;
    float value = 0;
    float minimum = 0;
    float maximum = 1;
    float centre = 0;
    bool wraps = false;
    bool inverted = false;
    Response response = Response::Speed;
    float gain = 1;
    float accelerationTime = 0.1f;
    float decelerationTime = 0.1f;
    Recentring recentring;

    /// Does nothing unless `delta` is positive.
    void update(float delta);
    /// Forgets any motion still running out.
    void resetInput();
    void recentreNow();

private:
    void recentre(float delta);

    float m_speed = 0;
    float m_idleSeconds = 0;
    float m_recentringSpeed = 0;
};

} // namespace camera_rig
