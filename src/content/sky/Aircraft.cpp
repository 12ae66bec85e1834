/*
 * Models an airliner and a helicopter out of lofted sections, wings, tubes and boxes, and puts
 * them in the scene. The shapes are written in metres with the nose along z, and colour is painted
 * on each piece before it is joined to the rest. addPart then turns and shrinks a finished model
 * into the game's local axes and units, and park gives the root transform the opposite turn and
 * scale, so the two must always use the same scale. The police variant reuses the helicopter's
 * shape and is only defined as a mesh resource.
 */
#include "content/sky/Aircraft.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/vehicles/Bodywork.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

constexpr Color kWhite = Color::hex(0xF2F3F5);
constexpr Color kWingGrey = Color::hex(0xC3C8CF);
constexpr Color kDark = Color::hex(0x23272E);
constexpr Color kGlass = Color::hex(0x1B2C3F);
constexpr Color kAirlineGreen = Color::hex(0x119A6B);
constexpr Color kHelicopterBlue = Color::hex(0x1F5FBF);

/// Metres in one local unit. The game places the navigation lights in those units.
constexpr float kAirlinerScale = 56;
// A rotor blade 5.4 metres long is thus 0.054 local units.
constexpr float kHelicopterScale = 100;

/// A round section of a body, in metres.
struct Station {
    // z is the place along the body and y the height of the section's centre. Unequal half sizes
    // make the section an ellipse.
    float z, y, halfWidth, halfHeight;
};

// Makes a ring of 16 points for each station, smooths the rows of rings and joins them into a
// skin. Every call here lists its stations from front to back.
MeshBuilder body(std::initializer_list<Station> stations) {
    constexpr int kSides = 16;
    std::vector<Path> rings;
    for (const Station& station : stations) {
        Path& ring = rings.emplace_back();
        for (int i = 0; i < kSides; ++i) {
            // Starts at the +x side and climbs: point 4 is at 90 degrees, the top of the section.
            const float degrees = 360.0f * i / kSides;
            ring.push_back({station.halfWidth * math::cosDeg(degrees),
                            station.y + station.halfHeight * math::sinDeg(degrees), station.z});
        }
    }
    return loft(smoothRows(rings, 2));
}

/// A tapered aerofoil between two points of its leading edge.
MeshBuilder wing(Vec3 root, float rootChord, Vec3 tip, float tipChord) {
    // Crossing with forward drops the sweep, so the thickness stays square to the span. For a
    // level wing this points up, for a fin sideways. The tip must not lie straight ahead of or
    // behind the root, where the product would be zero.
    const Vec3 normal = cross(Vec3::forward(), tip - root).normalized();
    const auto section = [&](Vec3 lead, float chord) {
        // The thickest place is 30% of the chord behind the leading edge, and 11% of the chord
        // thick in all. A root chord of 7 metres gives a crest 2.1 metres back and 0.77 thick.
        const Vec3 crest = lead + Vec3::back() * (0.3f * chord), half = normal * (0.055f * chord);
        return Path{lead, crest + half, lead + Vec3::back() * chord, crest - half};
    };
    return loft({section(root, rootChord), section(tip, tipChord)});
}

