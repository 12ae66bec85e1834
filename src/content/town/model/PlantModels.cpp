#include "content/town/model/PlantModels.h"

#include "content/town/buildings/Parts.h"

namespace content::town {
namespace {

constexpr uint32_t kLeafColors[] = {0x5da03c, 0x4c9440, 0x74ac3c, 0x3f8a48, 0x86b444};
constexpr uint32_t kBlossomColors[] = {0xffd428, 0xf478b8, 0xffd428, 0xb880e0, 0xf4602c};
/// Trunks start under the ground, which may slope.
constexpr float kRootDepth = 0.5f;
/// Turning by this each time spreads things evenly round an axis.
constexpr float kGoldenAngle = 137.5f;
/// The cameras that keep out of crowns follow a rider, who keeps to the streets and just off them: a crown farther
/// from every kerb than this would cost memory that no camera meets. Some thousands of wild trees are.
constexpr float kCrownsNearRoads = 12;

/// The height that a crown's lowest leaves keep above the ground.
constexpr float kClearUnderCrown = 3.2f;
/// How much further out the close-up sprays sit than the others, and so how far below the centre the lowest leaves
/// hang, as a share of the crown's height.
constexpr float kSprayDepth = 1.06f;
/// Fewer reads as a folded strip from under the crown.
constexpr int kBranchSides = 5;

/// Leaf sprays set about an ellipsoid and lit as if they were its surface, which makes a crown look round. None hangs
/// below the ellipsoid, where a rider's head or a camera behind him would meet it under no crown.
void addSprays(const Pen& pen, Vec3 centre, Vec3 radii, int count, Cutout leaves, Color color, Rng& rng) {
    const float start = rng.range(0, 360);
    const float floor = centre.y - radii.y;
    for (int i = 0; i < count; ++i) {
        const float height = 1 - 1.65f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vec3 out =
            raised(directionOf(start + kGoldenAngle * static_cast<float>(i)) * std::sqrt(1 - height * height), height);
        Vec3 middle = centre + out * radii * rng.range(0.68f, 0.9f);
        const Quat facing = Quat::look(out + rng.onSphere() * 0.65f);
        const float reach = (radii.x + radii.y) * rng.range(0.3f, 0.38f);
        const Color tint = color.scaledRgb(rng.range(0.98f, 1.16f) + 0.12f * height);
        // The leaves are painted in the disc inside the square.
        const float droop = std::sqrt(math::square((facing * Vec3::right()).y) + math::square((facing * Vec3::up()).y));
        middle.y += std::max(0.f, floor - (middle.y - droop * reach));
        uint32_t last = 0;
        for (const Vec2 uv : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}}) {
            const Vec3 corner = middle + facing * Vec3(uv * 2 - Vec2::one()) * reach;
            last = pen.cutoutVertex(corner, ((corner - centre).normalized() + Vec3{0, 0.5f, 0}).normalized(), uv,
                                    leaves, tint);
        }
        pen.triangle(last - 3, last - 2, last - 1, Pen::kCutoutSlot);
        pen.triangle(last - 3, last - 1, last, Pen::kCutoutSlot);
    }
}

void addCrown(const Sketch& sketch, Vec3 centre, Vec3 radii, Cutout leaves, Color color, Rng& rng) {
    sketch.shell.blob(centre, radii * 0.66f, 5, 3, {Surface::Foliage, color.scaledRgb(0.95f)}, rng);
    addSprays(sketch.shell, centre, radii, 15, leaves, color, rng);
    addSprays(sketch.detail, centre, radii * kSprayDepth, 14, leaves, color, rng);
}

/// A long leaf that starts at `rise` degrees, droops, and is folded along its rib.
void addFrond(const Pen& pen, Vec3 root, float heading, float rise, Vec2 size, Cutout leaf, Color color) {
    constexpr uint32_t kJoints = 4;
    const Vec2 out = directionOf(heading);
    const Vec3 across = raised(rightOf(out) * (size.x / 2), 0);
    const Vec3 fold{0, leaf == Cutout::Frond ? -size.x * 0.3f : size.x * 0.1f, 0};
    const Vec3 normal = raised(out * 0.4f, 1).normalized();
    Vec3 rib = root;
    for (uint32_t joint = 0; joint < kJoints; ++joint) {
        const float share = static_cast<float>(joint) / (kJoints - 1);
        const uint32_t left = pen.cutoutVertex(rib - across + fold, normal, {0, share}, leaf, color);
        pen.cutoutVertex(rib, normal, {0.5f, share}, leaf, color);
        pen.cutoutVertex(rib + across + fold, normal, {1, share}, leaf, color);
        for (uint32_t half = left; joint > 0 && half < left + 2; ++half) {
            pen.triangle(half - 3, half, half + 1, Pen::kCutoutSlot);
            pen.triangle(half - 3, half + 1, half - 2, Pen::kCutoutSlot);
        }
        const float pitch = rise - 95 * share;
        rib += raised(out * math::cosDeg(pitch), math::sinDeg(pitch)) * (size.y / (kJoints - 1));
    }
}

