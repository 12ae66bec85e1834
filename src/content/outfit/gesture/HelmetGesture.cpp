#include "content/outfit/gesture/Gesture.h"

#include "engine/animation/HumanPoser.h"
#include "engine/animation/Muscles.h"
#include "game/character/outfit/PoseDoCapacete.h"

namespace content::outfit {
namespace {

using KelsaPersonagem::PoseDoCapacete;

constexpr float kFramesPerSecond = 30;
constexpr float kLength = 0.8f;

/// Where the helmet's centre is while the hands hold it, by clip time, in the standing rider's root space. The
/// put-on gesture plays the clip slowly while the helmet rises from the chest, passes over the head and comes down
/// onto it; taking it off plays it back to the chest.
struct Key {
    float time;
    Vec3 helmet;
};
constexpr Key kPath[] = {
    {0.00f, {0, 1.10f, 0.22f}},  // hands low in front, about to lift
    {0.15f, {0, 1.32f, 0.285f}}, // at the chest, where it appears in the hands
    {0.42f, {0, 1.62f, 0.325f}}, // in front of the face
    {0.66f, {0, 2.04f, 0.185f}}, // lifted over the head
    {0.75f, {0, 2.00f, 0.025f}}, // right above it
    {0.80f, {0, 1.79f, 0.0f}},   // seated
};

Vec3 helmetAt(float time) {
    constexpr int last = int(std::size(kPath)) - 1;
    int k = 0;
    while (k < last - 1 && time > kPath[k + 1].time) ++k;
    const auto tangent = [](int i) {
        if (i <= 0 || i >= last) return Vec3();
        return (kPath[i + 1].helmet - kPath[i - 1].helmet) / (kPath[i + 1].time - kPath[i - 1].time);
    };
    const float span = kPath[k + 1].time - kPath[k].time;
    const float u = math::clamp01((time - kPath[k].time) / span);
    const float u2 = u * u, u3 = u2 * u;
    return kPath[k].helmet * (2 * u3 - 3 * u2 + 1) + tangent(k) * (span * (u3 - 2 * u2 + u)) +
           kPath[k + 1].helmet * (3 * u2 - 2 * u3) + tangent(k + 1) * (span * (u3 - u2));
}

/// One frame of the recording: both wrists at the lower sides of the shell, palms in and fingers up its sides, elbows
/// out, and the collar bones lifting as the hands go over the head.
void poseFrame(const HumanPoser& model, float time, HumanPose& pose) {
    pose = HumanPose::atEase();
    const Vec3 helmet = helmetAt(time);
    const float overHead = math::clamp01((helmet.y - 1.55f) / 0.4f);
    for (int side = 0; side < 2; ++side) {
        const int muscle = findMuscle(side == 0 ? "Left Shoulder Down-Up" : "Right Shoulder Down-Up");
        pose.muscles[size_t(muscle)] = 0.65f * overHead;
    }
    model.write(pose);
    for (int side = 0; side < 2; ++side) {
        const float out = side == 0 ? -1.0f : 1.0f;
        const Vec3 wrist = helmet + Vec3(out * 0.16f, -0.075f, -0.02f);
        const Vec3 elbowHint = wrist + Vec3(out * 0.4f, -0.22f - 0.1f * (1 - overHead), -0.12f);
        model.reach(side == 0 ? Limb::LeftHand : Limb::RightHand, wrist, elbowHint);
        const Vec3 fingers = Vec3(out * -0.05f, 0.86f, math::lerp(0.5f, 0.3f, overHead)).normalized();
        const Vec3 palm{-out, 0, 0};
        const Quat tPose = Quat::look(Vec3(out, 0, 0), Vec3::down());
        model.orient(onSide(HumanBone::LeftHand, side), Quat::look(fingers, palm) * tPose.inverse());
    }
    model.read(pose);
}

} // namespace

Asset<PoseDoCapacete> recordHelmetGesture() {
    const HumanPoser model(Resources::load<HumanSkeleton>("Manequim"),
                           *Resources::loadTemplate("Manequim")->transform());
    const auto gesture = makeAsset<PoseDoCapacete>();
    gesture->QuadrosPorSegundo = kFramesPerSecond;
    gesture->Quadros = int(std::lround(kLength * kFramesPerSecond)) + 1;
    gesture->Musculos.reserve(size_t(gesture->Quadros) * kMuscleCount);
    HumanPose pose;
    for (int frame = 0; frame < gesture->Quadros; ++frame) {
        poseFrame(model, float(frame) / kFramesPerSecond, pose);
        gesture->Musculos.insert(gesture->Musculos.end(), pose.muscles.begin(), pose.muscles.end());
    }
    model.write(HumanPose::atEase());
    return gesture;
}

} // namespace content::outfit