// Parts on the centre line go into plane. Parts that come in pairs are built once, on the +x side,
// and mirrored at the end.
MeshBuilder airliner() {
    MeshBuilder plane = body({{17, 2, 0.1f, 0.1f},
                              {15.8f, 2.2f, 1.1f, 1},
                              {13, 2.4f, 1.9f, 1.95f},
                              {4, 2.4f, 1.95f, 2},
                              {-6, 2.4f, 1.95f, 2},
                              {-11.5f, 2.7f, 1.2f, 1.3f},
                              {-15.8f, 2.8f, 0.25f, 0.25f}});
    // Done before the fin is added, so that the rule by position sees only the fuselage.
    plane.tint([](const Vertex& vertex) { return vertex.position.z < -10 ? kAirlineGreen : kWhite; });
    plane.add(wing({0, 3.6f, -9.5f}, 5.5f, {0, 10, -14.8f}, 1.9f).tint(kAirlineGreen));

    // The root is 1.2 metres out, inside a fuselage with a half width of 1.95, so no gap shows at
    // the joint.
    MeshBuilder side = wing({1.2f, 1.3f, 4.5f}, 7, {17, 2.4f, -3}, 1.5f).tint(kWingGrey);
    // Begins with the wing tip's point and chord, so the two meet without a step. Change both
    // together.
    side.add(wing({17, 2.4f, -3}, 1.5f, {17.5f, 4.2f, -4.4f}, 0.6f).tint(kAirlineGreen));
    side.add(wing({0.5f, 3, -11.8f}, 3.3f, {6.5f, 3.5f, -15.2f}, 1.1f).tint(kWingGrey));
    // Shaped around x = 0 and then moved out to its place under the wing.
    side.add(body({{5.6f, 0.3f, 0.9f, 0.9f}, {4.4f, 0.3f, 1.05f, 1.05f}, {1.6f, 0.4f, 0.55f, 0.55f}})
                 .tint(kAirlineGreen)
                 .move({5.4f, 0, 0}));
    // One long strip stands for the row of windows. At this height the fuselage section is about
    // 1.87 metres from the centre, so a strip centred at 1.9 shows just outside it.
    side.add(beam({1.9f, 2.95f, 11.5f}, {1.9f, 2.95f, -6.5f}, {0.08f, 0.3f}).tint(kGlass));
    return plane.add(side.addMirrorX());
}

/// The helicopter's colours: its belly, its body above the windows' line and a band between them.
struct HelicopterScheme {
    // The belly colour also goes on the fins, the stabilisers and the hump on the roof.
    Color belly, body, band;
};

MeshBuilder helicopter(const HelicopterScheme& scheme = {kWhite, kHelicopterBlue, kHelicopterBlue}) {
    MeshBuilder cabin = body({{3.3f, -0.4f, 0.1f, 0.1f},
                              {2.7f, -0.2f, 0.7f, 0.65f},
                              {1.3f, 0.05f, 1, 1.2f},
                              {-0.9f, 0.1f, 0.95f, 1.15f},
                              {-2.6f, 0.6f, 0.38f, 0.45f},
                              {-8.2f, 0.85f, 0.13f, 0.16f}});
    // The tests run in order, so a later one sees only what the earlier ones left. At height 0.5 a
    // point at z = 2 is glass and one at z = -1 is body. The band is what lies from -0.3 to -0.05
    // at or behind z = 0.
    cabin.tint([&](const Vertex& vertex) {
        const Vec3 point = vertex.position;
        if (point.y < -0.3f) return scheme.belly;
        if (point.z > 0 && point.y < 0.95f) return kGlass;
        return point.y < -0.05f ? scheme.band : scheme.body;
    });
    cabin.add(ellipsoid({0.55f, 0.45f, 1.5f}).move({0, 1.25f, -0.5f}).tint(scheme.belly));
    cabin.add(cylinder({0, 1.4f, 0}, {0, 2.1f, 0}, 0.1f).tint(kDark));
    cabin.add(wing({0, 0.85f, -7.1f}, 1, {0, 2.85f, -7.75f}, 0.45f).tint(scheme.belly));
    cabin.add(wing({0, 0.85f, -7.4f}, 0.8f, {0, 0.1f, -7.95f}, 0.4f).tint(scheme.belly));

    MeshBuilder side = wing({0, 0.85f, -5.2f}, 0.65f, {1.25f, 1.2f, -5.3f}, 0.45f).tint(scheme.belly);
    // A landing skid. The struts below end on this line at x = 1.05, y = -1.6, so moving it means
    // moving them too.
    side.add(tube({{1.05f, -1.35f, 2.5f}, {1.05f, -1.6f, 2}, {1.05f, -1.6f, -1.4f}}, 0.06f).tint(kDark));
    for (float z : {1.2f, -0.8f})
        side.add(tube({{0.5f, -0.9f, z}, {0.95f, -1.15f, z}, {1.05f, -1.6f, z}}, 0.05f).tint(kDark));
    return cabin.add(side.addMirrorX());
}

