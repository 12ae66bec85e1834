// Object names are not translated; the machines' lettering stays Portuguese.

#include "content/crime/CashMachines.h"

#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/kit/Sound.h"
#include "content/town/TownPlan.h"
#include "content/vehicles/Assembly.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/crime/CaixaEletronico.h"
#include "game/crime/MercadoDoMotoca.h"

namespace content {
namespace {

using namespace sounds;
using KelsaXJ6::CaixaEletronico;

constexpr const char* kIntact = "Caixa/Inteiro";
constexpr const char* kWrecked = "Caixa/Danificado";
constexpr const char* kBundle = "Caixa/Maco";
constexpr const char* kBlast = "Caixa/Explosao";
constexpr const char* kSmoke = "Caixa/Fumaca";

/// The spots of the town plan, and the ids their stored robberies go by.
constexpr std::pair<const char*, const char*> kSpots[] = {
    {"CaixaEletronico (posto)", "posto"}, {"CaixaEletronico (banco)", "banco"}, {"CaixaEletronico (praca)", "praca"}};

constexpr Finish kCabinet{0x23415f, 0.35f, 0.55f};
constexpr Finish kSteel{0x9aa3ab, 0.8f, 0.6f};
constexpr Finish kDark{0x141619, 0.1f, 0.4f};
constexpr Finish kScreen{0x3fa6d8, 0.f, 0.95f};
constexpr Finish kKey{0xd8dcdf, 0.2f, 0.5f};
constexpr Finish kSign{0xf2c230, 0.f, 0.6f};
constexpr Finish kSoot{0x1b1714, 0.f, 0.1f};
constexpr Finish kScorch{0x3a3026, 0.1f, 0.2f};
constexpr Finish kNote{0x5aa06a, 0.f, 0.25f};
constexpr Finish kBand{0xe8dcb0, 0.f, 0.3f};

// The machine stands on its origin facing +z: 0.8 m wide, 1.7 m tall, 0.6 m deep.
constexpr Vec3 kSize{0.8f, 1.7f, 0.6f};
constexpr float kIntoTheSite = 1.1f;

Ref<SceneObject> drawn(std::string name, MeshBuilder mesh) {
    dropEmptySlots(mesh);
    const Ref<SceneObject> root = SceneObject::create(name);
    MeshRenderer::addTo(*root, toMesh(mesh, name), {trimMaterial(name)});
    return root;
}

MeshBuilder part(MeshBuilder shape, const Finish& finish, Vec3 at) {
    shape.move(at);
    return finished(std::move(shape), finish);
}

/// The cabinet, plinth and hood that both states share.
MeshBuilder shell() {
    MeshBuilder mesh;
    mesh.add(part(box({kSize.x, 0.12f, kSize.z + 0.04f}, 0.01f), kDark, {0, 0.06f, 0}));
    mesh.add(part(box({kSize.x, kSize.y - 0.32f, kSize.z}, 0.02f), kCabinet, {0, 0.12f + (kSize.y - 0.32f) / 2, 0}));
    // The hood over the screen, its lit "24h" sign on top.
    mesh.add(part(box({kSize.x + 0.04f, 0.2f, kSize.z + 0.12f}, 0.02f), kCabinet, {0, kSize.y - 0.1f, 0.04f}));
    mesh.add(part(box({0.56f, 0.12f, 0.01f}), kSign, {0, kSize.y - 0.1f, kSize.z / 2 + 0.105f}));
    for (float x : {-0.38f, 0.38f})
        mesh.add(part(box({0.03f, 1.3f, 0.05f}, 0.005f), kSteel, {x, 0.8f, kSize.z / 2 + 0.01f}));
    return mesh;
}

/// The machine as it stands: screen, keypad, card slot and the note slot behind its steel door.
Ref<SceneObject> buildIntact() {
    MeshBuilder mesh = shell();
    const float front = kSize.z / 2;
    mesh.add(part(box({0.62f, 0.5f, 0.04f}, 0.01f), kSteel, {0, 1.2f, front}));
    mesh.add(part(box({0.46f, 0.34f, 0.01f}), kScreen, {0, 1.22f, front + 0.022f}));
    // The keypad shelf, tilted towards the player.
    MeshBuilder shelf = box({0.62f, 0.05f, 0.22f}, 0.01f);
    shelf.rotate(-20, 0, 0).move({0, 0.9f, front + 0.08f});
    mesh.add(finished(std::move(shelf), kSteel));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            MeshBuilder key = box({0.045f, 0.014f, 0.035f}, 0.004f);
            key.move({-0.07f + 0.055f * float(column), 0.035f, -0.06f + 0.045f * float(row)});
            key.rotate(-20, 0, 0).move({-0.12f, 0.9f, front + 0.08f});
            mesh.add(finished(std::move(key), kKey));
        }
    mesh.add(part(box({0.12f, 0.02f, 0.02f}), kDark, {0.18f, 0.94f, front + 0.14f}));
    // The steel door of the cash box and its note slot.
    mesh.add(part(box({0.64f, 0.6f, 0.03f}, 0.008f), kSteel, {0, 0.5f, front + 0.005f}));
    mesh.add(part(box({0.3f, 0.025f, 0.02f}), kDark, {0, 0.72f, front + 0.02f}));
    return drawn("Caixa eletronico", std::move(mesh));
}

/// After the blast: the screen gone black and cracked, the door torn half off and the cash box open and sooty.
Ref<SceneObject> buildWrecked() {
    MeshBuilder mesh = shell();
    const float front = kSize.z / 2;
    mesh.add(part(box({0.62f, 0.5f, 0.04f}, 0.01f), kScorch, {0, 1.2f, front}));
    mesh.add(part(box({0.46f, 0.34f, 0.01f}), kSoot, {0, 1.22f, front + 0.022f}));
    MeshBuilder shelf = box({0.62f, 0.05f, 0.22f}, 0.01f);
    shelf.rotate(-34, 0, 6).move({0.02f, 0.86f, front + 0.08f});
    mesh.add(finished(std::move(shelf), kScorch));
    // The open cash box: a dark hollow with a blackened rim.
    mesh.add(part(box({0.56f, 0.5f, 0.02f}), kSoot, {0, 0.5f, front - 0.04f}));
    for (float x : {-0.3f, 0.3f}) mesh.add(part(box({0.04f, 0.56f, 0.1f}), kScorch, {x, 0.5f, front - 0.01f}));
    mesh.add(part(box({0.64f, 0.04f, 0.1f}), kScorch, {0, 0.78f, front - 0.01f}));
    // The door hangs from its lower hinge, bent out towards the street.
    MeshBuilder door = box({0.64f, 0.6f, 0.03f}, 0.008f);
    door.move({0, 0.3f, 0}).rotate(62, 0, 8).move({0.05f, 0.2f, front + 0.05f});
    mesh.add(finished(std::move(door), kSteel));
    return drawn("Caixa eletronico aberto", std::move(mesh));
}

/// A brick of notes, 16 × 7 cm, held by a paper band.
Ref<SceneObject> buildBundle() {
    MeshBuilder mesh;
    mesh.add(part(box({0.16f, 0.03f, 0.07f}, 0.004f), kNote, {0, 0.015f, 0}));
    mesh.add(part(box({0.03f, 0.032f, 0.072f}), kBand, {0, 0.015f, 0}));
    return drawn("Maco de notas", std::move(mesh));
}

ParticleSystem& newSystem(const Ref<SceneObject>& object, const char* material, BlendMode blend) {
    ParticleSystem& system = *object->add<ParticleSystem>();
    system.setMaterial(Material::particle(material, blend));
    system.material()->setFloat("_Hot", blend == BlendMode::Additive ? 1.0f : 0.0f);
    system.playsOnEnable = false;
    system.looping = false;
    system.worldSpace = true;
    system.rate = 0;
    return system;
}

/// A child effect of the blast: one burst, thrown forward in a half sphere.
ParticleSystem& thrownOut(const Ref<SceneObject>& root, const char* name, const char* material, BlendMode blend,
                          int count, float radius) {
    ParticleSystem& system = newSystem(SceneObject::create(name, root.get()), material, blend);
    system.duration = 0.2f;
    system.bursts = {{.time = 0, .count = count}};
    system.shape = {.kind = EmitterKind::Hemisphere, .radius = radius, .rotation = Quat::euler(90, 0, 0)};
    return system;
}

/// The fireball, with the flying sparks and the thrown paper as its child effects.
Ref<SceneObject> buildBlast() {
    const Ref<SceneObject> root = SceneObject::create("Explosao do caixa");
    ParticleSystem& fire = newSystem(root, "explosao_do_caixa", BlendMode::Additive);
    fire.duration = 0.3f;
    fire.bursts = {{.time = 0, .count = 40}};
    fire.shape = {.kind = EmitterKind::Sphere, .radius = 0.25f};
    fire.lifetime = {0.25f, 0.55f};
    fire.speed = {1.5f, 4.5f};
    fire.size = {0.5f, 1.1f};
    fire.drag = 4;
    fire.color = {Color(1, 0.85f, 0.5f, 1), Color(1, 0.55f, 0.2f, 1)};
    fire.sizeOverLife = Curve::smooth({{0, 0.4f}, {0.3f, 1}, {1, 1.5f}});
    fire.colorOverLife = Gradient{
        .colors = {{Color(1, 0.95f, 0.8f, 1), 0}, {Color(1, 0.5f, 0.12f, 1), 0.5f}, {Color(0.5f, 0.12f, 0.02f, 1), 1}},
        .alphas = {{1, 0}, {0.8f, 0.4f}, {0, 1}}};

    ParticleSystem& sparks = thrownOut(root, "Faiscas", "faisca_do_caixa", BlendMode::Additive, 70, 0.1f);
    sparks.lifetime = {0.4f, 0.9f};
    sparks.speed = {5, 12};
    sparks.size = {0.03f, 0.05f};
    sparks.gravity = 1;
    sparks.drag = 1.5f;
    sparks.facing = ParticleFacing::Stretched;
    sparks.velocityScale = 0.04f;
    sparks.color = {Color(1, 0.9f, 0.6f, 1), Color(1, 0.65f, 0.25f, 1)};
    sparks.colorOverLife = Gradient{.alphas = {{1, 0}, {1, 0.6f}, {0, 1}}};

    ParticleSystem& paper = thrownOut(root, "Papeis", "papel_do_caixa", BlendMode::Alpha, 24, 0.2f);
    paper.lifetime = {1.6f, 2.8f};
    paper.speed = {2, 5};
    paper.size = {0.07f, 0.1f};
    paper.gravity = 0.25f;
    paper.drag = 2.5f;
    paper.spin = {-400, 400};
    paper.color = {Color(0.45f, 0.7f, 0.5f, 1), Color(0.85f, 0.82f, 0.68f, 1)};
    paper.colorOverLife = Gradient{.alphas = {{1, 0}, {1, 0.8f}, {0, 1}}};
    return root;
}

/// The dark smoke that rolls out of the open machine and drifts up for a few seconds.
Ref<SceneObject> buildSmoke() {
    const Ref<SceneObject> root = SceneObject::create("Fumaca do caixa");
    ParticleSystem& smoke = newSystem(root, "fumaca_do_caixa", BlendMode::Alpha);
    smoke.duration = 3;
    smoke.rate = 14;
    smoke.bursts = {{.time = 0, .count = 12}};
    smoke.maxParticles = 120;
    smoke.shape = {.kind = EmitterKind::Sphere, .radius = 0.3f};
    smoke.lifetime = {2, 3.5f};
    smoke.speed = {0.3f, 1.2f};
    smoke.size = {0.7f, 1.2f};
    smoke.drift = {Vec3(-0.2f, 0.5f, -0.2f), Vec3(0.2f, 1.1f, 0.2f)};
    smoke.drag = 1;
    smoke.spin = {-25, 25};
    smoke.color = {Color::grey(0.16f).withAlpha(0.85f), Color::grey(0.3f).withAlpha(0.8f)};
    smoke.sizeOverLife = Curve::smooth({{0, 0.4f}, {0.4f, 1}, {1, 2.6f}});
    smoke.colorOverLife = Gradient{.alphas = {{0, 0}, {0.85f, 0.1f}, {0.45f, 0.6f}, {0, 1}}};
    return root;
}

// The blast: a deep thud under a roar of noise that tails off, with glass and metal falling after it.
void blast(Take& take) {
    take.out.add(thump(48, 0.5f), 1).add(thump(90, 0.2f), 0.7f);
    Signal roar = take.noise().band(60, 3000);
    roar.fade(0.002f, take.seconds() - 0.01f);
    take.out.add(roar, 0.9f);
    take.out.add(burst(take, 2500, 9000, 0.25f), 0.35f, 0.02f);
    take.out.add(bounces(take, 4, 0.11f, [&] { return metalClank(take, take.about(1800, 0.3f), 0.06f); }), 0.3f, 0.3f);
    take.out.lowPass(5200);
}

// The fuse: a short hard electronic beep.
void beep(Take& take) {
    take.out.add(tone(0.07f, 2900, 3, 0.5f).fade(0.003f, 0.02f), 1);
}

// A bundle picked up: paper riffling and a bright coin-like chime.
void collect(Take& take) {
    take.out.add(swish(take, 0.12f, 2000, 6000), 0.6f);
    take.out.add(chime(hertzOfNote(88), 0.12f), 0.5f, 0.03f).add(chime(hertzOfNote(93), 0.16f), 0.45f, 0.08f);
}

void defineSound(const std::string& path, Sound sound) {
    Resources::define<SoundClip>(path, [path, sound] { return makeClip(path.substr(path.rfind('/') + 1), sound); });
}

Ref<SceneObject> placed(const char* name, const SceneEntity* parent, Vec3 at) {
    const Ref<SceneObject> object = clone(Resources::loadTemplate(name), parent);
    if (object) object->transform()->setLocalPosition(at);
    return object;
}

/// One machine: its two models, the charge, the ten bundles on the pavement before it, effects, light and sound.
Ref<CaixaEletronico> addMachine(SceneObject& parent, const town::Placement& placement, const char* id) {
    const Ref<SceneObject> root = SceneObject::create(fmt::format("Caixa eletronico ({})", id), &parent);
    // A little into the site from its mark, facing back out to the street.
    const Quat into = Quat::euler(0, placement.heading, 0);
    root->transform()->setPose(placement.position + into * Vec3{0, 0, kIntoTheSite},
                               Quat::euler(0, placement.heading + 180, 0));
    const Ref<BoxCollider> body = root->add<BoxCollider>();
    body->setSize(kSize);
    body->setCenter({0, kSize.y / 2, 0});

    const Ref<CaixaEletronico> caixa = root->add<CaixaEletronico>();
    caixa->m_Id = id;
    caixa->m_Inteiro = placed(kIntact, root.get(), {});
    caixa->m_Danificado = placed(kWrecked, root.get(), {});
    if (caixa->m_Danificado) caixa->m_Danificado->setActive(false);
    caixa->m_Bomba = placed(std::string(KelsaXJ6::MercadoDoMotoca::VitrineDoC4).c_str(), root.get(),
                            {0, 0.74f, kSize.z / 2 + 0.05f});
    if (caixa->m_Bomba) caixa->m_Bomba->setActive(false);
    // Thrown out in a fan before the machine, from 1.2 to 3 m off its front.
    for (int i = 0; i < CaixaEletronico::k_Macos; ++i) {
        const float angle = -60.0f + 120.0f * float(i) / float(CaixaEletronico::k_Macos - 1);
        const float reach = 1.3f + 1.6f * float((i * 7) % 10) / 9.0f;
        const Vec3 at{math::sinDeg(angle) * reach, 0.01f, math::cosDeg(angle) * reach};
        const Ref<SceneObject> bundle = placed(kBundle, root.get(), at);
        if (!bundle) continue;
        bundle->setName(fmt::format("Maco {}", i));
        bundle->transform()->setLocalRotation(Quat::euler(0, float((i * 53) % 180), 0));
        bundle->setActive(false);
        caixa->m_Notas.push_back(bundle->transform());
    }
    if (const Ref<SceneObject> fire = placed(kBlast, root.get(), {0, 0.7f, kSize.z / 2 + 0.1f}))
        caixa->m_Explosao = fire->get<ParticleSystem>();
    if (const Ref<SceneObject> smoke = placed(kSmoke, root.get(), {0, 0.9f, kSize.z / 2 + 0.15f}))
        caixa->m_Fumaca = smoke->get<ParticleSystem>();
    const Ref<Light> flash = SceneObject::create("Clarao", root.get())->add<Light>();
    flash->transform()->setLocalPosition({0, 1, kSize.z / 2 + 0.6f});
    flash->color = Color(1, 0.72f, 0.38f, 1);
    flash->range = 14;
    caixa->m_Flash = flash;
    const Ref<SoundSource> source = SceneObject::create("Som do caixa", root.get())->add<SoundSource>();
    source->transform()->setLocalPosition({0, 0.9f, kSize.z / 2});
    source->setSpatialBlend(1);
    source->setRolloff(Rolloff::Linear);
    source->setMaxDistance(90);
    caixa->m_Som = source;
    caixa->m_Estouro = Resources::load<SoundClip>("Caixa/Sons/Estouro");
    caixa->m_Bip = Resources::load<SoundClip>("Caixa/Sons/Bip");
    caixa->m_Coleta = Resources::load<SoundClip>("Caixa/Sons/Coleta");
    return caixa;
}

} // namespace

void installCashMachines() {
    Resources::defineTemplate(kIntact, buildIntact);
    Resources::defineTemplate(kWrecked, buildWrecked);
    Resources::defineTemplate(kBundle, buildBundle);
    Resources::defineTemplate(kBlast, buildBlast);
    Resources::defineTemplate(kSmoke, buildSmoke);
    defineSound("Caixa/Sons/Estouro", {blast, 1.6f, Form::Once, 0.3f});
    defineSound("Caixa/Sons/Bip", {beep, 0.1f, Form::Once, 0.2f});
    defineSound("Caixa/Sons/Coleta", {collect, 0.3f, Form::Once, 0.2f});
}

std::vector<Ref<CaixaEletronico>> addCashMachines(SceneObject& world) {
    const town::TownPlan& plan = town::townPlan();
    std::vector<Ref<CaixaEletronico>> machines;
    for (const auto& [place, id] : kSpots) machines.push_back(addMachine(world, plan.place(place).placement, id));
    return machines;
}

} // namespace content
