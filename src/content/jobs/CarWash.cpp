// Nothing in this file is translated: it names objects.

#include "content/jobs/CarWash.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

// The game gives each slot its finish by the material's name; the colours ride on the vertices.
enum Slot { kPlastic, kMetal, kRubber, kClear, kSlotCount };

constexpr Color kYellow = Color::hex(0xF5B70F);
constexpr Color kDarkYellow = Color::hex(0xC88A08);
constexpr Color kBlack = Color::hex(0x141416);
constexpr Color kGrey = Color::hex(0x5E6166);
constexpr Color kSteel = Color::hex(0xB9BDC2);
constexpr Color kBrass = Color::hex(0xC99A40);
constexpr Color kOrange = Color::hex(0xF26A10);
constexpr Color kBlue = Color::hex(0x1452C8);
constexpr Color kWhite = Color::hex(0xE8EDF3);
constexpr Color kRed = Color::hex(0xD22A1E);

// An empty node at a place in the parent's space. The builders use these to mark where a tool is
// held and where things leave it or attach to it.
Ref<SceneObject> point(const std::string& name, const SceneEntity* parent, Vec3 where) {
    const Ref<SceneObject> p = SceneObject::create(name, parent);
    p->transform()->setLocalPosition(where);
    return p;
}

/// The model's root with its mesh; the points are added by the caller.
Ref<SceneObject> model(const std::string& name, MeshBuilder& mesh) {
    const Ref<SceneObject> root = SceneObject::create(name);
    const Ref<SceneObject> body = SceneObject::create(name + " (malha)", root.get());
    // Must come before toMesh, and the materials below follow the order it returns, so that each
    // remaining slot meets its own material. The pistol has nothing in kClear and so gets three
    // materials, not four.
    const std::vector<int> slots = dropEmptySlots(mesh);
    // Indexed by Slot, so the names must keep the order of that enum.
    static const std::array<const char*, kSlotCount> kNames{"Plastico", "Metal", "Borracha", "Transparente"};
    std::vector<Asset<Material>> materials;
    for (const int slot : slots) materials.push_back(Material::lit(kNames[slot], Color::white()));
    MeshRenderer::addTo(*body, toMesh(mesh, name), std::move(materials));
    return root;
}

MeshBuilder rod(Vec3 from, Vec3 to, float radius, Color color, int sides = 12) {
    MeshBuilder m = cylinder(from, to, radius, sides);
    m.tint(color);
    return m;
}

/// A rounded rod: a cylinder closed by two half spheres, as the hands feel it.
MeshBuilder capsuleRod(Vec3 from, Vec3 to, float radius, Color color) {
    // The cylinder is left open because the spheres close it. They stand on the end points, so the
    // rod is longer than from-to by one radius at each end: the pistol's grip starts at y -0.058
    // but reaches down to -0.077.
    MeshBuilder m = cylinder(from, to, radius, 14, Caps::None);
    for (const Vec3 end : {from, to}) m.add(ellipsoid(Vec3::one() * radius, 14, 7).move(end));
    m.tint(color);
    return m;
}

MeshBuilder block(Vec3 centre, Vec3 half, float bevel, Color color) {
    // `half` holds half extents and box takes full sizes, hence the doubling: a half of 0.02 gives
    // a block 0.04 wide.
    MeshBuilder m = box(half * 2, bevel, 2);
    m.move(centre).tint(color);
    return m;
}

