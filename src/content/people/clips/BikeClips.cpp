#include "content/bikes/BikeDimensions.h"
#include "content/people/clips/Clips.h"

// The mounting code places the rider by where these clips start and end, and fits his hands and feet to the real bike
// in set windows of their time. The keys below keep to both. Everything is acted from the bike's left.
namespace content::people {
namespace {

// The hips against the root, on the reference body. The lifts are played from the right, and are given so.
constexpr Vec3 kMountEnd{0.4964f, 0.9173f, -0.1975f};
constexpr Vec3 kDismountStart{-0.228f, 0.9173f, -0.144f};
constexpr Vec3 kPullStart{0.7241f, 0.9493f, -0.0159f};
constexpr Vec3 kPullEnd{-0.2482f, 0.9127f, -0.1435f};
constexpr Vec3 kPushStart{-0.0005f, 0.9493f, -0.0694f};
constexpr Vec3 kPushEnd{-2.3537f, 0.9169f, -0.1967f};

constexpr float kDismountRootX[] = {0,       0,       0.001f,  0.004f,  0.003f,  -0.013f, -0.036f, -0.057f, -0.073f,
                                    -0.088f, -0.111f, -0.147f, -0.196f, -0.244f, -0.287f, -0.323f, -0.346f, -0.363f,
                                    -0.378f, -0.390f, -0.397f, -0.398f, -0.391f, -0.380f, -0.367f, -0.354f, -0.342f,
                                    -0.339f, -0.350f, -0.377f, -0.414f, -0.447f, -0.459f, -0.466f, -0.469f, -0.472f,
                                    -0.474f, -0.475f, -0.476f, -0.476f, -0.476f};
constexpr float kDismountRootZ[] = {0,       0,       0,       0.001f,  0.003f,  0.008f,  0.011f,  0.017f,  0.025f,
                                    0.021f,  0.017f,  0.011f,  -0.001f, -0.012f, -0.021f, -0.022f, -0.020f, -0.019f,
                                    -0.016f, -0.013f, -0.013f, -0.016f, -0.022f, -0.029f, -0.032f, -0.034f, -0.031f,
                                    -0.028f, -0.027f, -0.030f, -0.035f, -0.037f, -0.038f, -0.040f, -0.041f, -0.043f,
                                    -0.044f, -0.044f, -0.044f, -0.043f, -0.042f};

constexpr float kLiftSeconds = 2.7f;
constexpr float kLyingDegrees = 84;
constexpr Arm kGripping{.elbow = {1, -0.6f, -0.5f}, .twist = 45, .flex = -12, .fingers = 0.72f, .thumb = 0.6f};

Vec3 fromLeft(Vec3 point) {
    return point.withX(-point.x);
}

/// The stances of getting on and off the default bike, which stands with the rider's hips at `seat`.
class Mounting {
public:
    explicit Mounting(Vec3 seat) : m_seat(seat) {}

    Stance seated() const {
        Stance stance{.hips = m_seat, .hipsTurn = {12, 0, 0}, .back = {14, 0, 0}, .head = {-22, 0, 0}};
        stance.legs = {onPeg(kLeft), onPeg(kRight)};
        return holding(holding(stance, kLeft), kRight);
    }

    /// Beside the bike, with the near hand on its grip.
    Stance ready() const {
        Stance stance{
            .hips = beside(-0.46f, 0.95f, 0.14f), .hipsTurn = {10, 18, 0}, .back = {12, 6, 0}, .head = {4, 8, 0}};
        stance.legs[kLeft] = standingLeg();
        stance.plant(kRight, m_seat.x - 0.38f, m_seat.z + 0.02f, 14).roll(kRight, 22);
        stance.arms[kRight].wrist = {0.16f, -0.42f, 0.24f};
        return holding(stance, kLeft);
    }

    /// The far leg is up behind him, about to cross the tail.
    Stance legRaised() const {
        Stance stance{
            .hips = beside(-0.38f, 0.97f, 0.08f), .hipsTurn = {42, 16, 22}, .back = {6, 0, -12}, .head = {-30, 0, -8}};
        stance.legs = {standingLeg(), Leg{beside(-0.26f, 1.04f, -0.64f), {70, 30, 0}, 55}};
        stance.arms[kRight] = {.wrist = {0.14f, -0.2f, 0.44f}, .elbow = kGripping.elbow, .twist = 40};
        return holding(stance, kLeft);
    }

    Stance legOver() const {
        Stance stance{
            .hips = beside(-0.25f, 0.99f, 0.03f), .hipsTurn = {42, 8, 36}, .back = {2, 0, -27}, .head = {-32, 0, -6}};
        stance.legs = {standingLeg(), Leg{beside(0.34f, 1.12f, -0.46f), {55, 40, 25}, 70}};
        stance.roll(kLeft, 16);
        return holding(holding(stance, kLeft), kRight);
    }

