/*
 * Models the saddled horse in code and binds it to its skeleton. The add functions shape pieces
 * from cross-sections and simple solids, colour their vertices and hand them to one Skin together
 * with the one or two bones that move them; finish then turns the gathered vertices and weights
 * into a mesh. Pieces and joints share the same coordinates in the standing pose, so a joint that
 * moves needs the sections and blend ranges around it moved too. Bone indices must agree with the
 * order in which horseBones lists them.
 */
#include "content/horse/HorseMesh.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"

namespace content {
namespace {

using namespace horse_bone;

constexpr Color kCoat{0.50f, 0.28f, 0.15f, 1};
constexpr Color kPoints{0.12f, 0.09f, 0.08f, 1};
constexpr Color kBlaze{0.93f, 0.90f, 0.84f, 1};
constexpr Color kHoof{0.30f, 0.27f, 0.24f, 1};
constexpr Color kLeather{0.27f, 0.15f, 0.09f, 1};
constexpr Color kBlanket{0.72f, 0.14f, 0.12f, 1};
constexpr Color kIron{0.70f, 0.71f, 0.73f, 1};

/// A cut across a limb that lies in the horse's plane of symmetry.
struct Section {
    float z;
    float y;
    float width;
    float depth;
};

/// Skins the sections, each standing square to the line through their centres.
MeshBuilder flesh(const std::vector<Section>& sections, int sides = 14) {
    std::vector<Path> rings;
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const Section& here = sections[index];
        // At either end the missing neighbour is replaced by the section itself, so the direction
        // there comes from one side only. Two sections or more with different centres are needed,
        // or the direction has no length.
        const Section& before = sections[index == 0 ? 0 : index - 1];
        const Section& after = sections[std::min(index + 1, sections.size() - 1)];
        const Vec3 along = Vec3(0, after.y - before.y, after.z - before.z).normalized();
        // Width runs across the horse, and depth runs square to both that and the line of centres:
        // up and down for the trunk, fore and aft for a leg.
        rings.push_back(placeOutline(superellipse({here.width, here.depth}, 2.15f, sides), {0, here.y, here.z},
                                     Vec3::right(), cross(along, Vec3::right())));
    }
    return loft(smoothRows(rings, 3), Caps::Both, 75);
}

/// Gathers pieces with the bones that move them.
class Skin {
public:
    /// `toSecond` gives the share, 0..1, that each point takes from the second bone.
    void add(const MeshBuilder& piece, int first, int second, const std::function<float(Vec3)>& toSecond) {
        // One weight is pushed for each vertex, in the piece's own order, so that m_weights stays
        // parallel to the builder's vertices. Geometry must not reach m_builder by another way.
        m_builder.add(piece);
        for (const Vertex& vertex : piece.vertices) {
            const float share = math::smooth01(toSecond(vertex.position));
            // The two shares add up to one. Bone indices are stored in a byte, ample for the 15
            // bones here.
            m_weights.push_back({{uint8_t(first), uint8_t(second)}, {1 - share, share}});
        }
    }
    void add(const MeshBuilder& piece, int bone) {
        // A share of zero leaves the whole weight on the first slot, so a rigid piece can name the
        // same bone twice.
        add(piece, bone, bone, [](Vec3) { return 0.0f; });
    }

