/*
 * Builds hats and glasses whole, both sides at once, coloured by vertex tints and fixed rigidly to
 * the head. A fitted hat starts from a band round the skull, and its crown, ribbon and peak read
 * the same band, which makes them line up without further placing. The straw hat is turned on its
 * own axis and then moved into place. Hats go into the separate headwear mesh, except the helmet,
 * which joins the glasses in the body.
 */
#include "content/kit/Shapes.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

constexpr int kSides = 20;
constexpr int kCrownRings = 6;

/// The line round the head on which a hat sits: higher on the brow than at the nape.
struct HatBand {
    float brow;
    float nape;
    float lift;

    // Goes smoothly from brow to nape and back: a forward cap's band is at 1.818 in front, 1.8015
    // at the sides and 1.785 behind.
    float heightAt(float degrees) const { return math::lerp(nape, brow, (math::cosDeg(degrees) + 1) / 2); }
    // `extraLift` is added to the band's own lift, so a negative value moves inwards towards the
    // scalp.
    Vec3 at(float degrees, float extraLift = 0) const {
        return skullPoint(degrees, heightAt(degrees), lift + extraLift);
    }
};

// The ring stops at 342 degrees and does not repeat its first point, unlike the rows given to
// `gridOf`.
Path bandRing(const HatBand& band, float extraLift, float rise) {
    Path ring;
    for (int side = 0; side < kSides; ++side)
        ring.push_back(band.at(360.f * side / kSides, extraLift) + Vec3::up() * rise);
    return ring;
}

/// Follows the skull from the band up, and ends `headroom` taller than it.
Vec3 crownPoint(const HatBand& band, float degrees, int ring, float headroom) {
    // Spaces the rings by a sine, closer together near the top: ring 3 of 6 is already 0.71 of the
    // way up. The headroom grows by the same share, so the rim stays on the band.
    const float share = math::sinDeg(90.f * ring / kCrownRings);
    const float height = math::lerp(band.heightAt(degrees), kCrownHeight, share);
    return skullPoint(degrees, height, band.lift) + Vec3::up() * (headroom * share);
}

MeshBuilder crown(const HatBand& band, float headroom) {
    // Subtracting the lift puts this first ring 0.002 inside the scalp, which closes the gap
    // between hat and head from below.
    std::vector<Path> rings{bandRing(band, -band.lift - 0.002f, 0)};
    for (int ring = 0; ring <= kCrownRings; ++ring) {
        Path& points = rings.emplace_back();
        for (int side = 0; side < kSides; ++side)
            points.push_back(crownPoint(band, 360.f * side / kSides, ring, headroom));
    }
    return loft(rings, Caps::None, 60);
}

// Runs from the band outwards, up and back in. The last ring ends 0.004 inside the crown's
// surface, so the trim shows no open edge.
MeshBuilder ribbon(const HatBand& band, float height, float thickness) {
    return loft({bandRing(band, 0, -0.002f), bandRing(band, thickness, 0), bandRing(band, thickness, height),
                 bandRing(band, -0.004f, height + 0.003f)},
                Caps::None, 70);
}

/// A peak that points `facing` degrees from the nose.
MeshBuilder peak(const HatBand& band, float facing, float length, float droop) {
    constexpr float kHalfSpan = 62;
    const Vec3 ahead(0, 0, math::cosDeg(facing));
    MeshBuilder top = surface(10, 3, [&](float u, float v) {
        const float side = 2 * u - 1;
        // Full length in the middle and about 3 percent of it at the ends. The extra 0.001 keeps
        // the root's argument above zero at the corners, where the power reaches 1.
        const float reach = v * length * std::sqrt(1.001f - std::pow(std::abs(side), 2.6f));
        // The second term bends the peak down away from its middle line; halfway to an end, at the
        // outer edge, it adds about 0.003.
        const float sag = droop * reach + 0.014f * v * side * side * reach / length;
        // The root lies 0.002 inside the band's surface, so peak and crown overlap instead of
        // leaving a slit.
        return band.at(facing - side * kHalfSpan, -0.002f) + ahead * reach + Vec3::down() * sag;
    });
    return top.addBackFaces(0.004f);
}

