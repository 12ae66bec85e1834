#include "content/cars/driving/CarEffects.h"

#include "content/cars/CarStyle.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/kit/Settling.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Skidmarks.h"
#include "game/car/effects/Vekt_WheelSlipParticles.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_Settings.h"

namespace content {
namespace {

/// A car tyre's print: four ribs with grooves between them, fading at the shoulders.
Asset<Texture> treadPrint() {
    Painter tread(64, 4);
    tread.shade([](Vec2 uv, Color) {
        const float shoulder = math::smooth01(math::min(uv.x, 1 - uv.x) * 8);
        const float groove = math::smooth01(math::abs(std::sin(uv.x * 4 * math::kPi)) * 3);
        return Color::white().withAlpha(shoulder * (0.55f + 0.45f * groove));
    });
    return toTexture(tread);
}

/// The marks' layer: the tyre's print along the strips, drawn over the ground it lies on.
Ref<SceneObject> marksIn(Asset<Material> material) {
    const Ref<SceneObject> marks = SceneObject::create("Skidmarks");
    marks->add<MeshRenderer>();
    marks->add<Vekt_Skidmarks>();
    material->setBaseMap(treadPrint());
    material->setDepthBias(-1);
    marks->get<MeshRenderer>()->setMaterial(material);
    return marks;
}

} // namespace

Ref<SceneObject> carSkidMarks(float opacity) {
    // The sections are black, with the skid's strength as their alpha.
    Asset<Material> material = Material::unlit("marca_de_pneu_carro", Color::white().withAlpha(opacity));
    material->makeTransparent();
    return marksIn(std::move(material));
}

Ref<SceneObject> carGroundMarks(Color shade, float opacity) {
    // The sections' black is left aside here: only their strength, in the alpha, darkens the ground towards `shade`.
    Asset<Material> material = Material::create(Shader::require("Kelsa/Carro/Sulco-na-Terra"), "sulco_de_pneu_carro");
    material->setBaseColor(shade.withAlpha(opacity));
    return marksIn(std::move(material));
}

} // namespace content

