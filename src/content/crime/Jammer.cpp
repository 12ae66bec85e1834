// Nothing in this file is translated: it names objects and sounds.

#include "content/crime/Jammer.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/kit/Sound.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace content {
namespace {

using sounds::Form;
using sounds::Signal;
using sounds::Take;

// The case is 0.13 m across with its bumper, the LEDs run down its face's +x edge, and the antennas rise 0.03 m over
// its top: the whole device fills 0.13 x 0.17 x 0.055 m around its origin, longest side up, screen toward +z.
constexpr float kHalfWidth = 0.0645f;
constexpr float kBottom = -0.085f;
constexpr float kTop = 0.055f;
constexpr float kHalfDepth = 0.0275f;
/// The screen sits toward the LEDs' edge, leaving the other lower corner to the button.
constexpr float kScreenX = 0.012f;
constexpr Vec3 kButtonAt{-0.035f, 0.009f, kHalfDepth - 0.0015f};
// A little over the bumper's bottom, so that the case reads as standing on its longest side the right way up.
constexpr float kAntennaTop = 0.0858f;

constexpr Color kShell = Color::hex(0x2A2D31);
constexpr Color kShellEdge = Color::hex(0x1A1C1F);
constexpr Color kBezel = Color::hex(0x121315);
constexpr Color kRubber = Color::hex(0x0E0F10);
constexpr Color kCollar = Color::hex(0x8A8F95);
constexpr Color kButton = Color::hex(0xC8281E);
constexpr Color kButtonRing = Color::hex(0x5A5F66);
constexpr Color kVent = Color::hex(0x0B0C0D);
constexpr Color kStripe = Color::hex(0xE0A419);

MeshBuilder tinted(MeshBuilder m, Color color) {
    m.tint(color);
    return m;
}

/// The shell with its bezel, vents, button and antennas, in one mesh under the case material.
MeshBuilder shell() {
    const float height = kTop - kBottom, middle = (kTop + kBottom) / 2;
    MeshBuilder m;
    m.add(tinted(box({kHalfWidth * 2, height, kHalfDepth * 2 - 0.004f}, 0.006f, 3), kShell).move({0, middle, 0}));
    // A rubber bumper round the edge, a little proud of both faces.
    m.add(tinted(box({kHalfWidth * 2 + 0.001f, height + 0.001f, 0.012f}, 0.005f, 2), kShellEdge)
              .move({0, middle, kHalfDepth - 0.0065f}));
    m.add(tinted(box({kHalfWidth * 2 + 0.001f, height + 0.001f, 0.012f}, 0.005f, 2), kShellEdge)
              .move({0, middle, -kHalfDepth + 0.0065f}));
    // The screen's bezel, and a yellow warning stripe under it.
    m.add(tinted(box({0.064f, 0.04f, 0.002f}, 0.002f), kBezel).move({kScreenX, 0.027f, kHalfDepth - 0.0008f}));
    m.add(tinted(box({0.064f, 0.004f, 0.001f}), kStripe).move({kScreenX, 0.0025f, kHalfDepth - 0.0004f}));
    // The button in a steel ring beside the screen's lower corner, where the right thumb comes over the edge.
    m.add(tinted(cylinder({0, 0, 0}, {0, 0, 0.003f}, 0.0125f, 20), kButtonRing).move(kButtonAt));
    m.add(tinted(cylinder({0, 0, 0}, {0, 0, 0.0035f}, 0.0095f, 20), kButton).move(kButtonAt));
    // Vents over the fan, front and back.
    for (int i = 0; i < 6; ++i) {
        const float y = -0.072f + i * 0.0062f;
        m.add(tinted(box({0.05f, 0.0026f, 0.001f}, 0.0006f), kVent).move({0.006f, y, kHalfDepth - 0.0004f}));
    }
    for (int i = 0; i < 12; ++i) {
        const float y = -0.07f + i * 0.0095f;
        m.add(tinted(box({0.09f, 0.004f, 0.001f}, 0.001f), kVent).move({0, y, -kHalfDepth + 0.0004f}));
    }
    // Four stubby antennas: a steel collar and a rubber whip each.
    for (const float x : {-0.045f, -0.016f, 0.016f, 0.045f}) {
        m.add(tinted(cylinder({x, kTop - 0.002f, 0}, {x, kTop + 0.006f, 0}, 0.0062f, 14), kCollar));
        m.add(tinted(cylinder({x, kTop + 0.006f, 0}, {x, kAntennaTop - 0.004f, 0}, 0.0048f, 12, Caps::None), kRubber));
        m.add(tinted(ellipsoid({0.0048f, 0.004f, 0.0048f}, 12, 6), kRubber).move({x, kAntennaTop - 0.004f, 0}));
    }
    return m;
}

void part(const char* name, const SceneEntity* parent, MeshBuilder mesh, Color color, float smoothness = 0.3f) {
    const Ref<SceneObject> object = SceneObject::create(name, parent);
    MeshRenderer::addTo(*object, toMesh(mesh, name), {Material::lit(name, color, smoothness)});
}

Ref<SceneObject> buildJammer() {
    const Ref<SceneObject> root = SceneObject::create("Bloqueador");
    // The screen first and the LEDs next: the case is the last part, the one the game sizes the device by.
    part("Tela", root.get(), box({0.056f, 0.028f, 0.0012f}).move({kScreenX, 0.027f, kHalfDepth - 0.0001f}),
         Color::hex(0x2C3A2A), 0.6f);
    // Twenty LEDs in a column down the face's +x edge, domed and standing out of it, where he sees them light.
    for (int i = 0; i < 20; ++i) {
        const float y = kTop - 0.012f - i * 0.0062f;
        MeshBuilder led = ellipsoid({0.0042f, 0.0021f, 0.0022f}, 10, 5);
        part(("Led_" + std::to_string(i)).c_str(), root.get(),
             led.move({kHalfWidth - 0.0085f, y, kHalfDepth - 0.0004f}), Color::hex(0x3A0C0A), 0.7f);
    }
    part("Caixa", root.get(), shell(), Color::white(), 0.35f);
    return root;
}

Asset<Material> glowing(std::string name, Color color, Color glow, float smoothness) {
    Asset<Material> material = Material::lit(std::move(name), color, smoothness);
    material->setEmission(glow);
    return material;
}

/// A dark box with its antennas, the green screen and a column of red LEDs, on a clear ground.
Asset<Sprite> icon() {
    Painter p(128, 128, Color(0, 0, 0, 0));
    // Drawn from the top left, as the icon is read.
    const auto rect = [&p](float x0, float y0, float x1, float y1, Color color, float radius = 0) {
        p.rect({x0, 128 - y1}, {x1, 128 - y0}, color, radius);
    };
    const auto dot = [&p](float x, float y, float radius, Color color) { p.circle({x, 128 - y}, radius, color); };
    for (const float x : {34.f, 54.f, 74.f, 94.f}) {
        rect(x - 4, 6, x + 4, 26, Color::hex(0x101113), 4);
        rect(x - 5, 22, x + 5, 28, Color::hex(0x8A8F95), 2);
    }
    rect(20, 26, 108, 122, Color::hex(0x101113), 12);
    rect(23, 29, 105, 119, Color::hex(0x2F3338), 10);
    rect(30, 36, 86, 60, Color::hex(0x0C0D0E), 4);
    rect(33, 39, 83, 57, Color::hex(0x9FD25C), 3);
    p.text("JAM", {58, 128 - 48}, 13, Color::hex(0x163018));
    rect(30, 64, 86, 67, Color::hex(0xE0A419));
    dot(42, 86, 10, Color::hex(0x5A5F66));
    dot(42, 86, 7.5f, Color::hex(0xD62E22));
    for (int i = 0; i < 9; ++i) dot(97, 37 + i * 9.5f, 3, i < 5 ? Color::hex(0xFF4A36) : Color::hex(0x4A1410));
    for (int i = 0; i < 4; ++i) rect(58, 80 + i * 8.f, 86, 84 + i * 8.f, Color::hex(0x0B0C0D), 2);
    return Sprite::create(toTexture(p));
}

/// A plastic key going down, and the short beep it answers with.
void key(Take& take) {
    take.out.add(sounds::burst(take, 1800, 6000, 0.006f), 0.5f);
    take.out.add(sounds::tone(0.07f, take.about(2700, 0.02f), 3, 0.4f).strike(0.002f, 0.05f), 0.45f, 0.012f);
}

/// A relay snaps in and the device chirps up in two steps.
void switchOn(Take& take) {
    take.out.add(sounds::latch(take, take.about(2100)), 0.6f);
    take.out.add(sounds::tone(0.09f, 1760, 3, 0.4f).strike(0.003f, 0.08f), 0.5f, 0.05f);
    take.out.add(sounds::tone(0.14f, 2640, 3, 0.4f).strike(0.003f, 0.12f), 0.5f, 0.15f);
    take.out.add(take.noise(0.3f).band(300, 2500).fade(0.08f, 0.15f), 0.08f, 0.05f);
}

/// The chirp falling, the fan running down, the relay letting go.
void switchOff(Take& take) {
    take.out.add(sounds::glide(
                     0.3f, [](float t) { return 2600 - 3200 * t; }, 3, 0.4f)
                     .fade(0.005f, 0.12f),
                 0.45f);
    take.out.add(take.noise(0.35f).band(200, 1200).fade(0.01f, 0.3f), 0.12f, 0.05f);
    take.out.add(sounds::latch(take, take.about(1700)), 0.55f, 0.3f);
}

/// A small fan behind the vents: its blades' buzz over a breath of air.
void fan(Take& take) {
    take.out.add(take.drone(take.fitted(210), 6, 0.55f), 0.35f);
    take.out.add(take.drone(take.fitted(420), 2, 0.4f), 0.1f);
    take.out.add(take.noise().band(400, 3800), 0.5f);
}

/// The radio hiss of a drowned band, wavering.
void hiss(Take& take) {
    Signal s = take.noise().band(1500, 9000);
    s.multiply(take.drift(3, 0.65f, 1.0f));
    take.out.add(s, 0.7f);
    take.out.add(take.noise().band(5000, 12000), 0.25f);
}

void defineSound(const std::string& name, sounds::Recipe recipe, float seconds, Form form, float rms) {
    Resources::define<SoundClip>(
        "Bloqueador/Sons/" + name,
        [name, sound = sounds::Sound{std::move(recipe), seconds, form, rms}] { return sounds::makeClip(name, sound); });
}

} // namespace