/// The stitched joins of a cap's panels.
MeshBuilder panelSeams(const HatBand& band) {
    constexpr int kPanels = 5;
    MeshBuilder seams;
    for (int panel = 0; panel < kPanels; ++panel) {
        // The half step places the seams at 36, 108, 180, 252 and 324 degrees, so none runs down
        // the forehead.
        const float degrees = 360 * (panel + 0.5f) / kPanels;
        Path seam;
        // Uses no headroom, which matches the cap's crown; with any other value the seams would
        // leave its surface.
        for (int ring = 0; ring <= kCrownRings; ++ring) seam.push_back(crownPoint(band, degrees, ring, 0));
        seams.add(tube(seam, 0.0013f, 3, Caps::None));
    }
    return seams;
}

MeshBuilder cap(const Extras& extras) {
    const bool backwards = extras.hat == Hat::CapBackwards;
    // Turned backwards, the band sits slightly higher on the brow, and the peak below droops more
    // steeply to follow the back of the head.
    const HatBand band = backwards ? HatBand{1.826f, 1.786f, 0.007f} : HatBand{1.818f, 1.785f, 0.007f};
    MeshBuilder hat = crown(band, 0).tint(extras.hatColor);
    hat.add(panelSeams(band).tint(darkened(extras.hatColor, 0.3f)));
    hat.add(ribbon(band, 0.007f, 0.0015f).tint(extras.hatTrim));
    hat.add(peak(band, backwards ? 180 : 0, 0.075f, backwards ? 0.32f : 0.12f).tint(extras.hatTrim));
    const Vec3 top = skullPoint(0, kCrownHeight, band.lift);
    return hat.add(ellipsoid({0.009f, 0.005f, 0.009f}, 6, 3).move(top).tint(extras.hatTrim));
}

MeshBuilder hardHat(const Extras& extras) {
    constexpr HatBand kBand{1.817f, 1.795f, 0.02f};
    constexpr float kHeadroom = 0.012f;
    MeshBuilder hat = crown(kBand, kHeadroom).tint(extras.hatColor);
    hat.add(ribbon(kBand, 0.005f, 0.011f).tint(extras.hatTrim));
    hat.add(peak(kBand, 0, 0.048f, 0.1f).tint(extras.hatColor));
    Path ridge;
    // Pairs of degrees and height, from the forehead over the crown to the back. The crown point
    // appears once, under 0 degrees, which avoids a segment of no length.
    for (const Vec2 at :
         Outline{{0, 1.835}, {0, 1.865}, {0, 1.888}, {0, kCrownHeight}, {180, 1.885}, {180, 1.86}, {180, 1.825}})
        ridge.push_back(skullPoint(at.x, at.y, kBand.lift) + Vec3::up() * kHeadroom * ramp(at.y, 1.8f, 1.89f));
    return hat.add(sweep(roundedRect({0.03f, 0.014f}, 0.005f, 1), smoothPath(ridge, 2)).tint(extras.hatTrim));
}

MeshBuilder strawHat(const Extras& extras) {
    // Radius and height, from the brim's inner edge out along its underside, round the rim and
    // back over the top to the axis.
    MeshBuilder hat = lathe({{0.08, 0.002},
                             {0.15, -0.005},
                             {0.2, -0.008},
                             {0.202, -0.003},
                             {0.15, 0.002},
                             {0.096, 0.008},
                             {0.088, 0.075},
                             {0.074, 0.103},
                             {0.045, 0.104},
                             {0, 0.092}},
                            kSides, 60)
                          .tint(extras.hatColor);
    hat.add(lathe({{0.098, 0.007}, {0.096, 0.03}, {0.09, 0.032}}, kSides).tint(extras.hatTrim));
    hat.deform([](Vec3 point) {
        // Rolls up the brim's sides only: nothing within 0.085 of the middle moves, while a point
        // at x 0.2 rises by about 0.034.
        const float curl = 2.6f * math::square(std::max(0.f, std::abs(point.x) - 0.085f));
        // Narrows the round hat and stretches it front to back, since a head is longer than it is
        // wide.
        return Vec3(point.x * 0.95f, point.y + curl, point.z * 1.16f);
    });
    // Normals are worked out after the bending. The tilt has to come before the move, as it turns
    // the hat about the origin.
    return hat.smoothNormals(60).rotate(-7, 0, 0).move({0, 1.815f, -0.004f});
}