/// A state police aircraft: dark above a white belly, a red band between, the force's name on the cabin and the tail
/// boom, and a searchlight pod under the nose.
MeshBuilder policeHelicopter() {
    constexpr Color kPoliceDark = Color::hex(0x1a1d24), kPoliceRed = Color::hex(0xc81e1e);
    MeshBuilder model = helicopter({kWhite, kPoliceDark, kPoliceRed});
    // A copy of three of the cabin's stations, used only to lay the lettering on and never added
    // to the model. It must follow any change to those in helicopter(), and so must the boom
    // below.
    const MeshBuilder skin = body({{1.3f, 0.05f, 1, 1.2f}, {-0.9f, 0.1f, 0.95f, 1.15f}, {-2.6f, 0.6f, 0.38f, 0.45f}});
    // Lettering painted on a vehicle stays Portuguese, as on the cars.
    model.add(flankLettering(skin, "POLÍCIA", {-1.55f, 0.28f}, 0.24f).tint(kWhite)); // not translated
    const MeshBuilder boom = body({{-2.6f, 0.6f, 0.38f, 0.45f}, {-8.2f, 0.85f, 0.13f, 0.16f}});
    model.add(flankLettering(boom, "190", {-4.4f, 0.72f}, 0.22f).tint(kWhite));
    model.add(cylinder({0, -0.55f, 2.2f}, {0, -0.75f, 2.2f}, 0.16f).tint(kDark));
    return model;
}

/// Flat, turning about y.
MeshBuilder rotor(float radius, float chord) {
    MeshBuilder blades = cylinder({0, -0.06f, 0}, {0, 0.06f, 0}, chord);
    // Two bars across the whole diameter, at right angles, make four blades.
    for (float degrees : {0, 90}) blades.add(box({2 * radius, 0.04f, chord}).rotate(0, degrees, 0));
    return blades.tint(kDark);
}

/// The game's aircraft have their nose along local y and their top along local z.
Quat upright() {
    // Sends local y to world z and local z to world y. A rotation cannot swap two axes alone, so x
    // is reversed as well.
    return Quat::look(Vec3::up(), Vec3::forward());
}

/// Takes a model in metres, nose along z, into those axes and units.
Ref<Transform> addPart(Ref<SceneObject> parent, std::string name, MeshBuilder model, float scale,
                       const Asset<Material>& material, Vec3 position = {}) {
    const Ref<SceneObject> part = SceneObject::create(name, parent);
    MeshRenderer::addTo(*part, toMesh(model.rotate(upright().inverse()).scale(1 / scale), name), {material});
    // The position is in metres and model axes too, so it gets the same conversion: the rotor's
    // 2.1 metres up become 0.021 along local z.
    part->transform()->setLocalPosition(upright().inverse() * position / scale);
    return part->transform();
}

// Undoes the conversion made by addPart. Parts hung below the aircraft inherit this pose and
// scale, so only the root is parked.
void park(Ref<Transform> aircraft, float scale) {
    aircraft->setLocalPose({0, -200, 0}, upright());
    aircraft->setLocalScale(Vec3::one() * scale);
}

} // namespace

void installPoliceHelicopter() {
    Resources::define<Mesh>(kPoliceHelicopterBody, [] {
        return toMesh(policeHelicopter().rotate(upright().inverse()).scale(1 / kHelicopterScale), "Helicoptero");
    });
}

void addAircraft(Ref<SceneObject> world) {
    // White, so that the colours tinted into the meshes show unchanged.
    const Asset<Material> paint = Material::lit("Aeronave", Color::white(), 0.55f);
    park(addPart(world, "Aviao1", airliner(), kAirlinerScale, paint), kAirlinerScale);

    const Ref<Transform> chopper = addPart(world, "Helicoptero", helicopter(), kHelicopterScale, paint);
    addPart(chopper->object(), "Helice Principal", rotor(5.4f, 0.3f), kHelicopterScale, paint, {0, 2.1f, 0});
    // Turned a quarter about z, so that this rotor spins about the sideways axis.
    addPart(chopper->object(), "HeliceTraseira", rotor(0.9f, 0.14f).rotate(0, 0, 90), kHelicopterScale, paint,
            {0.25f, 0.9f, -7.9f});
    park(chopper, kHelicopterScale);
}

} // namespace content
