// The humanoid kit's arms: a pistol, a rifle and a rocket launcher modelled by code, the rocket, the muzzle's,
// the burst's and the bullet's effects, shells and magazines, the HUD's icons, and the item database.
// Nothing in this file is translated: the kit never shows its items' names or descriptions.
#include "content/kit/CornerShading.h"
#include "content/kit/Export.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/kits/PelvraContent.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/TemplateUse.h"
#include "engine/ui/Sprite.h"
#include "game/kits/pelvra/InventoryDatabase.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/items/ItemPickup.h"
#include "game/kits/pelvra/weapons/ProjectileBase.h"

namespace content::pelvra {
namespace {

using Pelvra::Core::ItemPickup;
using Pelvra::Core::Scriptables::InventoryDatabase;
using Pelvra::Core::Scriptables::ItemType;
using Pelvra::Weapon::ProjectileBase;
using Pelvra::Weapon::WeaponBase;

// These strings are lookup keys: defineArms registers a recipe under each one, and buildWeapon and
// buildRocket load by the same constant, so a path typed out by hand in one place would break the
// link between them. kSounds is different: it is a prefix, and its closing slash matters because
// sound() glues the name straight on.
constexpr const char* kWeaponGraphPath = "Kits/Pelvra/Armas/Controlador";
constexpr const char* kExplosionPath = "Kits/Pelvra/Efeitos/Explosao";
constexpr const char* kBulletHolePath = "Prefabs/Particles/BulletHole";
constexpr const char* kShellPath = "Kits/Pelvra/Armas/Capsula";
constexpr const char* kSounds = "Kits/Pelvra/Sons/";

// Slot 0 is blued steel, slot 1 polymer, wood and paint.
constexpr int kSteel = 0, kMatt = 1;

// The name may carry a folder of its own: "Pistola/Tiro" becomes "Kits/Pelvra/Sons/Pistola/Tiro".
// The view is turned into a std::string first because a plain C string and a string_view cannot be
// joined with +.
Asset<SoundClip> sound(std::string_view name) {
    return Resources::load<SoundClip>(kSounds + std::string(name));
}

// The order is a contract with the meshes: element 0 answers kSteel and element 1 answers kMatt,
// the slots given to each add() in the models. Both are white so that the tints on the parts
// supply the colour.
std::vector<Asset<Material>> weaponMaterials() {
    return {Material::lit("Aco das armas do kit", Color::white(), 0.62f, 0.85f),
            Material::lit("Polimero das armas do kit", Color::white(), 0.28f)};
}

/// A compact pistol, grip at the origin and muzzle along +z: slide, frame, angled grip, guard and sights.
MeshBuilder pistolMesh() {
    // Each part is shaped round the origin and then moved into place, in metres. The slide, 0.19
    // long and centred at z 0.06, runs from -0.035 to 0.155, and the bore's dark disc ends at
    // 0.158. kPistol's muzzle, at 0.165, has to stay just ahead of that if the slide ever changes
    // length.
    const Color slide = Color::hex(0x2b2e33), frame = Color::hex(0x1b1c1e), grip = Color::hex(0x26231f);
    MeshBuilder gun;
    gun.add(box({0.03f, 0.033f, 0.19f}, 0.004f).tint(slide).move({0, 0.046f, 0.06f}), kSteel);
    // Six darker ribs from z -0.02 to 0.01. They are 0.031 wide on a slide of 0.03, so each stands
    // half a millimetre proud on either side; at equal width the faces would coincide and flicker.
    for (int cut = 0; cut < 6; ++cut)
        gun.add(box({0.031f, 0.02f, 0.003f}).tint(slide.scaledRgb(0.6f)).move({0, 0.05f, -0.02f + 0.006f * cut}),
                kSteel);
    gun.add(cylinder({0, 0.046f, 0.15f}, {0, 0.046f, 0.158f}, 0.008f, 12).tint(Color::hex(0x111214)), kSteel);
    gun.add(box({0.026f, 0.024f, 0.17f}, 0.004f).tint(frame).move({0, 0.02f, 0.055f}), kMatt);
    gun.add(box({0.028f, 0.11f, 0.045f}, 0.008f).tint(grip).rotate(-14, 0, 0).move({0, -0.038f, -0.012f}), kMatt);
    // The ring is turned before it is scaled, so 0.8 lowers its height and 1.2 stretches it along
    // the barrel. With the two calls swapped, the factors would act on other axes of the ring.
    gun.add(torus(0.022f, 0.004f, 16, 6).tint(frame).rotate(0, 0, 90).scale({1, 0.8f, 1.2f}).move({0, 0.0f, 0.035f}),
            kMatt);
    gun.add(box({0.004f, 0.018f, 0.006f}).tint(Color::hex(0x3a3c40)).move({0, 0.004f, 0.03f}), kSteel);
    gun.add(box({0.006f, 0.006f, 0.006f}).tint(Color::hex(0xd8d2b0)).move({0, 0.066f, 0.145f}), kSteel);
    gun.add(box({0.02f, 0.007f, 0.008f}).tint(slide).move({0, 0.066f, -0.025f}), kSteel);
    // Baked once the last part is in, so that the shading takes in the whole gun; a part added
    // after this call would go without it.
    bakeCornerShading(gun);
    return gun;
}

/// A carbine: receiver, free-float handguard, barrel and brake, curved magazine, grip, folding stock and a red-dot.
MeshBuilder rifleMesh() {
    // The pieces meet end to end along z: the receiver stops at 0.24, a centimetre inside the
    // handguard, which runs from 0.23 to 0.49, where the barrel begins. The brake ends at 0.72, a
    // centimetre short of kRifle's muzzle at 0.73. Lengthening one piece means shifting those in
    // front of it and the recipe's muzzle too.
    const Color steel = Color::hex(0x2f3236), tan = Color::hex(0x8c7a5a), black = Color::hex(0x1a1b1d);
    MeshBuilder gun;
    gun.add(box({0.05f, 0.07f, 0.32f}, 0.006f).tint(steel).move({0, 0.05f, 0.08f}), kSteel);
    gun.add(box({0.056f, 0.062f, 0.26f}, 0.01f).tint(tan).move({0, 0.052f, 0.36f}), kMatt);
    // Slot centres go from 0.27 to 0.45 in steps of 0.045. Each is 0.03 long, so they cover 0.255
    // to 0.465 and stay within the handguard; a sixth would reach 0.51 and hang past its end.
    for (int slot = 0; slot < 5; ++slot)
        gun.add(box({0.058f, 0.012f, 0.03f}).tint(tan.scaledRgb(0.6f)).move({0, 0.052f, 0.27f + 0.045f * slot}), kMatt);
    gun.add(cylinder({0, 0.055f, 0.49f}, {0, 0.055f, 0.66f}, 0.011f, 12).tint(steel), kSteel);
    gun.add(cylinder({0, 0.055f, 0.66f}, {0, 0.055f, 0.72f}, 0.016f, 10).tint(black), kSteel);
    gun.add(box({0.014f, 0.012f, 0.42f}).tint(black).move({0, 0.092f, 0.2f}), kSteel);
    gun.add(box({0.03f, 0.035f, 0.07f}, 0.006f).tint(black).move({0, 0.115f, 0.1f}), kSteel);
    gun.add(cylinder({0, 0.12f, 0.06f}, {0, 0.12f, 0.14f}, 0.016f, 12).tint(black), kSteel);
    gun.add(cylinder({0, 0.12f, 0.14f}, {0, 0.12f, 0.142f}, 0.013f, 12).tint(Color::hex(0x7a2b22)), kSteel);
    // The curved magazine, a few segments bending forward as it goes down.
    for (int piece = 0; piece < 4; ++piece)
        gun.add(box({0.03f, 0.05f, 0.075f}, 0.004f)
                    .tint(tan.scaledRgb(0.9f))
                    .rotate(-8.f * float(piece), 0, 0)
                    .move({0, -0.005f - 0.046f * piece, 0.13f + 0.008f * piece * piece}),
                kMatt);
    gun.add(box({0.032f, 0.1f, 0.045f}, 0.008f).tint(black).rotate(-18, 0, 0).move({0, -0.03f, -0.02f}), kMatt);
    gun.add(torus(0.025f, 0.004f, 16, 6).tint(black).rotate(0, 0, 90).scale({1, 0.7f, 1.3f}).move({0, 0.0f, 0.03f}),
            kMatt);
    gun.add(box({0.03f, 0.04f, 0.2f}, 0.006f).tint(black).move({0, 0.045f, -0.17f}), kMatt);
    gun.add(box({0.036f, 0.11f, 0.04f}, 0.01f).tint(tan).move({0, 0.01f, -0.27f}), kMatt);
    bakeCornerShading(gun);
    return gun;
}

/// A shoulder-fired launcher: olive tube, flared venturi behind, grips and a folding sight; the rocket's warhead
/// shows at its mouth.
MeshBuilder launcherMesh() {
    // The tube's axis lies at y 0.07, not at the origin, which is kept for the grip as in the
    // other two models. The tube, bands, venturi and warhead share that height, and so does
    // kLauncher's muzzle.
    const Color olive = Color::hex(0x4f5633), dark = Color::hex(0x24261f), warhead = Color::hex(0x5e6a3c);
    MeshBuilder gun;
    gun.add(cylinder({0, 0.07f, -0.45f}, {0, 0.07f, 0.62f}, 0.046f, 18).tint(olive), kMatt);
    // Bands of radius 0.05 round a tube of 0.046, so they stand 4 mm proud and hide no face of
    // their own inside it.
    for (const float z : {-0.3f, 0.2f, 0.5f})
        gun.add(cylinder({0, 0.07f, z}, {0, 0.07f, z + 0.04f}, 0.05f, 18).tint(dark), kMatt);
    // The flare has no caps, so one can look into it from behind. The back faces give its inner
    // wall something to draw; without them it would vanish from that side.
    gun.add(cone({0, 0.07f, -0.45f}, {0, 0.07f, -0.62f}, 0.046f, 0.075f, 18, Caps::None).addBackFaces().tint(dark),
            kSteel);
    gun.add(cone({0, 0.07f, 0.62f}, {0, 0.07f, 0.74f}, 0.04f, 0.012f, 14).tint(warhead), kMatt);
    gun.add(box({0.03f, 0.1f, 0.045f}, 0.008f).tint(dark).rotate(-12, 0, 0).move({0, -0.02f, 0}), kMatt);
    gun.add(box({0.03f, 0.09f, 0.04f}, 0.008f).tint(dark).rotate(-5, 0, 0).move({0, -0.01f, 0.25f}), kMatt);
    // The sight sits beside the tube on the left: at x -0.058 and 0.02 wide, its inner face is at
    // -0.048, just outside the tube's 0.046.
    gun.add(box({0.02f, 0.05f, 0.06f}, 0.004f).tint(dark).move({-0.058f, 0.12f, 0.1f}), kSteel);
    gun.add(box({0.03f, 0.018f, 0.04f}, 0.003f).tint(Color::hex(0x1a1a18)).move({-0.058f, 0.15f, 0.1f}), kSteel);
    gun.add(box({0.05f, 0.012f, 0.2f}).tint(dark).move({0, 0.02f, 0.12f}), kMatt);
    bakeCornerShading(gun);
    return gun;
}

// Both the magazine on the weapon and the one dropped from it are made here from the same recipe
// values, so the piece that falls matches the one that was in the gun.
MeshBuilder magazineMesh(Vec3 size, Color color) {
    MeshBuilder mag = box(size, 0.004f).tint(color);
    bakeCornerShading(mag);
    return mag;
}

/// A soft round glow for muzzle flashes and fire, brightest at its heart.
Asset<Texture> glowArt() {
    // uv runs from 0 to 1 and is stretched to -1 to 1, so r is 0 at the centre and 1 at the middle
    // of each side. The corners lie at about 1.41; the clamp makes them 1, since pow of a negative
    // base with a fractional exponent is not a number. Halfway out, alpha is 0.5 to the 2.2, about
    // 0.22.
    Painter art(64, 64, Color::white().withAlpha(0));
    art.shade([](Vec2 uv, Color) {
        const float r = math::clamp01((uv * 2 - Vec2(1, 1)).length());
        const float a = std::pow(1 - r, 2.2f);
        return Color(1, 1, 1, a);
    });
    return toTexture(art);
}

/// The same glow premultiplied, for flames that must stay orange against a bright sky.
Asset<Texture> flameArt() {
    // Colour and alpha carry the same value, as premultiplied blending expects: where the flame is
    // dense it covers what is behind instead of adding to it. The edge waves between 0.75 and 0.95
    // of the half width, so it never touches the picture's border. The angle's factor must stay a
    // whole number, or a seam would show where atan2 jumps from pi to -pi.
    Painter art(64, 64, Color::white().withAlpha(0));
    art.shade([](Vec2 uv, Color) {
        const Vec2 p = uv * 2 - Vec2(1, 1);
        const float wobble = 0.1f * std::sin(std::atan2(p.y, p.x) * 5);
        const float a = std::pow(1 - math::clamp01(p.length() / (0.85f + wobble)), 1.6f);
        return Color(a, a, a, a);
    });
    return toTexture(art);
}

/// A puff of smoke, ragged at its edge.
Asset<Texture> puffArt() {
    // Two waves, of seven and three lobes, add up to an edge between 0.77 and 1.03 of the half
    // width, less regular than one wave would be. Where it passes 1 the alpha at the border is
    // already close to nothing, so no straight cut shows.
    Painter art(64, 64, Color::white().withAlpha(0));
    art.shade([](Vec2 uv, Color) {
        const Vec2 p = uv * 2 - Vec2(1, 1);
        const float wobble = 0.08f * std::sin(std::atan2(p.y, p.x) * 7) + 0.05f * std::sin(std::atan2(p.y, p.x) * 3);
        const float r = math::clamp01(p.length() / (0.9f + wobble));
        return Color(1, 1, 1, math::smooth01(1 - r) * 0.9f);
    });
    return toTexture(art);
}

// Leaves the emitter idle: no steady rate, no loop, and no start of its own. Callers then add
// bursts or a rate and override what differs, so their settings must come after this call. The
// reference points into a component that the object holds, and is good only while that object
// lives.
ParticleSystem& effect(const Ref<SceneObject>& object, const char* material, BlendMode blend, Asset<Texture> art) {
    ParticleSystem& system = *object->add<ParticleSystem>();
    system.setMaterial(Material::particle(material, blend));
    system.material()->setBaseMap(std::move(art));
    system.playsOnEnable = false;
    system.looping = false;
    system.worldSpace = true;
    system.rate = 0;
    return system;
}

// Works on the material that effect() has just set, so it must follow that call. The flash,
// tracer, fire, sparks and rocket flame get it; smoke and rubble do not.
void makeHot(ParticleSystem& system) {
    system.material()->setFloat("_Hot", 1);
}

/// The muzzle's three effects on the barrel: a star of flame, a curl of smoke and a tracer streaking ahead.
void addMuzzleEffects(const Ref<SceneObject>& barrel, WeaponBase& weapon, float scale) {
    // The three emitters are children of the barrel, so they sit at the recipe's muzzle and turn
    // with the weapon, and each is handed to weapon.effects for the weapon to play. The scale
    // widens the flash and the smoke but leaves the tracer alone.
    const Ref<SceneObject> flashObject = SceneObject::create("Clarao", barrel.get());
    ParticleSystem& flash = effect(flashObject, "clarao_das_armas_do_kit", BlendMode::Additive, glowArt());
    makeHot(flash);
    // The flash follows the muzzle during its few hundredths of a second. Smoke and tracer keep
    // effect()'s world space, so a swing of the gun does not drag them along once they are out.
    flash.worldSpace = false;
    flash.duration = 0.05f;
    flash.bursts = {{.time = 0, .count = 4}};
    flash.shape = {.kind = EmitterKind::Cone, .angle = 12, .radius = 0.005f};
    flash.lifetime = {0.035f, 0.06f};
    flash.speed = {0.5f, 2.5f};
    // With the launcher's scale of 2.5 this gives 0.225 to 0.45 m, against 0.09 to 0.18 m for the
    // pistol.
    flash.size = {0.09f * scale, 0.18f * scale};
    flash.roll = {0, 360};
    flash.color = {Color(1, 0.85f, 0.5f, 1), Color(1, 0.6f, 0.25f, 1)};
    weapon.effects.muzzleFlashFX = flashObject->get<ParticleSystem>();

    const Ref<SceneObject> smokeObject = SceneObject::create("Fumaca", barrel.get());
    ParticleSystem& smoke = effect(smokeObject, "fumaca_das_armas_do_kit", BlendMode::Alpha, puffArt());
    smoke.duration = 0.1f;
    smoke.bursts = {{.time = 0, .count = 5}};
    smoke.shape = {.kind = EmitterKind::Cone, .angle = 20, .radius = 0.01f};
    smoke.lifetime = {0.5f, 1.1f};
    smoke.speed = {0.3f, 1.2f};
    smoke.size = {0.06f * scale, 0.12f * scale};
    smoke.drag = 2;
    smoke.drift = {Vec3(-0.05f, 0.15f, -0.05f), Vec3(0.05f, 0.35f, 0.05f)};
    smoke.spin = {-60, 60};
    smoke.color = {Color::grey(0.75f).withAlpha(0.45f), Color::grey(0.9f).withAlpha(0.55f)};
    // Mind the order of the pairs: a curve's key is time then value, while a gradient's is value
    // then time. Here the puff grows from half its size to three times it, and below its alpha
    // falls from 1 through 0.5 at 40% of its life to 0.
    smoke.sizeOverLife = Curve::smooth({{0, 0.5f}, {1, 3}});
    smoke.colorOverLife = Gradient{.alphas = {{1, 0}, {0.5f, 0.4f}, {0, 1}}};
    weapon.effects.muzzleSmokeFX = smokeObject->get<ParticleSystem>();

    const Ref<SceneObject> tracerObject = SceneObject::create("Tracante", barrel.get());
    ParticleSystem& tracer = effect(tracerObject, "tracante_das_armas_do_kit", BlendMode::Additive, glowArt());
    makeHot(tracer);
    tracer.duration = 0.05f;
    tracer.bursts = {{.time = 0, .count = 1}};
    tracer.shape = {.kind = EmitterKind::Cone, .angle = 0, .radius = 0.001f};
    // At 260 m/s for 0.09 s the streak covers about 23 m and is gone, wherever the shot itself
    // lands. The cone's angle of 0 keeps it on the barrel's line.
    tracer.lifetime = 0.09f;
    tracer.speed = 260.f;
    tracer.size = 0.025f;
    tracer.facing = ParticleFacing::Stretched;
    tracer.lengthScale = 1;
    tracer.velocityScale = 0.012f;
    tracer.color = Color(1, 0.9f, 0.6f, 1);
    weapon.effects.bulletTracerFX = tracerObject->get<ParticleSystem>();
}

/// What one weapon is made of and how it behaves.
struct WeaponRecipe {
    // The name does several jobs: it names the object and its mesh, goes into the weapon's
    // settings, and ends the path of the dropped magazine. Two recipes with magazines must
    // therefore not share one.
    const char* name;
    // A function rather than a finished mesh, so the constants below stay cheap to set up and the
    // geometry is made only when buildWeapon calls it.
    MeshBuilder (*model)();
    WeaponBase::PositioningPresets preset;
    WeaponBase::CurrentPositioning poses;
    WeaponBase::WeaponSettings settings;
    float muzzleScale;
    // Measured in the model's own space, like leftHand; it should lie just ahead of the mesh's
    // front, as the flash, smoke and tracer are born there.
    Vec3 muzzle;
    Vec3 leftHand;
    // The pickup's trigger, not the model's bounds: width and height are generous, while z follows
    // the weapon's length.
    Vec3 box;
    const char* shot;
    /// The magazine on the model; none for the launcher, which is loaded by the mouth.
    std::optional<Vec3> magazine;
    // Measured from the mesh object. This and the colour are read only when magazine holds a size.
    Vec3 magazineAt;
    Color magazineColor;
    // Selects the drawing in weaponIcon: "pistol", "rifle", and any other word gives the launcher.
    const char* icon;
};

/// The HUD's picture of a weapon: its side view in light grey, read at a glance over the game.
Asset<Sprite> weaponIcon(const WeaponRecipe& recipe) {
    // The picture's y grows upward, so grips and magazines have the smaller values, and the muzzle
    // points right. All three drawings keep to the same two greys.
    Painter art(256, 96, Color::white().withAlpha(0));
    const Color ink = Color::hex(0xe9e6df), shade = Color::hex(0xb9b4aa);
    // Held as a string_view so that == compares the letters; between two C strings it would
    // compare addresses.
    const std::string_view kind = recipe.icon;
    if (kind == "pistol") {
        art.rect({70, 50}, {196, 72}, ink, 3).rect({70, 36}, {186, 52}, shade, 3);
        art.polygon({{78, 40}, {112, 40}, {102, 6}, {70, 8}}, ink);
        art.stroke({{118, 40}, {120, 28}, {136, 28}, {138, 38}}, 4, shade);
        art.rect({186, 70}, {192, 76}, ink);
    } else if (kind == "rifle") {
        art.rect({60, 46}, {150, 66}, ink, 3).rect({150, 48}, {206, 64}, shade, 4).rect({206, 53}, {246, 59}, ink, 1);
        art.rect({84, 66}, {118, 76}, shade, 2);
        art.polygon({{110, 46}, {128, 46}, {136, 14}, {118, 12}}, shade);
        art.polygon({{68, 46}, {84, 46}, {76, 18}, {62, 20}}, ink);
        art.polygon({{8, 40}, {62, 52}, {62, 62}, {8, 66}}, ink);
    } else {
        art.rect({30, 44}, {214, 68}, ink, 10).polygon({{214, 46}, {246, 56}, {214, 66}}, shade);
        art.polygon({{10, 36}, {30, 46}, {30, 66}, {10, 76}}, shade);
        art.rect({98, 20}, {112, 44}, ink, 3).rect({150, 24}, {162, 44}, ink, 3).rect({120, 68}, {140, 82}, shade, 2);
    }
    return Sprite::create(toTexture(art));
}

/// The dropped magazine: the same one, loose and empty, with a template of its own that goes with the weapons.
std::string magazinePath(const WeaponRecipe& recipe) {
    // Registering, loading and releasing all go through here, so the three agree on the key. The
    // pistol's is "Kits/Pelvra/Armas/Carregador/Pistola".
    return std::string("Kits/Pelvra/Armas/Carregador/") + recipe.name;
}

// The recipe must have a magazine, as the optional is dereferenced unchecked. defineArms keeps to
// this by registering only the pistol's and the rifle's.
Ref<SceneObject> buildDroppedMagazine(const WeaponRecipe& recipe) {
    const Ref<SceneObject> dropped = SceneObject::create("Carregador vazio");
    MeshRenderer::addTo(*dropped, toMesh(magazineMesh(*recipe.magazine, recipe.magazineColor), "Carregador"),
                        weaponMaterials());
    // A body of its own and a box the size of the mesh let it fall and come to rest once it has
    // left the gun.
    dropped->add<RigidBody>()->setMass(0.15f);
    dropped->add<BoxCollider>()->setSize(*recipe.magazine);
    return dropped;
}

// The root carries what the game deals with: body, trigger, voice, weapon and pickup. What is seen
// or held hangs from one child. The graph, the shell, the magazine and the crosshair are fetched
// by path, so they must be registered before this runs.
Ref<SceneObject> buildWeapon(const WeaponRecipe& recipe) {
    const Ref<SceneObject> root = SceneObject::create(recipe.name);
    root->setTag("Weapon");
    const Ref<RigidBody> body = root->add<RigidBody>();
    // Lying in the world it bobs in place as a pickup; it falls nowhere.
    body->setKinematic(true);
    const Ref<BoxCollider> box = root->add<BoxCollider>();
    // Wide and tall enough to walk into; its length is the weapon's, which the muzzle's test measures.
    box->setSize(recipe.box);
    // The box is pushed forward by 0.3 of its length because the origin is at the grip, not
    // mid-weapon. For the rifle, 0.95 long, the centre is 0.285 and the box spans -0.19 to 0.76,
    // which takes in the muzzle at 0.73.
    box->setCenter({0, 0, recipe.box.z * 0.3f});
    // A trigger reports who walks into it without standing in their way.
    box->setTrigger(true);
    const Ref<SoundSource> voice = root->add<SoundSource>();
    voice->setSpatialBlend(1);
    voice->setMinDistance(3);
    voice->setMaxDistance(120);

    // Hands, mesh, barrel and ejector all share this child's space, so moving it moves them
    // together and the recipe's positions stay valid.
    const Ref<SceneObject> first = SceneObject::create("Modelo", root.get());
    const Ref<Animator> animator = first->add<Animator>();
    animator->setGraph(Resources::load<AnimatorGraph>(kWeaponGraphPath));
    const Ref<SceneObject> right = SceneObject::create("RightHand", first.get());
    right->transform()->setLocalPosition({0, -0.01f, -0.01f});
    const Ref<SceneObject> left = SceneObject::create("LeftHand", first.get());
    left->transform()->setLocalPosition(recipe.leftHand);
    const Ref<SceneObject> mesh = SceneObject::create("Mesh", first.get());
    MeshRenderer::addTo(*mesh, toMesh(recipe.model(), recipe.name), weaponMaterials());
    const Ref<SceneObject> barrel = SceneObject::create("Barrel", first.get());
    barrel->transform()->setLocalPosition(recipe.muzzle);
    const Ref<SceneObject> port = SceneObject::create("Ejetor", first.get());
    // Turned a quarter round y, so that the port's own z points out of the weapon's right side.
    // Its place is the same for every recipe and does not follow the model.
    port->transform()->setLocalPose({0.02f, 0.06f, 0.04f}, Quat::euler(0, 90, 0));

    const Ref<WeaponBase> weapon = root->add<WeaponBase>();
    // The whole block is copied first and the name written into it afterwards; the other way round
    // the copy would wipe the name, which the recipes leave unset.
    weapon->weaponSettings = recipe.settings;
    weapon->weaponSettings.weapon = recipe.name;
    // The preset and the four poses travel separately in the recipe, so they must be picked for
    // the same kind of weapon.
    weapon->positionSettings.positioningPreset = recipe.preset;
    weapon->SetDefaultPositioning(recipe.poses.defaultPosition, recipe.poses.defaultRotation,
                                  recipe.poses.aimingPosition, recipe.poses.aimingRotation);
    // Fills three members of weapon->effects. The code below sets further members one at a time;
    // assigning the whole struct there would lose these emitters.
    addMuzzleEffects(barrel, *weapon, recipe.muzzleScale);
    // Only weapons that trace their shots throw out a case. The launcher is set to Projectile and
    // skips this.
    if (recipe.settings.shootingMode == WeaponBase::ShootingMode::Raycast) {
        weapon->effects.useShellEjection = true;
        weapon->effects.emptyShell = Resources::loadTemplate(kShellPath);
        weapon->effects.emptyShellPosRot = port->transform();
        weapon->effects.shellEjectPosition = {0.9f, 0.6f, 0};
    }
    // Two separate things are set here: currentMag is the piece seen in the gun, a child of the
    // mesh, and emptyMag is the template for the one that drops. A recipe without a magazine
    // leaves both alone, and the ejection switch with them.
    if (recipe.magazine) {
        const Ref<SceneObject> mag = SceneObject::create("Carregador", mesh.get());
        mag->transform()->setLocalPosition(recipe.magazineAt);
        MeshRenderer::addTo(*mag, toMesh(magazineMesh(*recipe.magazine, recipe.magazineColor), "Carregador"),
                            weaponMaterials());
        weapon->effects.useMagEjection = true;
        weapon->effects.currentMag = mag;
        weapon->effects.emptyMag = Resources::loadTemplate(magazinePath(recipe));
    }
    // Only the shot differs from one weapon to another; the other five sounds are common to the
    // kit.
    weapon->audioSettings = {.shotAudio = sound(recipe.shot),
                             .noAmmoAudio = sound("Vazio"),
                             .reloadAudio = sound("Recarga"),
                             .aimAudio = sound("Mirar"),
                             .switchAudio = sound("Sacar"),
                             .pickUpAudio = sound("Coletar")};
    // The icon is drawn anew for each weapon template, while the crosshair is one shared picture
    // fetched by its path.
    weapon->extras = {.icon = weaponIcon(recipe), .centerCross = Resources::load<Sprite>(kCrosshairPath)};

    // Lying in the world it is collected by walking into it.
    const Ref<ItemPickup> pickup = root->add<ItemPickup>();
    // Every weapon carries the same record number, so the number says only that this is a weapon;
    // which one it is has to come from the object itself.
    pickup->type = ItemPickup::Type::WeaponItem;
    pickup->inventoryId = kWeaponRecord;
    pickup->automaticPickup = true;
    pickup->distance = 0.12f;
    pickup->pickupSound = sound("Coletar");
    // The character's side of collecting looks for this tag.
    root->setTag("Item");
    return root;
}

// The recipes live at namespace scope because the functions that defineArms registers refer to
// them after it has returned. This one is the yardstick for the muzzle's effects, with a scale of
// 1.
const WeaponRecipe kPistol{
    .name = "Pistola",
    .model = pistolMesh,
    .preset = WeaponBase::PositioningPresets::PistolPreset,
    .poses = {WeaponBase::defaultPositionPistol, WeaponBase::defaultRotationPistol, WeaponBase::aimingPositionPistol,
              WeaponBase::aimingRotationPistol},
    .settings = {.damage = 20,
                 .maxInClipBullets = 10,
                 .reloadBullets = 5,
                 .fireRate = 0.18f,
                 .recoil = 0.06f,
                 .reloadTime = 1.4f},
    .muzzleScale = 1,
    .muzzle = {0, 0.046f, 0.165f},
    .leftHand = {-0.02f, -0.03f, 0.0f},
    .box = {0.5f, 0.7f, 0.3f},
    .shot = "Pistola/Tiro",
    .magazine = Vec3{0.022f, 0.1f, 0.035f},
    .magazineAt = {0, -0.04f, -0.012f},
    .magazineColor = Color::hex(0x1e1f21),
    .icon = "pistol",
};

// The left hand's z of 0.36 is the middle of the handguard in rifleMesh, and the muzzle is just
// past the brake, so both follow that model's measures.
const WeaponRecipe kRifle{
    .name = "Fuzil",
    .model = rifleMesh,
    .preset = WeaponBase::PositioningPresets::RiflePreset,
    .poses = {WeaponBase::defaultPositionRifle, WeaponBase::defaultRotationRifle, WeaponBase::aimingPositionRifle,
              WeaponBase::aimingRotationRifle},
    .settings = {.damage = 28,
                 .maxInClipBullets = 30,
                 .reloadBullets = 90,
                 .fireRate = 0.1f,
                 .recoil = 0.045f,
                 .reloadTime = 2.0f},
    .muzzleScale = 1.4f,
    .muzzle = {0, 0.055f, 0.73f},
    .leftHand = {0, 0.02f, 0.36f},
    .box = {0.5f, 0.7f, 0.95f},
    .shot = "Fuzil/Tiro",
    .magazine = Vec3{0.028f, 0.16f, 0.07f},
    .magazineAt = {0, -0.06f, 0.14f},
    .magazineColor = Color::hex(0x7d6d50),
    .icon = "rifle",
};

// The muzzle is 2 cm past the warhead's tip at 0.74. No projectile is named here: the rocket is a
// template, which cannot be loaded while constants are being set up, so defineArms fills it in on
// a copy.
const WeaponRecipe kLauncher{
    .name = "Lanca-foguetes",
    .model = launcherMesh,
    .preset = WeaponBase::PositioningPresets::RpgPreset,
    .poses = {WeaponBase::defaultPositionRpg, WeaponBase::defaultRotationRpg, WeaponBase::aimingPositionRpg,
              WeaponBase::aimingRotationRpg},
    .settings = {.shootingMode = WeaponBase::ShootingMode::Projectile,
                 .damage = 40,
                 .maxInClipBullets = 1,
                 .reloadBullets = 4,
                 .fireRate = 1.0f,
                 .recoil = 0.3f,
                 .reloadTime = 2.5f},
    .muzzleScale = 2.5f,
    .muzzle = {0, 0.07f, 0.76f},
    .leftHand = {0, -0.01f, 0.25f},
    .box = {0.5f, 0.7f, 1.3f},
    .shot = "Lanca/Disparo",
    .magazine = std::nullopt,
    .magazineAt = {},
    .magazineColor = {},
    .icon = "launcher",
};

/// The burst: a fireball, sparks and rubble thrown out, a pall of smoke, and its boom.
Ref<SceneObject> buildExplosion() {
    // The fire sits on the root itself, and smoke, sparks and rubble on children, so one instance
    // of the template brings the whole burst with its sound.
    const Ref<SceneObject> root = SceneObject::create("Explosao");
    ParticleSystem& fire = effect(root, "fogo_da_explosao_do_kit", BlendMode::Premultiplied, flameArt());
    // Brighter than white, so the heart burns yellow-white and the edges orange.
    fire.material()->setBaseColor({2.2f, 1.8f, 1.3f, 1});
    makeHot(fire);
    fire.duration = 0.2f;
    fire.bursts = {{.time = 0, .count = 36}};
    fire.shape = {.kind = EmitterKind::Sphere, .radius = 0.6f};
    fire.lifetime = {0.35f, 0.8f};
    fire.speed = {2, 7};
    fire.size = {1.4f, 2.8f};
    fire.drag = 3;
    fire.roll = {0, 360};
    fire.color = {Color(1, 0.8f, 0.45f, 1), Color(1, 0.5f, 0.15f, 1)};
    fire.sizeOverLife = Curve::smooth({{0, 0.6f}, {0.3f, 1.2f}, {1, 1.5f}});
    // It cools from white through orange to a sooty brown as it dies, and is gone before it can glow red.
    fire.colorOverLife = Gradient{.colors = {{Color(1, 0.95f, 0.8f, 1), 0},
                                             {Color(1, 0.75f, 0.35f, 1), 0.35f},
                                             {Color(0.22f, 0.12f, 0.06f, 1), 0.8f}},
                                  .alphas = {{1, 0}, {0.7f, 0.35f}, {0, 0.8f}}};

    const Ref<SceneObject> smokeObject = SceneObject::create("Fumaca", root.get());
    ParticleSystem& smoke = effect(smokeObject, "fumaca_da_explosao_do_kit", BlendMode::Alpha, puffArt());
    smoke.duration = 0.3f;
    // The smoke starts 0.05 s late, which leaves the first instant to the fireball.
    smoke.bursts = {{.time = 0.05f, .count = 30}};
    smoke.shape = {.kind = EmitterKind::Sphere, .radius = 1};
    smoke.lifetime = {2.5f, 4.5f};
    smoke.speed = {1, 4};
    smoke.size = {2, 3.5f};
    smoke.drag = 1.5f;
    smoke.drift = {Vec3(-0.3f, 0.6f, -0.3f), Vec3(0.3f, 1.4f, 0.3f)};
    smoke.spin = {-25, 25};
    smoke.color = {Color::grey(0.16f).withAlpha(0.9f), Color::grey(0.3f).withAlpha(0.95f)};
    smoke.sizeOverLife = Curve::smooth({{0, 0.4f}, {0.3f, 1}, {1, 1.9f}});
    // It fades in over the first 8% of its life, 0.2 to 0.36 s for lives of 2.5 to 4.5 s, so the
    // pall thickens out of the fire instead of popping up over it.
    smoke.colorOverLife = Gradient{.alphas = {{0, 0}, {1, 0.08f}, {0.7f, 0.55f}, {0, 1}}};

    const Ref<SceneObject> sparkObject = SceneObject::create("Faiscas", root.get());
    ParticleSystem& sparks = effect(sparkObject, "faiscas_da_explosao_do_kit", BlendMode::Additive, glowArt());
    makeHot(sparks);
    sparks.duration = 0.1f;
    sparks.bursts = {{.time = 0, .count = 40}};
    sparks.shape = {.kind = EmitterKind::Hemisphere, .radius = 0.3f};
    sparks.lifetime = {0.5f, 1.3f};
    sparks.speed = {8, 20};
    sparks.size = {0.04f, 0.08f};
    sparks.gravity = 1;
    sparks.drag = 1;
    sparks.facing = ParticleFacing::Stretched;
    sparks.velocityScale = 0.03f;
    sparks.color = {Color(1, 0.9f, 0.6f, 1), Color(1, 0.6f, 0.2f, 1)};
    sparks.colorOverLife = Gradient{.alphas = {{1, 0}, {1, 0.6f}, {0, 1}}};

    const Ref<SceneObject> rubbleObject = SceneObject::create("Entulho", root.get());
    // The clods are the smoke's ragged puff again, only 6 to 16 cm across and earth-coloured.
    // Their gravity of 1.6, against the sparks' 1, brings them down sooner.
    ParticleSystem& rubble = effect(rubbleObject, "entulho_da_explosao_do_kit", BlendMode::Alpha, puffArt());
    rubble.duration = 0.1f;
    rubble.bursts = {{.time = 0, .count = 26}};
    rubble.shape = {.kind = EmitterKind::Hemisphere, .radius = 0.4f};
    rubble.lifetime = {0.8f, 1.6f};
    rubble.speed = {4, 10};
    rubble.size = {0.06f, 0.16f};
    rubble.gravity = 1.6f;
    rubble.spin = {-400, 400};
    rubble.color = {Color::hex(0x3b352d), Color::hex(0x6b6257)};

    const Ref<SoundSource> boom = root->add<SoundSource>();
    boom->setClip(sound("Explosao"));
    boom->setSpatialBlend(1);
    boom->setMinDistance(8);
    boom->setMaxDistance(400);
    boom->setPlaysOnEnable(true);
    // Must stay after the last emitter, since effect() switches playsOnEnable off; one added below
    // this line would never start by itself. With the boom set likewise, placing the template is
    // enough to set it off.
    for (const Ref<ParticleSystem>& each : root->getAllInChildren<ParticleSystem>()) each->playsOnEnable = true;
    return root;
}

/// The rocket: a finned body with an olive warhead, a smoke trail and a flame at its tail.
Ref<SceneObject> buildRocket() {
    // Built along z with the nose forward: the body runs from -0.25 to 0.12 and the warhead on to
    // 0.3.
    const Ref<SceneObject> root = SceneObject::create("Foguete");
    MeshBuilder shape;
    shape.add(cylinder({0, 0, -0.25f}, {0, 0, 0.12f}, 0.03f, 12).tint(Color::hex(0x3f4530)), kMatt);
    shape.add(cone({0, 0, 0.12f}, {0, 0, 0.3f}, 0.042f, 0.008f, 14).tint(Color::hex(0x5e6a3c)), kMatt);
    // Each fin is moved out from the axis first and then turned about it, which spreads the four
    // at 0, 90, 180 and 270 degrees. Turned before the move, they would all end up on the same
    // side.
    for (int fin = 0; fin < 4; ++fin)
        shape.add(
            box({0.004f, 0.05f, 0.08f}).tint(Color::hex(0x2b2d26)).move({0, 0.04f, -0.21f}).rotate(0, 0, 90.f * fin),
            kSteel);
    bakeCornerShading(shape);
    MeshRenderer::addTo(*root, toMesh(shape, "Foguete"), weaponMaterials());
    const Ref<RigidBody> body = root->add<RigidBody>();
    body->setMass(2.5f);
    // Without gravity it holds a straight line. Continuous collision matters at speed: a rocket
    // that covers more than a wall's thickness in one step could otherwise pass through it.
    body->setUsesGravity(false);
    body->setContinuous(true);
    const Ref<CapsuleCollider> hull = root->add<CapsuleCollider>();
    // The capsule is a little wider than the warhead's 0.042 and as long as the rocket, 0.55 from
    // tail to tip. The fins reach 0.065 and stick out of it, so they do not catch on things.
    hull->setRadius(0.045f);
    hull->setHeight(0.55f);
    hull->setAxis(CapsuleCollider::Axis::Z);
    const Ref<ProjectileBase> rocket = root->add<ProjectileBase>();
    rocket->particle = Resources::loadTemplate(kExplosionPath);
    // A street's burst rather than the kit's 30 m: it should not floor the shooter across the plaza.
    rocket->explosionRadius = 8;
    rocket->explosionForce = 5000;

    const Ref<SceneObject> tail = SceneObject::create("Rastro", root.get());
    // Just behind the body's end at -0.25, so that trail and flame start clear of the mesh.
    tail->transform()->setLocalPosition({0, 0, -0.28f});
    const Ref<TrailRenderer> trail = tail->add<TrailRenderer>();
    Asset<Material> trailLook = Material::particle("rastro_do_foguete_do_kit", BlendMode::Alpha);
    trailLook->setBaseMap(puffArt());
    trail->setMaterial(trailLook);
    trail->lifetime = 1.6f;
    trail->spacing = 0.3f;
    // The trail widens from 0.18 to 1.1 m with age while its alpha falls to 0, so it spreads and
    // thins like smoke.
    trail->setWidths(0.18f, 1.1f);
    trail->colors = Gradient{.colors = {{Color::grey(0.92f), 0}, {Color::grey(0.7f), 1}},
                             .alphas = {{0.8f, 0}, {0.4f, 0.4f}, {0, 1}}};
    ParticleSystem& flame = effect(tail, "chama_do_foguete_do_kit", BlendMode::Additive, glowArt());
    makeHot(flame);
    flame.playsOnEnable = true;
    flame.looping = true;
    // Unlike the other emitters this one runs steadily: 90 a second, each living 0.04 to 0.08 s,
    // keeps about five alight at a time. Local space holds them to the tail however fast it flies.
    flame.rate = 90;
    flame.worldSpace = false;
    // The half turn about y points the cone backward, away from the nose.
    flame.shape = {.kind = EmitterKind::Cone, .angle = 6, .radius = 0.02f, .rotation = Quat::euler(0, 180, 0)};
    flame.lifetime = {0.04f, 0.08f};
    flame.speed = {2, 5};
    flame.size = {0.12f, 0.22f};
    flame.color = {Color(1, 0.85f, 0.5f, 1), Color(1, 0.55f, 0.2f, 1)};
    // The tail object carries both the trail and the flame, so whatever the rocket does with this
    // transform affects the two together.
    rocket->trail = tail->transform();
    return root;
}

/// A bullet's hole: a dark pit in a ring of chipped, paler surface, lying in its object's xz plane.
Ref<SceneObject> buildBulletHole() {
    // The tests go from the outside in and each returns at once, so their order decides the rings:
    // clear beyond the ragged edge, the pit below 0.14, a dark rim up to 0.24, and chips for the
    // rest. With the edge at 0.85 and r at 0.6, chip is 0.5 and alpha 0.6 × 0.25 = 0.15.
    Painter art(64, 64, Color::white().withAlpha(0));
    art.shade([](Vec2 uv, Color) {
        const Vec2 p = uv * 2 - Vec2(1, 1);
        const float r = p.length(), a = std::atan2(p.y, p.x);
        const float edge = 0.85f + 0.12f * std::sin(a * 9) * std::sin(a * 4 + 1);
        if (r > edge) return Color::white().withAlpha(0);
        if (r < 0.14f) return Color(0.04f, 0.035f, 0.03f, 1);
        if (r < 0.24f) return Color(0.17f, 0.16f, 0.15f, 0.9f);
        // Scorched and chipped round the pit, fading out.
        const float chip = math::smooth01((edge - r) / 0.5f);
        return Color(0.3f, 0.28f, 0.26f, 0.6f * chip * chip);
    });
    Asset<Material> look = Material::lit("buraco_de_bala_do_kit", Color::white(), 0.1f);
    look->setBaseMap(toTexture(art));
    look->makeTransparent();
    // The mark lies flat on the surface it hits; the bias draws it slightly nearer, so the two do
    // not flicker through each other.
    look->setDepthBias(-2);
    // The mark is a child so that its own scale survives when the hole's is set: at 0.15 on the
    // hole, the metre-wide mark comes out 15 cm across.
    const Ref<SceneObject> hole = SceneObject::create("BulletHole");
    const Ref<SceneObject> face = SceneObject::create("Marca", hole.get());
    // A metre across at the hole's own scale, which the weapon sets at 0.1 to 0.2.
    face->transform()->setLocalScale({0.1f, 1, 0.1f});
    MeshRenderer::addTo(*face, primitives::plane(), {look})->setShadowMode(ShadowMode::Off);
    return hole;
}

/// A spent brass case, small and quick to settle.
Ref<SceneObject> buildShell() {
    const Ref<SceneObject> shell = SceneObject::create("Capsula");
    // 18 mm long and 9 mm thick, the measures the box collider below repeats. A box has flat sides
    // to rest on, where a round shape would keep rolling.
    MeshBuilder brass = cylinder({0, 0, -0.009f}, {0, 0, 0.009f}, 0.0045f, 8).tint(Color::hex(0xc9a24a));
    MeshRenderer::addTo(*shell, toMesh(brass, "Capsula"), {Material::lit("Latao do kit", Color::white(), 0.7f, 1)})
        ->setShadowMode(ShadowMode::Off);
    shell->add<RigidBody>()->setMass(0.01f);
    shell->add<BoxCollider>()->setSize({0.009f, 0.009f, 0.018f});
    return shell;
}

/// Four ticks round a gap, with a dot: white with a dark edge so it reads on sky and stone. The HUD draws it at under
/// a third of its size until the spread widens it, so its strokes are broad here to stay two pixels wide there.
Asset<Sprite> crosshairArt() {
    Painter art(128, 128, Color::white().withAlpha(0));
    const Color edge = Color::black().withAlpha(0.55f), ink = Color::white();
    // The whole figure is drawn twice, dark at 14 wide and then white at 7, which leaves a rim of
    // 3.5 on each side. All the dark goes down first so that no edge can cover white already
    // drawn.
    for (const Color& colour : {edge, ink}) {
        const float w = colour == edge ? 14.f : 7.f;
        art.line({64, 86}, {64, 118}, w, colour).line({64, 10}, {64, 42}, w, colour);
        art.line({10, 64}, {42, 64}, w, colour).line({86, 64}, {118, 64}, w, colour);
        art.circle({64, 64}, colour == edge ? 6.f : 3.5f, colour);
    }
    return Sprite::create(toTexture(art));
}

/// The author's preview of a grip: a pale glove, palm and four fingers closed round the grip and a thumb, mirrored for
/// the left hand.
Ref<SceneObject> buildPreviewHand(bool left) {
    // The left hand is had by flipping the sign of each x offset and of the thumb's lean. The
    // boxes are symmetrical, so no negative scale is needed, which would turn the faces inside
    // out.
    const float side = left ? -1.f : 1.f;
    MeshBuilder hand;
    const Color skin = Color::hex(0xd8b89a);
    hand.add(box({0.03f, 0.085f, 0.08f}, 0.012f).tint(skin).move({0.02f * side, 0, -0.02f}));
    // Finger centres step down from 0.03 to -0.03. At 0.018 thick and 0.02 apart they leave 2 mm
    // between them.
    for (int finger = 0; finger < 4; ++finger)
        hand.add(box({0.06f, 0.018f, 0.02f}, 0.006f)
                     .tint(skin.scaledRgb(0.96f))
                     .move({-0.005f * side, 0.03f - 0.02f * finger, 0.025f}));
    hand.add(box({0.018f, 0.05f, 0.02f}, 0.006f).tint(skin).rotate(0, 0, 30 * side).move({0.0f, 0.045f, 0.0f}));
    const Ref<SceneObject> object = SceneObject::create(left ? "LeftHand" : "RightHand");
    MeshRenderer::addTo(*object, toMesh(hand, left ? "Mao esquerda" : "Mao direita"),
                        {Material::lit("Mao de referencia", Color::white(), 0.2f)})
        ->setShadowMode(ShadowMode::Off);
    return object;
}

Asset<AnimatorGraph> buildWeaponGraph() {
    // The weapon's own moves are its holder's; these states mark what it is doing for whoever listens.
    AnimatorLayer base{.name = "Base Layer",
                       .states = {{.name = "Ready"},
                                  {.name = "Shoot", .transitions = {{"Ready", {}, 0, 0.15f}}},
                                  {.name = "Reload", .transitions = {{"Ready", {}, 0, 1.f}}}}};
    // The graph has no parameters, and Ready has no way out: Shoot and Reload must be entered by
    // name from outside, and each leads back to Ready without a condition.
    return makeAsset<AnimatorGraph>(kWeaponGraphPath, std::vector<AnimatorParameter>{}, std::vector{std::move(base)});
}

/// The collectables' records: what the pickups in the scene hand over.
Asset<InventoryDatabase> buildItems() {
    // Pickups refer to a record by number, as buildWeapon does with kWeaponRecord, so putting a
    // new one in the middle of the list can change what existing pickups hand over.
    const Asset<InventoryDatabase> database = makeAsset<InventoryDatabase>();
    database->itemDatabase = {
        {.name = "Kit de primeiros socorros",
         .description = "Bandages, gauze and a shot of painkiller.\nRestores 35 health.",
         .itemType = ItemType::Health,
         .healthBoost = 35,
         .itemSettings = {.maxItemCount = 5},
         .itemSounds = {.useSound = sound("Curar"), .soundVolume = 0.8f}},
        {.name = "Colete",
         .description = "A light stab vest.",
         .itemType = ItemType::Armor,
         .itemSettings = {.maxItemCount = 1},
         .itemSounds = {.useSound = sound("Coletar"), .soundVolume = 0.7f}},
        {.name = "Arma", .description = "A weapon.", .itemType = ItemType::Weapon},
        {.name = "Radio",
         .description = "A walkie-talkie with a flat battery.",
         .itemType = ItemType::Armor,
         .itemSettings = {.maxItemCount = 1},
         .itemSounds = {.useSound = sound("Coletar")}},
    };
    // Called once the list is complete, so that it covers all the records.
    database->Renumber();
    return database;
}

} // namespace

// What a recipe loads is registered above it: the explosion before the rocket, and the graph,
// crosshair, shell, magazines and rocket before the weapons. A new piece that others load belongs
// ahead of them.
void defineArms() {
    Resources::define<AnimatorGraph>(kWeaponGraphPath, buildWeaponGraph);
    Resources::define<Sprite>(kCrosshairPath, crosshairArt);
    Resources::define<InventoryDatabase>(kItemDatabasePath, buildItems);
    Resources::defineTemplate(kExplosionPath, buildExplosion);
    Resources::defineTemplate(kBulletHolePath, buildBulletHole);
    Resources::defineTemplate(kShellPath, buildShell);
    Resources::defineTemplate(kRocketPath, buildRocket);
    Resources::defineTemplate("Editor/Mesh/LeftHand", [] { return buildPreviewHand(true); });
    Resources::defineTemplate("Editor/Mesh/RightHand", [] { return buildPreviewHand(false); });
    // The launcher is left out because it has no magazine to build. The lambda copies the pointer,
    // not the loop variable's address, and the recipe it points to outlives the call.
    for (const WeaponRecipe* recipe : {&kPistol, &kRifle})
        Resources::defineTemplate(magazinePath(*recipe), [recipe] { return buildDroppedMagazine(*recipe); });
    Resources::defineTemplate(kPistolPath, [] { return buildWeapon(kPistol); });
    Resources::defineTemplate(kRiflePath, [] { return buildWeapon(kRifle); });
    Resources::defineTemplate(kLauncherPath, [] {
        // kLauncher is const and shared, so the rocket goes into a copy. It is loaded inside the
        // lambda, when the launcher is built, by which time the rocket's path is known.
        WeaponRecipe launcher = kLauncher;
        launcher.settings.projectile = Resources::loadTemplate(kRocketPath);
        return buildWeapon(launcher);
    });
}

// Weapons go first, then the rocket, the effects, the shell and the magazines they refer to. A new
// template meant to leave with the weapons needs its path here as well as in defineArms.
void releaseArms() {
    for (const char* path :
         {kPistolPath, kRiflePath, kLauncherPath, kRocketPath, kExplosionPath, kBulletHolePath, kShellPath})
        Resources::releaseTemplate(path);
    // The same pair as in defineArms; a recipe that gains a magazine must join both lists.
    for (const WeaponRecipe* recipe : {&kPistol, &kRifle}) Resources::releaseTemplate(magazinePath(*recipe));
}

} // namespace content::pelvra
