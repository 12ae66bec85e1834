#include "content/outfit/gesture/Gesture.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/people/Look.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanSkeleton.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/character/outfit/Balaclava.h"

#include <numbers>

// The balaclava is knitted round every skin at once: its shell is the outside of all their heads, necks, ears and
// hair, measured round each one's head bone, so that nobody's face comes through it on any of them. Hats and glasses
// are left out of the measure: they are worn over it.

namespace content::outfit {
namespace {

using KelsaPersonagem::Balaclava;

constexpr int kColumns = 48;               // round the head, 7.5 degrees each; the seam is at the nape
constexpr int kTopRows = 10;               // from the crown down to the widest ring, by angle
constexpr Vec3 kCentre{0, 0.10f, -0.008f}; // mid-skull, from the head bone
// Rings below the widest, by height from the head bone: the eye slit runs between 0.092 and 0.062.
constexpr float kRingHeights[] = {0.092f, 0.084f,  0.073f,  0.062f,  0.050f,  0.038f,  0.026f,  0.014f,
                                  0.002f, -0.010f, -0.022f, -0.034f, -0.046f, -0.058f, -0.070f, -0.082f};
constexpr int kRows = kTopRows + 1 + int(std::size(kRingHeights));
constexpr int kSlitTop = kTopRows + 1, kSlitBottom = kTopRows + 4; // rows 0.092 and 0.062
constexpr int kSlitHalfColumns = 3;                                // ±22.5 degrees
constexpr float kFabric = 0.006f; // knit thickness and what the fabric stands off the skin
constexpr float kStitch = 0.045f; // metres of head a texture repeat covers

Vec3 around(float degrees) {
    return {-math::sinDeg(degrees), 0, math::cosDeg(degrees)};
}

/// Which vertices of the shell a point of a head reaches out to.
struct Reach {
    std::vector<float> skull, hair;
};

/// The outward direction of a vertex of the shell: from the centre on top, across its ring below.
Vec3 spotDirection(int row, int column) {
    const float azimuth = 360.f * float(column) / kColumns;
    if (row > kTopRows) return around(azimuth);
    // Row 0 is the crown itself, one point that every column shares, so the knit closes there.
    const float polar = 90.f * float(row) / kTopRows;
    return around(azimuth) * math::sinDeg(polar) + Vec3(0, math::cosDeg(polar), 0);
}

/// How far out one skin's head and hair reach at each vertex of the shell: from the centre on top, from the axis below.
Reach reachOf(const MeshData& data, Vec3 head) {
    Reach reach{std::vector<float>(size_t(kRows) * kColumns, 0), std::vector<float>(size_t(kRows) * kColumns, 0)};
    const float window = math::cosDeg(7);
    const auto touch = [&](std::vector<float>& into, int row, float column, Vec3 out, float length) {
        for (int c = int(std::floor(column)) - 1; c <= int(std::floor(column)) + 2; ++c) {
            const int wrapped = (c % kColumns + kColumns) % kColumns;
            if (dot(out, spotDirection(row, wrapped)) <= window * length) continue;
            float& best = into[size_t(row) * kColumns + size_t(wrapped)];
            best = std::max(best, length);
        }
    };
    for (size_t v = 0; v < data.positions.size(); ++v) {
        const Vec2 uv = data.uvs[v];
        // Only the skin's tile, and of it not the white swatch that hats, glasses and jewellery are tinted over.
        if (uv.x >= 1 || (uv - Vec2(0.75f, 0.07f)).length() < 0.01f) continue;
        const Vec3 p = data.positions[v] - head;
        if (p.y < -0.1f || Vec2(p.x, p.z - kCentre.z).length() > 0.16f) continue;
        std::vector<float>& into = uv.y > 0.15f && uv.y < 0.39f ? reach.hair : reach.skull;
        const float azimuth = math::atan2Deg(-p.x, p.z - kCentre.z);
        const float column = (azimuth < 0 ? azimuth + 360 : azimuth) / (360.f / kColumns);
        const Vec3 out = p - kCentre;
        const float length = out.length();
        if (length > 1e-4f && out.y > -0.02f) {
            const float polar = math::acosDeg(std::clamp(out.y / length, -1.f, 1.f));
            const int row = int(std::round(polar / 90 * kTopRows));
            for (int r = row - 1; r <= row + 1; ++r)
                if (r >= 0 && r <= kTopRows) touch(into, r, column, out, length);
        }
        for (int ring = 0; ring < int(std::size(kRingHeights)); ++ring) {
            if (std::abs(p.y - kRingHeights[ring]) >= 0.008f) continue;
            const Vec3 flat(p.x, 0, p.z - kCentre.z);
            if (flat.length() > 1e-4f) touch(into, kTopRows + 1 + ring, column, flat, flat.length());
        }
    }
    return reach;
}

/// The outside of every skin's head. Hair counts for most of its depth: the knit presses it down a little.
std::vector<float> reaches() {
    std::vector<float> reach(size_t(kRows) * kColumns, 0);
    for (const people::Look& look : people::allLooks()) {
        const Ref<SceneObject> person = Resources::loadTemplate("Personagens/" + std::string(look.id));
        const Ref<Animator> animator = person ? person->get<Animator>() : nullptr;
        const Ref<SkinnedMeshRenderer> body = person ? person->getInChildren<SkinnedMeshRenderer>() : nullptr;
        if (!animator || !body || !body->mesh() || body->mesh()->verticesReleased()) continue;
        const Reach his = reachOf(body->mesh()->data(), animator->skeleton()->shape()[HumanBone::Head]);
        for (size_t i = 0; i < reach.size(); ++i) {
            const float skull = his.skull[i];
            const float hair = skull > 0 && his.hair[i] > skull ? skull + (his.hair[i] - skull) * 0.85f : his.hair[i];
            reach[i] = std::max({reach[i], skull, hair});
        }
    }
    // Vertices the heads leave empty take their neighbours' reach; then the fabric bridges small dips and bumps.
    for (int pass = 0; pass < 4; ++pass)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                float& r = reach[size_t(row) * kColumns + size_t(column)];
                if (r > 0) continue;
                float sum = 0;
                int count = 0;
                for (const int dr : {-1, 0, 1})
                    for (const int dc : {-1, 0, 1}) {
                        const int rr = row + dr;
                        if (rr < 0 || rr >= kRows) continue;
                        const float n = reach[size_t(rr) * kColumns + size_t((column + dc + kColumns) % kColumns)];
                        if (n > 0) sum += n, ++count;
                    }
                if (count > 0) r = sum / float(count);
            }
    const auto filter = [&](bool widest) {
        std::vector<float> out(reach.size());
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                float value = 0, sum = 0;
                int count = 0;
                for (const int dr : {-1, 0, 1})
                    for (const int dc : {-1, 0, 1}) {
                        const int rr = std::clamp(row + dr, 0, kRows - 1);
                        const float n = reach[size_t(rr) * kColumns + size_t((column + dc + kColumns) % kColumns)];
                        value = std::max(value, n);
                        sum += n, ++count;
                    }
                out[size_t(row) * kColumns + size_t(column)] = widest ? value : sum / float(count);
            }
        reach = std::move(out);
    };
    filter(true);
    filter(false);
    // The crown is one point: the mean of its own and of the ring below, so that it neither pokes up nor dips.
    float crown = 0, below = 0;
    for (int column = 0; column < kColumns; ++column) {
        crown += reach[size_t(column)] / kColumns;
        below += reach[size_t(kColumns + column)] / kColumns;
    }
    std::fill_n(reach.begin(), kColumns, std::max(crown, below));
    return reach;
}

