/*
 * Shapes the head as left halves around one skull surface, addressed by degrees from the nose (0)
 * to the nape (180) and by height. The face adds relief and beard to that surface, and the hair
 * lifts off it. Both are painted into islands of their own on the skin tile, while neck and ear
 * take the plain skin colour, shaded by vertex tints. The functions outside the unnamed namespace
 * let other code find the same skull, hairline and beard.
 */
#include "content/kit/Noise.h"
#include "content/kit/Shapes.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

constexpr int kFaceColumns = 19;
constexpr int kHairColumns = 16;
// Cells, not rows of points: the grid has one more row than this, and likewise for the columns.
constexpr int kHairRows = 9;
constexpr Vec3 kSkullCentre{0, 1.79f, -0.005f};

// clang-format off
/// Close together where the features are.
constexpr float kFaceRows[] = {1.647f, 1.649f, 1.655f, 1.664f, 1.675f, 1.685f, 1.692f, 1.698f, 1.704f, 1.711f, 1.718f,
                               1.723f, 1.729f, 1.736f, 1.745f, 1.755f, 1.765f, 1.773f, 1.781f, 1.789f, 1.798f, 1.811f,
                               1.827f, 1.845f, 1.864f, 1.882f, 1.894f, kCrownHeight};

// Profiles by height.
const Outline kHalfWidth{{1.647, 0}, {1.649, 0.019}, {1.655, 0.034}, {1.668, 0.051}, {1.69, 0.067}, {1.715, 0.075},
                         {1.745, 0.08}, {1.775, 0.082}, {1.8, 0.083}, {1.83, 0.081}, {1.86, 0.07}, {1.882, 0.05},
                         {1.894, 0.027}, {kCrownHeight, 0}};
// Meets `kBack` at 0.055 under the chin and at -0.008 on the crown. The half width is zero there
// too, so the skull closes to a point at both ends.
const Outline kFront{{1.647, 0.055}, {1.649, 0.075}, {1.655, 0.087}, {1.668, 0.094}, {1.69, 0.097}, {1.715, 0.099},
                     {1.745, 0.098}, {1.775, 0.096}, {1.8, 0.098}, {1.83, 0.093}, {1.86, 0.078}, {1.882, 0.053},
                     {1.894, 0.025}, {kCrownHeight, -0.008}};
const Outline kBack{{1.647, 0.055}, {1.649, 0.03}, {1.655, -0.005}, {1.668, -0.04}, {1.69, -0.062}, {1.715, -0.077},
                    {1.745, -0.091}, {1.775, -0.101}, {1.8, -0.105}, {1.83, -0.102}, {1.86, -0.089}, {1.882, -0.066},
                    {1.894, -0.04}, {kCrownHeight, -0.008}};
const Outline kNoseHeight{{1.716, 0}, {1.723, 0.013}, {1.73, 0.023}, {1.737, 0.022}, {1.755, 0.012}, {1.775, 0.003},
                          {1.79, 0}};
const Outline kNoseHalfWidth{{1.72, 0.014}, {1.735, 0.013}, {1.755, 0.01}, {1.78, 0.009}};
// Height by degrees from the nose. It dips in front of the ear, rises to about 1.79 above it and
// falls towards the nape.
const Outline kHairline{{0, 1.838}, {34, 1.838}, {48, 1.826}, {60, 1.8}, {70, 1.768}, {80, 1.766}, {88, 1.794},
                        {106, 1.792}, {122, 1.748}, {150, 1.722}, {180, 1.718}};
// clang-format on

/// How far the features stand out from the front of the skull.
float relief(Vec2 at, const Face& face) {
    const float noseWidth = sampleCurve(kNoseHalfWidth, at.y) * face.noseWidth;
    // A bell curve across the nose: one `noseWidth` from the middle, 37 percent of the height is
    // left, so 0.023 becomes about 0.0085.
    const float nose = sampleCurve(kNoseHeight, at.y) * std::exp(-math::square(at.x / noseWidth));
    const float nostril = 0.008f * blob(at, {0.015f * face.noseWidth, 1.727f}, {0.007f, 0.007f});
    // Sinks the eye region deeper than the eyeball then raises it, which leaves the eyeball set
    // into the socket.
    const float socket = -0.009f * blob(at, {kEyeOffset - 0.003f, kEyeHeight}, {0.022f, 0.013f});
    const float eyeball = 0.005f * blob(at, {kEyeOffset, kEyeHeight}, {0.013f, 0.008f});
    const float brow = 0.003f * blob(at, {0.03f, 1.795f}, {0.03f, 0.008f});
    const float cheek = 0.005f * blob(at, {0.048f, 1.742f}, {0.02f, 0.016f});
    const float lips = 0.006f * (blob(at, {0, kMouthHeight + 0.006f}, {0.021f, 0.005f}) +
                                 blob(at, {0, kMouthHeight - 0.006f}, {0.018f, 0.005f}));
    const float chin = 0.006f * blob(at, {0, 1.666f}, {0.022f, 0.012f});
    return nose + nostril + socket + eyeball + brow + cheek + lips + chin;
}

