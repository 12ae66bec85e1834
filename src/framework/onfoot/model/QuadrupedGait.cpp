/*
 * Computes the animal's movement from formulas. The smoothed ground speed drives one phase, which
 * the body and all four legs share, and two blend factors: `moving` fades the motion in from a
 * standstill, and `galloping` goes from trot to gallop. The body is posed first, then each leg is
 * solved to reach its foot's place.
 */
#include "framework/onfoot/model/QuadrupedGait.h"

#include "engine/animation/TwoBoneIk.h"
#include "framework/onfoot/CharacterMotor.h"

namespace onfoot {
namespace {

struct Gait {
    float sweep;  ///< Metres that a foot travels under the body while it is down.
    float stance; ///< The share of a stride that it is down.
    float lift;
    float crouch; ///< How far the body sinks, so that the legs can reach.
    std::array<float, 4> footfalls;

    // The body covers `sweep` metres while a foot is down, which is `stance` of the stride: for
    // the trot 0.8 / 0.5 = 1.6 metres.
    float stride() const { return sweep / stance; }

    Vec3 footOffset(int leg, float phase) const {
        const float since = math::repeat(phase - footfalls[leg], 1);
        // Steady motion from half a sweep ahead to half a sweep behind keeps the foot still on the
        // ground. The swing below starts and ends at the same two points.
        if (since < stance) return {0, 0, sweep * (0.5f - since / stance)};
        const float swing = (since - stance) / (1 - stance);
        return {0, lift * std::sin(swing * math::kPi), sweep * (math::smooth01(swing) - 0.5f)};
    }
};

constexpr Gait kTrot{0.8f, 0.5f, 0.17f, 0.06f, {0, 0.5f, 0.5f, 0}};
// The hind feet land at 0 and 0.13, the front ones at 0.42 and 0.55. The last lifts at 0.83,
// leaving all four in the air until 1.
constexpr Gait kGallop{1.1f, 0.28f, 0.38f, 0.11f, {0.42f, 0.55f, 0, 0.13f}};
constexpr float kSpeedRate = 10;
/// Degrees that a hoof tips back for each metre it is lifted.
constexpr float kHoofTip = 220;

} // namespace

void QuadrupedGait::onCreate() {
    m_bodyRest = body->localPosition();
    for (int leg = 0; leg < 4; ++leg) m_footRests[leg] = transform()->inverseTransformPoint(feet[leg]->position());
}

void QuadrupedGait::onUpdate() {
    const Ref<CharacterMotor> motor = get<CharacterMotor>();
    if (!motor->enabled()) return;
    m_speed = math::lerp(m_speed, motor->velocity().flat().length(), 1 - std::exp(-kSpeedRate * Time::delta()));
    const float moving = math::clamp01(m_speed / trotSpeed);
    const float galloping = math::inverseLerp(trotSpeed, gallopSpeed, m_speed);
    // Below a trot it takes shorter steps, not slower ones.
    const float stride = math::lerp(kTrot.stride(), kGallop.stride(), galloping);
    // At 1.3 m/s, half the trot speed, the phase runs as at a trot while `moving` halves the
    // offsets, so the feet still match the ground.
    m_phase = math::repeat(m_phase + math::max(m_speed, trotSpeed) * Time::delta() / stride, 1);

    swayBody(moving, galloping);
    for (int leg = 0; leg < 4; ++leg) {
        const Vec3 offset = lerp(kTrot.footOffset(leg, m_phase), kGallop.footOffset(leg, m_phase), galloping) * moving;
        placeFoot(leg, offset, offset.y * kHoofTip);
    }
}

void QuadrupedGait::swayBody(float moving, float galloping) {
    const float turn = m_phase * math::kTau;
    const float bounce = math::lerp(0.015f * std::cos(2 * turn), -0.05f * std::sin(turn - 0.9f), galloping);
    const float rock = -5 * std::cos(turn - 0.3f) * galloping;
    const float sink = math::lerp(kTrot.crouch, kGallop.crouch, galloping);
    body->setLocalPose(m_bodyRest + Vec3::up() * ((bounce - sink) * moving), Quat::euler(rock, 0, 0));

    const float idle = Time::now();
    const Vec3 looking(6 * std::sin(idle * 0.5f), 10 * std::sin(idle * 0.31f), 0);
    neck->setLocalEulerAngles(lerp(looking, Vec3(6 + 12 * galloping + rock, 0, 0), moving));
    tail->setLocalEulerAngles({18 * moving + 35 * galloping - 2 * rock, 0, 9 * std::sin(idle * 1.7f)});
}

void QuadrupedGait::placeFoot(int leg, Vec3 offset, float pitch) {
    Transform& foot = *feet[leg];
    Transform& lower = *foot.parent();
    Transform& upper = *lower.parent();
    // Clearing both joints makes each solve start from the same leg, not from the last frame's
    // result.
    upper.setLocalRotation({});
    lower.setLocalRotation({});
    solveTwoBone(upper, lower, foot, {transform()->transformPoint(m_footRests[leg] + offset)});
    // Set after the solve, which turns the foot's parents.
    foot.setRotation(transform()->rotation() * Quat::euler(pitch, 0, 0));
}

} // namespace onfoot
