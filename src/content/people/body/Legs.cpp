/*
 * Shapes the left leg of trousers, shorts or bare skin as a stack of rings from the lower end up,
 * and hands the meshes to the figure. Tables of level cuts give the leg's size by height, addRings
 * turns them into rings, and gridOf joins the stack. A garment puts kHips on top of a leg table
 * with the same number of sides, so that both fall into one grid.
 */
#include "content/kit/Noise.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

/// A level cut through the left leg. Above the crotch it reaches past the middle, where it is cut off.
struct Section {
    float height, centre, halfWidth, front, back;
};

// Both leg tables end at 0.66, so the first row here has to stay above that. At 0.92 the inner
// side would reach -0.06 + 0.125 = 0.065, past the middle, and addRings cuts it back to 0.
constexpr Section kHips[] = {{0.72f, 0.101f, 0.083f, 0.092f, -0.088f},  {0.77f, 0.1f, 0.088f, 0.097f, -0.094f},
                             {0.81f, 0.098f, 0.092f, 0.101f, -0.102f},  {0.838f, 0.093f, 0.097f, 0.103f, -0.112f},
                             {0.862f, 0.084f, 0.105f, 0.105f, -0.123f}, {0.89f, 0.072f, 0.116f, 0.107f, -0.13f},
                             {0.92f, 0.06f, 0.125f, 0.108f, -0.131f},   {0.95f, 0.05f, 0.129f, 0.107f, -0.127f},
                             {0.985f, 0.042f, 0.124f, 0.098f, -0.113f}, {1.02f, 0.035f, 0.11f, 0.085f, -0.095f}};

// The first row is higher and narrower than the second: it is the cuff's edge turned inwards.
constexpr Section kTrouserLeg[] = {{0.15f, 0.098f, 0.03f, 0.03f, -0.03f},     {0.135f, 0.098f, 0.054f, 0.066f, -0.063f},
                                   {0.165f, 0.098f, 0.058f, 0.069f, -0.066f}, {0.195f, 0.098f, 0.054f, 0.059f, -0.064f},
                                   {0.23f, 0.098f, 0.058f, 0.063f, -0.067f},  {0.29f, 0.099f, 0.058f, 0.059f, -0.071f},
                                   {0.36f, 0.1f, 0.063f, 0.061f, -0.079f},    {0.43f, 0.1f, 0.065f, 0.064f, -0.08f},
                                   {0.48f, 0.099f, 0.064f, 0.068f, -0.072f},  {0.51f, 0.098f, 0.065f, 0.074f, -0.067f},
                                   {0.535f, 0.098f, 0.066f, 0.078f, -0.066f}, {0.56f, 0.098f, 0.067f, 0.078f, -0.069f},
                                   {0.6f, 0.099f, 0.071f, 0.08f, -0.074f},    {0.66f, 0.1f, 0.077f, 0.086f, -0.081f}};

// The first row turns the hem in. With a half width of 0.05 it lies inside the skin of kBareLeg at
// that height, so no gap shows round the leg.
constexpr Section kShortsLeg[] = {{0.6f, 0.099f, 0.05f, 0.055f, -0.05f},
                                  {0.585f, 0.102f, 0.078f, 0.086f, -0.082f},
                                  {0.605f, 0.102f, 0.079f, 0.087f, -0.083f},
                                  {0.66f, 0.102f, 0.081f, 0.09f, -0.086f}};

constexpr Section kBareLeg[] = {{0.1f, 0.098f, 0.032f, 0.042f, -0.042f},   {0.143f, 0.098f, 0.034f, 0.037f, -0.038f},
                                {0.19f, 0.098f, 0.031f, 0.034f, -0.037f},  {0.27f, 0.099f, 0.039f, 0.039f, -0.049f},
                                {0.35f, 0.1f, 0.052f, 0.045f, -0.068f},    {0.42f, 0.1f, 0.057f, 0.049f, -0.073f},
                                {0.48f, 0.099f, 0.052f, 0.052f, -0.06f},   {0.51f, 0.098f, 0.052f, 0.059f, -0.053f},
                                {0.535f, 0.098f, 0.054f, 0.065f, -0.052f}, {0.565f, 0.098f, 0.057f, 0.064f, -0.055f},
                                {0.63f, 0.1f, 0.065f, 0.072f, -0.065f}};

void addRings(std::vector<Path>& rings, std::span<const Section> sections, int sides, float crumple) {
    for (const Section& section : sections) {
        Path& ring = rings.emplace_back();
        for (int side = 0; side <= sides; ++side) {
            // The seam of the texture lies on the inside of the leg.
            const Vec2 round = roundedSquare(360.f * side / sides - 90, 2.2f);
            Vec3 point(-section.centre - round.x * section.halfWidth, section.height,
                       math::lerp(section.back, section.front, (round.y + 1) / 2));
            // Folds are full up to 0.6 and fade out by 0.82, which leaves the seat smooth.
            const float folds = (noise(point * Vec3(18, 26, 18), 4) - 0.5f) * crumple * ramp(point.y, 0.82f, 0.6f);
            point += Vec3(-round.x, 0, round.y) * folds;
            ring.push_back(point.withX(std::min(point.x, 0.f)));
        }
    }
}

MeshBuilder garment(std::span<const Section> leg) {
    constexpr int kSides = 18;
    constexpr float kCrumple = 0.009f;
    std::vector<Path> rings;
    addRings(rings, leg, kSides, kCrumple);
    addRings(rings, kHips, kSides, kCrumple);
    MeshBuilder mesh = gridOf(rings);
    // Faces pressed flat against the middle would make a wall between the two halves. No x exceeds
    // 0 here, so a centre of exactly 0 means that the whole face lies there.
    mesh.removeFaces([](Vec3 centre, Vec3) { return centre.x == 0; });
    return mesh.remapUv({0.02f, 0.01f}, {0.98f, 0.99f});
}

} // namespace

MeshBuilder bareLeg(float top) {
    std::vector<Path> rings;
    // The skin ends at the last row that fits: a top of 0.5 stops at 0.48, and one below 0.1 gives
    // no rings.
    for (const Section& section : kBareLeg)
        if (section.height <= top) addRings(rings, std::span(&section, 1), 12, 0);
    return gridOf(rings);
}

void addLegs(Figure& figure) {
    const Look& look = figure.look();
    if (look.bottom.cut != BottomCut::Shorts)
        return figure.addPainted(garment(kTrouserLeg), Tile::Trousers, bottomPaint(look));
    figure.addPainted(garment(kShortsLeg), Tile::Shorts, bottomPaint(look));
    // The skin goes up to 0.63 and the hem hangs at 0.585, so its upper edge is hidden inside the
    // shorts.
    std::vector<Path> rings;
    addRings(rings, kBareLeg, 12, 0);
    figure.addBare(gridOf(rings));
}

} // namespace content::people
