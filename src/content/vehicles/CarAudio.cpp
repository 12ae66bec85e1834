/*
 * Builds car-audio boxes, speakers, horns and tweeters as scene-object templates, and the
 * catalogue that lists them with their pictures. Meshes are put together from simple solids, and
 * the boxes also carry empty mount nodes whose position and scale suit the part that goes there.
 * Measures are shared between them: a box sets its speaker mounts forward by the speaker's own
 * depth. Templates are registered under one folder and the catalogue's builder loads them by the
 * same names, so a renamed template has to change in both places.
 */
#include "content/vehicles/CarAudio.h"

#include "content/kit/Export.h"
#include "content/kit/Noise.h"
#include "content/kit/Shapes.h"
#include "engine/Prelude.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "game/workshop/stereo/SomAutomotivo.h"

// The car-audio parts. Each template faces +z, the way the assembly turns it towards the trunk's opening, and names
// its materials and mount points as the assembly looks for them: boxes "Caixa", ports "Duto", speaker cones
// "AltoFalante", horns "Corneta", tweeters "Tweeter"; mounts "Encaixe_AltoFalante", "Encaixe_Tweeter",
// "Encaixe_Corneta" and "Encaixe_Conjunto".
namespace content {
namespace {

using KelsaVadarez::CatalogoDaVadarez;

constexpr const char* kFolder = "CatalogoDaVadarez/";
/// A 12-inch speaker's outer ring; the other sizes scale it by their mount.
constexpr float kSpeakerRadius = 0.145f;
// Ties the speaker to its box: it is the cone's deepest point, the front of the magnet, and most
// of the distance by which a mount stands before the box.
constexpr float kConeDepth = 0.045f;

Ref<SceneObject> part(const Ref<Transform>& parent, const char* name, const MeshBuilder& shape,
                      Asset<Material> material) {
    const Ref<SceneObject> object = SceneObject::create(name);
    object->transform()->setParent(parent, Keep::Local);
    MeshRenderer::addTo(*object, toMesh(shape, name), {std::move(material)});
    return object;
}

Ref<SceneObject> mount(const Ref<Transform>& parent, std::string name, Vec3 at, float scale = 1) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name));
    object->transform()->setParent(parent, Keep::Local);
    object->transform()->setLocalPosition(at);
    object->transform()->setLocalScale(Vec3(scale, scale, scale));
    return object;
}

// Made on the first call and shared by the speaker boxes and the horn box, so a change to it shows
// on both.
Asset<Material> boxMaterial() {
    static const Asset<Material> material = Material::lit("Caixa (carpete)", Color(0.12f, 0.12f, 0.13f), 0.1f);
    return material;
}

Asset<Material> trimMaterial() {
    static const Asset<Material> material = Material::lit("Aro do falante", Color(0.3f, 0.3f, 0.32f), 0.65f, 0.8f);
    return material;
}

/// A turned shape whose axis runs along +z.
MeshBuilder turned(const Outline& profile, int segments = 28) {
    // The profile's second coordinate becomes z, so negative values lie behind the origin.
    return lathe(profile, segments).rotate(aimY({0, 0, 1}));
}

Ref<SceneObject> speaker() {
    const Ref<SceneObject> root = SceneObject::create("Alto-falante 12");
    const Ref<Transform> at = root->transform();
    // The front of the cone runs inwards from its surround to the dust cap, so that it faces forwards.
    const MeshBuilder cone = turned({{0.128f, 0},
                                     {0.11f, -0.011f},
                                     {0.08f, -0.025f},
                                     {0.05f, -0.038f},
                                     {0.042f, -kConeDepth},
                                     {0.04f, -0.036f},
                                     {0.028f, -0.03f},
                                     {0, -0.027f}});
    // The back faces keep the cone visible from behind, where its single surface would not be
    // drawn.
    part(at, "Cone", MeshBuilder(cone).addBackFaces(), Material::lit("AltoFalante", Color(1, 1, 1), 0.6f, 0.15f));
    MeshBuilder ring = torus(0.136f, 0.011f, 32, 8).rotate(aimY({0, 0, 1}));
    ring.add(turned({{kSpeakerRadius, 0.004f}, {0.128f, 0.004f}}, 32));
    // The basket's outer wall, standing proud of the box's front.
    ring.add(cylinder({0, 0, -kConeDepth - 0.004f}, {0, 0, 0.004f}, kSpeakerRadius, 32, Caps::None));
    part(at, "Aro", ring, trimMaterial());
    // With its mount 0.049 before the box, the magnet's rear at -0.11 ends up 0.061 behind the
    // front face.
    part(at, "Ima", cylinder({0, 0, -0.11f}, {0, 0, -kConeDepth}, 0.062f, 16), trimMaterial());
    return root;
}