Vec3 positionOf(int row, int column, const std::vector<float>& reach) {
    const Vec3 direction = spotDirection(row, column % kColumns);
    const float r = reach[size_t(row) * kColumns + size_t(column % kColumns)] + kFabric;
    if (row <= kTopRows) return kCentre + direction * r;
    return Vec3(0, kRingHeights[row - kTopRows - 1], kCentre.z) + direction * r;
}

bool inSlit(int row, int column) {
    const int fromFront = std::min(column, kColumns - column);
    return row >= kSlitTop && row < kSlitBottom && fromFront < kSlitHalfColumns;
}

/// The shell rolled up to `edge` (height from the head bone): whatever hung below that is wound into a roll that
/// sits round the head there, the hem at its core.
std::vector<Vec3> rolledUp(const std::vector<Vec3>& shell, float edge) {
    std::vector<Vec3> rolled = shell;
    const int columns = kColumns + 1;
    for (int column = 0; column < columns; ++column) {
        const auto at = [&](int row) { return shell[size_t(row) * columns + size_t(column)]; };
        // Where this column crosses the edge, and how much fabric hangs below it.
        int below = kRows - 1;
        for (int row = 0; row < kRows; ++row)
            if (at(row).y < edge) {
                below = row;
                break;
            }
        if (below == 0 || at(kRows - 1).y >= edge) continue;
        const Vec3 upper = at(below - 1), lower = at(below);
        const Vec3 rim = lerp(upper, lower, (upper.y - edge) / std::max(upper.y - lower.y, 1e-6f));
        float hanging = (lower - rim).length();
        for (int row = below + 1; row < kRows; ++row) hanging += (at(row) - at(row - 1)).length();
        // Rolled knit a millimetre and a bit thick, pressed a little into the head by its own pull.
        const float radius = 0.003f + std::sqrt(hanging * 0.0012f / std::numbers::pi_v<float>);
        const Vec3 out = Vec3(rim.x, 0, rim.z - kCentre.z).normalized();
        const Vec3 core = rim + out * (0.6f * radius);
        float along = 0;
        Vec3 last = rim;
        for (int row = below; row < kRows; ++row) {
            along += (at(row) - last).length();
            last = at(row);
            const float share = hanging > 0 ? along / hanging : 1;
            const float rho = radius * (1 - 0.75f * share);
            const float turn = std::numbers::pi_v<float> + along / std::max(radius * (1 - 0.375f * share), 1e-4f);
            rolled[size_t(row) * columns + size_t(column)] =
                core + out * (rho * std::cos(turn)) + Vec3(0, rho * std::sin(turn), 0);
        }
    }
    return rolled;
}

