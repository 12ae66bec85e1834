#pragma once

#include "content/people/clips/Stance.h"

#include <functional>
#include <span>
#include <string>

namespace content::people {

/// What a clip does over its normalised time.
struct Motion {
    std::function<Stance(float)> stance;
    /// Where the root is on the stage.
    std::function<Pose(float)> root = {};
    /// 1 for each axis whose travel is recorded as root motion. Along the others, whoever plays the clip carries him.
    Vec3 recordedAxes{1, 0, 1};
    /// Last touches to the posed model.
    std::function<void(float, const HumanPoser&)> finish = {};
};

enum class Playback { Once, Loop };

/// The clip is baked when it is first asked for.
void defineClip(const std::string& path, float seconds, Playback playback, std::function<Motion()> recipe);
/// The clip at `original` acted with the other side, named `name`.
void defineMirroredClip(const std::string& path, const std::string& original, std::string name);

Motion keyed(Keyframes keys);
Motion held(const Stance& stance);
/// The same motion played from its end to its start, as getting off is getting on backwards.
Motion reversed(const Motion& motion);

/// A sine of `cycles` periods over the clip, late by `delay` of a period.
float wave(float time, float cycles = 1, float delay = 0);
/// Reads samples that are spread evenly over the clip.
float sampleEvenly(std::span<const float> samples, float time);

/// Knees bent and back forward, as low as he can still walk.
Stance crouching();

void defineGaits();
void defineOnFootClips();
void defineBikeClips();
void defineCarClips();
void defineHorseClips();
/// Onto the electrician's ladder, up, at the top, down and off.
void defineLadderClips();
void defineEmotes();
/// The surrender of an arrest.
void defineArrestClips();
/// The pillion passenger's, under "PassageiroDeMoto/".
void definePillionClips();

/// The working body of the chop shop and the cash machine, crouched and on his feet.
void defineWorkClips();

/// The jet-ski rider's, under "Jet/Pose/".
void defineJetClips();

/// All of the above.
void defineClips();

} // namespace content::people