/// The pistol of the water lance and the foam cannon: its grip, trigger and body, in the hand's space.
MeshBuilder pistol() {
    // The grip passes through the origin, which is why the point \"Punho\" is at zero. Each piece
    // is tinted on its own and then filed under the slot that decides its material.
    MeshBuilder m;
    m.add(capsuleRod({0, -0.058f, -0.019f}, {0, 0.05f, 0.009f}, 0.019f, kBlack), kRubber);
    // Finger grooves on the front of the grip.
    for (int i = 0; i < 3; ++i)
        m.add(block({0, -0.035f + i * 0.022f, 0.006f + i * 0.006f}, {0.0195f, 0.002f, 0.012f}, 0.001f, kGrey), kRubber);
    m.add(capsuleRod({0, -0.05f, 0.037f}, {0, 0.017f, 0.047f}, 0.0075f, kRed), kPlastic);
    m.add(block({0, -0.062f, 0.045f}, {0.006f, 0.004f, 0.032f}, 0.002f, kBlack), kPlastic);
    m.add(block({0, -0.035f, 0.076f}, {0.006f, 0.028f, 0.004f}, 0.002f, kBlack), kPlastic);
    m.add(block({0, 0.045f, 0.068f}, {0.02f, 0.026f, 0.105f}, 0.004f, kYellow), kPlastic);
    m.add(block({0, 0.073f, 0.06f}, {0.012f, 0.004f, 0.07f}, 0.002f, kDarkYellow), kPlastic);
    // The outlet runs along y 0.045 and ends at z 0.205. The lance and the foam cannon both start
    // at z 0.2 on the same line, so they sit 5 mm inside it when they share the pistol's origin.
    // Move one and the others must follow.
    m.add(rod({0, 0.045f, 0.17f}, {0, 0.045f, 0.205f}, 0.012f, kBrass), kMetal);
    // The inlet under the grip; buildPistol puts \"Conector\" exactly at its lower end.
    m.add(rod({0, -0.058f, -0.019f}, {0, -0.088f, -0.027f}, 0.011f, kBrass), kMetal);
    return m;
}

Ref<SceneObject> buildPistol() {
    MeshBuilder m = pistol();
    // model takes the mesh by non-const reference, so it needs a named variable and not the result
    // of pistol() directly.
    const Ref<SceneObject> root = model("Pistola", m);
    point("Punho", root.get(), {0, 0, 0});
    point("Frente", root.get(), {0, 0, 0.2f});
    point("Cima", root.get(), {0, 0.1f, 0});
    point("Conector", root.get(), {0, -0.088f, -0.027f});
    return root;
}

// The lance has no grip of its own. It is modelled in the pistol's space, beginning at the
// pistol's outlet, and its \"Punho\" is the same origin.
Ref<SceneObject> buildLance() {
    MeshBuilder m;
    m.add(rod({0, 0.045f, 0.2f}, {0, 0.045f, 0.835f}, 0.008f, kSteel), kMetal);
    m.add(capsuleRod({0, 0.045f, 0.27f}, {0, 0.045f, 0.4f}, 0.018f, kBlack), kRubber);
    for (int i = 0; i < 5; ++i)
        m.add(rod({0, 0.045f, 0.285f + i * 0.022f}, {0, 0.045f, 0.292f + i * 0.022f}, 0.0195f, kGrey, 14), kRubber);
    m.add(cone({0, 0.045f, 0.8f}, {0, 0.045f, 0.86f}, 0.011f, 0.015f, 12), kPlastic);
    m.add(rod({0, 0.045f, 0.79f}, {0, 0.045f, 0.8f}, 0.011f, kBrass), kMetal);
    // The nozzle cone was added without a colour and gets its orange here, as it lies wholly past
    // z 0.795. Vertices behind that keep what they had.
    m.tint([](const Vertex& v) { return v.position.z > 0.795f ? kOrange : v.color; });
    const Ref<SceneObject> root = model("LancaAgua", m);
    point("Punho", root.get(), {0, 0, 0});
    // At the far end of the nozzle cone; lengthening the cone means moving this point too.
    point("Bico", root.get(), {0, 0.045f, 0.86f});
    point("Cima", root.get(), {0, 0.1f, 0});
    // Beside the rubber sleeve, which runs from z 0.27 to 0.4.
    point("MaoEsquerda", root.get(), {0.025f, 0.08f, 0.31f});
    return root;
}