/// A box `size` wide, tall and deep, centred on its origin, its speakers on the front face.
Ref<SceneObject> speakerBox(const char* name, Vec3 size, const std::vector<Vec2>& speakers, float speakerScale,
                            const std::vector<Vec2>& ports, const std::vector<Vec2>& tweeters) {
    const Ref<SceneObject> root = SceneObject::create(name);
    const Ref<Transform> at = root->transform();
    part(at, "Corpo", box(size, 0.012f).boxUv(0.25f), boxMaterial());
    // Steel corners, as road cases have.
    MeshBuilder corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = Bounds(Vec3::zero(), size).corner(i);
        // Each cube's half side is 0.025 but its centre is only 0.022 inside the corner, so it
        // stands 3 mm proud on the three outer faces.
        corners.add(box({0.05f, 0.05f, 0.05f}, 0.006f)
                        .move(corner - Vec3(std::copysign(0.022f, corner.x), std::copysign(0.022f, corner.y),
                                            std::copysign(0.022f, corner.z))));
    }
    part(at, "Cantoneiras", corners, Material::lit("Cantoneira", Color(0.62f, 0.63f, 0.65f), 0.6f, 0.9f));
    const float front = size.z / 2;
    int index = 0;
    // Numbers start at 1. The offset is scaled with the speaker, so that the rear edge of its wall
    // still meets the front face: at 1.22 it is 0.049 * 1.22, about 0.06.
    for (const Vec2 place : speakers)
        mount(at, "Encaixe_AltoFalante_" + std::to_string(++index),
              {place.x, place.y, front + (kConeDepth + 0.004f) * speakerScale}, speakerScale);
    for (const Vec2 place : ports) {
        // A flared lip round a dark throat.
        MeshBuilder port = torus(0.052f, 0.009f, 24, 6).rotate(aimY({0, 0, 1})).move({0, 0, 0.004f});
        // A thin disc in front of the face stands for the opening, so the box needs no hole. Its
        // radius of 0.046 reaches under the lip, whose inner edge is at 0.052 - 0.009 = 0.043.
        port.add(cylinder({0, 0, 0.001f}, {0, 0, 0.003f}, 0.046f, 24));
        part(at, "Duto", port.move({place.x, place.y, front}), Material::lit("Duto", Color(0.02f, 0.02f, 0.02f), 0.2f));
    }
    index = 0;
    for (const Vec2 place : tweeters)
        mount(at, "Encaixe_Tweeter_" + std::to_string(++index), {place.x, place.y, front + 0.002f});
    return root;
}

Ref<SceneObject> hornBox() {
    const Vec3 size{0.72f, 0.24f, 0.36f};
    const Ref<SceneObject> root = SceneObject::create("Caixa de corneta");
    const Ref<Transform> at = root->transform();
    part(at, "Corpo", box(size, 0.01f).boxUv(0.25f), boxMaterial());
    const float front = size.z / 2 + 0.002f;
    // Mounts at x = -0.27, -0.09, 0.09 and 0.27; mouths of radius 0.075 leave 0.03 between
    // neighbours.
    for (int i = 0; i < 4; ++i)
        mount(at, "Encaixe_Corneta_" + std::to_string(i + 1), {-0.27f + 0.18f * float(i), 0.0f, front});
    // A set goes on the middle of the same face, where its plate, 0.7 wide, covers the places of
    // the separate horns.
    mount(at, "Encaixe_Conjunto", {0, 0, front});
    mount(at, "Encaixe_Tweeter_1", {-0.2f, 0, front});
    mount(at, "Encaixe_Tweeter_2", {0.2f, 0, front});
    return root;
}

