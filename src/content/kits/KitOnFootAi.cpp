// The yard's computer characters: a guard walking his round past the shed, a zombie shambling in the container
// corner, a chemical spill that the guard keeps clear of, and the ears and marks they are heard and seen by.
#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/kits/KqoContent.h"
#include "content/physics/GameLayers.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "game/kits/kqo/ai/Escape.h"
#include "game/kits/kqo/ai/Kqo_AI_PatrolCharacter.h"
#include "game/kits/kqo/ai/Kqo_AI_Zombie.h"
#include "game/kits/kqo/ai/Kqo_AiAlert.h"
#include "game/kits/kqo/core/KqoBoxArea.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/WaypointPath.h"
#include "game/kits/kqo/core/Weapon.h"

namespace content::kqo {
namespace {

using namespace Kqo::CharacterSystem::AI;

/// The guard's round, walked there and back: past the crates, along the north fence and round the shed's back.
constexpr Vec3 kRound[] = {{-24, 0, 30}, {-6, 0, 34}, {14, 0, 30}, {14, 0, 8}};
constexpr Vec3 kSpill{22, 0, 20};
constexpr float kSpillSize = 5;
/// The corner the zombie haunts, between the round world and the containers.
constexpr Vec3 kZombieYard{32, 0, -24};
constexpr Vec3 kZombieYardSize{18, 1, 14};

/// An alert badge: a pale disc with a dark rim and a bold mark, tinted by the marker's colours.
Asset<Texture> alertArt() {
    Painter art(128, 128, Color::hex(0xffffff).withAlpha(0));
    art.circle({64, 64}, 60, Color::hex(0x1d1f24));
    art.circle({64, 64}, 52, Color::hex(0xffffff));
    // Rows run up the quad: the dot is drawn first, below the bar.
    art.rect({56, 48}, {72, 102}, Color::hex(0x1d1f24), 7);
    art.circle({64, 32}, 9, Color::hex(0x1d1f24));
    return toTexture(art);
}

void addAlertMark(SceneObject& character) {
    const Ref<SceneObject> mark = SceneObject::create("Alerta", &character);
    mark->transform()->setLocalPosition({0, 2.25f, 0});
    const Ref<SceneObject> sprite = SceneObject::create("Sinal de alerta", mark.get());
    sprite->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    Asset<Material> badge = Material::unlit("Sinal de alerta", Color::white());
    badge->setBaseMap(alertArt());
    badge->makeTransparent();
    badge->makeTwoSided();
    const Ref<MeshRenderer> renderer = MeshRenderer::addTo(*sprite, primitives::quad(), {badge});
    renderer->setShadowMode(ShadowMode::Off);
    mark->add<KqoTPS::AI::Vfx::Kqo_AiAlert>()->SetAlertSprite(renderer);
}

/// Shots are heard across the yard.
void listenToGuns(SceneObject& character, const Asset<Kqo::KqoTag>& tag) {
    for (const Ref<KqoTPS::WeaponSystem::Weapon>& gun :
         character.getAllInChildren<KqoTPS::WeaponSystem::Weapon>(Inactive::Include)) {
        const Ref<Kqo_AI_WeaponSoundSource> shots = gun->object()->add<Kqo_AI_WeaponSoundSource>();
        shots->MaxSoundDistance = 40;
        shots->SoundTag = tag;
    }
}

void sees(FieldOfView& view, float distance) {
    view.Distance = distance;
    view.TargetsLayer = Layers::bit(GameLayer::kCharacter);
    view.ObstaclesLayer = GameLayer::kStopsWalkers;
    view.TargetTags = {"Player"};
}

/// Puts an item of his inventory in his right hand as he starts, as a guard on duty carries his gun.
class ItemInHandAtStart : public Behaviour {
public:
    int Item = 0;