    Asset<Mesh> finish() {
        MeshData data = toMeshData(m_builder);
        data.boneWeights = std::move(m_weights);
        // The bones rest unrotated, so undoing a bone's rest pose is just a move back by its
        // joint. The order must be that of the bones given to the renderer, which also come from
        // horseBones.
        for (const HorseBone& bone : horseBones()) data.bindPoses.push_back(Mat4::translate(-bone.joint));
        return Mesh::create("Cavalo", std::move(data));
    }

private:
    MeshBuilder m_builder;
    std::vector<BoneWeights> m_weights;
};

float neckShare(Vec3 point) {
    // Height plus forward distance measures progress up the slanting neck. The blend starts at
    // 1.9, the sum at the neck joint itself (1.35 + 0.55), and by 2.4 the neck bone has it all, so
    // the upper neck moves as one with the head. The section at y 1.42, z 0.62 sums to 2.04, a
    // share of 0.28 before easing.
    return math::inverseLerp(1.9f, 2.4f, point.z + point.y);
}

void addTrunk(Skin& skin) {
    skin.add(flesh({{-0.88f, 1.25f, 0.12f, 0.16f},
                    {-0.81f, 1.24f, 0.40f, 0.44f},
                    {-0.56f, 1.23f, 0.57f, 0.62f},
                    {-0.25f, 1.18f, 0.55f, 0.61f},
                    {0.10f, 1.15f, 0.58f, 0.66f},
                    {0.45f, 1.18f, 0.50f, 0.68f},
                    {0.68f, 1.19f, 0.40f, 0.50f},
                    {0.78f, 1.19f, 0.14f, 0.20f}},
                   18)
                 .tint(kCoat),
             kBody);
    MeshBuilder neck = flesh({{0.42f, 1.18f, 0.36f, 0.56f},
                              {0.62f, 1.42f, 0.30f, 0.54f},
                              {0.81f, 1.67f, 0.21f, 0.37f},
                              {0.98f, 1.85f, 0.17f, 0.27f},
                              {1.09f, 1.91f, 0.12f, 0.18f}});
    MeshBuilder mane = flesh({{0.30f, 1.50f, 0.03f, 0.04f},
                              {0.47f, 1.64f, 0.08f, 0.15f},
                              {0.68f, 1.82f, 0.09f, 0.17f},
                              {0.90f, 1.98f, 0.08f, 0.14f},
                              {1.08f, 2.03f, 0.07f, 0.08f},
                              {1.21f, 1.95f, 0.04f, 0.02f}},
                             8);
    skin.add(neck.tint(kCoat).add(mane.tint(kPoints)), kBody, kNeck, neckShare);
    // The first section lies inside the rump, just ahead of the tail joint at z -0.84, which keeps
    // the root covered as the tail swings.
    skin.add(flesh({{-0.80f, 1.42f, 0.07f, 0.07f},
                    {-0.95f, 1.38f, 0.09f, 0.11f},
                    {-1.03f, 1.14f, 0.15f, 0.19f},
                    {-1.03f, 0.82f, 0.12f, 0.16f},
                    {-0.99f, 0.55f, 0.02f, 0.03f}},
                   8)
                 .tint(kPoints),
             kTail);
}

void addHead(Skin& skin) {
    MeshBuilder head = flesh({{1.02f, 1.96f, 0.10f, 0.10f},
                              {1.08f, 1.88f, 0.20f, 0.26f},
                              {1.17f, 1.76f, 0.21f, 0.30f},
                              {1.31f, 1.63f, 0.14f, 0.18f},
                              {1.40f, 1.53f, 0.14f, 0.17f},
                              {1.44f, 1.48f, 0.08f, 0.10f}},
                             20);
    // Tinted before the ears, eyes and bridle join the head, since this pass recolours every
    // vertex it is given.
    head.tint([](const Vertex& vertex) {
        const Vec3 at = vertex.position;
        // The blaze is a strip 4 cm wide down the face. A normal pointing straight up or straight
        // ahead sums to exactly 1 and fails; only one leaning between the two passes.
        const bool onBlaze =
            math::abs(at.x) < 0.02f && vertex.normal.y + vertex.normal.z > 1 && at.y > 1.58f && at.y < 1.92f;
        // The muzzle darkens as z - y grows: the section at z 1.31, y 1.63 gives -0.32 and keeps
        // the coat, the one at z 1.40, y 1.53 gives -0.13 and is fully dark.
        return onBlaze ? kBlaze : lerp(kCoat, kPoints, math::inverseLerp(-0.28f, -0.16f, at.z - at.y));
    });
    // The ear, eye and cheek strap are modelled on the +x side only and mirrored together below.
    // The noseband crosses the middle, so it is added after the mirroring.
    MeshBuilder side =
        flesh({{1.05f, 1.96f, 0.04f, 0.05f}, {1.06f, 2.05f, 0.055f, 0.07f}, {1.09f, 2.16f, 0.01f, 0.01f}}, 8);
    side.tint(kCoat).move({0.065f, 0, 0});
    side.add(ellipsoid({0.016f, 0.02f, 0.025f}, 8, 6).tint(kPoints).move({0.088f, 1.85f, 1.19f}));
    side.add(
        tube(smoothPath({{0.02f, 2.01f, 1.03f}, {0.105f, 1.88f, 1.07f}, {0.108f, 1.74f, 1.18f}, {0.075f, 1.57f, 1.34f}},
                        3),
             0.009f, 5)
            .tint(kLeather));
    head.add(side.addMirrorX());
    head.add(torus(0.075f, 0.01f, 16, 5).scale({1, 1, 1.2f}).rotate(-43, 0, 0).move({0, 1.6f, 1.34f}).tint(kLeather));
    skin.add(head, kNeck);

    // The rein runs from the muzzle back to a point ahead of the saddle. Its weight shifts with z,
    // so the front end, past 1.3, goes with the head while the rear end, at 0.3, stays with the
    // body.
    const Path rein{{0.075f, 1.56f, 1.34f}, {0.14f, 1.5f, 1.0f}, {0.17f, 1.55f, 0.62f}, {0.02f, 1.66f, 0.3f}};
    skin.add(tube(smoothPath(rein, 4), 0.008f, 5).tint(kLeather).addMirrorX(), kBody, kNeck,
             [](Vec3 point) { return math::inverseLerp(0.3f, 1.3f, point.z); });
}

void addLeg(Skin& skin, int leg, const std::vector<HorseBone>& bones) {
    const std::vector<Section> front{
        {0.50f, 1.38f, 0.06f, 0.14f},  {0.50f, 1.16f, 0.20f, 0.36f},  {0.49f, 0.88f, 0.15f, 0.21f},
        {0.52f, 0.62f, 0.09f, 0.10f},  {0.53f, 0.53f, 0.105f, 0.11f}, {0.52f, 0.42f, 0.07f, 0.075f},
        {0.50f, 0.22f, 0.065f, 0.07f}, {0.50f, 0.15f, 0.09f, 0.10f},  {0.52f, 0.07f, 0.08f, 0.085f}};
    const std::vector<Section> hind{
        {-0.58f, 1.44f, 0.06f, 0.18f},   {-0.57f, 1.20f, 0.26f, 0.52f},  {-0.56f, 0.92f, 0.19f, 0.35f},
        {-0.69f, 0.68f, 0.10f, 0.15f},   {-0.75f, 0.57f, 0.10f, 0.135f}, {-0.73f, 0.44f, 0.07f, 0.085f},
        {-0.70f, 0.22f, 0.065f, 0.075f}, {-0.69f, 0.15f, 0.09f, 0.10f},  {-0.67f, 0.07f, 0.08f, 0.085f}};
    // The lower bone is upper + 1 and the hoof upper + 2. Sections carry no x, so the limb is
    // moved sideways to the hoof joint's x, which the leg's three joints share.
    const int upper = upperLeg(leg);
    const Vec3 fetlock = bones[upper + 2].joint;
    const float knee = bones[upper + 1].joint.y;

    MeshBuilder limb = flesh(leg < 2 ? front : hind, 12);
    limb.move({fetlock.x, 0, 0}).tint([](const Vertex& vertex) {
        return lerp(kPoints, kCoat, math::inverseLerp(0.45f, 0.75f, vertex.position.y));
    });
    // The limits are given high to low so that the share grows downwards. For a front knee at 0.53
    // the lower bone has nothing at 0.60, half at 0.53 and everything at 0.46.
    skin.add(limb, upper, upper + 1,
             [knee](Vec3 point) { return math::inverseLerp(knee + 0.07f, knee - 0.07f, point.y); });
    // The hoof stands on the ground and reaches y 0.1, overlapping the limb's last section at 0.07
    // so that no gap shows between them.
    MeshBuilder hoof = cone({0, 0, 0.035f}, {0, 0.1f, 0.015f}, 0.068f, 0.048f);
    skin.add(hoof.move(fetlock.withY(0)).tint(kHoof), upper + 2);
}

/// A pad that hugs the barrel, `degrees` down each side and `lift` off the coat.
MeshBuilder drape(float fromZ, float toZ, float degrees, const std::function<float(float u, float v)>& lift) {
    // u sweeps across the back and v along it; `lift` receives both as -1..1. The angle is zero on
    // top of the barrel, so 88 degrees hangs a blanket over both sides, while 180 closes the strap
    // right round as a girth.
    return surface(14, 8,
                   [&](float u, float v) {
                       const float round = (u * 2 - 1) * degrees * math::kDegToRad;
                       const float off = lift(u * 2 - 1, v * 2 - 1);
                       return Vec3(std::sin(round) * (0.3f + off), 1.155f + std::cos(round) * (0.335f + off),
                                   math::lerp(fromZ, toZ, v));
                   })
        .addBackFaces(0.012f);
}

void addSaddle(Skin& skin) {
    MeshBuilder tack = drape(-0.34f, 0.34f, 88, [](float, float) { return 0.018f; }).tint(kBlanket);
    tack.add(drape(0.1f, 0.17f, 180, [](float, float) { return 0.008f; }).tint(kLeather));
    // The seat is padded along its middle and rises at both ends through the fourth power of
    // `along`. At the centre the lift is 0.035 + 0.03 = 0.065, which puts the leather at y 1.555,
    // just under kHorseSeat. Changing one calls for changing the other. Its base lift of 0.035
    // also keeps it above the blanket's 0.018.
    tack.add(drape(-0.25f, 0.27f, 66, [](float across, float along) {
                 const float ridge = math::smooth01(1 - math::abs(across) * 1.5f);
                 return 0.035f + ridge * (0.03f + 0.1f * along * along * along * along);
             }).tint(kLeather));
    MeshBuilder stirrup = beam({0.3f, 1.33f, 0.12f}, {0.35f, 0.92f, 0.16f}, {0.035f, 0.01f}).tint(kLeather);
    stirrup.add(torus(0.06f, 0.008f, 12, 5).rotate(90, 0, 0).move({0.35f, 0.87f, 0.16f}).tint(kIron));
    // The stirrup is mirrored before it joins the tack, since the rest of the tack already spans
    // both sides.
    skin.add(tack.add(stirrup.addMirrorX()), kBody);
}

} // namespace