/// A flared horn, its mouth forwards, standing on its mount.
MeshBuilder hornShape(float mouth, float length) {
    Outline profile;
    for (int i = 0; i <= 8; ++i) {
        const float t = float(i) / 8;
        // The radius grows with the square of t: for a mouth of 0.075 it is only about 0.032
        // halfway, so most of the flare is near the mouth.
        profile.push_back({0.018f + (mouth - 0.018f) * t * t, -length * (1 - t)});
    }
    std::ranges::reverse(profile); // inwards from the mouth, facing forwards
    MeshBuilder horn = turned(profile);
    horn.addBackFaces();
    // This piece ends 0.05 behind the throat, so a shape has to move forward by length + 0.05 to
    // stand at z = 0, as horn does with 0.09 + 0.05 = 0.14.
    horn.add(cylinder({0, 0, -length - 0.05f}, {0, 0, -length}, 0.032f, 14));
    return horn;
}

Asset<Material> hornMaterial() {
    static const Asset<Material> material = Material::lit("Corneta", Color(1, 1, 1), 0.75f, 0.8f);
    return material;
}

Ref<SceneObject> horn() {
    const Ref<SceneObject> root = SceneObject::create("Corneta");
    part(root->transform(), "Boca", hornShape(0.075f, 0.09f).move({0, 0, 0.14f}), hornMaterial());
    return root;
}

MeshBuilder tweeterShape() {
    MeshBuilder dome = ellipsoid({0.03f, 0.03f, 0.018f}, 16, 6);
    dome.add(torus(0.035f, 0.008f, 20, 6).rotate(aimY({0, 0, 1})));
    // The body reaches 0.03 behind the dome's centre, hence the shift of 0.03 that stands a
    // tweeter on its mount.
    dome.add(cylinder({0, 0, -0.03f}, {0, 0, 0}, 0.04f, 16));
    return dome;
}

Ref<SceneObject> tweeter() {
    const Ref<SceneObject> root = SceneObject::create("Tweeter");
    part(root->transform(), "Domo", tweeterShape().move({0, 0, 0.03f}),
         Material::lit("Tweeter", Color(1, 1, 1), 0.6f, 0.4f));
    return root;
}

/// Four horns in a row over two tweeters, on one plate.
Ref<SceneObject> hornSet() {
    const Ref<SceneObject> root = SceneObject::create("Conjunto de cornetas");
    const Ref<Transform> at = root->transform();
    part(at, "Placa", box({0.7f, 0.26f, 0.02f}, 0.004f).move({0, 0, 0.01f}), trimMaterial());
    MeshBuilder horns;
    // The shift of 0.13 puts each horn's rear at -0.005, so it passes through the plate and leaves
    // no gap in front of it.
    for (int i = 0; i < 4; ++i) horns.add(hornShape(0.062f, 0.085f).move({-0.255f + 0.17f * float(i), 0.045f, 0.13f}));
    part(at, "Cornetas", horns, hornMaterial());
    MeshBuilder domes;
    // The 0.05 is the plate's front face at 0.02 plus the 0.03 that a tweeter reaches back.
    for (const float x : {-0.12f, 0.12f}) domes.add(tweeterShape().move({x, -0.075f, 0.05f}));
    part(at, "Tweeters", domes, Material::lit("Tweeter", Color(1, 1, 1), 0.6f, 0.4f));
    return root;
}

