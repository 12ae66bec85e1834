/*
 * Makes the paints for tops and trousers: functions that take a point on the body and return its
 * colour. A top is layered in a fixed order: pattern, fastenings, edging, lettering, the bib of
 * dungarees, and last the shading of armpits and creases, so a later layer covers or shades the
 * earlier ones. Trousers get their cut's details and then creases. Both paints hold a reference to
 * the look, which must outlive them.
 */
#include "content/kit/Noise.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

#include <memory>

namespace content::people {
namespace {

constexpr Color kReflectiveTape = Color::hex(0xdfe3e6);
constexpr float kSeamWidth = 0.004f;

/// A point of a top, told in the terms that its patterns are cut in.
struct OnTop {
    Vec3 point;
    Vec2 flat;     ///< Distance from the middle, and height.
    float downArm; ///< From the shoulder joint.
    Vec2 roundArm; ///< Forwards and upwards from the arm's axis.
    float sleeve;  ///< 1 on the sleeve, 0 on the body.
    float front;   ///< 1 in front, 0 behind.

    // Folds both sides onto the left arm, at negative x, and raises that arm level, so that
    // distance down the sleeve is simply -x from the shoulder joint.
    explicit OnTop(Vec3 at) : point(at), flat(std::abs(at.x), at.y), front(above(at.z, -0.01f)) {
        const Vec3 fromShoulder = raiseArm(at.withX(-flat.x)) - referenceShape()[HumanBone::LeftUpperArm];
        downArm = -fromShoulder.x;
        roundArm = {fromShoulder.z, fromShoulder.y};
        // The border between sleeve and body lies 0.19 from the middle above height 1.4 and moves
        // out to 0.29 below 1.3.
        sleeve = above(flat.x, 0.19f + 0.1f * ramp(at.y, 1.4f, 1.3f));
    }

    /// Runs down the body and down the sleeves.
    float lengthwise() const { return sleeve > 0.5f ? 1.52f - downArm : point.y; }
    // An angle times a rough radius gives metres round the arm or the trunk. On the trunk it is 0
    // at the middle of the front and about 0.25 at the side, a quarter turn times 0.16.
    float crosswise() const {
        if (sleeve > 0.5f) return std::atan2(roundArm.x, roundArm.y) * 0.057f;
        return std::atan2(flat.x, point.z * 1.3f) * 0.16f;
    }
};

/// Lettering for the back of a shirt, as coverage.
class Print {
public:
    // White on black, so the red channel can be read as coverage. Sizes are fractions of the
    // picture: the number is 0.44 * 160, about 70 pixels.
    explicit Print(const Top& top) : m_picture(kSize, kSize, Color::black()) {
        m_picture.text(top.backText, Vec2(0.5f, 0.86f) * kSize, 0.17f * kSize, Color::white(), 0.74f * kSize, 0.22f);
        m_picture.text(top.number, Vec2(0.5f, 0.44f) * kSize, 0.44f * kSize, Color::white(), 0.66f * kSize, 0.22f);
    }

    /// `at` is in 0..1 each way.
    float inkAt(Vec2 at) const {
        // Points off the print carry no ink, and the test also keeps the pixel indices within
        // 0..159.
        if (at.x <= 0 || at.x >= 1 || at.y <= 0 || at.y >= 1) return 0;
        return m_picture.pixel(int(at.x * kSize), int(at.y * kSize)).r;
    }

private:
    static constexpr int kSize = 160;

