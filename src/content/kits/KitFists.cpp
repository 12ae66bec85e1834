/*
 * Poses are built as edits of a guard stance taken by value, so the caller's guard stays
 * unchanged, and are then turned into motions: a strike keyed out and back, or a breath over a
 * held stance.
 */
#include "content/kits/KitFists.h"

#include "content/people/clips/Stance.h"

namespace content::kits {

using namespace people;

Stance fistsUp() {
    Stance stance{.hips = {0, 0.94f, -0.02f}, .hipsTurn = {6, 14, 0}, .back = {6, -10, 0}, .head = {-4, -6, 0}};
    stance.plant(kLeft, -0.14f, 0.14f, -10).plant(kRight, 0.16f, -0.12f, 25);
    return stance;
}

Stance jab(Stance guard) {
    guard.hipsTurn.y = 20;
    guard.back.y = -22;
    return guard.reach(kLeft, {-0.04f, 1.47f, 0.66f});
}

Stance cross(Stance guard) {
    guard.hipsTurn.y = -12;
    // Replaces all three back angles, whereas the jab keeps the guard's own x and z.
    guard.back = {10, 20, 0};
    guard.head.y = 10;
    guard.roll(kRight, 35);
    return guard.reach(kRight, {-0.02f, 1.45f, 0.68f});
}

Motion blow(const Stance& guard, const Stance& strike) {
    // The guard is both first and last key, so the blow ends in the pose it began from.
    return keyed(
        Keyframes().add(0, guard).add(0.18f, guard.blended(strike, 0.35f)).add(0.4f, strike).add(0.85f, guard));
}

Motion breathingOver(Stance stance, float bend, float rise) {
    return {[stance, bend, rise](float time) {
        // Starts from the captured stance on each call, so the breath's offsets never add up from
        // one sample to the next.
        Stance breathing = stance;
        const float breath = wave(time, 1);
        breathing.back.x -= bend * breath;
        breathing.hips.y += rise * breath;
        return breathing;
    }};
}

} // namespace content::kits