Ref<SceneObject> buildFoamCannon() {
    MeshBuilder m;
    m.add(rod({0, 0.045f, 0.2f}, {0, 0.045f, 0.225f}, 0.01f, kSteel), kMetal);
    m.add(block({0, 0.045f, 0.262f}, {0.018f, 0.02f, 0.04f}, 0.004f, kBrass), kMetal);
    m.add(rod({0, 0.065f, 0.262f}, {0, 0.085f, 0.262f}, 0.012f, kBlack), kPlastic);
    m.add(rod({0.018f, 0.045f, 0.25f}, {0.035f, 0.045f, 0.25f}, 0.006f, kBlack), kPlastic);
    m.add(cone({0, 0.045f, 0.3f}, {0, 0.045f, 0.5f}, 0.011f, 0.028f, 16), kMetal);
    // This has to run before the bottle is added. The bottle is centred on z 0.268 with a radius
    // of 0.049, so its front reaches 0.317 and would be painted brass as well.
    m.tint([](const Vertex& v) { return v.position.z > 0.295f ? kBrass : v.color; });
    m.add(rod({0, -0.012f, 0.268f}, {0, 0.027f, 0.268f}, 0.016f, kBlack), kPlastic);
    m.add(rod({0, -0.025f, 0.268f}, {0, -0.01f, 0.268f}, 0.04f, kBlue), kPlastic);
    // The bottle with the shampoo showing through it.
    m.add(capsuleRod({0, -0.13f, 0.268f}, {0, -0.03f, 0.268f}, 0.049f, Color(0.92f, 0.96f, 1, 1)), kClear);
    // The shampoo is a smaller rod inside the bottle: radius 0.044 against 0.049, so a 5 mm gap
    // keeps the two surfaces apart. It stops lower than the bottle does, which leaves the top
    // looking empty.
    m.add(capsuleRod({0, -0.13f, 0.268f}, {0, -0.085f, 0.268f}, 0.044f, kBlue), kPlastic);
    const Ref<SceneObject> root = model("CanhaoEspuma", m);
    point("Punho", root.get(), {0, 0, 0});
    point("Bico", root.get(), {0, 0.045f, 0.5f});
    point("Cima", root.get(), {0, 0.1f, 0});
    // About 0.06 from the bottle's axis, so the hand's point lies roughly a centimetre outside its
    // wall.
    point("MaoEsquerda", root.get(), {-0.026f, -0.07f, 0.322f});
    return root;
}

Ref<SceneObject> buildBlower() {
    MeshBuilder m;
    // The same grip, to the millimetre, as in pistol(), so both tools sit alike about the hand's
    // origin.
    m.add(capsuleRod({0, -0.058f, -0.019f}, {0, 0.05f, 0.009f}, 0.019f, kBlack), kRubber);
    m.add(capsuleRod({0, -0.038f, 0.036f}, {0, 0.017f, 0.046f}, 0.007f, kRed), kPlastic);
    m.add(block({0, 0.092f, 0.0625f}, {0.068f, 0.067f, 0.1075f}, 0.012f, kOrange), kPlastic);
    m.add(block({0, 0.16f, 0.06f}, {0.02f, 0.004f, 0.08f}, 0.002f, kBlack), kPlastic);
    for (const float side : {-1.f, 1.f})
        for (int i = 0; i < 4; ++i)
            m.add(block({side * 0.068f, 0.07f + i * 0.016f, 0.02f}, {0.002f, 0.004f, 0.04f}, 0.001f, kBlack), kPlastic);
    // The intake disc straddles the housing's back face at z -0.045, standing 2 mm proud of it.
    m.add(rod({0, 0.092f, -0.047f}, {0, 0.092f, -0.043f}, 0.055f, kGrey, 20), kPlastic);
    // The tube starts at z 0.165, 5 mm inside the housing, whose front is at 0.17, so the joint
    // shows no gap.
    m.add(rod({0, 0.092f, 0.165f}, {0, 0.092f, 0.54f}, 0.03f, kBlack, 18), kPlastic);
    m.add(cone({0, 0.092f, 0.54f}, {0, 0.092f, 0.6f}, 0.03f, 0.024f, 18), kPlastic);
    // Gives the nozzle its orange, as in the lance: the cone starts at z 0.54, past the limit.
    m.tint([](const Vertex& v) { return v.position.z > 0.535f ? kOrange : v.color; });
    const Ref<SceneObject> root = model("Soprador", m);
    point("Punho", root.get(), {0, 0, 0});
    point("Bico", root.get(), {0, 0.092f, 0.6f});
    point("Cima", root.get(), {0, 0.1f, 0});
    point("MaoEsquerda", root.get(), {0.024f, 0.11f, 0.33f});
    point("Conector", root.get(), {0, 0.092f, -0.05f});
    return root;
}

