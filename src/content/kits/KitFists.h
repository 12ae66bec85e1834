#pragma once
// The fists that the kits' characters share: the guard's hands, the two punches and the blow that carries them.
#include "content/people/clips/Clips.h"

namespace content::kits {

using people::Motion;
using people::Stance;

/// Fists up before the chin; each kit sets its own knees on it.
Stance fistsUp();
/// The left fist straight out from `guard`.
Stance jab(Stance guard);
/// The right fist across from `guard`, the shoulders turned into it.
Stance cross(Stance guard);
/// A blow from `guard` to `strike` at 40 % of the clip, and back.
Motion blow(const Stance& guard, const Stance& strike);
/// A breath over a held stance, so that nobody stands like a mannequin: the back bends by `bend` degrees and the
/// hips rise by `rise` metres at its height.
Motion breathingOver(Stance stance, float bend, float rise);

} // namespace content::kits
