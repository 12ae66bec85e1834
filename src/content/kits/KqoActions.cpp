// The on-foot kit's usable things in its yard: the shed's door on its hinge, the ammunition cans and the round world's
// pull, with the player's search for what he can use.
#include "content/kits/KqoActions.h"

#include "content/cars/CarDimensions.h"
#include "content/kit/CornerShading.h"
#include "content/kit/Export.h"
#include "content/kit/MeshBuilder.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/physics/GameLayers.h"
#include "content/policecar/PoliceCars.h"
#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TemplateUse.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/kits/kqo/actions/AmmoBox.h"
#include "game/kits/kqo/actions/DriveVehicles.h"
#include "game/kits/kqo/actions/KqoAimHelpers.h"
#include "game/kits/kqo/actions/KqoCoverController.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/actions/KqoSimpleDoor.h"
#include "game/kits/kqo/actions/KqoVehicleControls.h"
#include "game/kits/kqo/actions/KqoVehicleInteractable.h"
#include "game/kits/kqo/actions/VehicleAIRandomDestination.h"
#include "game/kits/kqo/ai/KqoCharacterAIBase.h"
#include "game/kits/kqo/fx/DestructibleObject.h"
#include "game/kits/kqo/fx/GlowBlink.h"
#include "game/kits/kqo/fx/GravitySphere.h"
#include "game/kits/kqo/fx/HitMarkerEffect.h"
#include "game/kits/kqo/fx/KqoSlowmotion.h"
#include "game/kits/kqo/fx/ProceduralDrivingAnimation.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"
#include "game/kits/kqo/ui/KqoOnScreenControls.h"
#include "game/kits/kqo/ui/UIInteractMessages.h"
#include "game/kits/kqo/ui/UIItemInformation.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/CustomGenericVehicle.h"
#include "game/police/cars/MotoristaDaViatura.h"
#include "game/police/cars/VehicleAI.h"

