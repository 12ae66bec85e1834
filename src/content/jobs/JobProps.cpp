// Nothing in this file is translated: it names objects, and letters the bag.

#include "content/jobs/JobProps.h"

#include "engine/Prelude.h"

#include "content/kit/Export.h"
#include "content/kit/Lettering.h"
#include "content/kit/Shapes.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/kit/Sound.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "game/jobs/services/MarcadoresDoMapa.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace content {
namespace {

using KelsaTrabalhos::MarcadoresDoMapa;
using KelsaTrabalhos::RecursosDaConclusao;

// Both markers take their colours from this pair, so they read as one family.
constexpr Color kGold = Color::hex(0xFFC21F);
constexpr Color kAmber = Color::hex(0xF07A12);

// Makes a root object with a single mesh; the object and its mesh share the name. The shape must
// be finished and tinted by now, since it is turned into a mesh here.
Ref<SceneObject> model(const std::string& name, const MeshBuilder& shape, Asset<Material> material) {
    const Ref<SceneObject> object = SceneObject::create(name);
    const Ref<MeshRenderer> renderer = object->add<MeshRenderer>();
    renderer->setMesh(toMesh(shape, name));
    renderer->setMaterial(std::move(material));
    return object;
}

/// A fat arrow that points down. Markers are unlit, to be found at night, so their shading is painted on.
Ref<SceneObject> pointerMarker() {
    // The tip is at the origin, so placing the marker at a point puts the tip on it. The head is
    // 0.84 wide and 0.5 high, and the shaft goes on up to 0.95.
    const Outline arrow{{0, 0},          {0.42f, 0.5f},  {0.17f, 0.5f}, {0.17f, 0.95f},
                        {-0.17f, 0.95f}, {-0.17f, 0.5f}, {-0.42f, 0.5f}};
    MeshBuilder shape = extrude(arrow, 0.2f, 0.03f);
    // Faces that look along z come out gold, the edges around them amber, and anything slanted a
    // mix of the two.
    shape.tint([](const Vertex& vertex) { return lerp(kAmber, kGold, math::abs(vertex.normal.z)); });
    return model("PointIndicação", shape, Material::unlit("Pointer marker", Color::white()));
}

/// A ring of light on the ground, with dashes around it that show it turning.
Ref<SceneObject> groundMarker() {
    constexpr float kRadius = 1.15f;
    constexpr float kHeight = 1.5f;
    constexpr int kSegments = 40;
    constexpr int kDashes = 6;

    // An open wall with rings at heights 0, 0.525 and 1.5. The middle ring is there for the fade:
    // colours are blended between rings, so two alone would give a straight ramp.
    MeshBuilder shape = lathe({{kRadius, 0}, {kRadius, kHeight * 0.35f}, {kRadius, kHeight}}, kSegments);
    // Opacity falls with the square of the height: 0.55 at the ground, about 0.23 at the middle
    // ring and 0 at the top. This runs before the other parts are added, so they keep their full
    // colour.
    shape.tint(
        [](const Vertex& vertex) { return kGold.withAlpha(0.55f * math::square(1 - vertex.position.y / kHeight)); });
    // Lifted by the thickness of its own tube, so it rests on the ground instead of being half
    // buried.
    shape.add(torus(kRadius, 0.045f, kSegments, 6).move({0, 0.045f, 0}).tint(kGold));
    // One dash is a flat strip that sweeps 36 degrees, from radius 1.31 to 1.45, just above the
    // ground.
    const MeshBuilder dash = surface(
        6, 1, [](float u, float v) { return Quat::euler(0, u * 36, 0) * Vec3(0, 0.05f, kRadius + 0.16f + 0.14f * v); });
    // Six dashes at steps of 60 degrees leave gaps of 24 between them. Each turn works on a copy,
    // so the angles do not add up.
    for (int i = 0; i < kDashes; ++i) shape.add(MeshBuilder(dash).rotate(0, 360.0f * i / kDashes, 0).tint(kAmber));

    const Asset<Material> glow = Material::unlit("Ground marker", Color::white());
    // The wall's fade is in its vertex alpha, which needs a transparent material; being a single
    // sheet, the wall also needs both sides drawn to show its far half.
    glow->makeTransparent();
    glow->makeTwoSided();
    return model("PointAção", shape, glow);
}

/// An insulated box. Its +z face looks away from the courier's back.
Ref<SceneObject> deliveryBag() {
    constexpr Color kRed = Color::hex(0xE63028);
    constexpr Color kWebbing = Color::hex(0x1D1D20);
    constexpr Vec3 kSize{0.42f, 0.44f, 0.32f};
    constexpr Vec3 kCentre{0, -0.07f, 0.08f};
    // Half the height and half the depth: the parts below are placed about the box's own centre,
    // and kCentre is applied once, at the end.
    constexpr float kTop = kSize.y / 2, kOuter = kSize.z / 2;

    MeshBuilder bag = box(kSize, 0.03f, 3).tint(kRed);
    // The lid and the bands are each slightly wider than the box, by 0.014, 0.008 or 0.004, so
    // their faces stand proud of it and do not flicker against it.
    bag.add(box({kSize.x + 0.014f, 0.07f, kSize.z + 0.014f}, 0.025f, 3)
                .move({0, kTop - 0.025f, 0})
                .tint(kRed.scaledRgb(0.82f)));
    bag.add(box({kSize.x + 0.008f, 0.014f, kSize.z + 0.008f}, 0.006f).move({0, kTop - 0.064f, 0}).tint(kWebbing));
    bag.add(box({kSize.x + 0.008f, 0.05f, kSize.z + 0.008f}, 0.02f, 2).move({0, 0.02f - kTop, 0}).tint(kWebbing));
    bag.add(box({kSize.x + 0.004f, 0.026f, kSize.z + 0.004f}, 0.012f).move({0, -0.125f, 0}).tint(Color::grey(0.86f)));
    // Both words are turned half round to face +z and held 0.002 off the surface, for the same
    // reason.
    bag.add(letteringMesh("ENTREGA", 0.052f).rotate(0, 180, 0).move({0, 0.09f, kOuter + 0.002f}));
    bag.add(letteringMesh("JÁ", 0.095f, 0.24f).rotate(0, 180, 0).move({0, -0.035f, kOuter + 0.002f}));
    bag.add(tube({{-0.07f, kTop, 0}, {-0.05f, kTop + 0.04f, 0}, {0.05f, kTop + 0.04f, 0}, {0.07f, kTop, 0}}, 0.009f)
                .tint(kWebbing));

    // Holds just what is repeated on the other flank, here the pocket and the strap on +x.
    // Anything centred or lettered belongs in the bag itself, since the mirror would double it or
    // reverse its letters.
    MeshBuilder side = box({0.03f, 0.15f, 0.2f}, 0.012f, 2).move({kSize.x / 2, -0.01f, 0}).tint(kRed.scaledRgb(0.82f));
    // The straps end in the shoulders, since every chest has its own depth.
    const Path overTheShoulder{
        {0.09f, 0.17f, -kOuter}, {0.1f, 0.235f, -0.22f}, {0.105f, 0.24f, -0.28f}, {0.105f, 0.17f, -0.32f}};
    side.add(sweep(roundedRect({0.045f, 0.012f}, 0.005f, 1), overTheShoulder).tint(kWebbing));
    bag.add(side.addMirrorX());
    // The shift comes last, so it carries every part along, the mirrored ones included.
    return model("BolsaDeEntrega", bag.move(kCentre), Material::lit("Delivery bag", Color::white(), 0.3f));
}

/// A rising call, then a chord that lands as the amount finishes counting.
void completionJingle(sounds::Take& take) {
    using namespace sounds;
    struct Note {
        float at;
        int pitch;
    };
    // Each entry is a start time and a note number for hertzOfNote.
    constexpr Note kCall[] = {{0.25f, 67}, {0.4f, 72},  {0.55f, 76}, {0.7f, 79}, {1, 81},
                              {1.3f, 79},  {1.45f, 77}, {1.6f, 81},  {1.82f, 83}};
    constexpr Note kBass[] = {{0.25f, 48}, {0.7f, 52}, {1, 53}, {1.6f, 55}, {2.1f, 48}};
    // Equal to the start of the last bass note, so that note, the chord and the first chime sound
    // together; change both at once.
    constexpr float kLanding = 2.1f;

    for (const Note note : kCall) take.out.add(mallet(hertzOfNote(note.pitch), 0.16f), 0.7f, note.at);
    for (const Note note : kBass)
        take.out.add(tone(1.2f, hertzOfNote(note.pitch), 5, 1.5f).strike(0.008f, 0.22f).fade(0, 0.2f), 0.5f, note.at);
    for (const int pitch : {64, 67, 72, 76})
        take.out.add(tone(1.9f, hertzOfNote(pitch), 6, 1.6f).strike(0.02f, 0.5f).fade(0, 0.4f), 0.22f, kLanding);
    // The second chime answers 0.09 later, at half the level of the first.
    take.out.add(chime(hertzOfNote(84), 0.35f), 0.7f, kLanding)
        .add(chime(hertzOfNote(91), 0.3f), 0.35f, kLanding + 0.09f);
    // The fade follows the echo so that it also takes in the echo's tail.
    take.out.echo(0.15f, 0.2f).fade(0, 0.5f);
}

} // namespace

void installJobProps() {
    Resources::define<MarcadoresDoMapa>(MarcadoresDoMapa::Caminho, [] {
        const Asset<MarcadoresDoMapa> markers = makeAsset<MarcadoresDoMapa>();
        // The markers are reached through this asset's fields, whereas the bag below is a template
        // with a name of its own.
        markers->m_Indicacao = Resources::buildTemplate(pointerMarker);
        markers->m_Acao = Resources::buildTemplate(groundMarker);
        return markers;
    });
    Resources::defineTemplate("BolsaDeEntrega", deliveryBag);
    Resources::define<RecursosDaConclusao>(RecursosDaConclusao::Caminho, [] {
        const Asset<RecursosDaConclusao> resources = makeAsset<RecursosDaConclusao>();
        resources->m_Musica =
            sounds::makeClip("Trabalho concluido", {completionJingle, 4.5f, sounds::Form::Once, 0.16f});
        resources->m_Fonte = Font::display();
        return resources;
    });
}

} // namespace content
