// Nothing in this file is translated: it names objects.

#include "content/jobs/Escada.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using namespace ladder;

enum Slot { kAluminium, kRubber, kMarked };

constexpr Color kLabel = Color::hex(0xF2C21B);
constexpr Color kLock = Color::hex(0xE8641C);
constexpr Color kRope = Color::hex(0xE9D36A);

/// A C-channel rail: the web outside, the flanges turned in towards the rungs.
struct Rail {
    float depth = 0.076f;  // along z, the face seen from the side
    float flange = 0.03f;  // along x
    float metal = 0.0035f; // wall thickness
};

constexpr Rail kRail;
constexpr float kBaseRails = kWidth / 2 - kRail.flange / 2;
constexpr float kFlyRails = kBaseRails - 0.03f;
constexpr float kSectionLength = 3.66f;
constexpr float kBaseBottom = 0.045f;
constexpr float kRungRadius = 0.0165f;

void addRail(MeshBuilder& mesh, float x, float z, float bottom, float top) {
    const float side = x < 0 ? -1.f : 1.f;
    const float web = x + side * (kRail.flange / 2 - kRail.metal / 2);
    mesh.add(boxBetween({web - kRail.metal / 2, bottom, z - kRail.depth / 2},
                        {web + kRail.metal / 2, top, z + kRail.depth / 2}, 0.001f),
             kAluminium);
    for (const float face : {-1.f, 1.f}) {
        const float fz = z + face * (kRail.depth / 2 - kRail.metal / 2);
        mesh.add(boxBetween({x - kRail.flange / 2, bottom, fz - kRail.metal / 2},
                            {x + kRail.flange / 2, top, fz + kRail.metal / 2}, 0.001f),
                 kAluminium);
        // The lip along the flange's inner edge that stiffens it.
        const float edge = x - side * (kRail.flange / 2 - 0.002f);
        const float lz = z + face * (kRail.depth / 2 - 0.009f);
        mesh.add(boxBetween({edge - 0.002f, bottom, lz - 0.006f}, {edge + 0.002f, top, lz + 0.006f}), kAluminium);
    }
}

/// Where a section's rungs end: at the outer webs, through which they are swaged.
float rungEnd(float rails) {
    return rails + kRail.flange / 2 - kRail.metal;
}

/// Round rungs with a flat, ribbed tread on top, swaged through both webs.
void addRung(MeshBuilder& mesh, float y, float z, float halfSpan) {
    mesh.add(cylinder({-halfSpan, y, z}, {halfSpan, y, z}, kRungRadius, 10), kAluminium);
    for (int rib = -1; rib <= 1; ++rib)
        mesh.add(box({halfSpan * 2 - 0.06f, 0.003f, 0.004f}).move({0, y + kRungRadius - 0.0005f, z + rib * 0.008f}),
                 kAluminium);
    for (const float side : {-1.f, 1.f})
        mesh.add(cylinder({side * halfSpan, y, z}, {side * (halfSpan + kRail.metal + 0.003f), y, z},
                          kRungRadius + 0.004f, 10),
                 kAluminium);
}

/// The rung heights of a section whose rails run from `bottom` to `top`, on the ladder's common pitch.
std::vector<float> rungsBetween(float bottom, float top) {
    std::vector<float> heights;
    for (float y = kRungPitch; y < top - 0.07f; y += kRungPitch)
        if (y > bottom + 0.1f) heights.push_back(y);
    return heights;
}