    Painter m_picture;
};

Color flowers(const OnTop& at, const Top& top) {
    constexpr float kSpacing = 0.1f;
    const int row = math::floorToInt(at.lengthwise() / kSpacing);
    // Each row is shifted by half a cell against the one before, which staggers the flowers. The
    // result is measured from the cell's centre.
    const Vec2 inCell =
        Vec2(math::repeat(at.crosswise() + row * kSpacing / 2, kSpacing), math::repeat(at.lengthwise(), kSpacing)) -
        Vec2::one() * (kSpacing / 2);
    // Five petals: the radius swings between 0.017 and 0.035, which stays inside the cell's half
    // width of 0.05. Adding `row` turns the flowers differently from row to row.
    const float petals = 0.026f + 0.009f * std::cos(5 * std::atan2(inCell.y, inCell.x) + row);
    const Color leaves = darkened(top.color, 0.25f * above(noise(at.point * 35.f, 8), 0.55f, 0.04f));
    const Color flower = lerp(top.trim, Color::hex(0xe8642c), below(inCell.length(), 0.008f));
    return lerp(leaves, flower, below(inCell.length(), petals));
}

Color pattern(const OnTop& at, const Top& top) {
    const float along = at.lengthwise();
    switch (top.pattern) {
    case TopPattern::Plain: break;
    case TopPattern::Raglan: {
        // Height above a slanting seam: 0.1 from the middle, the seam is at 1.7 - 0.16 = 1.54.
        // Trim covers what lies above it, and the whole sleeve.
        const float pastSeam = at.flat.y - (1.7f - 1.6f * at.flat.x);
        const Color body =
            lerp(top.color, top.trim, std::max(above(pastSeam, 0, 0.004f) * above(at.flat.y, 1.36f), at.sleeve));
        return lerp(body, top.color, at.sleeve * stripe(at.downArm, 0.16f, 0.012f));
    }
    case TopPattern::Hoops: return lerp(top.color, top.trim, stripes(along, 0.17f, 0.085f));
    case TopPattern::Plaid:
        // The two sets of stripes add up: 0.42 of the trim on a single stripe, 0.84 where they
        // cross.
        return lerp(top.color, top.trim,
                    0.42f * (stripes(along, 0.072f, 0.034f) + stripes(at.crosswise(), 0.072f, 0.034f)));
    case TopPattern::Flowers: return flowers(at, top);
    case TopPattern::Zigzag:
        // The ping-pong bends level stripes into zigzags up to 5 cm high; they fade from full at
        // 1.05 to nothing at 1.55.
        return lerp(top.color, top.trim,
                    stripes(along + math::pingPong(at.crosswise(), 0.05f), 0.09f, 0.03f) * ramp(along, 1.55f, 1.05f));
    case TopPattern::SleeveStripes:
        return lerp(top.color, top.trim,
                    stripe(at.roundArm.x, 0, 0.03f) * above(at.roundArm.y, 0) * above(at.flat.x, 0.1f));
    case TopPattern::Reflective: {
        // On a sleeve 1.1 means 1.52 - 1.1 = 0.42 down the arm. The tape is narrower than the trim
        // band, so about 2 cm of trim shows on either side.
        const float band = at.sleeve > 0.5f ? 1.1f : 1.24f;
        const Color yoke = lerp(top.color, top.trim, std::max(above(along, 1.5f), stripe(along, band, 0.075f)));
        return lerp(yoke, kReflectiveTape, stripe(along, band, 0.036f));
    }
    }
    return top.color;
}

Color fastenings(Color color, const OnTop& at, const Top& top) {
    const float onFront = at.front * (1 - at.sleeve);
    if (top.cut == TopCut::LongSleeves) {
        // Measured from the nearest button; they sit 10 cm apart, at heights such as 1.05 and
        // 1.15.
        const Vec2 fromButton(at.flat.x, math::repeat(at.flat.y, 0.1f) - 0.05f);
        color = darkened(color, 0.3f * stripe(at.flat.x, 0.016f, kSeamWidth) * onFront);
        return lerp(color, kReflectiveTape, below(fromButton.length(), 0.006f) * onFront);
    }
    if (top.cut == TopCut::TShirt) return color;
    // Only jackets and hoodies get this far. The pocket line slants: 0.131 from the middle at
    // height 1.04, 0.089 at 1.16.
    const float pocket = stripe(at.flat.x + 0.35f * (at.flat.y - 1.1f), 0.11f, 0.007f) * stripe(at.flat.y, 1.1f, 0.12f);
    color = darkened(color, 0.5f * std::max(pocket, below(at.flat.x, 0.008f)) * onFront);
    return lerp(color, Color::grey(0.7f), below(at.flat.x, 0.0025f) * onFront);
}

Color edging(Color color, const OnTop& at, const Top& top) {
    const float ribWidth = top.cut == TopCut::TShirt ? 0.016f : 0.032f;
    // Measured up from the cuff on a sleeve and up from the hem on the body, so one rib and seam
    // serve both.
    const float fromEdge = at.sleeve > 0.5f ? sleeveLength(top.cut) - at.downArm : at.flat.y - hemHeight();
    const float fromNeck = Vec2(at.flat.x, (at.point.z + 0.017f) * 1.1f).length();
    const float neckband = below(fromNeck, 0.089f) * above(at.flat.y, 1.54f);
    const float armhole = stripe(at.flat.x, 0.19f, kSeamWidth) * above(at.flat.y, 1.38f);
    // A flowered top has its trim in the petals and gets no band at the neck.
    color = lerp(color, top.trim, top.pattern == TopPattern::Flowers ? 0 : neckband);
    return darkened(color, 0.16f * stripe(fromEdge, ribWidth, kSeamWidth) + 0.06f * below(fromEdge, ribWidth) +
                               0.1f * armhole);
}

/// The bib and braces of dungarees, which lie over the shirt.
Color bib(Color color, const OnTop& at, const Bottom& bottom) {
    const float panelTop = math::lerp(1.24f, 1.39f, at.front);
    // Negative inside, and the smaller of two distances joins two shapes: the bib, whose box is
    // centred at height 1 so that it ends at `panelTop`, and the trousers' top, which rises from
    // 1.08 at the sides to 1.18 near the middle.
    const float panel = std::min(boxDistance(at.flat, {0, 1}, {0.108f, panelTop - 1}, 0.012f),
                                 at.flat.y - 1.08f - 0.1f * ramp(at.flat.x, 0.17f, 0.09f));
    // Braces start at 0.085 from the middle in front and 0.03 behind, and both reach 0.118 at
    // height 1.6, so they meet over the shoulder.
    const float braceLine = math::lerp(math::lerp(0.03f, 0.085f, at.front), 0.118f, ramp(at.flat.y, 1.24f, 1.6f));
    const float outside = std::min(panel, std::abs(at.flat.x - braceLine) - 0.018f);
    const float pocket = stripe(boxDistance(at.flat, {0, 1.29f}, {0.055f, 0.045f}, 0.01f), 0, kSeamWidth) * at.front;
    const float button = below(distance(at.flat, {0.088f, 1.372f}), 0.01f) * at.front;
    // Stitching runs 6 mm inside the edge, hence the negative distance.
    const float stitches = std::max(stripe(outside, -0.006f, 0.002f), pocket);
    const Color denim = lerp(bottom.color, bottom.trim, std::max(0.5f * stitches, button));
    return lerp(color, denim, below(outside, 0) * (1 - at.sleeve));
}

/// Light and shade of creases that run mostly across `stretch`'s short axis.
Color creased(Color color, Vec3 point, Vec3 stretch, float depth) {
    // The height added by |x| tilts the creases, alike on both sides of the body.
    const float wave = noise(point * stretch + Vec3::up() * (std::abs(point.x) * 18), 2);
    // For a wave within 0..1 and a depth of 0.1, brightness runs from 0.94 to 1.04: creases darken
    // more than they lighten.
    return color.scaledRgb(1 + depth * (math::smooth01(wave) - 0.6f));
}

Color jeansDetail(Color color, Vec3 point, const Bottom& bottom) {
    const Vec2 flat(-point.x, point.y);
    const float front = above(point.z, 0);
    const float worn = blob(flat, {0.1f, 0.68f}, {0.05f, 0.2f}) * math::lerp(0.4f, 1, front);
    color = lerp(color, color + Color(0.13f, 0.13f, 0.13f, 0), worn);
    const float backPocket = boxDistance(flat, {0.092f, 0.895f}, {0.052f, 0.06f}, 0.02f);
    const float frontPocket = distance(flat, {0.18f, 0.99f}) - 0.085f;
    const float fly = boxDistance(flat, {0, 0.97f}, {0.024f, 0.09f}, 0.02f);
    // Distance to the nearest seam. The absolute value of a shape's distance is its outline;
    // pockets and fly show in front, the back pocket behind, and the side seam on both.
    const float seam = std::min(front > 0.5f ? std::min(std::abs(frontPocket), std::abs(fly)) : std::abs(backPocket),
                                std::abs(point.z + 0.004f));
    color = darkened(color, 0.08f * below(backPocket, 0) * (1 - front) + 0.2f * below(seam, 0.005f));
    return lerp(color, bottom.trim, 0.35f * below(seam, 0.0015f));
}

Color bottomDetail(Vec3 point, const Bottom& bottom) {
    const float outerSide = above(-point.x, 0.11f);
    switch (bottom.cut) {
    case BottomCut::Jeans:
    case BottomCut::Dungarees: return jeansDetail(bottom.color, point, bottom);
    case BottomCut::WorkTrousers: {
        // A pocket on the outside of the leg, so its box is laid out in depth and height.
        const float pocket = boxDistance({point.z, point.y}, {0, 0.72f}, {0.06f, 0.075f}, 0.012f);
        Color color = darkened(bottom.color, outerSide * (0.3f * stripe(pocket, 0, 0.006f) + 0.1f * below(pocket, 0)));
        color = lerp(color, bottom.trim, stripe(point.y, 0.37f, 0.075f));
        return lerp(color, kReflectiveTape, stripe(point.y, 0.37f, 0.036f));
    }
    case BottomCut::TrackTrousers:
    case BottomCut::Shorts: break;
    }
    // Track trousers and shorts share a stripe down the outer side.
    return lerp(bottom.color, bottom.trim, stripe(point.z, 0, 0.028f) * outerSide);
}

} // namespace

Paint topPaint(const Look& look) {
    // The lettering is drawn once, when the paint is made, and copies of the paint share it.
    return [&look, print = std::make_shared<Print>(look.top)](Vec3 point) {
        const Top& top = look.top;
        const OnTop at(point);
        Color color = edging(fastenings(pattern(at, top), at, top), at, top);
        // He is read from behind, where +x is to the right; the chest carries a small copy over the heart.
        const Vec2 onPrint = at.front > 0.5f ? Vec2(-point.x - 0.02f, point.y - 1.33f) / 0.12f
                                             : Vec2(point.x + 0.16f, point.y - 1.155f) / 0.32f;
        // The back print covers x from -0.16 to 0.16 and heights 1.155 to 1.475; the chest copy is
        // 12 cm square.
        color = lerp(color, top.ink, print->inkAt(onPrint));
        // After the print, so that the bib hides any lettering beneath it.
        if (look.bottom.cut == BottomCut::Dungarees) color = bib(color, at, look.bottom);
        const float armpit = blob(at.flat, {0.19f, 1.385f}, {0.035f, 0.06f});
        // Creases deepen from 0.06 near the shoulders to 0.17 towards the hem and cuffs.
        const float slack = 0.06f + 0.11f * ramp(at.lengthwise(), 1.35f, 1.05f);
        return creased(darkened(color, 0.15f * armpit), point, {7, 26, 9}, slack);
    };
}

Paint bottomPaint(const Look& look) {
    return [&look](Vec3 point) {
        // Cloth gathers around heights 0.53 and 0.83 and towards the ankles. At 0.53 the sum is 1,
        // which makes the crease depth 0.07 + 0.22 = 0.29.
        const float bunched = blob({0, point.y}, {0, 0.53f}, {1, 0.07f}) + ramp(point.y, 0.32f, 0.17f) +
                              0.6f * blob({0, point.y}, {0, 0.83f}, {1, 0.05f});
        // Full from the top's hem upwards and gone 3.5 cm below it, like a shadow cast by the top.
        const float underHem = ramp(point.y, hemHeight() - 0.035f, hemHeight());
        return creased(darkened(bottomDetail(point, look.bottom), 0.25f * underHem), point, {12, 48, 16},
                       0.07f + 0.22f * bunched);
    };
}

} // namespace content::people
