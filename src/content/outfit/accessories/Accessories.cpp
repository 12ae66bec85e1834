#include "content/outfit/Outfit.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"
#include "engine/Prelude.h"
#include "engine/animation/HumanSkeleton.h"
#include "engine/core/Json.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

#include <cmath>

/// The base character's caps, hats and bags: skinned meshes modelled round the reference body as its own clothes are,
/// resized to the base's build and bound to bones of the same names, so that the outfit's dressing can put them on.
namespace content::outfit {
namespace {

using namespace engine;
using people::Binding;

constexpr const char* kFolder = "AcessoriosNq2/";

/// The texture's lower strip holds two plain swatches for trims and hardware; the rest is the item's fabric.
constexpr float kFabricFrom = 0.3f;
constexpr Vec2 kTrimSwatch{0.25f, 0.15f};
constexpr Vec2 kDarkSwatch{0.75f, 0.15f};

/// How far each top the bags fit stands off the skin.
struct Fit {
    const char* garment;
    float ease;
};
constexpr Fit kFits[] = {{"Camiseta", 0.004f}, {"Jaqueta", 0.014f}, {"TroncoNu", 0.0015f}};

const people::Build& baseBuild() {
    for (const people::Look& look : people::allLooks())
        if (look.id == "base") return look.build;
    return people::allLooks().front().build;
}

/// What the base body does to its head, so that a hat bound to it grows with it.
Vec3 withLargerHead(Vec3 point, const BoneWeights& weights) {
    constexpr float kGrowth = 0.07f;
    constexpr Vec3 kCrown{0, 1.9f, 0};
    for (size_t place = 0; place < weights.bones.size(); ++place)
        if (weights.bones[place] == indexOf(HumanBone::Head))
            point += (point - kCrown) * (kGrowth * weights.weights[place]);
    return point;
}

BoneWeights mirrored(BoneWeights weights) {
    for (uint8_t& bone : weights.bones) bone = uint8_t(indexOf(opposite(humanBone(bone))));
    return weights;
}

/// The body's bindings are written for the left half; the right half takes its mirror's.
BoneWeights bodyWeights(Vec3 point) {
    return point.x > 0 ? mirrored(people::bodyBinding(point.withX(-point.x))) : people::bodyBinding(point);
}

struct Part {
    MeshBuilder mesh;
    Binding binding;
};

/// Below 1, so that the outfit's dressing takes the item for a one-material mesh rather than for the body's tiles.
constexpr float kLastU = 0.998f;

/// UVs round the head's axis: the front in the middle of the fabric, so that a logo sits on the brow.
MeshBuilder& wrapped(MeshBuilder& mesh, float low, float high) {
    for (Vertex& vertex : mesh.vertices) {
        // Seen from the front, u runs to the viewer's right: towards the wearer's left, -x.
        const float around = 0.5f - std::atan2(vertex.position.x, vertex.position.z) / (2 * math::kPi);
        vertex.uv = {around,
                     math::lerp(kFabricFrom, 1.f, math::clamp01(math::inverseLerp(low, high, vertex.position.y)))};
    }
    return mesh;
}

/// UVs seen from behind or the front, for a bag's panels.
MeshBuilder& flatUv(MeshBuilder& mesh, Vec2 centre, Vec2 size) {
    for (Vertex& vertex : mesh.vertices) {
        const Vec2 at = (Vec2(vertex.position.x, vertex.position.y) - centre) / size + Vec2(0.5f, 0.5f);
        vertex.uv = {math::clamp(at.x, 0.f, kLastU), math::lerp(kFabricFrom, 1.f, math::clamp01(at.y))};
    }
    return mesh;
}

Asset<Mesh> skinned(const std::string& name, const std::vector<Part>& parts) {
    MeshBuilder all;
    std::vector<BoneWeights> weights;
    const people::Build& build = baseBuild();
    for (const Part& part : parts) {
        MeshBuilder placed = part.mesh;
        for (Vertex& vertex : placed.vertices) {
            weights.push_back(part.binding(vertex.position));
            vertex.position = people::resized(withLargerHead(vertex.position, weights.back()), build);
        }
        all.add(placed, 0);
    }
    MeshData data = toMeshData(all);
    data.boneWeights = std::move(weights);
    for (const Vec3& joint : people::shapeOf(build).joints) data.bindPoses.push_back(Mat4::translate(-joint));
    return Mesh::create(name, std::move(data));
}

/// A template the outfit's dressing can bind by bone names: the base's skeleton with the item skinned to it.
Ref<SceneObject> accessoryTemplate(const std::string& name, const std::vector<Part>& parts) {
    const Ref<SceneObject> root = SceneObject::create(name);
    const HumanSkeleton skeleton("base", people::shapeOf(baseBuild()));
    const auto bones = skeleton.createBones(*root->transform());
    const Ref<SkinnedMeshRenderer> renderer = SceneObject::create(name, root)->add<SkinnedMeshRenderer>();
    renderer->setMesh(skinned(name, parts));
    renderer->setMaterial(Material::lit(name, Color::white()));
    renderer->setBones(std::vector<Ref<Transform>>(bones.begin(), bones.end()));
    renderer->setRootBone(bones.front());
    return root;
}

// ---- Head items.

constexpr int kSides = 24;
constexpr int kCrownRings = 7;

/// The line round the head on which a cap sits, higher on the brow than at the nape.
struct Band {
    float brow, nape, lift;
    /// Over the balaclava, which is knitted round the fullest hair of every skin rather than the base's own.
    bool overKnit = false;

