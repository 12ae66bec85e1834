/*
 * Keeps several clocks that the main loop moves on and the getters read. beginFrame adds a frame
 * to the scaled and unscaled time; then beginPhysicsStep is called until it returns false, each
 * true answer being followed by endPhysicsStep. Between those two calls the stepping flag makes
 * now and delta report the physics clock instead of the frame's. Real time and the calendar come
 * from the system, or on the virtual clock from the frame lengths added up.
 */
#include "engine/core/Time.h"

#include "engine/core/Static.h"
#include "engine/math/Scalar.h"

#include <chrono>
#include <ctime>

namespace engine::Time {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kTicksPerSecond = Ticks::period::den;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
/// Monday 2 March 2026, 13:00 UTC, which is 10:00 in the virtual time zone.
constexpr int64_t kVirtualStartTicks = kUnixEpochTicks + 1'772'456'400 * kTicksPerSecond;
constexpr int64_t kVirtualOffsetTicks = -3 * 3600 * kTicksPerSecond;
/// Keeps rounding from putting a step into the next frame when the two rates divide evenly.
constexpr double kStepTolerance = 1e-5;

struct Clock {
    double scaled = 0, unscaled = 0, physics = 0, sceneLoad = 0, virtualReal = 0;
    float delta = 0, unscaledDelta = 0;
    float scale = 1, step = 0.02f, maxDelta = 1.0f / 3;
    int frames = 0, frameCap = 0;
    bool stepping = false, isVirtual = false;
    int64_t calendarShift = 0; ///< Ticks the device's own clock was set away from the true time.
    SteadyClock::time_point start = SteadyClock::now();
};

Static<Clock> g_clock;

} // namespace

float now() {
    return float(nowPrecise());
}
double nowPrecise() {
    return g_clock.stepping ? g_clock.physics : g_clock.scaled;
}
float delta() {
    return g_clock.stepping ? g_clock.step : g_clock.delta;
}
float unscaledNow() {
    return float(g_clock.unscaled);
}
double unscaledNowPrecise() {
    return g_clock.unscaled;
}
float unscaledDelta() {
    // The step divided by the scale is the unscaled time it stands for: a step of 0.02 at scale 2
    // covers 0.01 s. Scale 0 would divide by zero.
    return g_clock.stepping && g_clock.scale > 0 ? g_clock.step / g_clock.scale : g_clock.unscaledDelta;
}
float sinceSceneLoad() {
    // Inside a physics step the time can lie behind the scaled time noted at the scene load, hence
    // the floor of 0.
    return float(math::max(nowPrecise() - g_clock.sceneLoad, 0));
}
int frameCount() {
    return g_clock.frames;
}

double real() {
    if (g_clock.isVirtual) return g_clock.virtualReal;
    return std::chrono::duration<double>(SteadyClock::now() - g_clock.start).count();
}

float scale() {
    return g_clock.scale;
}
void setScale(float scale) {
    // Negative values and NaN fail the comparison and leave the scale as it was.
    if (scale >= 0) g_clock.scale = math::min(scale, 100);
}

float physicsStep() {
    return g_clock.step;
}
void setPhysicsStep(float seconds) {
    // The lower bound keeps the step above zero, as physicsBlend divides by it.
    if (std::isfinite(seconds)) g_clock.step = math::clamp(seconds, 1e-4f, 10);
}
float physicsNow() {
    return float(g_clock.physics);
}
bool inPhysicsStep() {
    return g_clock.stepping;
}
float physicsBlend() {
    return math::clamp01(float(g_clock.scaled - g_clock.physics) / g_clock.step);
}

float maxDelta() {
    return g_clock.maxDelta;
}
void setMaxDelta(float seconds) {
    g_clock.maxDelta = math::max(seconds, g_clock.step);
}
int frameCap() {
    return g_clock.frameCap;
}
void setFrameCap(int framesPerSecond) {
    g_clock.frameCap = framesPerSecond;
}

int64_t utcTicks() {
    if (g_clock.isVirtual)
        return kVirtualStartTicks + g_clock.calendarShift + math::toInt64(g_clock.virtualReal * kTicksPerSecond);
    return kUnixEpochTicks + g_clock.calendarShift +
           std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void shiftCalendar(double seconds) {
    g_clock.calendarShift += math::toInt64(seconds * kTicksPerSecond);
}

int64_t localOffsetTicks() {
    if (g_clock.isVirtual) return kVirtualOffsetTicks;
    const std::time_t moment = std::time(nullptr);
    std::tm local{};
    return localtime_r(&moment, &local) ? local.tm_gmtoff * kTicksPerSecond : 0;
}

void useVirtualClock() {
    g_clock.isVirtual = true;
}
bool isVirtual() {
    return g_clock.isVirtual;
}
void skipVirtual(double seconds) {
    g_clock.virtualReal += seconds;
}

void beginFrame(double seconds) {
    // The cap applies before the scale and to scaled time only: a 0.5 s frame at the default
    // settings counts as 1/3 s here but as 0.5 s for the unscaled clock.
    const double scaledSeconds = math::min(seconds, g_clock.maxDelta) * g_clock.scale;
    ++g_clock.frames;
    // Counts on the system clock too, so a later switch to the virtual clock starts from the
    // frames already run.
    g_clock.virtualReal += seconds;
    g_clock.unscaled += seconds;
    g_clock.unscaledDelta = float(seconds);
    g_clock.scaled += scaledSeconds;
    g_clock.delta = float(scaledSeconds);
}

bool beginPhysicsStep() {
    if (g_clock.physics + g_clock.step > g_clock.scaled + kStepTolerance) return false;
    g_clock.physics += g_clock.step;
    g_clock.stepping = true;
    return true;
}

void endPhysicsStep() {
    g_clock.stepping = false;
}
void markSceneLoad() {
    g_clock.sceneLoad = g_clock.scaled;
}

} // namespace engine::Time