Vec3 facePoint(float degrees, float height, const Face& face) {
    Vec3 point = skullPoint(degrees, height);
    // The jaw's width takes full effect below 1.7 and none above 1.77, so the cheekbones and
    // temples keep the skull's width. It comes before the relief, which reads the widened x.
    point.x *= math::lerp(1, face.jawWidth, ramp(height, 1.77f, 1.7f));
    // Full up to 55 degrees and gone by 80, so the features do not disturb the sides and back of
    // the head.
    point.z += relief({-point.x, height}, face) * ramp(degrees, 80, 55);
    if (face.beard != Beard::Full) return point;
    const Vec3 outwards = (point - kSkullCentre).normalized();
    // A full beard is real volume, pushed away from the skull's centre and thickest towards the
    // chin: 0.005 at height 1.72 and 0.022 at 1.66.
    return point + outwards * (beardGrowth(point) * math::lerp(0.005f, 0.022f, ramp(height, 1.72f, 1.66f)));
}

MeshBuilder faceMesh(const Face& face) {
    std::vector<Path> rows;
    for (const float height : kFaceRows) {
        Path& row = rows.emplace_back();
        for (int column = 0; column <= kFaceColumns; ++column) {
            const float share = float(column) / kFaceColumns;
            // Crowds the columns towards the nose: halfway along, the angle is only about 45
            // degrees. The ends stay exactly 0 and 180, where both halves meet on the midline.
            row.push_back(facePoint(180 * (0.25f * share + 0.75f * std::pow(share, 2.6f)), height, face));
        }
    }
    return gridOf(rows).remapUv(skinIsland::kHead[0], skinIsland::kHead[1]);
}

// Its top ring, at 1.745, lies well above the chin at 1.647, so the open end is hidden inside the
// head.
MeshBuilder neck() {
    struct Ring {
        float height, z, halfWidth, halfDepth;
    };
    constexpr Ring kRings[] = {{1.53f, -0.018f, 0.1f, 0.085f},    {1.575f, -0.022f, 0.076f, 0.069f},
                               {1.605f, -0.021f, 0.061f, 0.061f}, {1.635f, -0.016f, 0.056f, 0.058f},
                               {1.665f, -0.013f, 0.056f, 0.059f}, {1.7f, -0.014f, 0.06f, 0.062f},
                               {1.745f, -0.018f, 0.064f, 0.066f}};
    constexpr int kColumns = 8;
    std::vector<Path> rows;
    for (const Ring& ring : kRings) {
        Path& row = rows.emplace_back();
        for (int column = 0; column <= kColumns; ++column) {
            const Vec2 round = roundedSquare(180.f * column / kColumns, 2);
            row.push_back({-round.x * ring.halfWidth, ring.height, ring.z + round.y * ring.halfDepth});
        }
    }
    return gridOf(rows).tint([](const Vertex& vertex) {
        // The product darkens only what is both high and forward, the skin in the chin's shadow;
        // below 1.6 the tint stays white.
        const float underChin = ramp(vertex.position.y, 1.6f, 1.665f) * ramp(vertex.position.z, -0.04f, 0.02f);
        return lerp(Color::white(), Color(0.8f, 0.76f, 0.75f), underChin);
    });
}

MeshBuilder ear() {
    // A dish with a rolled rim, narrower at the lobe.
    MeshBuilder dish =
        lathe({{0.55f, -0.014f}, {1, 0}, {0.9f, 0.005f}, {0.68f, 0.003f}, {0.45f, -0.002f}, {0, -0.003f}}, 10, 180);
    // Must come before the dish is scaled: the ramp from 0.3 to 0.85 expects a rim of radius 1,
    // and at the final size of 0.027 the whole ear would be dark.
    dish.tint([](const Vertex& vertex) {
        return lerp(Color(0.72f, 0.6f, 0.58f), Color(1, 0.94f, 0.92f),
                    ramp(vertex.position.xz().length(), 0.3f, 0.85f));
    });
    // Depth varies along x from 0.012 at -1 to 0.02 at 1; the turn of 90 degrees then stands that
    // axis upright.
    dish.deform([](Vec3 point) { return point * Vec3(0.027f, 1, 0.016f + 0.004f * point.x); });
    return dish.rotate(0, 0, 90).rotate(-12, -22, 8).move({-0.087f, 1.758f, -0.012f});
}

