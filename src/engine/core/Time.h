#pragma once

#include <cstdint>

/// The engine's clocks, in seconds. Nothing else tells the time, so that a scripted run is repeatable.
namespace engine::Time {

/// Scaled time at the start of this frame; inside a physics step, the step's time.
float now();
double nowPrecise();
/// The scaled length of this frame; inside a physics step, the step.
float delta();
float unscaledNow();
double unscaledNowPrecise();
float unscaledDelta();
/// Time since start-up at this very moment. On the virtual clock it moves only between frames.
double real();
/// Scaled time since the last scene replaced the one before.
float sinceSceneLoad();
int frameCount();

float scale();
/// 0 stops scaled time and physics. Takes effect with the next frame.
void setScale(float scale);

float physicsStep();
void setPhysicsStep(float seconds);
/// Scaled time of the latest physics step.
float physicsNow();
bool inPhysicsStep();
/// How far this frame lies past the latest physics step, 0..1.
float physicsBlend();

/// The longest frame that scaled time will count, which bounds the catch-up steps.
float maxDelta();
void setMaxDelta(float seconds);
/// Frames a second; 0 or less is no cap.
int frameCap();
void setFrameCap(int framesPerSecond);

/// The calendar, in 100 ns ticks since the start of year 1.
int64_t utcTicks();
int64_t localOffsetTicks();
/// Sets the calendar forward or back, as a player who changes the device's clock; real time is untouched.
void shiftCalendar(double seconds);

/// From now on real time and the calendar (which starts at a fixed date) move only with the frames.
void useVirtualClock();
bool isVirtual();
/// Moves the virtual clock without running a frame.
void skipVirtual(double seconds);

// For the loop only.
void beginFrame(double seconds);
/// False when physics has caught up with the frame.
bool beginPhysicsStep();
void endPhysicsStep();
void markSceneLoad();

} // namespace engine::Time

namespace engine {

/// Measures real time from its construction or last restart.
class Stopwatch {
public:
    void restart() { m_start = Time::real(); }
    double seconds() const { return Time::real() - m_start; }
    double milliseconds() const { return seconds() * 1000; }

private:
    double m_start = Time::real();
};

} // namespace engine
