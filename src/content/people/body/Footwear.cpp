/*
 * Models what the left foot wears and hands it to the figure. Stacked level outlines become closed
 * rings and then a grid, which serves the shoe, the flip-flop's sole and the bare foot alike. A
 * shoe is one painted surface; a flip-flop is a painted sole with a skin-coloured foot and tinted
 * straps on top. The pieces share one set of reference coordinates and the foot's binding, so
 * their heights have to agree.
 */
#include "content/kit/Shapes.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

constexpr int kSides = 20;
constexpr float kFootX = -0.098f;
constexpr float kSoleHeight = 0.03f;

/// A level outline of a foot or a shoe.
struct Contour {
    // `heel` and `toe` are positions along z, not lengths; `halfWidth` is measured before the
    // widening at the ball.
    float height, heel, toe, halfWidth;
};

// Listed from the ground up, as `gridOf` needs. The first outline has no width and closes the
// underside. The step from 0.055 to 0.051 just above the sole makes its ledge, and the last
// outline turns inwards at the ankle.
constexpr Contour kShoe[] = {{0, 0.06f, 0.07f, 0},
                             {0, -0.074f, 0.212f, 0.05f},
                             {0.006f, -0.08f, 0.22f, 0.056f},
                             {kSoleHeight, -0.079f, 0.219f, 0.055f},
                             {kSoleHeight + 0.003f, -0.075f, 0.213f, 0.051f},
                             {0.052f, -0.076f, 0.205f, 0.051f},
                             {0.068f, -0.075f, 0.178f, 0.049f},
                             {0.083f, -0.072f, 0.13f, 0.047f},
                             {0.105f, -0.066f, 0.092f, 0.046f},
                             {0.13f, -0.059f, 0.064f, 0.046f},
                             {0.152f, -0.057f, 0.055f, 0.046f},
                             {0.154f, -0.035f, 0.033f, 0.029f}};

// Outlines without width close both the underside and the top.
constexpr Contour kFlipFlop[] = {
    {0, 0.06f, 0.07f, 0}, {0, -0.072f, 0.216f, 0.056f}, {0.018f, -0.072f, 0.216f, 0.056f}, {0.018f, 0.06f, 0.07f, 0}};

// Starts at 0.017, a little under the sole's top at 0.018, so that no gap shows between foot and
// sole.
constexpr Contour kBareFoot[] = {{0.017f, -0.056f, 0.165f, 0.042f}, {0.032f, -0.064f, 0.175f, 0.048f},
                                 {0.047f, -0.063f, 0.155f, 0.044f}, {0.065f, -0.058f, 0.11f, 0.039f},
                                 {0.09f, -0.047f, 0.066f, 0.035f},  {0.125f, -0.038f, 0.038f, 0.032f}};

MeshBuilder stacked(std::span<const Contour> contours) {
    std::vector<Path> rings;
    for (const Contour& contour : contours) {
        Path& ring = rings.emplace_back();
        for (int side = 0; side <= kSides; ++side) {
            // Starting at 180 degrees puts the first point at the heel and side 10 at the toe. The
            // last point repeats the first, which closes the ring and leaves the UV seam at the
            // heel.
            const Vec2 round = roundedSquare(360.f * side / kSides + 180, 2.5f);
            const float z = math::lerp(contour.heel, contour.toe, (round.y + 1) / 2);
            // Slims the heel and broadens the ball: halfway, at z 0.065, the factor is 0.96.
            const float atBall = math::lerp(0.86f, 1.06f, ramp(z, 0, 0.13f));
            ring.push_back({kFootX - round.x * contour.halfWidth * atBall, contour.height, z});
        }
    }
    // On the 128-texel shoe tile the margin of 0.02 is 2.56 texels, just enough for the bleed.
    return gridOf(rings).remapUv({0.02f, 0.02f}, {0.98f, 0.98f});
}

// Layers are laid in order and later ones win: the sole's colour goes on after the laces and
// covers whatever reaches down to it.
Color shoeColor(Vec3 point, const Shoes& shoes) {
    const float across = std::abs(point.x - kFootX);
    const bool trainer = shoes.kind == ShoeKind::Trainers;
    // Adding a quarter of the height makes the tab's edge lean back: it lies at z -0.038 at height
    // 0.04 and at -0.058 at height 0.12.
    const float heelTab = below(point.z + point.y * 0.25f, -0.028f);
    const float toeCap = above(point.z, 0.16f);
    const float flash = stripe(point.y - point.z * 0.12f, 0.05f, 0.014f) * between(point.z, -0.02f, 0.12f);
    Color color = lerp(shoes.color, shoes.trim, std::max(heelTab, trainer ? flash : toeCap));

    const float tongue = below(across, 0.021f) * between(point.z, 0.03f, 0.145f);
    const float laces = stripes(point.z - point.y, 0.026f, 0.01f) * tongue;
    color = lerp(darkened(color, 0.25f * tongue), trainer ? shoes.sole : shoes.trim, laces);
    // The edge at 0.031 falls within the ledge between the outlines at 0.03 and 0.033, so colour
    // and shape change together.
    color = lerp(color, shoes.sole, below(point.y, kSoleHeight + 0.001f, 0.001f));
    return darkened(color, 0.45f * below(point.y, 0.004f));
}

MeshBuilder toes() {
    MeshBuilder mesh;
    for (int toe = 0; toe < 5; ++toe) {
        const float radius = toe == 0 ? 0.014f : 0.0105f - 0.0005f * toe;
        // The big toe is nearest the body's midline, at x -0.07; the last one is at -0.138.
        const float x = kFootX + (toe == 0 ? 0.028f : 0.022f - 0.0155f * toe);
        const float z = 0.178f - 0.0016f * toe * toe;
        // Adding the radius rests the underside of each toe at 0.019, just above the sole.
        mesh.add(ellipsoid({radius, radius, 0.027f}, 6, 4).move({x, 0.019f + radius, z}));
    }
    return mesh;
}

// Made for the left foot and mirrored here, because `addTinted` takes a part as it is.
MeshBuilder straps(Color color) {
    const Vec3 post(kFootX + 0.014f, 0.05f, 0.155f);
    MeshBuilder mesh;
    for (const float side : {-1, 1}) {
        const Path strap{post, {kFootX + side * 0.03f, 0.062f, 0.1f}, {kFootX + side * 0.047f, 0.018f, 0.04f}};
        mesh.add(tube(smoothPath(strap, 3), 0.007f, 5));
    }
    return mesh.tint(color).addMirrorX();
}

} // namespace

void addFootwear(Figure& figure) {
    const Shoes& shoes = figure.look().shoes;
    if (shoes.kind != ShoeKind::FlipFlops) {
        const auto paint = [&](Vec3 point) { return shoeColor(point, shoes); };
        return figure.addPainted(stacked(kShoe), Tile::Trainers, paint, footBinding);
    }
    figure.addPainted(
        stacked(kFlipFlop), Tile::FlipFlops, [&](Vec3) { return shoes.color; }, footBinding);
    figure.addBare(stacked(kBareFoot).add(toes()), footBinding);
    figure.addTinted(straps(shoes.trim), footBinding);
}

} // namespace content::people
