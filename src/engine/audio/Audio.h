#pragma once

#include "engine/core/Event.h"
#include "engine/core/Static.h"

#include <functional>
#include <span>

/// What concerns all sound at once. Main thread only.
namespace engine::Audio {

/// The output is always stereo at this rate; the system converts it for the device.
inline constexpr int kSampleRate = 48000;
/// At most so many sources are mixed; the least important of the rest go virtual.
inline constexpr int kMaxHeardSources = 48;

/// On the real clock this opens the sound device at start-up. On the virtual clock the frames pull the mixer.
void install();

inline int sampleRate() {
    return kSampleRate;
}
/// Seconds of sound mixed so far. It moves in blocks of a few milliseconds, and goes on during a pause.
double clock();

/// The master volume, 0..1.
float volume();
void setVolume(float volume);

/// Holds every source where it is, except those that ignore the pause.
bool isPaused();
void setPaused(bool paused);

/// The output was opened again; true when on another device. Sources and clips carry on by themselves.
extern Static<Event<bool>> outputChanged;

/// With no device, receives the interleaved stereo that a player would hear.
/// With neither a device nor a capture nobody is listening: every source is virtual, and costs next to nothing.
using Capture = std::function<void(std::span<const float> stereo)>;
void setCapture(Capture capture);

} // namespace engine::Audio
