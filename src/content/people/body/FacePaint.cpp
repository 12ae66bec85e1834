/*
 * Paints the head by position: skin, shaded features, beard, scalp, eyes, brows and mouth. Left
 * and right share one calculation through the distance from the middle. Each step takes the colour
 * so far and returns it with its own layer on top, so their order decides what covers what. Both
 * paints refer to the face they were made from, which must outlive them.
 */
#include "content/kit/Noise.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

// A finer edge than the one used for cloth, since the lines around the eyes are only 1 to 2 mm
// wide.
constexpr float kFine = 0.0007f;
constexpr Color kLashes = Color::hex(0x21140f);
constexpr Color kEyeWhite = Color::hex(0xf1ece6);

Color flushed(Color skin) {
    return skin * Color(0.96f, 0.76f, 0.76f);
}

/// `at` is (distance from the middle, height), here and below.
Color paintComplexion(Vec2 at, const Face& face) {
    Color color = lerp(face.skin, flushed(face.skin), 0.4f * blob(at, {0.048f, 1.737f}, {0.022f, 0.018f}));
    color = lerp(color, flushed(face.skin), 0.35f * blob(at, {0, 1.731f}, {0.016f, 0.01f}));
    const float socket = blob(at, {kEyeOffset - 0.005f, kEyeHeight + 0.004f}, {0.021f, 0.012f});
    const float nostril = blob(at, {0.0095f * face.noseWidth, 1.7215f}, {0.005f, 0.0026f});
    const float noseWing = blob(at, {0.021f * face.noseWidth, 1.727f}, {0.003f, 0.007f});
    const float underLip = blob(at, {0, kMouthHeight - 0.015f}, {0.016f, 0.004f});
    // The shadows are added up and applied once, the nostril being by far the darkest.
    return darkened(color, 0.2f * socket + 0.6f * nostril + 0.14f * noseWing + 0.14f * underLip);
}

Color paintEye(Color color, Vec2 at, const Face& face) {
    constexpr float kHalfWidth = 0.0165f;
    const Vec2 fromEye = at - Vec2(kEyeOffset, kEyeHeight);
    const float along = fromEye.x / kHalfWidth;
    // Leaves early for points well away from the eye; the margin still takes in the lashes and the
    // lid's crease.
    if (std::abs(along) > 1.2f || std::abs(fromEye.y) > 0.014f) return color;
    // 1 in the middle of the eye and 0 at its corners. In the middle the lids stand at 0.0074 and
    // -0.0052, an opening of 12.6 mm; at a corner both come to the same height, slightly raised on
    // the outer side.
    const float opening = 1 - along * along;
    const float upperLid = 0.0074f * opening * (1 - 0.2f * along) + 0.0008f * along;
    const float lowerLid = -0.0052f * opening + 0.0008f * along;

    const Vec2 fromPupil = fromEye - Vec2(-0.0005f, 0.0014f);
    // Painted from the outside in: white, dark rim, iris, pupil. The lid's shadow and the glint
    // follow, so they lie over all of these.
    Color eye = lerp(kEyeWhite, darkened(face.eyes, 0.5f), below(fromPupil.length(), 0.0072f, kFine));
    eye = lerp(eye, face.eyes, below(fromPupil.length(), 0.0058f, kFine));
    eye = lerp(eye, Color::black(), below(fromPupil.length(), 0.0032f, kFine));
    eye = darkened(eye, 0.3f * ramp(fromEye.y, upperLid - 0.004f, upperLid));
    eye = lerp(eye, Color::white(), 0.9f * blob(fromPupil, {0.002f, 0.002f}, {0.0013f, 0.0013f}));

    const float withinCorners = below(std::abs(along), 1.03f, 0.1f);
    color = darkened(color, 0.2f * stripe(fromEye.y, upperLid * 0.9f + 0.0046f, 0.001f, kFine) * withinCorners);
    color = darkened(color, 0.25f * stripe(fromEye.y, lowerLid, 0.0014f, kFine) * withinCorners);
    color = lerp(color, eye, between(fromEye.y, lowerLid, upperLid, kFine) * withinCorners);
    // Lashes come last and hide the edge where the eye meets the upper lid.
    return lerp(color, kLashes, stripe(fromEye.y, upperLid + 0.0004f, 0.0019f, kFine) * withinCorners);
}

Color paintBrow(Color color, Vec2 at, const Face& face) {
    const float along = math::inverseLerp(0.012f, 0.06f, at.x);
    // The arch peaks where the angle reaches 90 degrees, 0.6 of the way along, at a height of
    // about 1.796.
    const float arch = 1.7905f + 0.0055f * math::sinDeg(along * 150);
    const float width = math::lerp(0.0075f, 0.003f, along * along);
    return lerp(color, darkened(face.hair, 0.1f), stripe(at.y, arch, width, 0.0011f) * between(at.x, 0.013f, 0.059f));
}

