// Nothing in this file is translated: it names objects and sounds.

#include "content/lockpick/LockPick.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/kit/Sound.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using sounds::Signal;
using sounds::Take;

// The game's T: stem 0.2185 m from tip to the bar, half bar 0.124 m, and the tape from 0.0835 m up. The hands close
// on a stem of 8.3 mm and a bar of 10.4 mm, so nothing where they hold stands proud of those: the tape lies on a
// thinner steel core, and the bar's grip rings are its outermost surface.
constexpr float kStem = 0.2185f;
constexpr float kHalfBar = 0.124f;
constexpr float kBarRadius = 0.0104f;
constexpr float kStemRadius = 0.0083f;
constexpr float kTapeFrom = 0.0835f;
constexpr float kBareStem = kStemRadius - 0.0012f;
constexpr float kBareBar = kBarRadius - 0.0007f;

constexpr Color kSteel = Color::hex(0x8F969C);
constexpr Color kDarkSteel = Color::hex(0x4A4F55);
constexpr Color kTape = Color::hex(0x1B1C1F);
constexpr Color kTapeEdge = Color::hex(0x2C2D31);
constexpr Color kRedTape = Color::hex(0xB3231B);
constexpr Color kWeld = Color::hex(0x6B625A);

Ref<SceneObject> marker(const std::string& name, const SceneEntity* parent, Vec3 where) {
    const Ref<SceneObject> p = SceneObject::create(name, parent);
    p->transform()->setLocalPosition(where);
    return p;
}

MeshBuilder rod(Vec3 from, Vec3 to, float radius, Color color, int sides = 14, Caps caps = Caps::Both) {
    MeshBuilder m = cylinder(from, to, radius, sides, caps);
    m.tint(color);
    return m;
}

/// A hardened steel bar with a ground blade at the tip, a stem wrapped in black tape where the left hand holds it, a
/// weld bead where the bar crosses and a domed head that the palm strikes.
MeshBuilder tool() {
    MeshBuilder m;
    // The blade: a flat wedge that bites into the cylinder, ground to a chisel edge.
    m.add(lathe({{0, 0}, {0.0025f, 0}, {0.0062f, 0.012f}, {kBareStem, 0.032f}, {kBareStem, 0.034f}, {0, 0.034f}}, 12)
              .scale({1, 1, 0.42f})
              .tint(kSteel));
    m.add(box({0.0125f, 0.018f, 0.0022f}, 0.0006f).move({0, 0.009f, 0}).tint(kDarkSteel));
    m.add(rod({0, 0.03f, 0}, {0, kTapeFrom - 0.004f, 0}, kBareStem, kSteel, 14, Caps::None));
    // Tape, wound in slightly uneven turns over the core, with a red band where it starts.
    m.add(rod({0, kTapeFrom - 0.004f, 0}, {0, kTapeFrom + 0.006f, 0}, kStemRadius, kRedTape, 14));
    const int turns = 9;
    const float span = (kStem - 0.012f - kTapeFrom - 0.006f) / turns;
    for (int i = 0; i < turns; ++i) {
        const float from = kTapeFrom + 0.006f + i * span, to = from + span * 1.02f;
        const float r = kStemRadius - 0.0002f * float(i % 3);
        m.add(rod({0, from, 0}, {0, to, 0}, r, i % 2 ? kTape : kTapeEdge, 14, Caps::None));
    }
    m.add(rod({0, kStem - 0.012f, 0}, {0, kStem, 0}, kBareStem, kSteel, 14, Caps::None));
    // The bar, with worn grip rings towards each end.
    m.add(rod({-kHalfBar, kStem, 0}, {kHalfBar, kStem, 0}, kBareBar, kSteel, 16));
    for (const float side : {-1.0f, 1.0f})
        for (int i = 0; i < 6; ++i) {
            const float x = side * (0.05f + i * 0.011f);
            m.add(rod({x - 0.0018f, kStem, 0}, {x + 0.0018f, kStem, 0}, kBarRadius, kDarkSteel, 16));
        }
    // The weld where the bar meets the stem, and the head the palm comes down on.
    m.add(ellipsoid({0.0155f, 0.011f, 0.0155f}, 14, 7).move({0, kStem - 0.004f, 0}).tint(kWeld));
    m.add(lathe({{0, kStem + 0.0134f},
                 {0.008f, kStem + 0.012f},
                 {0.0125f, kStem + 0.007f},
                 {0.0125f, kStem + 0.002f},
                 {0, kStem + 0.002f}},
                16)
              .tint(kDarkSteel));
    return m;
}