/// The pressure washer: a yellow body on two wheels, its handle behind, the hose reel on its right, the detergent
/// bottle and the gauge on top and in front, and a hook on its left side for the tools.
Ref<SceneObject> buildWasher() {
    MeshBuilder m;
    // The main body spans x -0.22 to 0.22, y 0.15 to 0.69 and z -0.19 to 0.19. The fittings below
    // are placed against these faces, so resizing it means moving them as well.
    m.add(block({0, 0.42f, 0}, {0.22f, 0.27f, 0.19f}, 0.04f, kYellow), kPlastic);
    m.add(block({0, 0.7f, -0.01f}, {0.2f, 0.03f, 0.17f}, 0.02f, kBlack), kPlastic);
    m.add(block({0, 0.16f, 0.02f}, {0.19f, 0.03f, 0.17f}, 0.015f, kBlack), kPlastic);
    m.add(block({0, 0.44f, 0.192f}, {0.15f, 0.11f, 0.006f}, 0.004f, kBlack), kPlastic);
    for (int i = 0; i < 5; ++i)
        m.add(block({-0.1f + i * 0.05f, 0.35f, 0.193f}, {0.012f, 0.03f, 0.004f}, 0.002f, kGrey), kPlastic);
    // The gauge is built up in steps towards the viewer: the case ends at z 0.205, the white face
    // at 0.207 and the needle at 0.209. No two fronts share a plane, which would make them
    // flicker.
    m.add(rod({0.08f, 0.48f, 0.19f}, {0.08f, 0.48f, 0.205f}, 0.032f, kBlack, 20), kPlastic);
    m.add(rod({0.08f, 0.48f, 0.2f}, {0.08f, 0.48f, 0.207f}, 0.027f, kWhite, 20), kClear);
    m.add(block({0.08f, 0.49f, 0.208f}, {0.002f, 0.018f, 0.001f}, 0, kRed), kPlastic);
    m.add(rod({-0.08f, 0.47f, 0.19f}, {-0.08f, 0.47f, 0.215f}, 0.022f, kRed, 16), kPlastic);
    // Wheels with hubs, the axle behind and the foot in front.
    for (const float side : {-1.f, 1.f}) {
        // The wheel's centre is at y 0.12 and its radius is 0.12, so it just touches the ground at
        // y 0. The front foot, centred at 0.03 with a half height of 0.03, meets the same level.
        m.add(rod({side * 0.225f, 0.12f, -0.1f}, {side * 0.275f, 0.12f, -0.1f}, 0.12f, kBlack, 24), kRubber);
        m.add(rod({side * 0.27f, 0.12f, -0.1f}, {side * 0.28f, 0.12f, -0.1f}, 0.05f, kGrey, 16), kMetal);
        // The handle's uprights end at y 1.13, just inside the rubber bar at 1.15 with its radius
        // of 0.022.
        m.add(rod({side * 0.17f, 0.58f, -0.17f}, {side * 0.17f, 1.13f, -0.17f}, 0.015f, kBlack), kMetal);
    }
    m.add(rod({-0.28f, 0.12f, -0.1f}, {0.28f, 0.12f, -0.1f}, 0.012f, kSteel), kMetal);
    m.add(block({0, 0.03f, 0.17f}, {0.16f, 0.03f, 0.025f}, 0.01f, kBlack), kRubber);
    m.add(capsuleRod({-0.17f, 1.15f, -0.17f}, {0.17f, 1.15f, -0.17f}, 0.022f, kBlack), kRubber);
    // Hose reel.
    m.add(rod({0.225f, 0.46f, -0.02f}, {0.235f, 0.46f, -0.02f}, 0.15f, kBlack, 28), kPlastic);
    m.add(rod({0.36f, 0.46f, -0.02f}, {0.37f, 0.46f, -0.02f}, 0.15f, kBlack, 28), kPlastic);
    // The drum fills the space between the two flanges exactly, from x 0.235 to 0.36. Its radius
    // of 0.115 stays below their 0.15.
    m.add(rod({0.235f, 0.46f, -0.02f}, {0.36f, 0.46f, -0.02f}, 0.115f, Color::hex(0x1C1C1E), 28), kRubber);
    // Six rings, each 1 cm wide and 2 cm apart, stand 5 mm proud of the drum to suggest wound
    // hose. The last ends at x 0.348, short of the outer flange.
    for (int i = 0; i < 6; ++i)
        m.add(rod({0.238f + i * 0.02f, 0.46f, -0.02f}, {0.248f + i * 0.02f, 0.46f, -0.02f}, 0.12f, Color::hex(0x26262A),
                  28),
              kRubber);
    m.add(rod({0.37f, 0.46f, -0.02f}, {0.39f, 0.46f, -0.02f}, 0.02f, kGrey), kMetal);
    // The crank's knob is set off from the reel's axle at y 0.46, z -0.02; the grey arm below
    // bridges the two.
    m.add(rod({0.39f, 0.5f, 0.04f}, {0.42f, 0.5f, 0.04f}, 0.012f, kYellow), kPlastic);
    m.add(block({0.39f, 0.48f, 0.01f}, {0.006f, 0.05f, 0.012f}, 0.003f, kGrey), kMetal);
    // Detergent bottle on top.
    m.add(block({-0.09f, 0.83f, 0.04f}, {0.07f, 0.1f, 0.05f}, 0.02f, kWhite), kClear);
    // The detergent stays 5 mm inside the bottle's walls and floor. It reaches y 0.845 where the
    // bottle goes up to 0.93, so it looks a little over half full.
    m.add(block({-0.09f, 0.79f, 0.04f}, {0.065f, 0.055f, 0.045f}, 0.015f, kBlue), kPlastic);
    m.add(rod({-0.09f, 0.93f, 0.04f}, {-0.09f, 0.96f, 0.04f}, 0.025f, kBlue), kPlastic);
    // Outlet and hook.
    m.add(rod({0.1f, 0.2f, 0.17f}, {0.1f, 0.2f, 0.21f}, 0.016f, kBrass), kMetal);
    // The bracket's top is at y 0.625 and the lip outside it rises to 0.65. \"Suporte\" sits
    // between the lip and the body, just above the bracket.
    m.add(block({-0.235f, 0.6f, 0.02f}, {0.02f, 0.025f, 0.04f}, 0.005f, kBlack), kPlastic);
    m.add(block({-0.255f, 0.62f, 0.02f}, {0.006f, 0.03f, 0.03f}, 0.003f, kBlack), kPlastic);
    const Ref<SceneObject> root = model("Lavadora", m);
    point("Base", root.get(), {0, 0, 0});
    point("Frente", root.get(), {0, 0, 0.5f});
    point("Cima", root.get(), {0, 1, 0});
    // At the open end of the brass outlet, which stops at z 0.21.
    point("Saida", root.get(), {0.1f, 0.2f, 0.21f});
    point("Suporte", root.get(), {-0.24f, 0.64f, 0.02f});
    return root;
}