/// Two crossed pictures of the whole plant.
void addStandIn(const Pen& pen, Cutout picture, float halfWidth, float height, Color color) {
    for (const Vec3 way : {Vec3{halfWidth, -kRootDepth, 0}, Vec3{0, -kRootDepth, halfWidth}}) {
        pen.screen(-way.withY(kRootDepth), way, {0, height + kRootDepth, 0}, math::kMaxFloat, picture, color);
    }
}

void modelPalm(const Sketch& sketch, float scale, Rng& rng) {
    constexpr int kJoints = 3;
    constexpr int kFronds = 15;
    const Finish bark = paint(0xb8a488, Surface::Bark);
    const float height = rng.range(7, 9.5f) * scale;
    const Vec2 lean = rng.insideCircle() * height * 0.15f;
    Vec3 top{0, -kRootDepth, 0};
    for (int joint = 1; joint <= kJoints; ++joint) {
        const float share = static_cast<float>(joint) / kJoints;
        const Vec3 next = raised(lean * share * share, height * share);
        const float radius = (0.19f - 0.07f * share) * scale;
        sketch.shell.tube(top - Vec3{0, 0.04f, 0}, next, joint == 1 ? 0.26f * scale : radius + 0.025f * scale, radius,
                          6, bark);
        top = next;
    }
    const Color green = pickColor(rng, kLeafColors).scaledRgb(1.05f);
    for (int frond = 0; frond < kFronds; ++frond) {
        const float age = static_cast<float>(frond) / kFronds;
        addFrond(frond % 3 == 2 ? sketch.detail : sketch.shell, top, kGoldenAngle * static_cast<float>(frond),
                 78 - 76 * age, Vec2{1.5f, 4} * std::sqrt(scale), Cutout::Frond,
                 lerp(green, Color::hex(0xa8a848), age * age * 0.7f));
    }
    sketch.detail.blob(top - Vec3{0, 0.25f, 0}, Vec3{0.38f, 0.32f, 0.38f} * scale, 5, 3, paint(0x7c9434), rng);
    addStandIn(sketch.distant, Cutout::DistantPalm, 3.4f * scale, height * 1.25f, green);
}

void modelBanana(const Sketch& sketch, float scale, Rng& rng) {
    const Vec3 top{0, 2.2f * scale, 0};
    sketch.shell.tube({0, -kRootDepth, 0}, top, 0.2f * scale, 0.09f * scale, 5, paint(0x9cac5c, Surface::Bark));
    for (int leaf = 0; leaf < 7; ++leaf) {
        addFrond(sketch.shell, top, kGoldenAngle * static_cast<float>(leaf), rng.range(45, 85), Vec2{0.95f, 3} * scale,
                 Cutout::BananaLeaf, Color::hex(0x7cbc44));
    }
}

/// Where the crown is, in the sketch's frame: its centre and radii.
struct Crown {
    Vec3 centre;
    Vec3 radii;
};

/// How a kind of tree grows, before its scale.
struct TreeShape {
    uint32_t bark;
    Vec3 radii;
    float forkHeight;
    /// The crown's centre over the fork, in the crown's heights.
    float rise;
    float trunkRadius;
    int branches;
    Cutout leaves;
    std::span<const uint32_t> palette;
    /// The round mass inside the sprays, when it is not the leaves' colour.
    std::optional<uint32_t> inside = std::nullopt;
};

constexpr uint32_t kEucalyptusColors[] = {0x5c8c58};
constexpr uint32_t kMangoColors[] = {0x3c7a34, 0x356e30, 0x467f38, 0x2f6a36};
constexpr uint32_t kFlamboyantColors[] = {0xe05a30, 0xe8702c, 0xd84c2c, 0xf08038};