Color paintMouth(Color color, Vec2 at, const Face& face) {
    constexpr float kHalfWidth = 0.0255f;
    const float along = at.x / kHalfWidth;
    // One comparison is enough, as `at.x` is a distance and not negative.
    if (along > 1.15f) return color;
    const float fullness = std::max(0.f, 1 - along * along);
    const float parting = kMouthHeight + 0.0038f * along * along;
    // The last term cuts a 1.3 mm dip into the middle of the upper lip, leaving it 5.3 mm high
    // there against 8.5 mm for the lower.
    const float upper = parting + 0.0066f * fullness - 0.0013f * ramp(at.x, 0.005f, 0);
    const float lower = parting - 0.0085f * fullness;
    const Color lip = darkened(flushed(face.skin), 0.04f + 0.12f * above(at.y, parting, kFine));
    color = lerp(color, lip, between(at.y, lower, upper, 0.0012f));
    return darkened(color, 0.6f * stripe(at.y, parting, 0.0014f, kFine) * below(along, 1.05f, 0.08f));
}

float moustache(Vec2 at, float thickness) {
    // The ends hang lower: by 4 mm at 2.8 cm from the middle.
    const float droop = 0.004f * math::square(at.x / 0.028f);
    return stripe(at.y, 1.7115f - droop, thickness * ramp(at.x, 0.045f, 0.01f), 0.0012f) * below(at.x, 0.03f);
}

float beardCover(Vec3 point, const Face& face) {
    const Vec2 at(std::abs(point.x), point.y);
    const float inFront = above(point.z, 0.03f);
    switch (face.beard) {
    case Beard::None: return 0;
    case Beard::Stubble: return 0.38f * beardGrowth(point);
    case Beard::Moustache: return moustache(at, 0.01f) * inFront;
    case Beard::Goatee: {
        // The ramp turns the soft mound into a patch with a clearer border: nothing below 0.25,
        // full from 0.55.
        const float chin = ramp(blob(at, {0, 1.656f}, {0.026f, 0.02f}), 0.25f, 0.55f);
        return std::max(0.12f * beardGrowth(point), 0.8f * std::max(chin, moustache(at, 0.006f)) * inFront);
    }
    case Beard::Full: return beardGrowth(point);
    }
    return 0;
}

float scalpCover(Vec3 point, Haircut haircut) {
    // 0 straight ahead and 180 at the back, the same on both sides. Dividing by the half width and
    // half depth evens out the oval head.
    const float degrees = math::atan2Deg(std::abs(point.x) / 0.083f, (point.z + 0.003f) / 0.1f);
    const float grown = above(point.y, hairline(degrees) - 0.002f);
    // Cover thins from full at height 1.82 to 0.3 at 1.735.
    if (haircut == Haircut::Fade) return grown * math::lerp(0.3f, 1, ramp(point.y, 1.735f, 1.82f));
    // Bare on top above 1.85 and within 50 degrees of the front, with hair fully back below 1.825
    // and beyond 64 degrees.
    if (haircut == Haircut::Balding) return grown * ramp(point.y, 1.85f, 1.825f) * ramp(degrees, 50, 64);
    return grown;
}

Color strands(Vec3 point, const Face& face) {
    const bool straight = face.haircut == Haircut::Short || face.haircut == Haircut::Balding;
    // A low frequency in height draws the grain out into upright strands; curls use the same
    // frequency each way.
    const float grain = noise(point * (straight ? Vec3(260, 45, 60) : Vec3(190, 190, 190)), 5);
    return lerp(darkened(face.hair, 0.2f), face.hair + Color(0.1f, 0.08f, 0.06f, 0), grain);
}

} // namespace

Paint facePaint(const Face& face) {
    return [&face](Vec3 point) {
        constexpr float kFaceBegins = 0.035f;
        const Vec2 at(std::abs(point.x), point.y);
        Color color = face.skin;
        // The features are placed by x and y alone, so without this limit they would also appear
        // on the back of the head.
        if (point.z > kFaceBegins) color = paintComplexion(at, face);
        // The larger cover wins, so beard and scalp hair do not add up where they overlap.
        const float hair = std::max(beardCover(point, face), scalpCover(point, face.haircut));
        if (hair > 0) color = lerp(color, strands(point, face), hair);
        // After the hair, so that a beard does not cover the lips.
        if (point.z > kFaceBegins) color = paintMouth(paintBrow(paintEye(color, at, face), at, face), at, face);
        return color;
    };
}

Paint hairPaint(const Face& face) {
    return [&face](Vec3 point) { return strands(point, face); };
}

} // namespace content::people
