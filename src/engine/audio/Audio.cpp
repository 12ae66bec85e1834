/*
 * Puts free functions in front of the single AudioSystem and ties it to the program's loop: the
 * device opens at start-up, the system updates late in each frame, and the device is suspended in
 * the background and closed at the stop.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Loop.h"

namespace engine::Audio {
namespace {

/// After whatever else moves things at the end of a frame.
constexpr int kLoopOrder = 1000;

void openDevice() {
    if (!Time::isVirtual()) AudioSystem::get().openDevice();
}

} // namespace

Static<Event<bool>> outputChanged;

void install() {
    Startup::add(StartupStage::BeforeSplash, openDevice);
    Loop::add(
        Phase::AfterLateUpdate, [] { AudioSystem::get().update(); }, kLoopOrder);
    Loop::pauseChanged.add([](bool inBackground) { AudioSystem::get().suspendDevice(inBackground); });
    Loop::stopped.add([] { AudioSystem::get().closeDevice(); });
}

double clock() {
    // Converted before dividing, so 24000 frames give 0.5.
    return double(AudioSystem::get().mixer().clock()) / kSampleRate;
}

float volume() {
    return AudioSystem::get().volume;
}

void setVolume(float volume) {
    // NaN leaves the old volume in place; any other value is clamped.
    if (!std::isnan(volume)) AudioSystem::get().volume = math::clamp01(volume);
}

bool isPaused() {
    return AudioSystem::get().paused;
}

void setPaused(bool paused) {
    AudioSystem::get().paused = paused;
}

void setCapture(Capture capture) {
    // Replaces the capture set before.
    AudioSystem::get().capture = std::move(capture);
}

} // namespace engine::Audio