/// A small repeating picture: `pattern` gives each texel from its place in 0..1.
Asset<Texture> picture(std::string name, const std::function<Color(Vec2)>& pattern) {
    constexpr int kSide = 64;
    Image image(kSide, kSide);
    // Samples the middle of each texel, from 0.5 / 64 to 63.5 / 64, so the pattern is never asked
    // at 0 or 1.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) image.at(x, y) = Color32(pattern({(x + 0.5f) / kSide, (y + 0.5f) / kSide}));
    Asset<Texture> texture = Texture::create(std::move(image));
    texture->setName(std::move(name));
    return texture;
}

Color mix(Color a, Color b, float t) {
    return {math::lerp(a.r, b.r, t), math::lerp(a.g, b.g, t), math::lerp(a.b, b.b, t), 1};
}

/// Pressed paper: fine fibres, darker rings where the cone flexes.
Asset<Texture> paper(std::string name, Color dark, Color light, std::uint32_t seed) {
    // The noise is shifted to lie around 0.5, and the clamp keeps the result between the two
    // colours.
    return picture(std::move(name),
                   [=](Vec2 p) { return mix(dark, light, math::clamp01(0.5f + 0.5f * noise(p * 16.0f, seed, 16))); });
}

/// A woven fibre, for the cones that are not paper.
Asset<Texture> weave(std::string name, Color thread, Color gap) {
    return picture(std::move(name), [=](Vec2 p) {
        const int u = int(p.x * 16), v = int(p.y * 16);
        const float across = std::abs(std::sin(p.x * 16 * math::kPi)), along = std::abs(std::sin(p.y * 16 * math::kPi));
        // Neighbouring cells take their shade from x and y in turn, like threads that pass over
        // and under. A cell is 64 / 16 = 4 texels wide and its sines run about 0.38, 0.92, 0.92,
        // 0.38, so the thread colour is strongest in the middle and the gap shows at the edges. As
        // 16 is even, the checks also carry on where the picture repeats.
        return mix(gap, thread, (u + v) % 2 ? across : along);
    });
}

Asset<Texture> brushed(std::string name, Color base) {
    return picture(std::move(name), [=](Vec2 p) {
        // Noise stretched 24 times as long in x as in y draws out into streaks, which lighten the
        // base a little.
        return mix(base, Color(1, 1, 1), 0.15f + 0.15f * noise(Vec2(p.x * 2, p.y * 48), 9, 2));
    });
}

Asset<CatalogoDaVadarez> buildCatalogue() {
    Asset<CatalogoDaVadarez> catalogue = new CatalogoDaVadarez();
    // The name must match one in installCarAudio letter for letter; the first string of an entry
    // need not, as with Paredão and Paredao.
    const auto model = [](const char* name) { return Resources::loadTemplate(std::string(kFolder) + name); };
    catalogue->Caixas = {
        {"Selada 1x12", model("Caixa 1x12"), 45, false},
        {"Dutada 2x12", model("Caixa 2x12"), 110, true},
        {"Trio 3x12", model("Caixa 3x12"), 170, true},
        {"Paredão 4x15", model("Paredao 4x15"), 400, true},
    };
    catalogue->CaixaDeCorneta = model("Caixa de corneta");
    catalogue->AltoFalantes = {{"Alto-falante 12\"", model("Alto-falante 12")}};
    catalogue->Corneta = model("Corneta");
    catalogue->ConjuntoDeCornetas = model("Conjunto de cornetas");
    catalogue->Tweeter = model("Tweeter");
    catalogue->TexturasDoFalante = {
        {"Papel preto", paper("Cone papel preto", Color(0.16f, 0.16f, 0.17f), Color(0.42f, 0.42f, 0.44f), 3)},
        {"Kevlar", weave("Cone kevlar", Color(0.92f, 0.72f, 0.12f), Color(0.45f, 0.32f, 0.05f))},
        {"Carbono", weave("Cone carbono", Color(0.22f, 0.22f, 0.24f), Color(0.02f, 0.02f, 0.02f))},
        {"Vermelho", paper("Cone vermelho", Color(0.45f, 0.02f, 0.02f), Color(0.75f, 0.06f, 0.05f), 5)},
    };
    catalogue->TexturasDaCorneta = {
        {"Cromada", brushed("Corneta cromada", Color(0.72f, 0.74f, 0.78f))},
        {"Dourada", brushed("Corneta dourada", Color(0.8f, 0.58f, 0.16f))},
        {"Preta", brushed("Corneta preta", Color(0.06f, 0.06f, 0.07f))},
    };
    catalogue->TexturasDoTweeter = {
        {"Seda preta", paper("Tweeter seda", Color(0.04f, 0.04f, 0.05f), Color(0.12f, 0.12f, 0.13f), 7)},
        {"Titânio", brushed("Tweeter titanio", Color(0.6f, 0.6f, 0.62f))},
    };
    catalogue->TexturaDaCaixa = paper("Carpete", Color(0.55f, 0.55f, 0.56f), Color(0.95f, 0.95f, 0.96f), 11);
    return catalogue;
}

} // namespace

