/*
 * Turns a named input into a damped speed and adds that motion to the value. The axes share one
 * input source, which is Input::axis unless setSource() replaces it. After enough idle time,
 * recentre() pulls the value back with a spring speed of its own. Wrapping or clamping comes last,
 * so both motions stay within the range.
 */
#include "framework/camera_rig/LookAxis.h"

#include "engine/input/Input.h"
#include "framework/camera_rig/CameraState.h"

namespace camera_rig {
namespace {

/// A critically damped spring has all but arrived after about three of its time constants.
constexpr float kTimeConstantsToArrive = 3;

Static<LookAxis::Source> s_source;

} // namespace

void LookAxis::setSource(Source source) {
    s_source = source;
}

LookAxis LookAxis::heading() {
    LookAxis axis;
    axis.inputName = "Mouse X";
    axis.minimum = -180;
    axis.maximum = 180;
    axis.wraps = true;
    axis.gain = 300;
    return axis;
}

LookAxis LookAxis::height() {
    LookAxis axis;
    axis.inputName = "Mouse Y";
    axis.value = axis.centre = 0.5f;
    axis.inverted = true;
    axis.gain = 2;
    return axis;
}

void LookAxis::update(float delta) {
    if (delta <= 0) return;
    const Source read = *s_source ? *s_source : &Input::axis;
    const float input = inputName.empty() ? 0 : read(inputName) * (inverted ? -1.0f : 1.0f);
    // Direct input is a distance for this frame, so it is divided by delta to cancel the
    // multiplication when the speed is added to the value. This is one reason why delta must be
    // positive.
    const float wanted = response == Response::Direct ? input * gain / delta : input * gain;
    const bool speedingUp = math::abs(wanted) > math::abs(m_speed);
    m_speed += (wanted - m_speed) * dampedShare(speedingUp ? accelerationTime : decelerationTime, delta);
    value += m_speed * delta;

    m_idleSeconds = input == 0 ? m_idleSeconds + delta : 0;
    if (recentring.enabled && m_idleSeconds > recentring.wait)
        recentre(delta);
    else
        m_recentringSpeed = 0;
    value = wraps ? minimum + math::repeat(value - minimum, maximum - minimum) : math::clamp(value, minimum, maximum);
}

void LookAxis::recentre(float delta) {
    const float range = maximum - minimum;
    // A wrapping axis takes the shorter way round: from -170 to a centre of 170 in a range of 360,
    // the gap is -20 and not 340.
    const float gap = wraps ? math::repeat(centre - value + range / 2, range) - range / 2 : centre - value;
    value = math::smoothDamp(value, value + gap, m_recentringSpeed, recentring.time / kTimeConstantsToArrive,
                             math::kInfinity, delta);
}

void LookAxis::resetInput() {
    m_speed = 0;
}

void LookAxis::recentreNow() {
    value = centre;
    m_speed = m_recentringSpeed = 0;
}

} // namespace camera_rig