void installJammer() {
    Resources::defineTemplate("Bloqueador/Bloqueador", buildJammer);
    const std::string folder = "Bloqueador/Materiais/";
    Resources::define<Material>(folder + "Bloqueador",
                                [] { return Material::lit("Bloqueador", Color::white(), 0.35f); });
    Resources::define<Material>(folder + "Bloqueador led aceso", [] {
        return glowing("Bloqueador led aceso", Color::hex(0xFF5A44), Color::hex(0xFF3A22) * 2.4f, 0.8f);
    });
    Resources::define<Material>(folder + "Bloqueador led apagado",
                                [] { return Material::lit("Bloqueador led apagado", Color::hex(0x3A0C0A), 0.7f); });
    Resources::define<Material>(folder + "Bloqueador tela acesa", [] {
        return glowing("Bloqueador tela acesa", Color::hex(0xA6D86A), Color::hex(0x8CC850) * 0.9f, 0.6f);
    });
    Resources::define<Material>(folder + "Bloqueador tela apagada",
                                [] { return Material::lit("Bloqueador tela apagada", Color::hex(0x2C3A2A), 0.6f); });
    defineSound("bloqueador_tecla", key, 0.12f, Form::Once, 0.2f);
    defineSound("bloqueador_liga", switchOn, 0.36f, Form::Once, 0.2f);
    defineSound("bloqueador_desliga", switchOff, 0.4f, Form::Once, 0.2f);
    defineSound("bloqueador_ventoinha", fan, 2, Form::Loop, 0.16f);
    defineSound("bloqueador_chiado", hiss, 2, Form::Loop, 0.16f);
    Resources::define<Sprite>("Inventario/bloqueador", icon);
}

} // namespace content
