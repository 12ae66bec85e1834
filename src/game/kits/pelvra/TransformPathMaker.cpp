/*
 * Eases an object towards one listed point at a time during physics steps. Play fixes the current
 * point's world position and starts the motion, but arrival is not detected here: NextState has to
 * be called to move on, and going past the last point resets everything.
 */
#include "game/kits/pelvra/TransformPathMaker.h"

namespace Pelvra::Player {

void TransformPathMaker::onStart() {
    rb = get<RigidBody>();
    if (!reference)
        Log::warning("[Pelvra.Player.TransformPathMaker] {} has no reference: its points are read in the world's axes",
                     object()->name());
}

void TransformPathMaker::onPhysicsStep() {
    if (play) MoveTo();
}

void TransformPathMaker::Play() {
    if (play) return;
    // The goal is worked out once per point, so a reference that moves afterwards does not shift
    // it.
    CorrectPosition();
    if (rb) rb->setKinematic(true);
    play = true;
}

void TransformPathMaker::NextState() {
    const int count = static_cast<int>(points.size());
    if (state >= count) return;
    ++state;
    if (state < count)
        CorrectPosition();
    else
        Reset();
}

void TransformPathMaker::Reset() {
    if (rb) rb->setKinematic(false);
    play = false;
    state = 0;
}

void TransformPathMaker::CorrectPosition() {
    if (state < 0 || state >= static_cast<int>(points.size())) return;
    const Vec3 p = points[state];
    // Without a reference the points are read in the world's own axes.
    const Vec3 origin = reference ? reference->position() : Vec3{};
    const Vec3 r = reference ? reference->right() : Vec3::right();
    const Vec3 f = reference ? reference->forward() : Vec3::forward();
    // With the reference at (10, 0, 5) and unrotated, point (1, 2, 3) becomes (11, 2, 8).
    correctPosition = {origin.x + r.x * p.x + f.x * p.z, p.y, origin.z + r.z * p.x + f.z * p.z};
}

void TransformPathMaker::MoveTo() {
    if (state < 0 || state >= static_cast<int>(points.size())) return;
    // A missing rate stands still rather than reading past the list.
    const float rate = state < static_cast<int>(pointsTime.size()) ? pointsTime[state] : 0.f;
    // A rate of 5 over a 0.02 s step closes 0.1 of the remaining distance, so the approach slows
    // near the goal. The clamp prevents overshooting.
    const float share = math::clamp(rate * Time::delta(), 0.f, 1.f);
    const Vec3 from = transform()->position();
    const Vec3 to = from + (correctPosition - from) * share;
    if (rb && rb->isKinematic())
        rb->moveTo(to);
    else
        transform()->setPosition(to);
}

} // namespace Pelvra::Player
