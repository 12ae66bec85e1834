/*
 * Models the skin of the arms and hands, the gloves and the watch. Shapes are laid out along a
 * level left arm, by distance from the shoulder joint, and `armRing` lowers each ring into the
 * pose of the body. The palm and bare arm are joined in one mesh on the body's binding, while each
 * finger has a binding of its own.
 */
#include "content/kit/Shapes.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

using enum HumanBone;

constexpr int kArmSides = 12;
constexpr int kFingerSides = 6;
constexpr float kWristAlong = 0.575f;

// Half the arm's height and depth, by distance from the shoulder joint; the palm flattens out after the wrist.
// clang-format off
const Outline kHalfHeight{{0.08, 0.055}, {0.17, 0.049}, {0.25, 0.043}, {0.3, 0.041}, {0.36, 0.044}, {0.46, 0.032},
                          {0.55, 0.022}, {0.575, 0.021}, {0.6, 0.021}, {0.635, 0.018}, {0.665, 0.0145}, {0.68, 0.011}};
// At 0.635 the half depth is 0.045 against a half height of 0.018, so the palm is 9 cm wide and
// 3.6 cm thick.
const Outline kHalfDepth{{0.08, 0.058}, {0.17, 0.056}, {0.25, 0.046}, {0.3, 0.042}, {0.36, 0.048}, {0.46, 0.039},
                         {0.55, 0.03}, {0.575, 0.03}, {0.6, 0.039}, {0.635, 0.045}, {0.665, 0.045}, {0.68, 0.042}};
// Ends at 0.55, where the palm's rings begin, so that bare arm and hand meet on the same ring.
constexpr float kArmRings[] = {0.16f, 0.21f, 0.255f, 0.28f, 0.3f, 0.32f, 0.35f, 0.4f, 0.46f, 0.52f, 0.55f};
constexpr float kPalmRings[] = {0.55f, kWristAlong, 0.6f, 0.635f, 0.665f, 0.68f};

struct FingerSize {
    float radius;
    // Measured from the finger's last joint, not from its root.
    float tipLength;
};
constexpr FingerSize kFingers[] = {{0.0125f, 0.028f}, {0.0108f, 0.023f}, {0.011f, 0.024f}, {0.0105f, 0.023f},
                                   {0.0095f, 0.02f}};
// clang-format on

MeshBuilder skinBetween(std::span<const float> rings, float from) {
    std::vector<Path> rows;
    for (const float along : rings)
        if (along >= from) rows.push_back(armRing(along, 0, kArmSides));
    return gridOf(rows);
}

MeshBuilder palm() {
    MeshBuilder mesh = skinBetween(kPalmRings, 0);
    // The ring's last point repeats its first, which closes a grid but would be a duplicate corner
    // in a face, so it is dropped. The reversed order turns the face the other way round.
    Path knuckles = armRing(std::end(kPalmRings)[-1], 0, kArmSides);
    knuckles.pop_back();
    return mesh.addFace({knuckles.rbegin(), knuckles.rend()});
}

MeshBuilder finger(int index) {
    const HumanShape& shape = referenceShape();
    const HumanBone base = fingerBone(0, index, 0);
    const float middle = distance(shape[base], shape[base + 1]);
    const float last = distance(shape[base], shape[base + 2]);
    const auto [radius, tipLength] = kFingers[index];
    const float tip = last + tipLength;
    // The thumb's first bone is the ball of the hand.
    const float root = index == 0 ? 1.65f : 1.12f;
    // Pairs of radius and distance along the finger. It starts 1.8 cm behind the joint, inside the
    // palm, and ends at radius 0, which closes the tip. For index 1 the root is 0.0108 * 1.12,
    // about 0.0121 wide in radius.
    const Outline profile{
        {radius * root * 0.6f, -0.018f}, {radius * root, -0.002f},          {radius * (root + 1) / 2, middle * 0.45f},
        {radius, middle - 0.005f},       {radius * 0.98f, middle + 0.006f}, {radius * 0.9f, last},
        {radius * 0.82f, tip - 0.007f},  {radius * 0.5f, tip - 0.0015f},    {0, tip}};
    // The profile is turned about its own axis first, then aimed along the first bone and moved to
    // its joint.
    return lathe(profile, kFingerSides, 180).rotate(aimY(shape[base + 1] - shape[base])).move(shape[base]);
}

MeshBuilder watch() {
    constexpr float kAlong = 0.535f;
    constexpr float kHalfWidth = 0.01f;
    // Four rings make the strap: up from the skin by 4 mm, across 2 cm, and back down to the skin.
    MeshBuilder strap =
        gridOf({armRing(kAlong - kHalfWidth, 0, kArmSides), armRing(kAlong - kHalfWidth, 0.004f, kArmSides),
                armRing(kAlong + kHalfWidth, 0.004f, kArmSides), armRing(kAlong + kHalfWidth, 0, kArmSides)});
    strap.smoothNormals().tint(Color::hex(0x24242a));
    const Vec3 top = armRing(kAlong, 0, kArmSides).front();
    return strap.add(cylinder(top, armRing(kAlong, 0.011f, kArmSides).front(), 0.018f, 10).tint(Color::hex(0xd8b24a)));
}

} // namespace

// `ease` widens the ring on all sides, for things worn over the skin. The ring has `sides` + 1
// points, the last on top of the first. The exponent goes from 2 at the wrist to 3 at 0.64, which
// squares off the palm.
Path armRing(float along, float ease, int sides) {
    const Vec3 centre = referenceShape()[LeftUpperArm] + Vec3::left() * along;
    const Vec2 radii(sampleCurve(kHalfDepth, along) + ease, sampleCurve(kHalfHeight, along) + ease);
    const float exponent = math::lerp(2, 3, ramp(along, kWristAlong, 0.64f));
    Path ring;
    for (int side = 0; side <= sides; ++side) {
        const Vec2 round = roundedSquare(360.f * side / sides, exponent) * radii;
        // Depth goes to z and height to y while the arm is level; lowering it comes last.
        ring.push_back(lowerArm(centre + Vec3(0, round.y, round.x)));
    }
    return ring;
}

void addArms(Figure& figure) {
    const Look& look = figure.look();
    const Color gloves = look.extras.gloves;
    const auto addToHand = [&](MeshBuilder part, const Binding& binding) {
        // Clear gloves mean bare skin. Otherwise the part is tinted and mirrored here for the
        // other hand.
        if (gloves.a == 0) return figure.addBare(std::move(part), binding);
        figure.addTinted(part.smoothNormals(80).tint(gloves).addMirrorX(), binding);
    };
    MeshBuilder hand = palm();
    // Only a T-shirt leaves the arm bare; with the other cuts just the palm is added.
    if (look.top.cut == TopCut::TShirt) hand.add(skinBetween(kArmRings, 0));
    addToHand(std::move(hand), bodyBinding);
    for (int index = 0; index < std::ssize(kFingers); ++index) addToHand(finger(index), fingerBinding(index));
    if (look.extras.watch) figure.addTinted(watch());
}

} // namespace content::people