// The list order is what gives the horse_bone constants their meaning: body, neck and tail first,
// then upper, lower and hoof for each leg. A bone inserted anywhere but at the end shifts the
// indices used by the weights and the gait.
std::vector<HorseBone> horseBones() {
    std::vector<HorseBone> bones{
        {"Body", -1, {0, 1.2f, 0}}, {"Neck", kBody, {0, 1.35f, 0.55f}}, {"Tail", kBody, {0, 1.42f, -0.84f}}};
    for (int leg = 0; leg < 4; ++leg) {
        const bool front = leg < 2;
        // Even legs are on the left, at negative x. Leg 3 is the hind right: x 0.165, with bones
        // 12, 13 and 14.
        const float x = (leg % 2 == 0 ? -1.0f : 1.0f) * (front ? 0.155f : 0.165f);
        const std::string name = std::string(front ? "Front" : "Hind") + (leg % 2 == 0 ? "Left" : "Right");
        bones.push_back({name + "Upper", kBody, front ? Vec3(x, 1.22f, 0.5f) : Vec3(x, 1.25f, -0.57f)});
        bones.push_back({name + "Lower", upperLeg(leg), front ? Vec3(x, 0.53f, 0.53f) : Vec3(x, 0.57f, -0.75f)});
        bones.push_back({name + "Hoof", upperLeg(leg) + 1, Vec3(x, 0.12f, front ? 0.5f : -0.69f)});
    }
    return bones;
}

Asset<Mesh> buildHorseMesh() {
    Skin skin;
    addTrunk(skin);
    addHead(skin);
    const std::vector<HorseBone> bones = horseBones();
    for (int leg = 0; leg < 4; ++leg) addLeg(skin, leg, bones);
    addSaddle(skin);
    return skin.finish();
}

} // namespace content