TreeShape shapeOf(Species species) {
    switch (species) {
    case Species::Eucalyptus: return {0xd0c4ac, {2, 4, 2}, 6.5f, 0.6f, 0.28f, 3, Cutout::Leaves, kEucalyptusColors};
    case Species::Ipe: return {0x86684c, {3.4f, 2.4f, 3.4f}, 3.1f, 1.05f, 0.28f, 3, Cutout::Blossom, kBlossomColors};
    case Species::Mango: return {0x6e5440, {4.6f, 2.7f, 4.6f}, 2.6f, 0.95f, 0.4f, 4, Cutout::Leaves, kMangoColors};
    case Species::Flamboyant:
        return {0x7a6650, {4.2f, 2.2f, 4.2f}, 3.4f, 0.9f, 0.3f, 5, Cutout::Blossom, kFlamboyantColors, 0x4c7c30};
    case Species::Sapling: return {0x8a7050, {1.2f, 1.5f, 1.2f}, 2.2f, 0.8f, 0.08f, 2, Cutout::Leaves, kLeafColors};
    default: break;
    }
    return {0x86684c, {3.4f, 2.4f, 3.4f}, 3.1f, 1.05f, 0.28f, 3, Cutout::Leaves, kLeafColors};
}

Crown modelTree(const Sketch& sketch, Species species, float scale, Rng& rng) {
    const TreeShape shape = shapeOf(species);
    const bool older = species <= Species::Bush;
    const Finish bark = paint(shape.bark, Surface::Bark);
    const Color color = pickColor(rng, shape.palette);
    Vec3 radii = shape.radii * scale * rng.range(0.9f, 1.1f);
    if (!older) {
        // Each grows a little taller or flatter than the next.
        radii.y *= rng.range(0.85f, 1.2f);
    }
    Vec3 fork = raised(rng.insideCircle() * (species == Species::Mango ? 0.7f : 0.25f), shape.forkHeight * scale);
    // Pruned high, as trees over a street are: a small one's leaves would hang in a rider's face.
    fork.y += std::max(0.f, kClearUnderCrown - (fork.y + radii.y * (shape.rise - kSprayDepth)));
    const Vec3 centre = fork + Vec3{0, radii.y * shape.rise, 0};
    sketch.shell.tube({0, -kRootDepth, 0}, fork, shape.trunkRadius * scale, shape.trunkRadius * 0.6f * scale, 6, bark);
    const float spread = 360.f / static_cast<float>(shape.branches);
    const float reach = species == Species::Flamboyant ? 0.75f : 0.5f;
    for (float angle = rng.range(0, spread); angle < 360; angle += spread) {
        sketch.shell.tube(fork - Vec3{0, 0.25f, 0}, centre + raised(directionOf(angle) * radii.x * reach, -0.2f),
                          shape.trunkRadius * 0.55f * scale, 0.06f * scale, kBranchSides, bark);
    }
    if (species == Species::Sapling) {
        // Tied to the stake it was planted with.
        sketch.shell.rod({0.18f, -kRootDepth, 0}, {0.18f, 1.7f, 0}, 0.03f, kTimber);
        sketch.detail.rod({0, 1.3f, 0}, {0.18f, 1.3f, 0}, 0.015f, paint(0x3c3c38));
    }
    if (shape.inside) {
        // Flowers among green leaves, rather than a ball of red.
        const Color green = Color::hex(*shape.inside);
        sketch.shell.blob(centre, radii * 0.66f, 5, 3, {Surface::Foliage, green}, rng);
        for (const auto& [pen, depth] : {std::pair{sketch.shell, 1.f}, {sketch.detail, kSprayDepth}}) {
            addSprays(pen, centre, radii * depth, 8, Cutout::Leaves, green.scaledRgb(1.1f), rng);
            addSprays(pen, centre + Vec3{0, radii.y * 0.1f, 0}, radii * depth, 7, shape.leaves, color, rng);
        }
    } else {
        addCrown(sketch, centre, radii, shape.leaves, color, rng);
    }
    addStandIn(sketch.distant, Cutout::DistantTree, radii.x * 1.2f, centre.y + radii.y * 1.25f, color);
    return {centre, radii};
}