namespace content::kqo {

namespace {

using namespace KqoTPS;

/// What the hit marker shows hits on, besides the enemies.
constexpr const char* kBreakableTag = "Destructible";

void hangDoor(const SceneObject& yard) {
    const Ref<Transform> hinge = yard.transform()->find("Porta do kit");
    const Ref<Transform> leaf = hinge ? hinge->find("Folha") : nullptr;
    if (!leaf) {
        Log::warning("[Kqo] The yard has no door \"Porta do kit\" with its leaf: it stays shut");
        return;
    }
    // It moves: out of the yard's static batch.
    if (const Ref<MeshRenderer> panel = leaf->object()->get<MeshRenderer>()) panel->setStatic(false);
    const Ref<InteractionSystem::KqoSimpleDoor> door = hinge->object()->add<InteractionSystem::KqoSimpleDoor>();
    // It swings inwards, into the shed.
    door->openEulerAngles = {0, -100, 0};
    const Ref<InteractionSystem::Interactables::KqoGeneralInteractable> handle =
        leaf->object()->add<InteractionSystem::Interactables::KqoGeneralInteractable>();
    handle->Toggle.IsToggle = true;
    handle->Toggle.ToggleOn_InteractMessage = "Hold To Interact";
    handle->Toggle.ToggleOff_InteractMessage = "Hold To Interact";
    handle->Toggle.ToggleOnEvent.add(door, &InteractionSystem::KqoSimpleDoor::OpenDoor);
    handle->Toggle.ToggleOffEvent.add(door, &InteractionSystem::KqoSimpleDoor::CloseDoor);
}

/// One burst of `count` particles flying out of a ball, as the object comes in.
ParticleSystem& burstOf(SceneObject& object, const char* material, int count, float radius) {
    ParticleSystem& system = *object.add<ParticleSystem>();
    system.setMaterial(Material::particle(material, BlendMode::Alpha));
    system.looping = false;
    system.duration = 0.2f;
    system.rate = 0;
    system.bursts = {{0, count}};
    system.worldSpace = true;
    system.shape = {.kind = EmitterKind::Sphere, .radius = radius};
    return system;
}

/// A puff of dust and splinters where a crate burst, and the crack of its planks.
Ref<SceneObject> crateBurst(const SceneEntity* parent) {
    const Ref<SceneObject> burst = SceneObject::create("Estilhacos do caixote", parent);
    ParticleSystem& dust = burstOf(*burst, "Poeira do caixote", 26, 0.4f);
    dust.lifetime = {0.8f, 1.6f};
    dust.speed = {0.6f, 2.2f};
    dust.size = {0.35f, 0.8f};
    dust.color = {Color::hex(0xb59a78).withAlpha(0.55f), Color::hex(0x8a7358).withAlpha(0.4f)};
    dust.drag = 2.5f;
    dust.gravity = -0.04f;
    dust.sizeOverLife = Curve::linear(0, 0.6f, 1, 1.6f);
    dust.colorOverLife = Gradient{.colors = {{Color::white(), 0}, {Color::white(), 1}}, .alphas = {{1, 0}, {0, 1}}};
    const Ref<SceneObject> chips = SceneObject::create("Lascas", burst.get());
    ParticleSystem& splinters = burstOf(*chips, "Lascas do caixote", 40, 0.3f);
    splinters.lifetime = {0.5f, 1.1f};
    splinters.speed = {2.5f, 6};
    splinters.size = {0.03f, 0.07f};
    splinters.color = {Color::hex(0xc9a36b), Color::hex(0x7d5a33)};
    splinters.gravity = 1;
    splinters.facing = ParticleFacing::Stretched;
    const Ref<SoundSource> crack = burst->add<SoundSource>();
    crack->setClip(Resources::load<SoundClip>("Kits/Kqo/Sons/CaixoteQuebrando"));
    crack->setSpatialBlend(1);
    crack->setMinDistance(4);
    crack->setPlaysOnEnable(true);
    burst->setActive(false);
    return burst;
}

/// The crate in pieces, for one of 1 m: its four corner posts and the planks of its sides, lid and floor, each a
/// body of its own. The planks overlap a little, so that they spring apart as they come in.
Ref<SceneObject> brokenCrate(const SceneEntity* parent, const std::vector<Asset<Material>>& wood) {
    const Ref<SceneObject> broken = SceneObject::create("Caixote quebrado", parent);
    const auto piece = [&](Vec3 at, Vec3 size, float mass) {
        const Ref<SceneObject> one = SceneObject::create("Pedaco", broken.get());
        one->transform()->setLocalPosition(at);
        MeshBuilder plank = box(size, 0.006f);
        bakeCornerShading(plank);
        MeshRenderer::addTo(*one, toMesh(plank, "Pedaco do caixote"), wood);
        one->add<BoxCollider>()->setSize(size * 0.96f);
        one->add<RigidBody>()->setMass(mass);
    };
    constexpr float kSide = 0.47f, kThick = 0.05f;
    for (const float a : {-kSide, kSide})
        for (const float b : {-kSide, kSide}) piece({a, 0.5f, b}, {0.08f, 1, 0.08f}, 2);
    for (const float y : {0.26f, 0.74f}) {
        for (const float z : {-kSide, kSide}) piece({0, y, z}, {0.86f, 0.47f, kThick}, 2.5f);
        for (const float x : {-kSide, kSide}) piece({x, y, 0}, {kThick, 0.47f, 0.86f}, 2.5f);
    }
    for (const float y : {0.025f, 0.975f})
        for (const float z : {-0.22f, 0.22f}) piece({0, y, z}, {0.86f, kThick, 0.43f}, 2.5f);
    broken->setActive(false);
    return broken;
}

/// The crates break under a bullet or a hard knock; the two in the open ask for a moment of slow motion.
void makeCratesBreakable(const SceneObject& props) {
    const Ref<Transform> crates = props.transform()->find("Caixotes");
    if (!crates || crates->childCount() == 0) return;
    const Ref<MeshRenderer> look = crates->child(0)->object()->get<MeshRenderer>();
    const Ref<SceneObject> spares = SceneObject::create("Reserva dos caixotes");
    const Ref<SceneObject> broken =
        brokenCrate(spares.get(), look ? look->materials() : std::vector<Asset<Material>>{});
    const Ref<SceneObject> burst = crateBurst(spares.get());
    for (int i = 0; i < crates->childCount(); ++i) {
        const Ref<SceneObject> crate = crates->child(i)->object();
        crate->setTag(kBreakableTag);
        const Ref<DestructibleSystem::DestructibleObject> destructible =
            crate->add<DestructibleSystem::DestructibleObject>();
        destructible->FracturedObject = broken;
        destructible->DestructionFX = burst;
        destructible->DoSlowmotionWhenDestroy = crate->name() == "Caixote 6" || crate->name() == "Caixote 8";
    }
    SceneObject::create("Kqo Camera Lenta")->add<FX::KqoSlowmotion>();
}

void stockAmmunition(const SceneObject& props) {
    const Ref<Transform> cans = props.transform()->find("Municao");
    if (!cans) return;
    const Ref<SceneObject> spares = SceneObject::create("Reserva da municao");
    const Ref<SceneObject> taken = SceneObject::create("Municao pega", spares.get());
    const Ref<SoundSource> sound = taken->add<SoundSource>();
    sound->setClip(Resources::load<SoundClip>("Kits/Kqo/Sons/Municao"));
    sound->setSpatialBlend(1);
    sound->setPlaysOnEnable(true);
    taken->setActive(false);
    for (int i = 0; i < cans->childCount(); ++i) {
        const Ref<SceneObject> can = cans->child(i)->object();
        can->add<WeaponSystem::AmmoBox>()->Effect = taken;
        // A soft pulse marks it as something to take.
        const Ref<FX::GlowBlink> glow = can->add<FX::GlowBlink>();
        glow->EmissiveColor = Color::hex(0xffd66b);
        glow->EmissiveIntensity = 0.35f;
    }
}

void pullRoundWorld(const SceneObject& props) {
    const Ref<Transform> planet = props.transform()->find("Esfera de gravidade");
    if (!planet) return;
    const Ref<GravitySwitchSystem::GravitySphere> pull = planet->object()->add<GravitySwitchSystem::GravitySphere>();
    // Its rock is 3.5 m round: loose things a few metres off feel it, and a walker on it stands away from its centre.
    // It holds a walker within 0.9 m of its rock, less than his jump: he gets on from the steps at its flank and jumps
    // off again, where a wider reach would hold him for good and pull him under it from the yard's floor.
    pull->Radious = 8;
    pull->DistanceToStopAligning = 4.4f;
}

/// An open hand, for the panel while nothing is held.
Asset<Sprite> emptyHandArt() {
    Painter art(96, 96, Color(1, 1, 1, 0));
    const Color ink = Color::hex(0xe9e9e2);
    art.rect({30, 14}, {70, 52}, ink, 14);
    for (int i = 0; i < 4; ++i) art.line({34.f + 10.f * float(i), 46}, {33.f + 11.f * float(i), 82}, 8, ink);
    art.line({30, 34}, {16, 56}, 8, ink);
    return Sprite::create(toTexture(art));
}

/// The prompt over what he can use: a dark rounded tag with the key in a light badge and the action beside it.
void addPrompt() {
    const Ref<Canvas> canvas = ui::overlay("Aviso do Kqo", 45);
    const Ref<UiRect> screen = ui::node(canvas.get(), "Tela");
    const Ref<UiRect> tag = ui::node(screen.get(), "Aviso", Placement::at(anchor::kCenter, {0.5f, 0}, {}, {300, 50}));
    ui::panel(tag.get(), "Sombra", Placement::fill({-3, -3, -3, -3}), Color(0, 0, 0, 0.28f), 14);
    ui::panel(tag.get(), "Fundo", Placement::fill(), Color::hex(0x15191d).withAlpha(0.86f), 11);
    ui::panel(tag.get(), "Filete", Placement::at({0, 0.5f}, {0, 0.5f}, {0, 0}, {4, 30}), Color::hex(0xf2b632), 2);
    const Ref<Picture> badge =
        ui::panel(tag.get(), "Tecla", Placement::at({0, 0.5f}, {0, 0.5f}, {14, 0}, {34, 34}), Color::hex(0xf1f1ec), 7);
    const Ref<Label> key = ui::label(badge.get(), "Letra", Placement::fill(), "F", 21, Color::hex(0x15191d));
    key->setBold(true);
    // On a phone the badge shows the use button's hand, dark on its light face.
    const Ref<Picture> hand = ui::picture(badge.get(), "Mao do aviso", Placement::fill({3, 3, 3, 3}), emptyHandArt());
    hand->setColor(Color::hex(0x15191d));
    hand->object()->setActive(false);
    const Ref<Label> text =
        ui::label(tag.get(), "Texto", Placement::fill({60, 0, 14, 0}), "", 21, Color::hex(0xf4f4f0), TextAlign::Left);
    text->setAutoSize(14, 21);
    const Ref<UI::UIInteractMessages> prompt = canvas->object()->add<UI::UIInteractMessages>();
    prompt->PickUpMessageObject = tag->object();
    prompt->WarningText = text;
    prompt->KeyBadge = key;
    prompt->TouchBadge = hand->object();
    // Above the middle of the thing, so that it never covers the handle.
    prompt->Offset = {0, 0.3f, 0};
    tag->object()->setActive(false);
}

/// The hit marker's picture: four short white ticks aslant round the middle, each on a thin dark edge.
Asset<Sprite> hitMarkerArt() {
    Painter art(128, 128, Color(1, 1, 1, 0));
    for (int i = 0; i < 4; ++i) {
        const float angle = 45.f + 90.f * float(i);
        const Vec2 way{math::cosDeg(angle), math::sinDeg(angle)};
        const Vec2 centre{64, 64};
        art.line(centre + way * 22, centre + way * 50, 11, Color(0, 0, 0, 0.45f));
        art.line(centre + way * 24, centre + way * 48, 6, Color::white());
    }
    return Sprite::create(toTexture(art));
}

/// The marker that flashes at each hit round the crosshair's middle, and the damage over the spot struck.
void addHitMarker() {
    const Ref<Canvas> canvas = ui::overlay("Marcador de acerto do Kqo", 41);
    const Ref<UiRect> screen = ui::node(canvas.get(), "Tela");
    const Ref<Picture> marker =
        ui::picture(screen.get(), "Marcador", Placement::centered({}, {56, 56}), hitMarkerArt(), Color(1, 1, 1, 0));
    marker->object()->add<SoundSource>();
    const Ref<Label> damage =
        ui::label(screen.get(), "Dano", Placement::centered({}, {160, 44}), "", 30, Color::white());
    damage->setBold(true);
    damage->setOutline(0.2f, Color(0, 0, 0, 0.7f));
    const Ref<FX::HitMarkerEffect> effect = marker->object()->add<FX::HitMarkerEffect>();
    effect->HitAudioClip = Resources::load<SoundClip>("Kits/Kqo/Sons/Marcador");
    effect->CriticalDamageAudioClip = Resources::load<SoundClip>("Kits/Kqo/Sons/MarcadorCritico");
    // The yard's guards and zombies, and its crates.
    effect->HitTags = {"Enemy", kBreakableTag};
    effect->ShowDamage = true;
    effect->DamageText = damage;
    damage->setColor(Color(0, 0, 0, 0));
}

/// A copy of the police's chase car with nobody in its seats and its siren, chase brain and chase driver taken out,
/// standing there; none without the police's template.
Ref<SceneObject> strippedChaseCar(const char* role, Vec3 at, float heading) {
    const Ref<SceneObject> original = Resources::loadTemplate(kEmptyChaseCar);
    if (!original) {
        Log::warning("[Kqo] The yard has no {}: \"{}\" is missing", role, kEmptyChaseCar);
        return nullptr;
    }
    // Built under a switched-off holder, so that the chase's parts go before they ever wake.
    const Ref<SceneObject> holder = SceneObject::create("Carro do kit");
    holder->setActive(false);
    const Ref<SceneObject> car = clone(original.get(), at, Quat::euler(0, heading, 0), holder.get());
    for (const Ref<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>& brain :
         car->getAllInChildren<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>(Inactive::Include))
        destroyNow(brain.get());
    for (const Ref<ZavivuvAzuv::MotoristaDaViatura>& driver :
         car->getAllInChildren<ZavivuvAzuv::MotoristaDaViatura>(Inactive::Include))
        destroyNow(driver.get());
    if (const Ref<Transform> siren = car->transform()->find("Sirene")) destroyNow(siren->object().get());
    if (const Ref<VehicleSystem::CarController> controller = car->get<VehicleSystem::CarController>())
        controller->IsOn = false;
    car->transform()->setParent(nullptr, Keep::World);
    destroyNow(holder.get());
    return car;
}

/// A second copy that drives itself round the yard: its path finder draws a destination within 50 m of the yard's
/// middle, and its own driver takes it there over the vehicles' mesh, then on to the next.
void addWanderingCar() {
    const Ref<SceneObject> car = strippedChaseCar("wandering car", {-24, 0.05f, -28}, 40);
    if (!car) return;
    car->setName("Carro da ronda do kit");
    const Ref<AI::VehicleAI> driver = car->get<AI::VehicleAI>();
    if (!driver) return;
    driver->NavigationAreas = AreaMask(1) << Kqo::CharacterSystem::AI::Kqo_Ai::kVehicleArea;
    // From the front bumper, far enough to stop for a walker in the way at its yard speed.
    driver->FrontCheck.OriginPosition = {0, 0.6f, policeCar().frontZ + 0.15f};
    driver->FrontCheck.RayMaxDistance = 10;
    driver->FrontCheck.RayLayerMask |= Layers::bit(GameLayer::kCharacter);
    driver->setEnabled(true);
    const Ref<AI::VehicleAIRandomDestination> wander = car->add<AI::VehicleAIRandomDestination>();
    wander->RandomMode = AI::VehicleAIRandomDestination::Modes::WorldPosition;
}

/// Where a car may drive: the floor under these things kept a car's turning width off every solid box among them.
/// Its area is one that walkers keep off.
void bakeVehicleNavigation(std::initializer_list<const SceneObject*> places) {
    NavGeometry geometry;
    const int area = Kqo::CharacterSystem::AI::Kqo_Ai::kVehicleArea;
    const auto add = [&](Vec3 centre, Vec3 size, Quat rotation) {
        if (centre.y + size.y / 2 >= 0.3f) {
            geometry.addObstacle(centre, size, rotation);
            return;
        }
        // The ground itself: its top.
        const Vec3 half = size / 2;
        const float y = centre.y + half.y;
        Vec3 corners[] = {{-half.x, 0, -half.z}, {-half.x, 0, half.z}, {half.x, 0, half.z}, {half.x, 0, -half.z}};
        for (Vec3& corner : corners) corner = Vec3{centre.x, y, centre.z} + rotation * corner;
        const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        geometry.addTriangles(corners, indices, area);
    };
    // Taken from the colliders' own sizes: while the scene is built none of them is in the world yet.
    for (const SceneObject* place : places) {
        for (const Ref<BoxCollider>& box : place->getAllInChildren<BoxCollider>()) {
            if (box->isTrigger()) continue;
            const Ref<Transform> at = box->transform();
            add(at->transformPoint(box->center()), box->size() * at->worldScale(), at->rotation());
        }
        for (const Ref<SphereCollider>& ball : place->getAllInChildren<SphereCollider>()) {
            if (ball->isTrigger()) continue;
            const Ref<Transform> at = ball->transform();
            const Vec3 scale = at->worldScale();
            const float across = 2 * ball->radius() * std::max({scale.x, scale.y, scale.z});
            add(at->transformPoint(ball->center()), Vec3::one() * across, Quat::identity());
        }
    }
    SceneObject::create("Malha dos carros do patio")
        ->add<NavSurface>()
        ->setMesh(NavMesh::bake(geometry, {.agentRadius = 2.5f, .cellSize = 0.5f, .tileCells = 64}));
}

/// The police's car, parked in the open for the player to drive: its seat, the hands' and feet's places and a reach
/// round it for the prompt.
Ref<SceneObject> parkCar() {
    const Ref<SceneObject> car = strippedChaseCar("car to drive", {12, 0.05f, -12}, -35);
    if (!car) return nullptr;
    const Ref<VehicleSystem::CarController> controller = car->get<VehicleSystem::CarController>();
    car->add<VehicleSystem::KqoVehicleControls>();

    const CarDimensions& size = policeCar();
    const Ref<VehicleSystem::KqoVehicleZividizarED> seat = car->add<VehicleSystem::KqoVehicleZividizarED>();
    seat->ExitPosition = {-(size.halfWidth + 0.6f), 0.1f, size.driverHips().z};
    const auto target = [&](const char* name, Vec3 at) {
        const Ref<SceneObject> one = SceneObject::create(name, car.get());
        one->transform()->setLocalPosition(at);
        return one->transform();
    };
    const Vec3 hips = size.driverHips();
    VehicleSystem::KqoVehicleIkTargets& targets = seat->InverseKinematicTargetPositions;
    targets.CharacterPosition = target("Banco do motorista", hips - Vec3{0, 0.38f, 0.05f});
    targets.LeftHandPositionIK = target("Volante esquerda", hips + Vec3{-0.19f, 0.42f, 0.42f});
    targets.RightHandPositionIK = target("Volante direita", hips + Vec3{0.19f, 0.42f, 0.42f});
    targets.LeftFootPositionIK = target("Pedal esquerdo", hips + Vec3{-0.12f, -0.3f, 0.7f});
    targets.RightFootPositionIK = target("Pedal direito", hips + Vec3{0.1f, -0.3f, 0.72f});

    // The reach of the driver's door: the prompt stands over it.
    const Ref<SceneObject> reach = SceneObject::create("Porta do motorista", car.get());
    reach->transform()->setLocalPosition({-size.halfWidth, hips.y + 0.2f, hips.z + 0.2f});
    reach->setLayer(0);
    const Ref<BoxCollider> box = reach->add<BoxCollider>();
    box->setSize({0.3f, 0.9f, 1});
    box->setTrigger(true);
    reach->add<InteractionSystem::Interactables::KqoVehicleInteractable>()->Vehicle = controller;
    return car;
}

/// The panel of what he holds, in the screen's top right: its picture and name, the rounds in a gun and a bar of what
/// is left.
void addItemPanel() {
    const Ref<Canvas> canvas = ui::overlay("Item do Kqo", 42);
    const Ref<UiRect> screen = ui::node(canvas.get(), "Tela");
    const Ref<UiRect> card = ui::node(screen.get(), "Painel", Placement::at({1, 1}, {1, 1}, {-36, -30}, {330, 92}));
    ui::panel(card.get(), "Fundo", Placement::fill(), Color::hex(0x15191d).withAlpha(0.78f), 12);
    const Ref<Picture> icon =
        ui::picture(card.get(), "Icone", Placement::at({0, 0.5f}, {0, 0.5f}, {14, 4}, {64, 64}), emptyHandArt());
    const Ref<Label> name = ui::label(card.get(), "Nome", Placement::at({0, 1}, {0, 1}, {92, -12}, {150, 30}), "", 22,
                                      Color::hex(0xf4f4f0), TextAlign::Left);
    name->setBold(true);
    const Ref<Label> quantity = ui::label(card.get(), "Quantidade", Placement::at({0, 1}, {0, 1}, {92, -44}, {150, 24}),
                                          "", 16, Color::hex(0xa9b0b5), TextAlign::Left);
    const Ref<UiRect> rounds = ui::node(card.get(), "Balas", Placement::at({1, 1}, {1, 1}, {-14, -14}, {110, 50}));
    const Ref<Label> count =
        ui::label(rounds.get(), "Contagem", Placement::fill(), "", 30, Color::hex(0xf2b632), TextAlign::Right);
    count->setBold(true);
    ui::panel(card.get(), "Trilho", Placement::at({0, 0}, {0, 0}, {92, 12}, {224, 6}), Color(1, 1, 1, 0.15f), 3);
    const Ref<Picture> bar =
        ui::panel(card.get(), "Barra", Placement::at({0, 0}, {0, 0}, {92, 12}, {224, 6}), Color::hex(0xf2b632), 3);
    bar->setFill(Fill::from(Fill::Origin::Left));
    const Ref<InventorySystem::UI::UIItemInformation> panel =
        canvas->object()->add<InventorySystem::UI::UIItemInformation>();
    panel->EmptySprite = icon->sprite();
    panel->Icon = icon;
    panel->ItemName = name;
    panel->ItemQuantity = quantity;
    panel->BulletLabel = rounds->object();
    panel->BulletQuantity = count;
    panel->ItemHealth = bar;
}

/// A round glyph: a cross-hair for the shot, a fist for the blow.
Asset<Sprite> buttonArt(bool shot) {
    Painter art(128, 128, Color(1, 1, 1, 0));
    const Color ink = Color::hex(0xf4f4f0);
    if (shot) {
        art.circle({64, 64}, 30, ink);
        art.circle({64, 64}, 24, Color(1, 1, 1, 0));
        art.circle({64, 64}, 6, ink);
        for (const Vec2 way : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
            art.line(Vec2{64, 64} + way * 18, Vec2{64, 64} + way * 44, 6, ink);
    } else {
        art.rect({38, 34}, {90, 80}, ink, 14);
        for (int i = 0; i < 4; ++i) art.rect({38.f + 13.f * float(i), 74}, {49.f + 13.f * float(i), 94}, ink, 5);
    }
    return Sprite::create(toTexture(art));
}

Ref<CrossPlataform::KqoButtonVirtual> screenButton(const SceneEntity* parent, const char* name, Vec2 at, float size,
                                                   const std::string& control, Asset<Sprite> glyph) {
    const Ref<Picture> face = ui::panel(parent, name, Placement::at({1, 0}, {0.5f, 0.5f}, at, {size, size}),
                                        Color(0.08f, 0.09f, 0.1f, 0.55f), size / 2);
    face->setTouchable(true);
    ui::panel(face.get(), "Aro", Placement::fill({2, 2, 2, 2}), Color(1, 1, 1, 0.12f), size / 2 - 2);
    ui::picture(face.get(), "Simbolo", Placement::centered({}, {size * 0.6f, size * 0.6f}), std::move(glyph));
    const Ref<CrossPlataform::KqoButtonVirtual> button = face->object()->add<CrossPlataform::KqoButtonVirtual>();
    button->_controlPath = control;
    return button;
}

/// On a phone: the stick at the lower left, the look field over the right half, and the shot, blow and use buttons
/// at the lower right.
void addScreenControls() {
    const Ref<Canvas> canvas = ui::overlay("Controles do Kqo", 44);
    const Ref<UiRect> screen = ui::node(canvas.get(), "Tela");
    const Ref<Picture> field =
        ui::panel(screen.get(), "Campo de olhar", Placement::between({0.45f, 0}, {1, 1}), Color(1, 1, 1, 0));
    field->setTouchable(true);
    const Ref<CrossPlataform::KqoTouchfield> look = field->object()->add<CrossPlataform::KqoTouchfield>();
    look->Sensibility = 0.6f;

    constexpr float kBase = 250;
    // The base's pivot is its lower right corner, which the stick's mapping takes.
    const Ref<Picture> base =
        ui::panel(screen.get(), "Base do direcional", Placement::at({0, 0}, {1, 0}, {90 + kBase, 70}, {kBase, kBase}),
                  Color(0.08f, 0.09f, 0.1f, 0.4f), kBase / 2);
    base->setTouchable(true);
    ui::panel(base.get(), "Aro", Placement::fill({3, 3, 3, 3}), Color(1, 1, 1, 0.1f), kBase / 2 - 3);
    const Ref<Picture> knob = ui::panel(base.get(), "Botao do direcional", Placement::centered({}, {104, 104}),
                                        Color(0.95f, 0.95f, 0.92f, 0.75f), 52);
    const Ref<CrossPlataform::KqoJoystickVirtual> stick = base->object()->add<CrossPlataform::KqoJoystickVirtual>();
    stick->BackgroundImage = base;
    stick->JoystickImage = knob;

    screenButton(screen.get(), "Tiro", {-170, 190}, 150, "<Gamepad>/rightTrigger", buttonArt(true));
    screenButton(screen.get(), "Soco", {-330, 130}, 104, "<Gamepad>/buttonNorth", buttonArt(false));
    // The pad's west button both reloads and interacts; the use button holds a control that only the yard's
    // "Interact" reads, so that it never reloads.
    constexpr const char* kUseControl = "<Gamepad>/select";
    KqoInputSystem::DefaultInputAsset()->InteractAction->bind(kUseControl);
    screenButton(screen.get(), "Usar", {-300, 290}, 96, kUseControl, emptyHandArt());
}

} // namespace

void addAimAssist(SceneObject& cameraRig) {
    const Ref<CameraSystems::CameraAimAssistent> assist = cameraRig.add<CameraSystems::CameraAimAssistent>();
    // Walls stand in the way; an enemy is found by his capsule, whose object carries his tag.
    assist->TargetLayer = GameLayer::kStopsWalkers | Layers::bit(GameLayer::kCharacter);
}

void releaseYardActions() {
    // Built again when the yard is entered again.
    Resources::releaseTemplate(kEmptyChaseCar);
}

void addYardActions(const SceneObject& props, const SceneObject& yard, SceneObject& player) {
    hangDoor(yard);
    stockAmmunition(props);
    makeCratesBreakable(props);
    addHitMarker();
    pullRoundWorld(props);
    player.add<InteractionSystem::KqoInteractionSystem>();
    player.add<ActionScripts::KqoCoverController>();
    // His aim by the mouse through the crosshair, or by the stick that turns the camera; the sky keeps the last aim.
    player.add<ActionScripts::AimOnMousePosition>()->PreventResetingAimPosition = true;
    player.add<ActionScripts::AimOnRightJoystickDirection>()->FireModeWhenHasJoystickDirection = false;
    player.add<ActionScripts::KqoAimControlSwitcher>();
    player.add<ActionScripts::DriveVehicles>();
    player.add<FX::ProceduralDrivingAnimation>();
    const Ref<SceneObject> parked = parkCar();
    // The wandering car's ground, round the parked one as it stands; a car it meets elsewhere it waits for or backs
    // away from.
    bakeVehicleNavigation({&yard, &props, parked ? parked.get() : &props});
    addWanderingCar();
    addPrompt();
    addItemPanel();
    // The phone's own controls, never the game's.
    if (Device::current().isMobile()) addScreenControls();
}

} // namespace content::kqo