std::vector<Vec3> normalsOf(const MeshData& data, const std::vector<Vec3>& positions) {
    MeshData copy;
    copy.positions = positions;
    copy.subMeshes = data.subMeshes;
    copy.computeNormals();
    return copy.normals;
}

MeshData knit() {
    const std::vector<float> reach = reaches();
    MeshData data;
    const int columns = kColumns + 1; // the seam's column twice, for the texture
    std::vector<float> arc(size_t(columns), 0);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Vec3 p = positionOf(row, column, reach);
            if (row > 0) arc[size_t(column)] += (p - positionOf(row - 1, column, reach)).length();
            data.positions.push_back(p);
            data.uvs.push_back({float(column) / kColumns * 0.62f / kStitch, -arc[size_t(column)] / kStitch});
            // The lower neck follows the neck; the rest, the head.
            const float onNeck = math::clamp01((-0.02f - p.y) / 0.05f);
            data.boneWeights.push_back({{0, 1}, {1 - onNeck, onNeck, 0, 0}});
        }
    std::vector<uint32_t>& triangles = data.triangles(0);
    for (int row = 0; row + 1 < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            if (inSlit(row, column)) continue;
            const auto index = [&](int r, int c) { return uint32_t(r * columns + c); };
            const uint32_t a = index(row, column), b = index(row, column + 1);
            const uint32_t c = index(row + 1, column), d = index(row + 1, column + 1);
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    data.computeNormals();

    for (int k = 1; k <= Balaclava::k_Aneis; ++k) {
        const std::vector<Vec3> rolled = rolledUp(data.positions, Balaclava::k_Pega[size_t(k)][1]);
        const std::vector<Vec3> normals = normalsOf(data, rolled);
        BlendShape& shape = data.blendShapes.emplace_back();
        shape.name = "Enrolada_k" + std::to_string(k);
        for (size_t v = 0; v < rolled.size(); ++v) {
            shape.positions.push_back(rolled[v] - data.positions[v]);
            shape.normals.push_back(normals[v] - data.normals[v]);
        }
    }
    return data;
}

/// Ribs of knit stitches: rows of small V loops in columns, with purl grooves between the ribs.
Asset<Texture> knitTexture() {
    constexpr int kSize = 128, kRibs = 8, kLoops = 12;
    constexpr Color kYarn = Color::hex(0x2b2d31), kShadow = Color::hex(0x141518), kSheen = Color::hex(0x44474d);
    Painter painter(kSize, kSize, kShadow);
    painter.setTiling(true);
    const float rib = float(kSize) / kRibs, loop = float(kSize) / kLoops;
    for (int r = 0; r < kRibs; ++r)
        for (int l = 0; l < kLoops; ++l) {
            const Vec2 centre{(float(r) + 0.5f) * rib, (float(l) + 0.5f) * loop};
            for (const float side : {-1.f, 1.f}) {
                const Vec2 from = centre + Vec2(side * rib * 0.36f, loop * 0.42f);
                const Vec2 to = centre + Vec2(side * rib * 0.06f, -loop * 0.42f);
                painter.line(from, to, rib * 0.36f, kYarn);
                painter.line(from + Vec2(-side * 0.6f, -0.8f), to + Vec2(-side * 0.6f, 0.6f), rib * 0.1f, kSheen);
            }
        }
    painter.mottle(16, 0.06f, 7);
    return toTexture(painter);
}

Ref<SceneObject> buildBalaclava() {
    const Ref<SceneObject> root = SceneObject::create(Balaclava::Recurso);
    const auto skeleton = makeAsset<HumanSkeleton>("Balaclava", HumanShape::standard());
    const auto bones = skeleton->createBones(*root->transform());
    MeshData data = knit();
    const Vec3 head = skeleton->shape()[HumanBone::Head], neck = skeleton->shape()[HumanBone::Neck];
    for (Vec3& p : data.positions) p += head;
    data.bindPoses = {Mat4::translate(-head), Mat4::translate(-neck)};
    const Ref<SkinnedMeshRenderer> mask = SceneObject::create("Balaclava", root)->add<SkinnedMeshRenderer>();
    mask->setMesh(Mesh::create("Balaclava", std::move(data)));
    mask->setBones({bones[size_t(indexOf(HumanBone::Head))], bones[size_t(indexOf(HumanBone::Neck))]});
    mask->setRootBone(bones[size_t(indexOf(HumanBone::Head))]);
    // Its own plain knit, for a game without the material of its own resource.
    mask->setMaterials({Material::lit("Balaclava", Color::hex(0x2b2d31), 0.08f)});
    return root;
}

} // namespace

void defineBalaclava() {
    Resources::defineTemplate(Balaclava::Recurso, buildBalaclava);
    Resources::define<Material>(Balaclava::RecursoDoMaterial, [] {
        const Asset<Material> material = Material::lit(Balaclava::RecursoDoMaterial, Color::white(), 0.08f);
        material->setBaseMap(knitTexture());
        // Its inside shows through the eye slit.
        material->makeTwoSided();
        return material;
    });
}

} // namespace content::outfit