    /// Astride and coming down on the seat, still on the near foot.
    Stance astride() const {
        Stance stance = seated();
        stance.hips += Vec3(-0.07f, 0.025f, 0);
        stance.hipsTurn = {22, 0, 9};
        stance.back = {12, 0, -8};
        stance.legs = {standingLeg(), Leg{beside(0.44f, 0.64f, -0.08f), {30, 15, 0}, 25}};
        stance.roll(kLeft, 28);
        return holding(holding(stance, kLeft), kRight);
    }

    /// Facing the bike from `distance` to its left, with both hands on it as it leans `lean` degrees to the left.
    Stance heaving(float distance, float hipHeight, float bend, float lean) const {
        Stance stance{.hipsTurn = {bend * 0.62f, 0, 0}, .back = {bend * 0.38f, 0, 0}, .head = {-bend * 0.5f, 0, 0}};
        stance.hips.y = hipHeight;
        stance.arms.fill(kGripping);
        stance = stance.placed(beside(-distance, 0, 0.12f), kFacingBike);
        const auto leaning = [&](Vec3 point) { return m_seat.flat() + Quat::euler(0, 0, lean) * point; };
        return stance.reach(kLeft, leaning({-0.25f, 1.02f, 0.42f})).reach(kRight, leaning({-0.16f, 0.8f, -0.05f}));
    }

    /// Puts a foot down `distance` to the bike's left, pointing at it.
    void step(Stance& stance, int side, float distance) const {
        stance.plant(side, m_seat.x - distance, m_seat.z + (side == kLeft ? 0.34f : -0.04f),
                     kFacingBike + 12 * signOf(side));
    }

    Vec3 beside(float x, float height, float z) const { return m_seat.withY(height) + Vec3(x, 0, z); }

    static constexpr float kFacingBike = 78;

private:
    static constexpr float kHipsOverSaddle = 0.11f;

    Vec3 onBike(Vec3 point, int side) const {
        return m_seat + point.withX(point.x * signOf(side)) - m_bike.seat - Vec3::up() * kHipsOverSaddle;
    }

    Leg standingLeg() const { return {beside(-0.4f, kAnkleHeight, 0.16f), {0, -4, 0}}; }

    Leg onPeg(int side) const {
        return {onBike(m_bike.peg + Vec3(0.01f, 0.15f, -0.06f), side), {10, 8 * signOf(side), 0}, 10};
    }

    Stance holding(Stance stance, int side) const {
        stance.arms[side] = kGripping;
        return stance.reach(side, onBike(m_bike.grip + Vec3(0, 0.035f, -0.07f), side));
    }