/// Straight and grey, swollen at the foot, with the green shaft of its leaves' stalks under the crown.
void modelRoyalPalm(const Sketch& sketch, float scale, Rng& rng) {
    const int fronds = rng.rangeInt(11, 15);
    const float height = rng.range(10, 13.5f) * scale;
    const float shaft = height - 2.2f * scale;
    sketch.shell.lathe({0, -kRootDepth, 0},
                       {{0.36f * scale, 0},
                        {0.27f * scale, 1.4f * scale},
                        {0.21f * scale, height * 0.5f},
                        {0.24f * scale, shaft * 0.85f},
                        {0.2f * scale, shaft}},
                       6, paint(0xc8c4b8, Surface::Bark));
    const Vec3 top{0, height - kRootDepth, 0};
    sketch.shell.tube({0, shaft - kRootDepth - 0.05f, 0}, top, 0.24f * scale, 0.17f * scale, 6,
                      paint(0x7ca048, Surface::Bark));
    const Color green = pickColor(rng, kLeafColors);
    for (int frond = 0; frond < fronds; ++frond) {
        const float age = static_cast<float>(frond) / static_cast<float>(fronds);
        addFrond(frond % 3 == 2 ? sketch.detail : sketch.shell, top, kGoldenAngle * static_cast<float>(frond),
                 72 - 62 * age, Vec2{1.3f, 4.6f} * std::sqrt(scale), Cutout::Frond,
                 lerp(green, Color::hex(0x98a448), age * age * 0.5f));
    }
    addStandIn(sketch.distant, Cutout::DistantPalm, 3.6f * scale, height * 1.15f, green);
}

/// Answers a broad crown that a camera could end up in, if the plant has one.
std::optional<Crown> drawPlant(const Sketch& sketch, Species species, float scale, Rng& rng) {
    switch (species) {
    case Species::Palm: modelPalm(sketch, scale, rng); break;
    case Species::Banana: modelBanana(sketch, scale, rng); break;
    case Species::RoyalPalm: modelRoyalPalm(sketch, scale, rng); break;
    case Species::Bush: {
        const bool flowering = rng.chance(0.14f);
        const Vec3 radii = Vec3{1.3f, 1, 1.3f} * scale;
        addSprays(sketch.shell, {0, radii.y * 0.55f, 0}, radii, 9, flowering ? Cutout::Blossom : Cutout::Leaves,
                  flowering ? Color::hex(0xe0489c) : pickColor(rng, kLeafColors), rng);
        break;
    }
    default: return modelTree(sketch, species, scale, rng);
    }
    return std::nullopt;
}

/// Nothing bumps into leaves, but the cameras that keep out of walls keep out of them too. The sprays reach well past
/// the round crown's sides, and less far at its bottom: two tiers of octagonal prisms, each of two square ones a
/// quarter turn apart, hold them with no corners far out where there are no leaves.
void addCrownCollider(const Crown& crown, const Sketch& leaves) {
    const Vec3 radii = crown.radii;
    const float reach = radii.x * 0.8f + (radii.x + radii.y) * 0.3f;
    const float bottom = -radii.y * 1.08f, waist = -radii.y * 0.75f, top = radii.y * 1.08f;
    const struct { float reach, from, to; } tiers[] = {{reach, waist, top}, {reach * 0.85f, bottom, waist}};
    for (const auto& tier : tiers) {
        const Vec3 size{tier.reach * 2, tier.to - tier.from, tier.reach * 2};
        const Vec3 middle = crown.centre + Vec3{0, (tier.from + tier.to) / 2, 0};
        for (const float turn : {0.f, 45.f}) {
            leaves.obstacle->boxes.push_back({leaves.pose * Pose{middle, Quat::euler(0, turn, 0)}, size});
        }
    }
}

} // namespace

void modelPlant(const Sketch& sketch, Species species, float scale, Rng& rng) {
    drawPlant(sketch, species, scale, rng);
}

void modelPlant(const Plant& plant, Patch& patch, std::string name) {
    Rng rng(plant.seed);
    const Placement placement{plant.position, rng.range(0, 360)};
    const Sketch sketch = patch.sketch(placement, std::move(name));
    const auto crown = drawPlant(sketch, plant.species, plant.scale, rng);
    if (plant.species != Species::Bush) {
        sketch.collide(Block::standing({0, -kRootDepth, 0}, Vec3{0.4f, 4.5f, 0.4f} * plant.scale));
    }
    if (crown && plant.fromRoad <= kCrownsNearRoads) addCrownCollider(*crown, patch.sketch(placement, kCrownName));
}

} // namespace content::town