// Registers the templates ahead of the catalogue, whose builder loads them. The boxes need lambdas
// because they share one function and differ in size, speaker places, scale, ports and tweeters.
void installCarAudio() {
    Resources::defineTemplate(std::string(kFolder) + "Alto-falante 12", speaker);
    Resources::defineTemplate(std::string(kFolder) + "Caixa 1x12", [] {
        return speakerBox("Caixa 1x12", {0.42f, 0.4f, 0.33f}, {{0, 0}}, 1, {}, {});
    });
    Resources::defineTemplate(std::string(kFolder) + "Caixa 2x12", [] {
        return speakerBox("Caixa 2x12", {0.8f, 0.4f, 0.31f}, {{-0.2f, 0.0f}, {0.2f, 0.0f}}, 1, {{0, 0.13f}}, {});
    });
    Resources::defineTemplate(std::string(kFolder) + "Caixa 3x12", [] {
        // At 0.95 a ring is about 0.138 in radius, so speakers 0.32 apart leave some 0.044 between
        // them.
        return speakerBox("Caixa 3x12", {0.98f, 0.42f, 0.32f}, {{-0.32f, 0}, {0, 0}, {0.32f, 0}}, 0.95f, {}, {});
    });
    Resources::defineTemplate(std::string(kFolder) + "Paredao 4x15", [] {
        return speakerBox("Paredao 4x15", {1.06f, 0.78f, 0.5f},
                          {{-0.26f, 0.19f}, {0.26f, 0.19f}, {-0.26f, -0.19f}, {0.26f, -0.19f}}, 1.22f, {{0, -0.33f}},
                          {{-0.42f, 0.34f}, {0.42f, 0.34f}});
    });
    Resources::defineTemplate(std::string(kFolder) + "Caixa de corneta", hornBox);
    Resources::defineTemplate(std::string(kFolder) + "Corneta", horn);
    Resources::defineTemplate(std::string(kFolder) + "Conjunto de cornetas", hornSet);
    Resources::defineTemplate(std::string(kFolder) + "Tweeter", tweeter);
    Resources::define<CatalogoDaVadarez>(std::string(CatalogoDaVadarez::NoResources), buildCatalogue);
    // The radio's songs; each is made when it is first played.
    Resources::define<KelsaSomAutomotivo::MusicasDoSomAutomotivo>(
        KelsaSomAutomotivo::MusicasDoSomAutomotivo::NomeNoResources, [] {
            Asset<KelsaSomAutomotivo::MusicasDoSomAutomotivo> radio = new KelsaSomAutomotivo::MusicasDoSomAutomotivo();
            // The list keeps this order, and each name is looked up as a clip under Sons/Radio/.
            for (const char* song : {"Baile_da_Orla", "Arrocha_da_Madrugada", "Grave_de_Paredao"})
                radio->Musicas.push_back(Resources::load<SoundClip>(std::string("Sons/Radio/") + song));
            return radio;
        });
}

} // namespace content