MeshBuilder beanie(const Extras& extras) {
    // A thin lift with generous headroom lets the knit stand above the skull, and the ribbon,
    // 0.034 high, forms the cuff.
    constexpr HatBand kBand{1.815f, 1.77f, 0.008f};
    return crown(kBand, 0.026f).tint(extras.hatColor).add(ribbon(kBand, 0.034f, 0.007f).tint(extras.hatTrim));
}

/// An open-face motorcycle helmet: a deep shell over the ears and nape, a rubber rim and a short peak.
MeshBuilder helmet(const Extras& extras) {
    // The nape's height of 1.725 takes the shell down over the ears, whose centres are at 1.758,
    // and the large lift clears them.
    constexpr HatBand kBand{1.822f, 1.725f, 0.026f};
    MeshBuilder shell = crown(kBand, 0.014f).tint(extras.hatColor);
    shell.add(ribbon(kBand, 0.012f, 0.006f).tint(extras.hatTrim));
    return shell.add(peak(kBand, 0, 0.04f, 0.05f).tint(extras.hatTrim));
}

MeshBuilder glasses(Eyewear kind) {
    const bool shades = kind == Eyewear::Shades;
    // Takes a flat pair of glasses to the face: up to eye height, forward, and curved back with
    // the square of x. At x -0.064 the curve is about 0.019, which leaves z 0.092.
    const auto wrapped = [](Vec3 point) {
        return Vec3(point.x, point.y + kEyeHeight, point.z + 0.111f - 4.6f * point.x * point.x);
    };
    const Outline lens = superellipse(shades ? Vec2(0.06f, 0.034f) : Vec2(0.05f, 0.038f), 2.8f, 12);
    const Vec3 centre(-0.038f, 0, 0);
    MeshBuilder frame = sweep(circleOutline(0.002f, 4), placeOutline(lens, centre),
                              {.caps = Caps::None, .ends = Ends::Closed, .up = Vec3::forward()});
    // Bridges from the lens to x 0, where the mirror image takes over. Bending comes after it is
    // added, so frame and bridge curve together.
    frame.add(tube({{0, 0.007f, 0}, {-0.012f, 0.006f, 0}}, 0.002f, 4)).deform(wrapped);
    // Added after the bending because its other points are already in head coordinates, ending at
    // the ear. Only the first point is wrapped, to meet the frame.
    frame.add(tube({wrapped({-0.064f, 0.006f, 0}), {-0.083f, 1.781f, 0.06f}, {-0.087f, 1.784f, -0.012f}}, 0.0024f, 4));
    frame.tint(Color::hex(shades ? 0xc9ccd2 : 0x3a2a20));
    if (shades) {
        // Joins after the frame's tint, which would otherwise paint over the gradient. The
        // gradient is read from the placed height, so it comes after `wrapped`.
        frame.add(polygon(lens).flip().move(centre).deform(wrapped).tint([](const Vertex& vertex) {
            return lerp(Color::hex(0xff8a1e), Color::hex(0x7a1fa8),
                        ramp(vertex.position.y - kEyeHeight, -0.02f, 0.02f));
        }));
    }
    return frame.addMirrorX();
}

// No hat gives an empty mesh.
MeshBuilder hat(const Extras& extras) {
    switch (extras.hat) {
    case Hat::Cap:
    case Hat::CapBackwards: return cap(extras);
    case Hat::HardHat: return hardHat(extras);
    case Hat::StrawHat: return strawHat(extras);
    case Hat::Beanie: return beanie(extras);
    case Hat::Helmet: return helmet(extras);
    case Hat::None: break;
    }
    return {};
}

} // namespace

void addHeadwear(Figure& figure) {
    const Extras& extras = figure.look().extras;
    // A hat has a mesh of its own, which a helmet or a balaclava put on hides. A modelled helmet is never worn
    // under another, and glasses are worn over both, so they stay with the body.
    if (extras.hat == Hat::Helmet)
        figure.addTinted(hat(extras), rigidBinding(HumanBone::Head));
    else if (extras.hat != Hat::None)
        figure.addHeadwear(hat(extras), rigidBinding(HumanBone::Head));
    // Independent of the hat, so a person can have both.
    if (extras.eyewear != Eyewear::None) figure.addTinted(glasses(extras.eyewear), rigidBinding(HumanBone::Head));
}

} // namespace content::people