namespace content {
namespace {

ParticleSystem& newSystem(const Ref<SceneObject>& object, const char* material, BlendMode blend = BlendMode::Alpha) {
    ParticleSystem& system = *object->add<ParticleSystem>();
    system.setMaterial(Material::particle(material, blend));
    system.playsOnEnable = false;
    system.worldSpace = true;
    return system;
}

/// Smoke, dust and debris take the light they are in: unlit, they would glow white in the dark.
void makeLit(ParticleSystem& system) {
    system.material()->setFloat("_Lighting", 1);
}

/// Sparks and flames give light rather than take it: the night's grade neither dims nor tints them, so that they burn
/// orange-white at night as by day instead of going brown.
void makeHot(ParticleSystem& system) {
    system.material()->setFloat("_Hot", 1);
}

/// A spark's streak, head at the right: a hard white-hot core with a thin glow about it, thinning to nothing at the
/// tail. Drawn without a picture a particle is a soft round dot, which reads as a blob rather than a spark.
Asset<Texture> sparkStreak() {
    Painter streak(64, 16, Color::white().withAlpha(0));
    streak.shade([](Vec2 uv, Color) {
        const float across = math::abs(uv.y * 2 - 1);
        const float core = 1 - math::smooth01((across - 0.42f) / 0.16f);
        const float glow = 0.5f * (1 - math::smooth01(across));
        // Full at the head, tapering off toward the tail.
        const float along = std::pow(math::clamp01(uv.x), 0.7f) * (1 - math::smooth01((uv.x - 0.9f) / 0.1f) * 0.6f);
        // Premultiplied, for the blend below.
        const float cover = math::clamp01((core + glow) * along);
        return Color(cover, cover, cover, cover);
    });
    return toTexture(streak);
}

/// Hot, fast and short-lived, streaking along their paths and falling.
void makeSparks(ParticleSystem& sparks, float lifetime) {
    Asset<Material> material = sparks.material();
    material->setBaseMap(sparkStreak());
    // Premultiplied: a spark covers what is behind it, so it stays orange on a bright road by day, and glows like an
    // added light on a dark one as it fades. Brighter than white, so that the cores burn white.
    material->setBlend(BlendMode::Premultiplied);
    material->setBaseColor({3, 2.2f, 1.4f, 1});
    makeHot(sparks);
    sparks.shape = {.kind = EmitterKind::Hemisphere, .radius = 0.05f};
    sparks.lifetime = {lifetime * 0.4f, lifetime};
    sparks.speed = {4, 11};
    sparks.size = {0.03f, 0.05f};
    sparks.gravity = 1;
    sparks.drag = 2;
    sparks.facing = ParticleFacing::Stretched;
    sparks.lengthScale = 2;
    sparks.velocityScale = 0.045f;
    sparks.thinnest = ParticleSettings::kThread;
    sparks.color = {Color(1, 0.92f, 0.7f, 1), Color(1, 0.7f, 0.3f, 1)};
    sparks.colorOverLife = Gradient{
        .colors = {{Color(1, 1, 0.9f, 1), 0}, {Color(1, 0.55f, 0.12f, 1), 0.5f}, {Color(0.9f, 0.25f, 0.04f, 1), 1}},
        .alphas = {{1, 0}, {1, 0.5f}, {0, 1}}};
}

/// What a sliding tyre throws up: rubber smoke from asphalt, or from a loose ground its own dust.
struct Spray {
    const char* name;
    const char* material;
    Color from, to;
    bool dust = true;
};
const Spray kRubberSmoke{"Tyre Smoke", "fumaca_de_pneu_carro", Color(0.85f, 0.85f, 0.85f, 0.9f),
                         Color(0.97f, 0.97f, 0.97f, 1), false};

/// Each loose ground's dust, by its place in the ground list after asphalt: pale on sand and red-brown on earth, so
/// that it shows against the ground it rises from rather than as a grey haze; thin over grass.
const Spray kDusts[] = {
    {"Tyre Dust", "poeira_de_pneu_carro", Color(0.52f, 0.47f, 0.34f, 0.55f), Color(0.62f, 0.56f, 0.42f, 0.65f)},
    {"Tyre Dust", "poeira_de_terra_carro", Color(0.74f, 0.52f, 0.36f, 0.95f), Color(0.84f, 0.64f, 0.46f, 1)},
    {"Tyre Dust", "poeira_de_areia_carro", Color(0.9f, 0.82f, 0.64f, 0.95f), Color(0.97f, 0.9f, 0.74f, 1)},
};

Ref<SceneObject> tyreSmoke(const Spray& spray) {
    const bool dust = spray.dust;
    const Ref<SceneObject> object = SceneObject::create(spray.name);
    ParticleSystem& smoke = newSystem(object, spray.material);
    makeLit(smoke);
    settleOnTheGround(smoke);
    // Running from the start, and switched by its emission alone.
    smoke.playsOnEnable = true;
    smoke.emitting = false;
    smoke.maxParticles = 240;
    smoke.shape = {.kind = EmitterKind::Sphere, .radius = 0.12f, .offset = {0, -0.28f, 0}};
    // Dust is thrown up and back in a cloud that hangs a moment before it settles.
    smoke.lifetime = dust ? Spread<float>{0.9f, 1.7f} : Spread<float>{1.2f, 2.4f};
    smoke.speed = dust ? Spread<float>{0.6f, 1.8f} : Spread<float>{0.3f, 1.1f};
    smoke.size = dust ? Spread<float>{0.7f, 1.2f} : Spread<float>{0.8f, 1.4f};
    smoke.drift = dust ? Spread<Vec3>{Vec3(-0.3f, 0.25f, -0.3f), Vec3(0.3f, 0.7f, 0.3f)}
                       : Spread<Vec3>{Vec3(-0.3f, 0.3f, -0.3f), Vec3(0.3f, 0.9f, 0.3f)};
    smoke.drag = 1.2f;
    smoke.gravity = dust ? 0.08f : 0;
    smoke.spin = {-30, 30};
    smoke.color = {spray.from, spray.to};
    smoke.sizeOverLife = Curve::smooth({{0, 0.35f}, {0.3f, 0.9f}, {1, dust ? 2 : 2.4f}});
    smoke.colorOverLife = dust ? Gradient{.alphas = {{0, 0}, {0.9f, 0.08f}, {0.6f, 0.45f}, {0, 1}}}
                               : Gradient{.alphas = {{0, 0}, {0.8f, 0.1f}, {0.4f, 0.55f}, {0, 1}}};
    // Thick enough to read behind a sliding car.
    const Ref<Vekt_WheelSlipParticles> slip = object->add<Vekt_WheelSlipParticles>();
    slip->minEmissionRate = dust ? 12 : 8;
    slip->maxEmissionRate = dust ? 80 : 70;
    return object;
}

Ref<SceneObject> impactSparks() {
    const Ref<SceneObject> object = SceneObject::create("Impact Sparks");
    ParticleSystem& sparks = newSystem(object, "faisca_de_batida", BlendMode::Additive);
    makeSparks(sparks, 0.35f);
    // One brief spray a hit; the hit's strength scales the rate.
    sparks.looping = false;
    sparks.duration = 0.12f;
    sparks.rate = 60;
    sparks.maxParticles = 300;
    return object;
}

Ref<SceneObject> scrapeSparks() {
    const Ref<SceneObject> object = SceneObject::create("Scrape Sparks");
    ParticleSystem& sparks = newSystem(object, "faisca_de_raspada", BlendMode::Additive);
    makeSparks(sparks, 0.3f);
    sparks.rate = 12; // a metre a second of scraping
    sparks.maxParticles = 400;
    return object;
}

Ref<SceneObject> rimSparks() {
    const Ref<SceneObject> object = SceneObject::create("Rim Sparks");
    ParticleSystem& sparks = newSystem(object, "faisca_do_aro", BlendMode::Additive);
    makeSparks(sparks, 0.25f);
    sparks.shape = {.kind = EmitterKind::Cone,
                    .angle = 35,
                    .radius = 0.05f,
                    .offset = {0, -0.3f, 0},
                    .rotation = Quat::euler(-20, 180, 0)};
    sparks.rate = 90;
    sparks.playsOnEnable = true;
    sparks.emitting = false;
    return object;
}

/// An angular bit of glass, lighter along one edge where it catches the light.
Asset<Texture> glassShard() {
    Painter shard(32, 32, Color::white().withAlpha(0));
    shard.polygon({{3, 4}, {29, 11}, {17, 20}, {9, 30}}, Color::white().withAlpha(0.75f));
    shard.line({3, 4}, {29, 11}, 2.5f, Color::white());
    return toTexture(shard);
}

/// A torn chip of paint, plastic or rubber.
Asset<Texture> chip() {
    Painter bit(32, 32, Color::white().withAlpha(0));
    bit.polygon({{5, 6}, {24, 3}, {29, 18}, {19, 29}, {4, 22}}, Color::white());
    return toTexture(bit);
}

Ref<SceneObject> burst(const char* name, const char* material, Color from, Color to, float size, int count,
                       float gravity, Asset<Texture> picture) {
    const Ref<SceneObject> object = SceneObject::create(name);
    ParticleSystem& bits = newSystem(object, material);
    makeLit(bits);
    // A soft dot would read as a puff; these are hard pieces that tumble.
    bits.material()->setBaseMap(std::move(picture));
    bits.looping = false;
    bits.duration = 0.1f;
    bits.rate = 0;
    bits.bursts = {{.time = 0, .count = count}};
    bits.shape = {.kind = EmitterKind::Sphere, .radius = 0.15f};
    bits.lifetime = {0.6f, 1.4f};
    bits.speed = {1.5f, 4.5f};
    bits.size = {size * 0.5f, size};
    bits.gravity = gravity;
    bits.drag = 0.8f;
    bits.spin = {-360, 360};
    bits.color = {from, to};
    bits.colorOverLife = Gradient{.alphas = {{1, 0}, {1, 0.7f}, {0, 1}}};
    return object;
}

Ref<SceneObject> engineSmoke() {
    const Ref<SceneObject> object = SceneObject::create("Engine Smoke");
    ParticleSystem& smoke = newSystem(object, "fumaca_do_motor");
    makeLit(smoke);
    smoke.looping = true;
    smoke.rate = 1; // scaled by the damage
    smoke.shape = {.kind = EmitterKind::Box, .size = {0.8f, 0.05f, 0.6f}};
    smoke.lifetime = {1.5f, 2.8f};
    smoke.speed = {0.4f, 0.9f};
    smoke.size = {0.5f, 0.9f};
    smoke.drift = {Vec3(-0.2f, 0.6f, -0.2f), Vec3(0.2f, 1.2f, 0.2f)};
    smoke.drag = 0.6f;
    smoke.color = Color::grey(0.6f).withAlpha(0.4f);
    smoke.sizeOverLife = Curve::smooth({{0, 0.4f}, {1, 2.6f}});
    smoke.colorOverLife = Gradient{.alphas = {{0, 0}, {1, 0.15f}, {0, 1}}};
    return object;
}

Ref<SceneObject> engineFire() {
    const Ref<SceneObject> object = SceneObject::create("Engine Fire");
    ParticleSystem& fire = newSystem(object, "fogo_do_motor", BlendMode::Additive);
    makeHot(fire);
    fire.looping = true;
    fire.rate = 60;
    fire.shape = {.kind = EmitterKind::Box, .size = {0.7f, 0.05f, 0.5f}};
    fire.lifetime = {0.35f, 0.7f};
    fire.speed = {0.6f, 1.6f};
    fire.size = {0.25f, 0.5f};
    fire.drift = {Vec3(0, 0.8f, 0), Vec3(0, 1.6f, 0)};
    fire.color = {Color(1, 0.75f, 0.3f, 1), Color(1, 0.45f, 0.1f, 1)};
    fire.sizeOverLife = Curve::smooth({{0, 1}, {1, 0.2f}});
    fire.colorOverLife = Gradient{.alphas = {{0, 0}, {1, 0.2f}, {0, 1}}};
    return object;
}

/// A flame's tongue, its root at the left: soft at the edges and hottest along its middle.
Asset<Texture> flameTongue() {
    Painter tongue(64, 16, Color::white().withAlpha(0));
    tongue.shade([](Vec2 uv, Color) {
        const float across = math::abs(uv.y * 2 - 1);
        const float body = 1 - math::smooth01(across);
        const float ends = math::smooth01(uv.x * 5) * (1 - math::smooth01((uv.x - 0.55f) / 0.45f));
        return Color::white().withAlpha(math::clamp01(body * body * ends * 1.4f));
    });
    return toTexture(tongue);
}

/// Grey idle smoke from the pipe, and a flame with its own light for the pops.
Ref<SceneObject> exhaustPipe() {
    const Ref<SceneObject> pipe = SceneObject::create("Exhaust");
    ParticleSystem& smoke = newSystem(pipe, "fumaca_do_escape");
    makeLit(smoke);
    settleOnTheGround(smoke);
    smoke.playsOnEnable = true;
    smoke.emitting = false;
    smoke.maxParticles = 120;
    smoke.shape = {.kind = EmitterKind::Cone, .angle = 8, .radius = 0.02f};
    smoke.lifetime = {0.9f, 1.6f};
    smoke.speed = 0.5f;
    smoke.size = 1;
    smoke.drift = {Vec3(-0.05f, 0.1f, -0.05f), Vec3(0.05f, 0.3f, 0.05f)};
    smoke.drag = 1.5f;
    smoke.color = {Color::grey(0.66f).withAlpha(0.36f), Color::grey(0.82f).withAlpha(0.5f)};
    // The size set by the throttle is the cloud's at the end of its life; it leaves the pipe small. Each puff holds
    // its body while it swells, so that a pull away from a stop leaves a cloud behind the car that a player sees.
    smoke.sizeOverLife = Curve::smooth({{0, 0.08f}, {0.4f, 0.34f}, {1, 0.6f}});
    smoke.colorOverLife = Gradient{.alphas = {{0, 0}, {1, 0.08f}, {0.75f, 0.4f}, {0, 1}}};

    const Ref<SceneObject> fire = SceneObject::create("Flame", pipe.get());
    ParticleSystem& flame = newSystem(fire, "chama_do_escape", BlendMode::Additive);
    makeHot(flame);
    flame.playsOnEnable = true;
    flame.emitting = false;
    flame.worldSpace = false;
    flame.rate = 160;
    flame.shape = {.kind = EmitterKind::Cone, .angle = 6, .radius = 0.02f};
    flame.lifetime = {0.05f, 0.11f};
    flame.speed = {4, 7};
    flame.size = {0.1f, 0.18f};
    // Tongues drawn out along their flight, hot at the core; a plain dot reads as a spark of dust.
    flame.facing = ParticleFacing::Stretched;
    flame.lengthScale = 1.4f;
    flame.velocityScale = 0.03f;
    flame.material()->setBaseMap(flameTongue());
    flame.material()->setBaseColor({2.2f, 1.9f, 1.6f, 1});
    flame.sizeOverLife = Curve::smooth({{0, 1}, {1, 0.3f}});
    flame.colorOverLife = Gradient{.colors = {{Color(1, 0.95f, 0.8f, 1), 0}, {Color(1, 1, 1, 1), 0.3f}},
                                   .alphas = {{1, 0}, {0.8f, 0.5f}, {0, 1}}};
    const Ref<Light> glow = SceneObject::create("Flame Light", fire.get())->add<Light>();
    glow->type = LightType::Point;
    glow->intensity = 0;
    const Ref<Vekt_Exhaust> exhaust = pipe->add<Vekt_Exhaust>();
    exhaust->flame = fire->get<ParticleSystem>();
    exhaust->flameColor = Color(1, 0.45f, 0.12f, 1);
    exhaust->boostFlameColor = Color(0.3f, 0.5f, 1, 1);
    return pipe;
}

/// A disc a metre across, lying flat: the blur turns it onto the wheel.
Ref<SceneObject> wheelBlurDisc() {
    const Ref<SceneObject> root = SceneObject::create("Wheel Blur");
    const Ref<SceneObject> disc = SceneObject::create("Disc", root.get());
    MeshData data;
    data.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}};
    data.normals.assign(4, Vec3::up());
    data.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    data.triangles() = {0, 2, 1, 2, 3, 1};
    const Ref<MeshRenderer> renderer = disc->add<MeshRenderer>();
    renderer->setMesh(Mesh::create("disco_de_roda", std::move(data)));
    renderer->setMaterial(Material::create(Shader::require("WheelBlur"), "roda_borrada"));
    renderer->setShadowMode(ShadowMode::Off);
    return root;
}

} // namespace

