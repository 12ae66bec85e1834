/*
 * Builds a road tunnel as a chain of straight rings between two portals, and lists where its lamps
 * hang. The ring positions come from the road's centre line, so the lining climbs and falls with
 * the road. Only the right half of a ring is described; modelTunnel draws it twice, the second
 * time turned round. The lamp list steps by the same ring length and must keep doing so to stay in
 * the middle of the rings.
 */
#include "content/town/TownPlan.h"
#include "content/town/sites/SiteModels.h"

namespace content::town {
namespace {

// Rings start at the west end and keep this length, so a last ring that starts just before the
// east end runs past it.
constexpr float kRingLength = 10;
constexpr float kHalfWidth = 13;
/// As wide and as deep as the hole that the terrain leaves for it.
constexpr float kPortalHalfWidth = 20.2f;
constexpr float kPortalDepth = 5.4f;
/// The right half of the lining, from the foot of the wall to the crown.
constexpr Vec2 kLining[] = {{kHalfWidth, -0.3f}, {kHalfWidth, 1.3f},         {kHalfWidth, 4},
                            {11.6f, 6},          {8, kTunnel.ceilingHeight}, {0, kTunnel.ceilingHeight + 0.4f}};

// Only the height comes from the road; z is fixed, so the tunnel runs straight along x.
Placement onCentreLine(const TownPlan& plan, float x, float heading) {
    return {{x, plan.roads.nearest({x, kTunnel.z}).section.centre.y, kTunnel.z}, heading};
}

/// Draws the right half of a ring of the lining that rises by `rise` over its length.
void addLining(const Sketch& sketch, float rise) {
    const Finish finishes[] = {paint(0xe8b830, Surface::Ceramic), paint(0xf0ece0, Surface::Ceramic), kBareConcrete};
    // Half the ring's length with half its rise. A rise of 0.4 lifts the far end by 0.2 and lowers
    // the near end by 0.2, so neighbouring rings meet without a step.
    const Vec3 reach{0, rise / 2, kRingLength / 2};
    for (size_t i = 1; i < std::size(kLining); ++i) {
        const Vec3 low(kLining[i - 1]);
        const Vec3 high(kLining[i]);
        for (const Pen& pen : {sketch.shell, sketch.distant}) {
            // The first two strips, up to a height of 4, are tiled; the clamp gives the three
            // above them the concrete.
            pen.face({low + reach, high + reach, high - reach, low - reach}, finishes[std::min<size_t>(i - 1, 2)]);
        }
    }
    // At x = 5 the lining is 0.15 above the ceiling height, just where the lamp's top ends, so no
    // gap shows over it.
    sketch.shell.slab(Block::standing({5, kTunnel.ceilingHeight - 0.05f, 0}, {0.4f, 0.2f, 2.4f}), {Surface::Lamp});
}

/// The face of the hill round the mouth; the tunnel runs along +z.
void addPortal(const Sketch& sketch) {
    const Finish face = paint(0xc8c0ac, Surface::Stone);
    const float top = kTunnel.cover;
    for (const float side : {-1.f, 1.f}) {
        // Each wing fills from 13.05 to 20.2 on its side, which leaves the width of the lining
        // open between them.
        const Block wing =
            Block::standing({side * (kPortalHalfWidth + kHalfWidth + 0.05f) / 2, -1, kPortalDepth / 2 - 0.2f},
                            {kPortalHalfWidth - kHalfWidth - 0.05f, top + 1, kPortalDepth});
        sketch.solid(wing, face);
        sketch.distant.box(wing, face);
    }
    const Block brow{{-kHalfWidth - 0.05f, kLining[5].y + 0.3f, -0.2f}, {kHalfWidth + 0.05f, top, kPortalDepth - 0.2f}};
    sketch.solid(brow, face);
    sketch.distant.box(brow, face);
    // Fills the gap between the sloping upper lining and the brow's flat underside. Below the
    // third point the lining is upright and the wings close it.
    for (size_t i = 3; i < std::size(kLining); ++i) {
        const Vec3 outer(kLining[i - 1], -0.2f);
        const Vec3 inner(kLining[i], -0.2f);
        sketch.shell.face({inner, inner.withY(brow.min.y), outer.withY(brow.min.y), outer}, kWhiteTrim);
        // The mirrored face lists its corners in reverse, as mirroring alone would turn it away
        // from the viewer.
        sketch.shell.face({outer.withX(-outer.x), outer.withX(-outer.x).withY(brow.min.y),
                           inner.withX(-inner.x).withY(brow.min.y), inner.withX(-inner.x)},
                          kWhiteTrim);
    }
    sketch.shell.slab({{-kPortalHalfWidth - 0.2f, top, -0.6f}, {kPortalHalfWidth + 0.2f, top + 0.5f, 0.4f}},
                      kWhiteTrim);
    Wall(sketch, brow, Side::Front).sign(0, 0.6f, {11, 2}, signFor("Túnel da Serra"));
}

} // namespace

void modelTunnel(const TownPlan& plan, Patch& patch) {
    for (float x = kTunnel.westX; x < kTunnel.eastX; x += kRingLength) {
        const Vec3 start = onCentreLine(plan, x, 90).position;
        const Vec3 end = onCentreLine(plan, x + kRingLength, 90).position;
        const Sketch ring = patch.sketch({(start + end) / 2, 90}, "T");
        addLining(ring, end.y - start.y);
        // The turned half sees the road the other way round, so a rise of 0.4 becomes -0.4.
        addLining(ring.at({}, 180), start.y - end.y);
        ring.collide(Block::standing({0, kTunnel.ceilingHeight, 0}, {2 * kHalfWidth, 0.6f, kRingLength}));
        for (const float side : {-1.f, 1.f}) {
            // The wall blocks are 1 thick and centred 13.5 out, so their inner faces meet the
            // lining at 13.
            ring.collide(
                Block::standing({side * (kHalfWidth + 0.5f), -1, 0}, {1, kTunnel.ceilingHeight + 1, kRingLength}));
        }
    }
    // Opposite headings make +z point into the hill at both ends, as addPortal expects.
    addPortal(patch.sketch(onCentreLine(plan, kTunnel.westX, 90), "Boca do tunel"));
    addPortal(patch.sketch(onCentreLine(plan, kTunnel.eastX, 270), "Boca do tunel"));
}

std::vector<Vec3> tunnelLamps(const TownPlan& plan) {
    std::vector<Vec3> lamps;
    for (float x = kTunnel.westX + kRingLength / 2; x < kTunnel.eastX; x += kRingLength) {
        lamps.push_back(onCentreLine(plan, x, 90).toWorld({0, kTunnel.ceilingHeight - 0.5f, 0}));
    }
    return lamps;
}

} // namespace content::town