Ref<SceneObject> buildTool() {
    MeshBuilder mesh = tool();
    const Ref<SceneObject> root = SceneObject::create("T");
    const Ref<SceneObject> body = SceneObject::create("T (malha)", root.get());
    MeshRenderer::addTo(*body, toMesh(mesh, "T"), {Material::lit("T", Color::white(), 0.45f, 0.6f)});
    marker("Ponta", root.get(), {0, 0, 0});
    marker("Topo", root.get(), {0, kStem, 0});
    marker("Lado", root.get(), {kHalfBar, kStem, 0});
    return root;
}

/// Steel in steel: a short scrape as the blade goes in, then the seat.
void seat(Take& take) {
    take.out.add(take.noise(0.5f).band(1800, 7000).resonate(take.about(3100), 14, 4).fade(0.04f, 0.3f), 0.35f);
    take.out.add(sounds::metalClank(take, take.about(880), 0.07f), 0.8f, 0.36f);
    take.out.add(sounds::latch(take, take.about(2400)), 0.5f, 0.38f);
}

/// The heel of the hand on the head: flesh, then the steel ringing through the lock.
void strike(Take& take) {
    take.out.add(sounds::thump(take.about(150), 0.025f)).add(sounds::burst(take, 300, 2200, 0.012f), 0.7f);
    take.out.add(sounds::ring(take.about(1320), 0.09f, {{1, 1, 1}, {2.76f, 0.5f, 0.5f}, {5.4f, 0.3f, 0.25f}}), 0.55f,
                 0.004f);
    take.out.add(sounds::metalClank(take, take.about(420), 0.05f).lowPass(3000), 0.45f, 0.006f);
}

/// A glancing blow off the bar: duller, and the tool rattles in the cylinder.
void miss(Take& take) {
    take.out.add(sounds::thump(take.about(120), 0.03f), 0.8f).add(sounds::burst(take, 200, 1400, 0.02f), 0.6f);
    take.out.add(
        sounds::bounces(take, 3, 0.05f, [&] { return sounds::metalClank(take, take.between(650, 900), 0.02f); }), 0.55f,
        0.03f);
}

/// The cylinder gives: a crunch of broken pins, then the switch turns over.
void turn(Take& take) {
    take.out.add(sounds::crackle(take, 0.18f, 140, 1500, 7000), 0.6f);
    take.out.add(sounds::creak(take, 0.22f, 40, 18, 900), 0.5f, 0.05f);
    take.out.add(sounds::latch(take, take.about(1900)), 0.9f, 0.27f);
    take.out.add(sounds::metalClank(take, take.about(640), 0.06f), 0.5f, 0.29f);
}

/// Out of the pocket and into the hand.
void draw(Take& take) {
    take.out.add(sounds::swish(take, 0.18f, 900, 2600), 0.25f);
    take.out.add(sounds::metalClank(take, take.about(1250), 0.04f), 0.4f, 0.16f);
}

void defineSound(const std::string& name, sounds::Recipe recipe, float seconds) {
    Resources::define<SoundClip>("T/Sons/" + name, [name, sound = sounds::Sound{std::move(recipe), seconds}] {
        return sounds::makeClip(name, sound);
    });
}

} // namespace

void installLockPick() {
    Resources::defineTemplate("T/T", buildTool);
    Resources::define<Material>("T/Materiais/T", [] { return Material::lit("T", Color::white(), 0.45f, 0.6f); });
    defineSound("t_encaixe", seat, 0.6f);
    defineSound("t_batida", strike, 0.4f);
    defineSound("t_erro", miss, 0.45f);
    defineSound("t_giro", turn, 0.55f);
    defineSound("t_pegar", draw, 0.3f);
}

} // namespace content
