#pragma once

#include "content/sounds/kit/Take.h"

#include <initializer_list>

/// The small sounds that recipes are made of. Each comes with a peak of about 1. Pitches are in Hz; a `fall` is the
/// time constant of a decay, in seconds.
namespace content::sounds {

/// The pitch of a note number, where 69 is the A of 440 Hz.
float hertzOfNote(float note);

/// A note that follows `hertz`; its n-th harmonic has the level n^-`tilt`.
Signal glide(float seconds, const Contour& hertz, int harmonics = 1, float tilt = 1);
Signal tone(float seconds, float hertz, int harmonics = 1, float tilt = 1);

/// One way in which a struck thing rings.
struct Mode {
    float ratio;     ///< To the base pitch.
    float fallShare; ///< Of the base fall.
    float level;
};
Signal ring(float hertz, float fall, std::initializer_list<Mode> modes);

Signal chime(float hertz, float fall);
/// A soft mallet on a tuned wooden bar.
Signal mallet(float hertz, float fall);
/// The body of an impact: a low note that drops as it dies.
Signal thump(float hertz, float fall);
/// A drop falling into water.
Signal bubble(float hertz);

/// A puff of noise between two frequencies.
Signal burst(Take& take, float lowHertz, float highHertz, float fall, float attack = 0.0005f);
/// Noise that swells and dies while its pitch slides.
Signal swish(Take& take, float seconds, float fromHertz, float toHertz, float q = 1.2f);
/// Many tiny ticks: gravel, leaves, sparks, splinters.
Signal crackle(Take& take, float seconds, float perSecond, float lowHertz, float highHertz);
/// Stick and slip, `fromRate` to `toRate` times a second, in a body that rings at `bodyHertz`.
Signal creak(Take& take, float seconds, float fromRate, float toRate, float bodyHertz);
Signal woodKnock(Take& take, float hertz, float fall = 0.025f);
Signal metalClank(Take& take, float hertz, float fall);
/// The snap of a small mechanism.
Signal latch(Take& take, float hertz);
Signal splash(Take& take, float seconds);
/// A thing that bounces to rest: `hit()` ever sooner and softer, the first gap being `gap` seconds.
Signal bounces(Take& take, int count, float gap, const std::function<Signal()>& hit);

} // namespace content::sounds