    void onStart() {
        if (const Ref<KqoTPS::KqoCharacterController> body = get<KqoTPS::KqoCharacterController>())
            body->SwitchToItem(Item, true);
    }
};

Ref<SceneObject> place(const char* path, const char* name, Vec3 at, Vec3 facing) {
    const Ref<SceneObject> model = Resources::loadTemplate(path);
    if (!model) return nullptr;
    const Ref<SceneObject> character = clone(model.get(), at, Quat::look(facing));
    character->setName(name);
    return character;
}

void addGuard(const Asset<Kqo::KqoTag>& danger, const Asset<Kqo::KqoTag>& shot) {
    const Ref<SceneObject> guard = place(kSoldierPath, "Guarda do patio", kRound[0], Vec3::right());
    if (!guard) return;
    const Ref<SceneObject> round = SceneObject::create("Ronda do guarda");
    const Ref<KqoTPS::AI::WaypointPath> path = round->add<KqoTPS::AI::WaypointPath>();
    path->WaypointPathPositions.assign(std::begin(kRound), std::end(kRound));

    const Ref<Kqo_AI_PatrolCharacter> ai = guard->add<Kqo_AI_PatrolCharacter>();
    ai->PatrolPath = path;
    sees(ai->FieldOfView, 20);
    ai->Attack.GunAttack.Shooting.ObstaclesLayer = GameLayer::kStopsWalkers;
    ai->EscapeAreas._allowedAreas.push_back({.Name = "Derramamento", .AreaTag = danger, .Run = true});
    ai->EscapeAreas.OnValidate();
    // On duty with his pistol, loaded lighter than the player's: a fight he can win by keeping to cover.
    guard->add<ItemInHandAtStart>()->Item = 0;
    for (const Ref<KqoTPS::WeaponSystem::Weapon>& gun :
         guard->getAllInChildren<KqoTPS::WeaponSystem::Weapon>(Inactive::Include)) {
        gun->Damage = 8;
        gun->FireRate = 2.5f;
    }
    listenToGuns(*guard, shot);
    addAlertMark(*guard);
}

void addZombie() {
    const Ref<SceneObject> zombie = place(kZombiePath, "Zumbi do patio", kZombieYard, Vec3::back());
    if (!zombie) return;
    const Ref<SceneObject> yard = SceneObject::create("Canto do zumbi");
    yard->transform()->setPosition(kZombieYard);
    yard->transform()->setLocalScale(kZombieYardSize);
    const Ref<Kqo_AI_Zombie> ai = zombie->add<Kqo_AI_Zombie>();
    ai->PatrolArea = yard->add<Kqo::KqoBoxArea>();
    sees(ai->FieldOfView, 10);
    ai->Attack.GunAttack.Shooting.ObstaclesLayer = GameLayer::kStopsWalkers;
    addAlertMark(*zombie);
}

/// A spill of green solvent from a tipped drum, ringed by warning tape: the guard will not set foot in it.
void addSpill(const Asset<Kqo::KqoTag>& danger) {
    const Ref<SceneObject> spill = SceneObject::create("Derramamento quimico");
    spill->transform()->setPosition(kSpill);
    const Ref<Kqo_AIEscapeArea> area = spill->add<Kqo_AIEscapeArea>();
    area->Size = kSpillSize;
    area->AreaTag = danger;
    // The tag is known only now: enter the area again under it.
    spill->setActive(false);
    spill->setActive(true);

    Painter art(256, 256, Color::hex(0x000000).withAlpha(0));
    Rng rng(91);
    for (int blob = 0; blob < 14; ++blob) {
        const Vec2 at{rng.range(60.f, 196.f), rng.range(60.f, 196.f)};
        art.circle(at, rng.range(22.f, 52.f), Color::hex(0x5f8f2a).withAlpha(0.82f));
    }
    art.circle({128, 128}, 46, Color::hex(0x7fb23a).withAlpha(0.9f));
    art.mottle(20, 0.08f, 92);
    Asset<Material> puddle = Material::lit("Derramamento", Color::white(), 0.85f);
    puddle->setBaseMap(toTexture(art));
    puddle->makeTransparent();
    const Ref<SceneObject> pool = SceneObject::create("Poca", spill.get());
    pool->transform()->setLocalPosition({0, 0.01f, 0});
    pool->transform()->setLocalRotation(Quat::euler(90, 0, 0));
    pool->transform()->setLocalScale(Vec3::one() * (kSpillSize - 0.6f));
    MeshRenderer::addTo(*pool, primitives::quad(), {puddle})->setShadowMode(ShadowMode::Off);

    const Asset<Material> drum = Material::lit("Tambor", Color::hex(0x2f6f9e), 0.35f, 0.4f);
    const Ref<SceneObject> tipped = SceneObject::create("Tambor tombado", spill.get());
    tipped->transform()->setLocalPose({-0.8f, 0.3f, 0.6f}, Quat::euler(0, 35, 90));
    tipped->transform()->setLocalScale({0.58f, 0.45f, 0.58f});
    MeshRenderer::addTo(*tipped, primitives::cylinder(), {drum});

    // Tape on four posts round it.
    const Asset<Material> post = Material::lit("Poste de aviso", Color::hex(0x3a3a3a), 0.3f);
    const Asset<Material> tape = Material::lit("Fita de aviso", Color::hex(0xf2c230), 0.4f);
    const float half = kSpillSize / 2;
    const Vec3 posts[] = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    for (int i = 0; i < 4; ++i) {
        const Ref<SceneObject> pole = SceneObject::create("Poste", spill.get());
        pole->transform()->setLocalPosition(posts[i] + Vec3{0, 0.5f, 0});
        pole->transform()->setLocalScale({0.05f, 0.5f, 0.05f});
        MeshRenderer::addTo(*pole, primitives::cylinder(), {post});
        const Vec3 from = posts[i], to = posts[(i + 1) % 4];
        const Ref<SceneObject> band = SceneObject::create("Fita", spill.get());
        band->transform()->setLocalPose((from + to) * 0.5f + Vec3{0, 0.85f, 0}, Quat::look(to - from));
        band->transform()->setLocalScale({0.01f, 0.07f, kSpillSize});
        MeshRenderer::addTo(*band, primitives::cube(), {tape})->setShadowMode(ShadowMode::Off);
    }
}

/// A loose empty drum by the guard's round: knocked over or shot, its clatter carries to him.
void addLooseDrum() {
    const Ref<SceneObject> drum = SceneObject::create("Tambor solto");
    drum->transform()->setPosition({4, 0.45f, 27});
    const Ref<SceneObject> shell = SceneObject::create("Casco", drum.get());
    shell->transform()->setLocalScale({0.58f, 0.45f, 0.58f});
    MeshRenderer::addTo(*shell, primitives::cylinder(), {Material::lit("Tambor", Color::hex(0x2f6f9e), 0.35f, 0.4f)});
    drum->add<BoxCollider>()->setSize({0.58f, 0.9f, 0.58f});
    drum->add<RigidBody>()->setMass(18);
    const Ref<Kqo_AI_SoundSource> clatter = drum->add<Kqo_AI_SoundSource>();
    clatter->SoundDistance = 14;
    clatter->PlayOnCollisionEnter = true;
    clatter->MinRepeatTime = 1.5f;
}

} // namespace

void addComputerCharacters(SceneObject& player) {
    const Asset<Kqo::KqoTag> danger = Kqo::KqoTag::Create("Perigo");
    const Asset<Kqo::KqoTag> shot = Kqo::KqoTag::Create("Tiro");
    addSpill(danger);
    addGuard(danger, shot);
    addZombie();
    addLooseDrum();
    // The player is heard by his steps, as loud as his gait, and by his shots.
    const Ref<Kqo_AI_CharacterSoundSource> steps = player.add<Kqo_AI_CharacterSoundSource>();
    steps->SoundTag = Kqo::KqoTag::Create("Passos");
    steps->Sound = {.WalkingSoundDistance = 7, .RunningSoundDistance = 16, .WalkingCrouchedSoundDistance = 2};
    listenToGuns(player, shot);
}

} // namespace content::kqo
