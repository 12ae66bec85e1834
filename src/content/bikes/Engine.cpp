/*
 * Builds the engine and its exhaust headers as meshes on the bike's body and exhaust parts, from
 * the style's cylinder count, size, tilt and cooling. addEngine lays down the crankcase, then a
 * radiator unless the engine is air-cooled, then either two opposed cylinders or one upright
 * block. addHeaders is a separate step that returns the point where its pipes meet, so the rest of
 * the exhaust can continue from there. For an upright engine both take the block's place from
 * barrelOf, which keeps ports and cylinders aligned however the engine is tilted or resized.
 */
#include "content/bikes/Mechanics.h"

namespace content {

using namespace finish;

namespace {

constexpr float kBoreSpacing = 0.075f;
constexpr Finish kHotSteel{0xb8a68c, 0.8f, 0.68f};

/// Where the cylinders stand: a space whose y runs up the bores.
struct Barrel {
    engine::Pose pose;
    Vec2 plan; ///< Width and depth.
    float height;
};

// Follows the cylinder count and not the engine size: 0.195 for a single, 0.33 for a four. Side
// covers and the coolant hose start from half of this, so they stay on the case's flanks.
float crankcaseWidth(const BikeEngineStyle& engine) {
    return 0.15f + 0.045f * engine.cylinders;
}

// Size stretches depth and height, but the bores keep a fixed spacing, so width depends on the
// count alone: a four is 0.075 + 4 * 0.075 = 0.375 wide at any size.
Barrel barrelOf(const Bike& bike) {
    const BikeEngineStyle& engine = bike.style.engine;
    return {{bike.crank() + Vec3{0, 0.07f * engine.size, 0.01}, Quat::euler(engine.tiltDegrees, 0, 0)},
            {0.075f + kBoreSpacing * engine.cylinders, 0.14f * engine.size},
            0.22f * engine.size};
}

/// A round side cover with its ring of bolts; `side` is 1 on the right and -1 on the left.
void addCover(VehiclePart& body, Vec3 centre, float side, float radius, const Finish& cover) {
    constexpr int kBolts = 7;
    const Vec3 out = kRight * side;
    // Each pair is a radius and a distance along `out`. Starting at -0.01 sinks the rim into the
    // case, so no gap shows where they meet.
    body.add(turned({{radius, -0.01},
                     {radius, 0.008},
                     {radius * 0.86f, 0.01},
                     {radius * 0.8f, 0.03},
                     {radius * 0.66f, 0.037},
                     {0, 0.039}},
                    centre, out, 18),
             cover);
    body.add(turned({{radius * 0.36f, 0.036}, {radius * 0.33f, 0.042}, {0, 0.042}}, centre, out, 12), kAlloy);
    // The bolts sit at 0.93 of the radius, halfway across the flange that runs from 1 down to
    // 0.86, where its surface is 0.009 high.
    for (int i = 0; i < kBolts; ++i) {
        body.add(bolt(centre + spokeDirection(360.f * i / kBolts) * (radius * 0.93f) + out * 0.009f, out, 0.005f),
                 kSteel);
    }
}

void addCrankcase(Bike& bike) {
    VehiclePart& body = bike[bikeNode::kBody];
    const BikeEngineStyle& engine = bike.style.engine;
    const float width = crankcaseWidth(engine), scale = engine.size;
    Outline outline{{-0.22, -0.05}, {-0.2, 0.08},   {-0.05, 0.115}, {0.08, 0.1},
                    {0.125, 0},     {0.08, -0.125}, {-0.16, -0.135}};
    // Height scales everywhere, length only ahead of the crank. At size 1.2 the nose moves from
    // 0.125 to 0.15 while the back stays at -0.22. addHeaders and addSumpGuard repeat the 0.125
    // and 0.135 to clear this outline, so change them together.
    for (Vec2& point : outline) point = sideView(bike.crank()) + point * Vec2{point.x > 0 ? scale : 1.f, scale};
    body.add(sidePlate(bendOutline(outline, 0.04f, 2), 0, width, 0.018f), engine.block);
    const Vec3 right = bike.crank().withX(width / 2), left = mirrored(right);
    addCover(body, right + Vec3{0, 0, -0.085}, 1, 0.088f * scale, engine.covers);
    addCover(body, right + Vec3{0, -0.03, 0.055f * scale}, 1, 0.048f * scale, engine.covers);
    addCover(body, left + Vec3{0, -0.01, 0.01}, -1, 0.08f * scale, engine.covers);
    body.add(box({0.04, 0.12, 0.12}, 0.015f).move(left + Vec3{0, 0.01, -0.15}), kPlastic);
    const Vec3 starter = bike.crank() + Vec3{0, 0.125f * scale, -0.11};
    body.add(cylinder(starter.withX(-0.08f), starter.withX(0.08f), 0.03f, 10), kAlloy);
}

/// Cylinder, head and cam cover, standing on the origin.
MeshBuilder cylinderBlock(const BikeEngineStyle& engine, Vec2 plan, float height) {
    MeshBuilder block =
        finished(prism(roundedRect(plan * 0.86f, 0.03f, 2), 0, height * 0.8f), engine.airCooled ? kVoid : engine.block);
    const int ribs = engine.airCooled ? 8 : 3;
    for (int rib = 0; rib < ribs; ++rib) {
        // The float factor comes first, which keeps rib / ribs from being an integer division that
        // would always give 0.
        const float y = height * (0.12f + 0.66f * rib / ribs);
        // Air-cooled fins widen towards the top, up to 1.175 of the plan on the last of eight.
        // Otherwise the ribs stay at 0.92, just proud of the 0.86 core.
        const float grow = engine.airCooled ? 1 + 0.2f * rib / ribs : 0.92f;
        block.add(finished(prism(roundedRect(plan * grow, 0.03f, 1), y, y + 0.007f),
                           engine.airCooled ? engine.covers : engine.block));
    }
    if (!engine.airCooled) {
        block.add(
            finished(box({plan.x, height * 0.3f, plan.y * 1.08f}, 0.014f).move(kUp * height * 0.68f), engine.block));
    }
    block.add(
        finished(box({plan.x * 0.98f, height * 0.26f, plan.y}, 0.022f, 2).move(kUp * height * 0.9f), engine.covers));
    for (const float z : {-0.27f, 0.27f}) {
        block.add(finished(bolt({plan.x * 0.49f, height * 0.88f, plan.y * z}, kRight, 0.013f).addMirrorX(), kAlloy));
    }
    return block;
}

void addRadiator(Bike& bike) {
    constexpr int kSlats = 9;
    constexpr Vec2 kCore{0.31, 0.2};
    const Vec3 head = bike.size.steeringAxisAt(bike.size.topYokeHeight - 0.31f);
    // Assembled around the origin and moved last, so the 12 degree tilt turns it about its own
    // centre.
    MeshBuilder radiator = finished(box({kCore.x, kCore.y, 0.03}), kVoid);
    radiator.add(
        finished(box({0.028, kCore.y + 0.015f, 0.045}, 0.008f).move(kRight * kCore.x / 2).addMirrorX(), kGraphite));
    for (int slat = 0; slat < kSlats; ++slat) {
        // The nine slats run from -0.5 to 0.5 of the core's height, 0.025 apart, with one on each
        // edge.
        radiator.add(
            finished(box({kCore.x, 0.006, 0.036}).move(kUp * kCore.y * (slat / (kSlats - 1.f) - 0.5f)), kGraphite));
    }
    const Vec3 centre = head - kForward * 0.105f;
    VehiclePart& body = bike[bikeNode::kBody];
    body.mesh.add(radiator.rotate(12, 0, 0).move(centre));
    // The hose ends on the right flank of the crankcase and is not mirrored.
    const Vec3 pump = bike.crank() + Vec3{crankcaseWidth(bike.style.engine) / 2, 0.03, 0.07};
    body.add(tube(smoothPath({centre + Vec3{0.15, -0.07, -0.02}, pump + Vec3{0.03, 0.07, 0.06}, pump}, 3), 0.012f, 6,
                  Caps::None),
             kRubber);
}

} // namespace

void addEngine(Bike& bike) {
    const BikeEngineStyle& engine = bike.style.engine;
    VehiclePart& body = bike[bikeNode::kBody];
    addCrankcase(bike);
    if (!engine.airCooled) addRadiator(bike);
    if (engine.flat) {
        // Opposed cylinders are finned whatever the style's own cooling says, and they ignore its
        // size and count. `block` can stay unset because cylinderBlock does not read it when
        // airCooled is true.
        const BikeEngineStyle finned{.airCooled = true, .covers = kAlloy};
        // The cylinder is laid almost level and pushed out to the right before mirroring, which
        // yields the opposite one.
        body.mesh.add(cylinderBlock(finned, {0.16, 0.18}, 0.25f)
                          .rotate(0, 0, -88)
                          .move(bike.crank() + Vec3{0.11, 0.07, 0.09})
                          .addMirrorX());
        body.add(box({0.2, 0.22, 0.3}, 0.04f, 2).move(bike.crank() + Vec3{0, 0.2, 0.03}), engine.block);
        const Vec3 intake = bike.crank() + Vec3{0.24, 0.13, 0.07};
        body.addPair(
            tube(smoothPath({intake, intake + Vec3{-0.03, 0.09, -0.02}, intake + Vec3{-0.14, 0.17, -0.05}}, 3), 0.027f),
            kPlastic);
        return;
    }
    const Barrel barrel = barrelOf(bike);
    body.mesh.add(
        cylinderBlock(engine, barrel.plan, barrel.height).rotate(barrel.pose.rotation).move(barrel.pose.position));
    // Given in the block's own space, so the intake stays on its rear face at any tilt. There is
    // one pair, however many cylinders there are.
    const Vec3 intake =
        barrel.pose.transformPoint({barrel.plan.x * 0.22f, barrel.height * 0.62f, -barrel.plan.y * 0.4f});
    body.addPair(cylinder(intake, intake + Vec3{0, 0.02, -0.13}, 0.027f, 10), kAlloy);
}

// Runs one pipe per cylinder from its port, forward and down, then back under the crankcase to a
// shared collector on the right. addExhaust needs the returned point to join on the rest.
Vec3 addHeaders(Bike& bike) {
    const BikeEngineStyle& engine = bike.style.engine;
    VehiclePart& exhaust = bike[bikeNode::kExhaust];
    const Barrel barrel = barrelOf(bike);
    const Vec3 crank = bike.crank();
    // Pipe centres pass 0.012 below the crankcase's lowest point.
    const float under = crank.y - 0.135f * engine.size - 0.012f;
    const float ahead = crank.z + 0.125f * engine.size + 0.055f;
    const Vec3 collector{0.095, under, crank.z - 0.2f};
    for (int i = 0; i < engine.cylinders; ++i) {
        // Cylinder position counted from the middle: a four gives -1.5, -0.5, 0.5 and 1.5, a
        // single gives 0.
        const float across = i - (engine.cylinders - 1) / 2.f;
        Path path;
        if (engine.flat) {
            const Vec3 port = crank + Vec3{across * 0.5f, 0.05, 0.16};
            path = {port, port + Vec3{0, -0.02, 0.11}, {across * 0.36f, under, port.z + 0.03f}};
        } else {
            const Vec3 port =
                barrel.pose.transformPoint({across * kBoreSpacing, barrel.height * 0.62f, barrel.plan.y * 0.45f});
            const float aside = engine.cylinders == 1 ? 0.075f : 0.025f;
            // The pipes close up as they go: for an upright engine neighbours are 0.075 apart at
            // the ports, 0.05 at the bottom of the drop and 0.035 under the crank.
            path = {port, port + Vec3{aside * 0.5f, -0.03, 0.1}, {aside + across * 0.05f, under, ahead - 0.02f}};
            exhaust.add(cylinder(port, lerp(path[0], path[1], 0.3f), 0.026f, 8), kGraphite);
        }
        path.insert(path.end(), {{0.075f + across * 0.035f, under, crank.z - 0.05f}, collector});
        exhaust.add(tube(bendPath(path, 0.1f), 0.018f, 8, Caps::None), engine.airCooled ? kBlack : kHotSteel);
    }
    return collector;
}

} // namespace content