/// The brass fitting that the hose screws onto.
Ref<SceneObject> buildTerminal() {
    // Built along +z from the origin with each part starting where the last one ends: a six-sided
    // nut, a round neck and a rubber sleeve. \"Encaixe\" and \"Ponta\" mark the two ends, so they
    // depend on the total length of 0.045.
    MeshBuilder m;
    m.add(rod({0, 0, 0}, {0, 0, 0.012f}, 0.014f, kBrass, 6), kMetal);
    m.add(rod({0, 0, 0.012f}, {0, 0, 0.03f}, 0.011f, kBrass), kMetal);
    m.add(rod({0, 0, 0.03f}, {0, 0, 0.045f}, 0.015f, kBlack), kRubber);
    const Ref<SceneObject> root = model("Terminal", m);
    point("Encaixe", root.get(), {0, 0, 0});
    point("Ponta", root.get(), {0, 0, 0.045f});
    return root;
}

/// The hose's rubber: nearly black with a fine rib every 2.5 cm and a yellow line printed along it, as pressure hoses
/// carry their rating. One repeat is half a metre of hose, right round it.
Asset<Texture> hoseTexture() {
    // x goes round the hose and y along it.
    constexpr int kAround = 32, kAlong = 64;
    Image image(kAround, kAlong);
    for (int y = 0; y < kAlong; ++y)
        for (int x = 0; x < kAround; ++x) {
            // Twenty waves over the image's length give the 2.5 cm spacing on half a metre. The
            // count must stay a whole number, or the ribs would break where one repeat meets the
            // next.
            const float rib = 0.5f + 0.5f * std::cos(float(y) / kAlong * 20 * 2 * math::kPi);
            float shade = 0.09f + 0.035f * rib;
            Color c(shade, shade, shade * 1.05f, 1);
            // Four columns of 32, an eighth of the way round. The yellow dims slightly between
            // ribs so that the line follows the relief.
            if (x >= 14 && x <= 17) c = Color(0.85f, 0.62f, 0.08f, 1) * (0.9f + 0.1f * rib);
            // Gaps in the printed line, as its lettering leaves them.
            if (x >= 14 && x <= 17 && y % 16 < 3) c = Color(shade, shade, shade, 1);
            // Alpha is set to 1 again here, whatever the shading above did to it.
            image.at(x, y) = Color32(Color(c.r, c.g, c.b, 1));
        }
    TextureOptions options;
    // The image covers only half a metre, so a longer hose needs it to repeat.
    options.wrap = TextureWrap::Repeat;
    return Texture::create(std::move(image), options);
}

} // namespace

// Registers each model, texture and material under its path, passing the builder functions instead
// of calling them here. The two materials are separate from those that model makes for the tools.
void installCarWash() {
    Resources::define<Texture>("LavaRapido/Modelos/Mangueira_cor", hoseTexture);
    Resources::defineTemplate("LavaRapido/Modelos/Pistola", buildPistol);
    Resources::defineTemplate("LavaRapido/Modelos/LancaAgua", buildLance);
    Resources::defineTemplate("LavaRapido/Modelos/CanhaoEspuma", buildFoamCannon);
    Resources::defineTemplate("LavaRapido/Modelos/Soprador", buildBlower);
    Resources::defineTemplate("LavaRapido/Modelos/Lavadora", buildWasher);
    Resources::defineTemplate("LavaRapido/Modelos/Terminal", buildTerminal);
    Resources::define<Material>("LavaRapido/Materiais/LavaRapido Base",
                                [] { return Material::lit("LavaRapido Base", Color::white()); });
    Resources::define<Material>("LavaRapido/Materiais/LavaRapido Transparente", [] {
        Asset<Material> m = Material::lit("LavaRapido Transparente", Color::white(), 0.75f);
        m->makeTransparent();
        return m;
    });
}

} // namespace content