MeshBuilder modelLadder(bool extended) {
    MeshBuilder mesh;
    const float length = extended ? kExtendedLength : kRetractedLength;
    const float baseTop = kBaseBottom + kSectionLength;
    const float flyBottom = length - kSectionLength;
    const float flyZ = kFlyAhead;

    // The base section, which the climber stands on first.
    for (const float side : {-1.f, 1.f}) addRail(mesh, side * kBaseRails, 0, kBaseBottom, baseTop);
    for (const float y : rungsBetween(kBaseBottom, baseTop)) addRung(mesh, y, 0, rungEnd(kBaseRails));

    // The fly section, narrower, sliding in guides along the base's front flanges.
    for (const float side : {-1.f, 1.f}) addRail(mesh, side * kFlyRails, flyZ, flyBottom, length);
    const std::vector<float> flyRungs = rungsBetween(flyBottom, length);
    for (const float y : flyRungs) addRung(mesh, y, flyZ, rungEnd(kFlyRails));

    for (const float side : {-1.f, 1.f}) {
        // Guides: the base's top ones hold the fly, the fly's bottom ones ride on the base.
        const float between = (kBaseRails + kFlyRails) / 2 * side;
        mesh.add(box({0.07f, 0.09f, flyZ + kRail.depth + 0.012f}, 0.004f).move({between, baseTop - 0.06f, flyZ / 2}),
                 kAluminium);
        mesh.add(box({0.06f, 0.07f, 0.03f}, 0.004f).move({between, flyBottom + 0.06f, flyZ / 2}), kAluminium);

        // Swivel shoes with their rubber treads, and caps on the fly's rail ends.
        const float x = side * kBaseRails;
        mesh.add(boxBetween({x - 0.022f, 0.018f, -0.05f}, {x + 0.022f, kBaseBottom + 0.07f, 0.05f}, 0.004f),
                 kAluminium);
        mesh.add(cylinder({x - 0.026f, kBaseBottom + 0.02f, 0}, {x + 0.026f, kBaseBottom + 0.02f, 0}, 0.012f, 8),
                 kAluminium);
        mesh.add(boxBetween({x - 0.028f, 0, -0.065f}, {x + 0.028f, 0.02f, 0.065f}, 0.006f), kRubber);
        mesh.add(boxBetween({side * kFlyRails - 0.02f, length - 0.05f, flyZ - kRail.depth / 2 - 0.004f},
                            {side * kFlyRails + 0.02f, length + 0.005f, flyZ + kRail.depth / 2 + 0.004f}, 0.006f),
                 kRubber);
        mesh.add(boxBetween({x - 0.018f, baseTop - 0.02f, -kRail.depth / 2 - 0.003f},
                            {x + 0.018f, baseTop + 0.01f, kRail.depth / 2 + 0.003f}, 0.004f),
                 kRubber);

        // The rung locks, hooked from the fly over a base rung.
        if (flyRungs.size() > 1) {
            const float y = flyRungs[1];
            const float lock = side * (kFlyRails - kRail.flange / 2 - 0.03f);
            mesh.add(box({0.035f, 0.12f, 0.035f}, 0.008f).tint(kLock).move({lock, y - 0.02f, flyZ - 0.035f}), kMarked);
            mesh.add(box({0.03f, 0.035f, 0.05f}, 0.008f).tint(kLock).move({lock, y - 0.085f, flyZ - 0.06f}), kMarked);
        }

        // The duty rating and warnings on the outside of each base rail, at eye height as he stands at the foot.
        const float out = side * (kBaseRails + kRail.flange / 2 + 0.0006f);
        mesh.add(box({0.0012f, 0.32f, 0.06f}).tint(kLabel).move({out, 1.45f, 0}), kMarked);
        mesh.add(box({0.0014f, 0.05f, 0.06f}).tint(Color::hex(0x202020)).move({out, 1.56f, 0}), kMarked);
        mesh.add(box({0.0014f, 0.09f, 0.044f}).tint(Color::hex(0xF4F4F0)).move({out, 1.0f, 0}), kMarked);
    }

    // The halyard: tied to the fly's bottom rung, over the pulley on the base's top rung, down to a low base rung.
    const float pulleyY = rungsBetween(kBaseBottom, baseTop).back() + 0.05f;
    mesh.add(cylinder({-0.012f, pulleyY, 0.02f}, {0.012f, pulleyY, 0.02f}, 0.035f, 12), kAluminium);
    if (!flyRungs.empty()) {
        const float tied = flyRungs.front();
        mesh.add(cylinder({0.02f, tied, flyZ - 0.012f}, {0.02f, pulleyY + 0.03f, 0.05f}, 0.0055f, 6).tint(kRope),
                 kMarked);
    }
    mesh.add(cylinder({0.02f, pulleyY + 0.03f, -0.012f}, {0.03f, 3 * kRungPitch, -0.022f}, 0.0055f, 6).tint(kRope),
             kMarked);
    mesh.add(torus(0.02f, 0.006f, 10, 5).rotate(0, 0, 90).tint(kRope).move({0.03f, 3 * kRungPitch, -0.01f}), kMarked);
    return mesh;
}

} // namespace

Ref<SceneObject> buildExtensionLadder(const std::string& name, const SceneEntity* parent, bool extended) {
    const Ref<SceneObject> root = SceneObject::create(name, parent);
    const Ref<SceneObject> model = SceneObject::create("Escada de aluminio", root.get());
    MeshRenderer::addTo(*model, toMesh(modelLadder(extended), extended ? "Escada estendida" : "Escada recolhida"),
                        {Material::lit("Aluminio da escada", Color::hex(0xD4D8DD), 0.5f, 0.6f),
                         Material::lit("Borracha da escada", Color::hex(0x1C1C1E), 0.15f),
                         Material::lit("Marcas da escada", Color::white(), 0.35f)});
    return root;
}

void installLadder() {
    Resources::defineTemplate("Eletricista/Escada", [] { return buildExtensionLadder("Escada", nullptr, true); });
    Resources::defineTemplate("Eletricista/Escada recolhida",
                              [] { return buildExtensionLadder("Escada", nullptr, false); });
}

} // namespace content