    Vec3 m_seat;
    const BikeDimensions& m_bike = bikeDimensions("Vevir");
};

Motion mount() {
    const Mounting bike(kMountEnd);
    return keyed(Keyframes()
                     .add(0, {})
                     .add(0.2f, bike.ready())
                     .add(0.39f, bike.legRaised())
                     .add(0.53f, bike.legOver())
                     .add(0.67f, bike.astride())
                     .add(0.82f, bike.seated())
                     .add(1, bike.seated()));
}

Motion dismount() {
    const auto root = [](float time) {
        return Pose{{sampleEvenly(kDismountRootX, time), 0, sampleEvenly(kDismountRootZ, time)}, {}};
    };
    const Mounting bike(kDismountStart);
    const Stance standing = Stance().placed(root(1).position);
    // The root is carried out to the flank as he goes, so the hips have less of the way to make themselves.
    const auto carried = [&](Stance stance, float distance) {
        stance.hips.x += distance;
        stance.legs[kRight].ankle.x += distance;
        stance.legs[kLeft].ankle.x = standing.legs[kLeft].ankle.x;
        return stance;
    };
    Stance landed = carried(bike.ready(), 0.23f);
    landed.legs[kRight] = standing.legs[kRight];
    landed.arms.fill({.wrist = {0.1f, -0.48f, 0.2f}});
    Stance drawingIn = standing.blended(landed, 0.3f);
    drawingIn.legs = standing.legs;
    drawingIn.legs[kLeft].ankle.y += 0.05f;
    Motion motion = keyed(Keyframes()
                              .add(0, bike.seated())
                              .add(0.04f, bike.seated())
                              .add(0.21f, carried(bike.astride(), 0))
                              .add(0.36f, carried(bike.legOver(), 0.08f))
                              .add(0.48f, carried(bike.legRaised(), 0.2f))
                              .add(0.65f, landed)
                              .add(0.74f, drawingIn)
                              .add(0.9f, standing));
    motion.root = root;
    return motion;
}

/// Adds the swing on to the seat, from `start` until he sits, and turns the clip round to the bike's right.
Motion endLift(Keyframes keys, const Mounting& bike, float start, float sits, float feetUp) {
    Stance sitting = bike.seated();
    sitting.legs[kLeft] = bike.astride().legs[kLeft];
    keys.add(start, bike.ready())
        .add(math::lerp(start, sits, 0.3f), bike.legRaised())
        .add(math::lerp(start, sits, 0.54f), bike.legOver())
        .add(math::lerp(start, sits, 0.78f), bike.astride())
        .add(sits, sitting)
        .add(feetUp, bike.seated())
        .add(1, bike.seated());
    return {[keys](float time) { return keys.at(time).mirrored(); }};
}

Stance standingAt(Vec3 hips) {
    Stance stance = Stance().placed(hips.flat());
    stance.hips = hips;
    return stance;
}

/// The bike lies away from him: he leans over it and hauls it back.
Motion pullUp() {
    const Mounting bike(fromLeft(kPullEnd));
    const Stance start = standingAt(fromLeft(kPullStart));
    Stance turning = bike.heaving(0.72f, 0.93f, 18, -kLyingDegrees);
    turning.hipsTurn.y = 45;
    turning.arms = start.arms;
    turning.legs[kLeft] = start.legs[kLeft];
    bike.step(turning, kRight, 0.45f);
    const auto hauling = [&](float distance, float hipHeight, float bend, float lean) {
        Stance stance = bike.heaving(distance, hipHeight, bend, lean);
        stance.legs[kRight] = turning.legs[kRight];
        bike.step(stance, kLeft, 0.22f);
        return stance;
    };
    Keyframes keys;
    keys.add(0, start)
        .add(0.12f, turning)
        .add(0.26f, hauling(0.26f, 0.78f, 70, -kLyingDegrees))
        .add(0.36f, hauling(0.16f, 0.68f, 84, -kLyingDegrees))
        .add(0.444f, hauling(0.22f, 0.64f, 76, -kLyingDegrees))
        .add(0.54f, hauling(0.5f, 0.8f, 36, -38));
    return endLift(keys, bike, 0.63f, 0.84f, 0.91f);
}

/// The bike lies towards him: he walks up, squats, and drives it upright.
Motion pushUp() {
    const Mounting bike(fromLeft(kPushEnd));
    const Stance start = standingAt(fromLeft(kPushStart));
    const auto stepping = [&](Stance stance, float left, float right) {
        bike.step(stance, kLeft, left);
        bike.step(stance, kRight, right);
        return stance;
    };
    Stance turning = stepping(bike.heaving(2.12f, 0.93f, 8, 0), 0, 1.85f);
    turning.hipsTurn.y = 48;
    turning.legs[kLeft] = start.legs[kLeft];
    turning.arms = start.arms;
    Stance nearing = stepping(bike.heaving(1.66f, 0.88f, 28, 0), 1.32f, 1.85f);
    nearing.arms.fill({.wrist = {0.08f, -0.42f, 0.28f}});
    Keyframes keys;
    keys.add(0, start)
        .add(0.12f, turning)
        .add(0.25f, nearing)
        .add(0.37f, stepping(bike.heaving(1.55f, 0.54f, 72, kLyingDegrees), 1.32f, 1.52f))
        .add(0.444f, stepping(bike.heaving(1.52f, 0.5f, 66, kLyingDegrees), 1.32f, 1.52f))
        .add(0.53f, stepping(bike.heaving(1.27f, 0.76f, 46, 52), 1.32f, 0.98f))
        .add(0.605f, stepping(bike.heaving(0.82f, 0.88f, 28, 16), 0.44f, 0.98f));
    return endLift(keys, bike, 0.675f, 0.87f, 0.93f);
}

} // namespace

void defineBikeClips() {
    defineClip("Clips/BikeEnter", 1.3333334f, Playback::Once, mount);
    defineClip("Clips/BikeExit", 1 / 0.9f, Playback::Once, dismount);
    defineMirroredClip("Clips/BikeEnterMirror", "Clips/BikeEnter", "AS_Mount_Right");
    defineMirroredClip("Clips/BikeExitMirror", "Clips/BikeExit", "AS_Dismount_Right");
    defineClip("Clips/BikeLiftUp", kLiftSeconds, Playback::Once, pullUp);
    defineClip("Clips/BikePushUp", kLiftSeconds, Playback::Once, pushUp);
    defineClip("Clips/BikeRide", 1, Playback::Loop, [] { return held(Mounting(kMountEnd).seated()); });
}

} // namespace content::people