/// Where the hair stands clear of the scalp; below that it is only painted.
float hairEdge(float degrees, const Look& look) {
    const float natural = hairline(degrees);
    if (look.face.haircut == Haircut::Fade) return std::max(natural, math::lerp(1.838f, 1.812f, degrees / 180));
    return natural;
}

MeshBuilder hair(const Look& look) {
    std::vector<Path> rows(kHairRows + 1);
    for (int column = 0; column <= kHairColumns; ++column) {
        const float degrees = 180.f * column / kHairColumns;
        for (int row = 0; row <= kHairRows; ++row) {
            const float share = float(row) / kHairRows;
            const float height =
                math::lerp(hairEdge(degrees, look), kCrownHeight, math::sinDeg(90 * std::pow(share, 1.3f)));
            const float thickness = hairThickness(skullPoint(degrees, height), look.face.haircut);
            // The lowest row sinks slightly into the scalp so that the hair's edge shows no gap.
            // Thickness then builds up to its full value by 0.3 of the way.
            rows[row].push_back(skullPoint(degrees, height, row == 0 ? -0.002f : thickness * ramp(share, -0.2f, 0.3f)));
        }
    }
    // The island ends at v 0.38 and the face's begins at 0.4. On 512 texels that is a gap of about
    // 10, so their bleeds of 2.5 cannot meet.
    return gridOf(rows).remapUv(skinIsland::kHair[0], skinIsland::kHair[1]);
}

} // namespace

// Angles from 0 to 180 give the left side and those beyond give the right, so a hat can go all the
// way round. The two exponents agree at 90 degrees, where the shape touches the axis, so front and
// back join without a step.
Vec3 skullPoint(float degrees, float height, float lift) {
    const Vec2 round = roundedSquare(degrees, math::cosDeg(degrees) > 0 ? 2.25f : 2.05f);
    const float front = sampleCurve(kFront, height);
    const float back = sampleCurve(kBack, height);
    const Vec3 point(-round.x * sampleCurve(kHalfWidth, height), height, math::lerp(back, front, (round.y + 1) / 2));
    // Below the skull's centre a lift goes straight sideways; above it the direction turns
    // upwards, until it is nearly vertical at the crown.
    const Vec3 outwards = (point - kSkullCentre).withY(std::max(0.f, height - kSkullCentre.y));
    return point + outwards.normalized() * lift;
}

// Thickest on top for every cut. The default cut adds up to 0.014 more towards the forehead.
float hairThickness(Vec3 scalp, Haircut haircut) {
    const float top = ramp(scalp.y, 1.76f, 1.87f);
    const float lumps = noise(scalp * 48.f, 3);
    switch (haircut) {
    case Haircut::Fade: return 0.008f + 0.009f * top + 0.006f * lumps;
    case Haircut::Curls: return 0.012f + 0.028f * top + 0.012f * lumps;
    default: return 0.005f + top * (0.009f + 0.007f * lumps + 0.014f * ramp(scalp.z, 0, 0.08f));
    }
}

float hairline(float degrees) {
    return sampleCurve(kHairline, degrees);
}

// A product of three masks, so any one can clear the beard: above the cheek line, behind the face,
// or on the mouth. The cheek line climbs from 1.718 near the middle to 1.768 at the sides.
float beardGrowth(Vec3 point) {
    const float across = std::abs(point.x);
    const float upperEdge = 1.718f + 0.05f * ramp(across, 0.035f, 0.088f);
    const float mouth = blob({across, point.y}, {0, kMouthHeight - 0.002f}, {0.027f, 0.011f});
    return below(point.y, upperEdge, 0.005f) * above(point.z, 0.005f, 0.012f) * ramp(mouth, 0.55f, 0.3f);
}

void addHead(Figure& figure) {
    const Look& look = figure.look();
    const Binding head = rigidBinding(HumanBone::Head);
    figure.addPainted(faceMesh(look.face), Tile::Skin, facePaint(look.face), head);
    // Takes the body's default binding, unlike the other pieces here, which are fixed to the head
    // bone.
    figure.addBare(neck());
    figure.addBare(ear(), head);
    // A hat follows the skull closely, so hair built beneath it could poke through; balding heads
    // likewise get no raised hair.
    if (look.extras.hat == Hat::None && look.face.haircut != Haircut::Balding)
        figure.addPainted(hair(look), Tile::Skin, hairPaint(look.face), head);
}

} // namespace content::people