    float heightAt(float degrees) const { return math::lerp(nape, brow, (math::cosDeg(degrees) + 1) / 2); }
    Vec3 at(float degrees, float extraLift = 0) const;
};

float overHair(float degrees, float height, bool overKnit);

Vec3 Band::at(float degrees, float extraLift) const {
    return people::skullPoint(degrees, heightAt(degrees),
                              lift + extraLift + overHair(degrees, heightAt(degrees), overKnit));
}

Path bandRing(const Band& band, float extraLift, float rise) {
    Path ring;
    for (int side = 0; side < kSides; ++side)
        ring.push_back(band.at(360.f * side / kSides, extraLift) + Vec3::up() * rise);
    return ring;
}

/// The base's hair, pressed a little flat under the cloth; over the balaclava, the curls at their fullest, which its
/// knit is shaped round, and the knit itself.
float overHair(float degrees, float height, bool overKnit) {
    const Vec3 scalp = people::skullPoint(std::abs(std::remainder(degrees, 360.f)), height);
    if (overKnit) {
        const float top = math::clamp01(math::inverseLerp(1.76f, 1.87f, scalp.y));
        return 0.85f * (0.032f + 0.028f * top) + 0.008f;
    }
    return 0.85f * people::hairThickness(scalp, people::Haircut::Short);
}

MeshBuilder crown(const Band& band, float headroom) {
    std::vector<Path> rings{bandRing(band, -0.002f, 0)};
    for (int ring = 1; ring <= kCrownRings; ++ring) {
        const float share = math::sinDeg(90.f * ring / kCrownRings);
        Path& points = rings.emplace_back();
        for (int side = 0; side < kSides; ++side) {
            const float degrees = 360.f * side / kSides;
            const float height = math::lerp(band.heightAt(degrees), people::kCrownHeight, share);
            points.push_back(people::skullPoint(degrees, height, band.lift + overHair(degrees, height, band.overKnit)) +
                             Vec3::up() * (headroom * share));
        }
    }
    // The inside shows under the brim: the cloth has two faces.
    return loft(rings, Caps::End, 60).addBackFaces(0.0015f);
}

MeshBuilder peak(const Band& band, float length, float droop) {
    constexpr float kHalfSpan = 64;
    MeshBuilder top = surface(12, 4, [&](float u, float v) {
        const float side = 2 * u - 1;
        const float reach = v * length * std::sqrt(1.001f - std::pow(std::abs(side), 2.6f));
        const float sag = droop * reach + 0.016f * v * side * side * reach / length;
        return band.at(-side * kHalfSpan, -0.002f) + Vec3::forward() * reach + Vec3::down() * sag;
    });
    return top.addBackFaces(0.005f).setUv(kTrimSwatch);
}

std::vector<Part> cap(bool overBalaclava) {
    // Over the balaclava's knit the band rides a little higher and looser.
    const Band band = overBalaclava ? Band{1.823f, 1.79f, 0.008f, true} : Band{1.818f, 1.785f, 0.007f};
    MeshBuilder hat = crown(band, overBalaclava ? 0.004f : 0.f);
    wrapped(hat, band.nape - 0.01f, people::kCrownHeight + 0.01f);
    hat.add(peak(band, 0.078f, 0.13f));
    hat.add(ellipsoid({0.009f, 0.005f, 0.009f}, 8, 4)
                .move(people::skullPoint(0, people::kCrownHeight, band.lift) + Vec3::up() * 0.004f)
                .setUv(kTrimSwatch));
    hat.add(loft({bandRing(band, 0.0005f, -0.001f), bandRing(band, 0.0025f, 0.006f), bandRing(band, -0.001f, 0.008f)},
                 Caps::None, 70)
                .setUv(kDarkSwatch));
    return {{std::move(hat), people::rigidBinding(HumanBone::Head)}};
}

std::vector<Part> strawHat() {
    MeshBuilder hat = lathe({{0.085, 0.001},
                             {0.15, -0.006},
                             {0.205, -0.01},
                             {0.207, -0.004},
                             {0.15, 0.002},
                             {0.099, 0.008},
                             {0.091, 0.074},
                             {0.076, 0.104},
                             {0.046, 0.106},
                             {0, 0.094}},
                            32, 60);
    MeshBuilder ribbon = lathe({{0.1, 0.009}, {0.098, 0.032}, {0.092, 0.034}}, 32).setUv(kDarkSwatch);
    const auto shaped = [](Vec3 point) {
        const float curl = 2.8f * math::square(std::max(0.f, std::abs(point.x) - 0.088f));
        return Vec3(point.x * 0.95f, point.y + curl, point.z * 1.16f);
    };
    hat.deform(shaped).smoothNormals(60);
    ribbon.deform(shaped);
    wrapped(hat, -0.012f, 0.108f);
    hat.add(ribbon);
    // Wide enough in the crown for the base's hair.
    hat.scale({1.2f, 1.1f, 1.18f}).rotate(-7, 0, 0).move({0, 1.812f, -0.006f});
    return {{std::move(hat), people::rigidBinding(HumanBone::Head)}};
}

// ---- Bags.

/// A point of the trunk's surface seen from its axis, pushed out by the top worn.
Vec3 outward(Vec3 point, float ease) {
    Vec3 away = point - Vec3(0, math::clamp(point.y, 1.0f, 1.52f), -0.005f);
    if (point.y > 1.55f) away = lerp(away, Vec3::up(), 0.6f);
    return point + away.normalized() * ease;
}

MeshBuilder strap(const Path& keys, float ease, Vec2 section) {
    Path path;
    for (const Vec3& key : keys) path.push_back(outward(key, ease + section.y / 2));
    return sweep(roundedRect(section, section.y / 2.2f, 1), smoothPath(path, 6)).setUv(kDarkSwatch);
}

std::vector<Part> backpack(float ease) {
    constexpr Vec3 kSize{0.29f, 0.4f, 0.13f};
    const float backZ = -0.14f - ease;
    const Vec3 centre{0, 1.31f, backZ - kSize.z / 2 - 0.006f};
    MeshBuilder pack = box(kSize, 0.045f, 3).move(centre);
    // The pack's top bulges a little where its load sits.
    pack.deform([&](Vec3 point) {
        const float high = math::clamp01((point.y - centre.y) / (kSize.y / 2));
        return point + Vec3::back() * (0.018f * high * (1 - std::abs(point.x) / kSize.x * 2));
    });
    flatUv(pack, {0, centre.y}, {kSize.x, kSize.y});
    MeshBuilder pocket = box({0.22f, 0.17f, 0.05f}, 0.022f, 2).move({0, 1.21f, centre.z - kSize.z / 2 - 0.018f});
    pocket.setUv(kTrimSwatch);
    MeshBuilder zip = box({0.2f, 0.008f, 0.006f}).move({0, 1.295f, centre.z - kSize.z / 2 - 0.043f}).setUv(kDarkSwatch);
    MeshBuilder handle =
        tube(smoothPath({{-0.04f, 1.51f, centre.z}, {0, 1.545f, centre.z}, {0.04f, 1.51f, centre.z}}, 4), 0.007f, 6)
            .setUv(kDarkSwatch);
    pack.add(pocket).add(zip).add(handle);

    MeshBuilder straps;
    for (const float side : {-1.f, 1.f}) {
        const auto s = [side](Vec3 point) { return point.withX(point.x * side); };
        straps.add(strap({s({0.07f, 1.5f, backZ - 0.01f}), s({0.1f, 1.575f, -0.095f}), s({0.108f, 1.606f, -0.02f}),
                          s({0.108f, 1.575f, 0.07f}), s({0.106f, 1.52f, 0.108f}), s({0.11f, 1.43f, 0.136f}),
                          s({0.125f, 1.35f, 0.138f}), s({0.168f, 1.29f, 0.085f}), s({0.182f, 1.23f, -0.02f}),
                          s({0.14f, 1.14f, backZ - 0.02f})},
                         ease, {0.046f, 0.007f}));
    }
    return {{std::move(pack), people::rigidBinding(HumanBone::Chest)}, {std::move(straps), bodyWeights}};
}

/// A waist bag: a belt round the hips and a pouch on the belly.
std::vector<Part> waistBag(float ease) {
    constexpr float kHeight = 1.045f;
    constexpr float kHalfWidth = 0.18f, kFront = 0.122f, kBack = -0.127f;
    Path belt;
    for (int side = 0; side < 40; ++side) {
        const Vec2 round = people::roundedSquare(360.f * side / 40, 2.5f);
        const float frontness = (round.y + 1) / 2;
        const float clear = ease + 0.005f;
        belt.push_back({-round.x * (kHalfWidth + clear), kHeight + 0.03f * frontness,
                        math::lerp(kBack - clear, kFront + clear, frontness)});
    }
    MeshBuilder band = sweep(roundedRect({0.004f, 0.032f}, 0.0018f, 1), belt,
                             {.caps = Caps::None, .ends = Ends::Closed, .up = Vec3::up()})
                           .setUv(kDarkSwatch);
    const Vec3 centre{0, kHeight + 0.028f, kFront + ease + 0.045f};
    MeshBuilder pouch = box({0.23f, 0.12f, 0.065f}, 0.028f, 3).move(centre);
    // Full at the front, flat against the belly.
    pouch.deform([&](Vec3 point) {
        const float front = math::clamp01((point.z - centre.z) / 0.0325f);
        return point + Vec3::forward() * (0.012f * front * (1 - math::square((point.x - centre.x) / 0.115f)));
    });
    flatUv(pouch, {0, centre.y}, {0.23f, 0.12f});
    MeshBuilder zip = tube(smoothPath({centre + Vec3(-0.095f, 0.052f, 0.018f), centre + Vec3(0, 0.058f, 0.03f),
                                       centre + Vec3(0.095f, 0.052f, 0.018f)},
                                      6),
                           0.0028f, 4)
                          .setUv(kTrimSwatch);
    MeshBuilder buckle = box({0.045f, 0.03f, 0.012f}, 0.004f).move({0.16f, kHeight + 0.02f, 0.118f + ease});
    buckle.setUv(kTrimSwatch);
    pouch.add(zip).add(buckle);
    return {{std::move(band), bodyWeights}, {std::move(pouch), people::rigidBinding(HumanBone::Hips)}};
}

// ---- Their paint.

struct Look {
    Color fabric;
    Color trim;
    Color dark;
    const char* logo;
};

Asset<Texture> paint(const Look& look, bool straw) {
    Painter canvas(256, 256, look.fabric);
    const float fabricFrom = 256 * kFabricFrom;
    if (straw) {
        // Woven straw: rows of plaits that catch the light in turns.
        for (int row = int(fabricFrom); row < 256; row += 6)
            for (int column = (row / 6 % 2) * 4; column < 256; column += 8)
                canvas.rect({float(column), float(row)}, {column + 5.f, row + 4.f},
                            people::darkened(look.fabric, 0.12f), 1.5f);
    } else {
        // The panels of a cap or a bag, stitched.
        for (int seam = 0; seam < 6; ++seam) {
            const float x = 256 * (seam + 0.5f) / 6;
            canvas.line({x, fabricFrom}, {x, 256}, 2.5f, people::darkened(look.fabric, 0.28f));
            for (float y = fabricFrom; y < 256; y += 7)
                canvas.line({x + 3, y}, {x + 3, y + 3.5f}, 1, lerp(look.fabric, Color::white(), 0.25f));
        }
    }
    canvas.mottle(48, 0.07f, 7);
    if (look.logo && *look.logo) canvas.text(look.logo, {128, 196}, 34, look.trim);
    canvas.rect({0, 0}, {128, fabricFrom}, look.trim);
    canvas.rect({128, 0}, {256, fabricFrom}, look.dark);
    canvas.mottle(32, 0.04f, 11);
    return Texture::create(toImage(canvas), {.keepPixels = false});
}

struct Item {
    const char* id;
    const char* nome;
    const char* modelo;
    Look look;
};

const Item kItems[] = {
    {"bone_vermelho", "Boné vermelho", "Bone", {Color::hex(0xb8262b), Color::hex(0xf2efe6), Color::hex(0x2b2224), "K"}},
    {"bone_preto", "Boné preto", "Bone", {Color::hex(0x25262b), Color::hex(0xe0b43a), Color::hex(0x121214), "NQ2"}},
    {"chapeu_palha",
     "Chapéu de palha",
     "Chapeu",
     {Color::hex(0xd9b778), Color::hex(0xc9a663), Color::hex(0x3a2a22), ""}},
    {"mochila_azul", "Mochila azul", "Mochila", {Color::hex(0x2f5d9b), Color::hex(0x27477a), Color::hex(0x1b1d22), ""}},
    {"pochete_preta",
     "Pochete preta",
     "Pochete",
     {Color::hex(0x2a2b30), Color::hex(0xd03a2f), Color::hex(0x18181b), ""}},
};

std::string catalogue() {
    Json itens = Json::array();
    for (const Item& item : kItems) {
        Json entry = Json::object();
        entry.add("id", item.id);
        entry.add("nome", item.nome);
        entry.add("modelo", item.modelo);
        itens.push(std::move(entry));
    }
    Json root = Json::object();
    root.add("itens", std::move(itens));
    return root.write();
}

void defineModel(const std::string& name, std::function<std::vector<Part>()> parts) {
    Resources::defineTemplate(kFolder + name, [name, parts] { return accessoryTemplate(name, parts()); });
}

} // namespace

void installAccessories() {
    Resources::define<TextFile>(std::string(kFolder) + "Catalogo", [] {
        const auto file = makeAsset<TextFile>();
        file->text = catalogue();
        return file;
    });
    for (const Item& item : kItems)
        Resources::define<Material>(kFolder + std::string(item.id), [&item] {
            const Asset<Material> material = Material::lit(item.id, Color::white(), 0.12f);
            material->setBaseMap(paint(item.look, std::string_view(item.modelo) == "Chapeu"));
            return material;
        });
    defineModel("Bone", [] { return cap(false); });
    defineModel("Bone_Balaclava", [] { return cap(true); });
    defineModel("Chapeu", strawHat);
    defineModel("Mochila", [] { return backpack(kFits[0].ease); });
    defineModel("Pochete", [] { return waistBag(kFits[0].ease); });
    for (const Fit& fit : kFits) {
        defineModel(std::string("Mochila_") + fit.garment, [ease = fit.ease] { return backpack(ease); });
        defineModel(std::string("Pochete_") + fit.garment, [ease = fit.ease] { return waistBag(ease); });
    }
}

} // namespace content::outfit