void addCarEffects(Vekt_Settings& settings) {
    settings.wheelBlur = Resources::buildTemplate(wheelBlurDisc);
    settings.exhaustGas = Resources::buildTemplate(exhaustPipe);
    settings.contactParticles = Resources::buildTemplate(impactSparks);
    settings.scratchParticles = Resources::buildTemplate(scrapeSparks);
    settings.wheelSparkleParticles = Resources::buildTemplate(rimSparks);
    settings.damageSmokeParticles = Resources::buildTemplate(engineSmoke);
    settings.damageFireParticles = Resources::buildTemplate(engineFire);
    settings.blowoutParticles = Resources::buildTemplate([] {
        return burst("Blowout", "estouro_de_pneu", Color(0.12f, 0.12f, 0.12f, 1), Color(0.3f, 0.3f, 0.3f, 1), 0.09f, 30,
                     1, chip());
    });
    settings.detachDebrisParticles = Resources::buildTemplate([] {
        return burst("Debris", "estilhacos_de_lataria", Color(0.25f, 0.25f, 0.27f, 1), Color(0.5f, 0.5f, 0.52f, 1),
                     0.07f, 24, 1, chip());
    });
    settings.glassShardParticles = Resources::buildTemplate([] {
        return burst("Glass", "cacos_de_farol", Color(0.85f, 0.92f, 1, 0.8f), Color(1, 1, 1, 0.9f), 0.04f, 36, 1,
                     glassShard());
    });
}

void addGroundEffects(Vekt_GroundMaterials& grounds) {
    for (size_t i = 0; i < grounds.frictions.size(); ++i) {
        const Spray& spray = i == 0 ? kRubberSmoke : kDusts[std::min(i - 1, std::size(kDusts) - 1)];
        grounds.frictions[i].groundParticles = Resources::buildTemplate([&spray] { return tyreSmoke(spray); });
    }
}

Asset<Material> wheelBlurFor(std::string_view carId) {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    const Ref<MeshRenderer> disc =
        settings && settings->wheelBlur ? settings->wheelBlur->getInChildren<MeshRenderer>() : nullptr;
    if (!disc || !disc->material()) return nullptr;
    Asset<Material> material = disc->material()->copy();
    const Color face = Color::hex(carStyle(carId).wheels.face.color);
    material->setColor(PropertyId("_RimColor"), lerp(face, Color::hex(0x2a2c30), 0.45f));
    return material;
}

Ref<SceneObject> carFire() {
    return engineFire();
}

Ref<SceneObject> carSmoke() {
    return engineSmoke();
}

Ref<SceneObject> carImpactSparks() {
    return impactSparks();
}

} // namespace content
