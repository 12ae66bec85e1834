// The on-foot package's usable things: the search for interactables, the door, the ammunition can and the round
// world's pull.
#include "content/kits/KqoContent.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/Mouse.h"
#include "engine/input/SimulatedInput.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/PropertyId.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/kits/kqo/actions/AmmoBox.h"
#include "game/kits/kqo/actions/DriveVehicles.h"
#include "game/kits/kqo/actions/KqoInteractable.h"
#include "game/kits/kqo/actions/KqoInteractionSystem.h"
#include "game/kits/kqo/actions/KqoSimpleDoor.h"
#include "game/kits/kqo/actions/KqoVehicleInteractable.h"
#include "game/kits/kqo/actions/VehicleAIRandomDestination.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/core/KqoGameSettings.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/fx/DamageableBody.h"
#include "game/kits/kqo/fx/DamageableBodyPart.h"
#include "game/kits/kqo/fx/DestructibleObject.h"
#include "game/kits/kqo/fx/GlowBlink.h"
#include "game/kits/kqo/fx/GravitySphere.h"
#include "game/kits/kqo/fx/KqoGravity.h"
#include "game/kits/kqo/fx/KqoSlowmotion.h"
#include "game/kits/kqo/fx/ProceduralDrivingAnimation.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"
#include "game/kits/kqo/ui/KqoOnScreenControls.h"
#include "game/kits/kqo/ui/KqoPauseMenu.h"
#include "game/kits/kqo/ui/Kqo_UISettings.h"
#include "game/kits/kqo/ui/UIItemInformation.h"
#include "game/police/cars/CustomGenericVehicle.h"
#include "game/police/cars/KqoVehicle.h"
#include "game/police/cars/VehicleAI.h"
#include "support/GameTest.h"

#include <functional>

namespace {

using namespace KqoTPS;
using namespace KqoTPS::InteractionSystem;
using GravitySwitchSystem::GravitySphere;
using GravitySwitchSystem::KqoGravity;
using Interactables::KqoGeneralInteractable;
using WeaponSystem::AmmoBox;
using WeaponSystem::Weapon;

// Sizes are full edge lengths around the centre, so the floor made with {0, -1, 0} and {40, 2, 40}
// has its top at -1 + 2 / 2 = 0. The object gets a collider and nothing else: no body, so it stays
// put, and no interactable unless the caller adds one.
Ref<SceneObject> block(const char* name, Vec3 at, Vec3 size) {
    const Ref<SceneObject> one = SceneObject::create(name);
    one->transform()->setPosition(at);
    one->add<BoxCollider>()->setSize(size);
    return one;
}

/// A searcher at the origin with the keys live, and a door beside him whose leaf carries a toggle.
class KqoInteractionTest : public GameTest {
protected:
    // The searcher is left at the origin, so positions in the tests are also offsets from him.
    // AutoCheck is off: a search happens when a test calls FindNearInteractables, and the result
    // can be read before anything searches again. His own collider sits on layer 31, apart from
    // the blocks, which keep their default layer.
    KqoInteractionTest() {
        inputs->SetActiveInputs(true);
        searcher = SceneObject::create("Procura");
        searcher->add<SphereCollider>()->setRadius(0.3f);
        searcher->setLayer(31);
        system = searcher->add<KqoInteractionSystem>();
        system->Inputs = inputs;
        system->FindInteractables.AutoCheck = false;
    }

    // Gives back the component, not the object. The default half-metre cube suits a target whose
    // size plays no part; pass a size when the distance to the surface matters.
    Ref<KqoGeneralInteractable> usable(const char* name, Vec3 at, Vec3 size = {0.5f, 0.5f, 0.5f}) {
        const Ref<KqoGeneralInteractable> one = block(name, at, size)->add<KqoGeneralInteractable>();
        return one;
    }

    // One frame sees the key down and the next sees it up, so a second call counts as a fresh
    // press. Two frames of game time pass here, which the door timings below have to allow for.
    void pressInteract() {
        SimulatedInput::key(Key::F, true);
        frame();
        SimulatedInput::key(Key::F, false);
        frame();
    }

    // Initialised with the member, hence ready before the constructor body activates it and hands
    // it to the system.
    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> inputs =
        makeAsset<KqoInputSystem::KqoPlayerCharacterInputAsset>();
    Ref<SceneObject> searcher;
    Ref<KqoInteractionSystem> system;
};

TEST_F(KqoInteractionTest, TheNearestObjectPositionWinsAndAWallInFrontHidesWhatIsBehind) {
    // The big one's surface is nearer, but its object stands farther off than the small one's.
    const Ref<KqoGeneralInteractable> big = usable("Grande", {1.6f, 0, 0}, {2.6f, 1, 1});
    const Ref<KqoGeneralInteractable> small = usable("Pequeno", {0, 0, 1.2f});
    frame();
    system->FindNearInteractables();
    EXPECT_EQ(system->NearestInteractable(), small);

    // A plain wall nearer than either is taken, and nothing behind it is tried.
    const Ref<SceneObject> wall = block("Parede", {0, 0, 0.6f}, {0.4f, 1, 0.1f});
    frame();
    system->FindNearInteractables();
    EXPECT_FALSE(system->NearestInteractable());
    destroyNow(wall.get());
    (void)big;

    // Blocked, or switched off, an interaction neither runs nor says so.
    frame();
    // With the wall gone this search finds a target again. Without it the two calls below would be
    // handed an empty reference, and a count of zero would say nothing about the two switches.
    system->FindNearInteractables();
    int raised = 0;
    system->OnInteract.add(this, [&](Ref<Interactables::KqoInteractable>) { ++raised; });
    system->BlockInteractions = true;
    system->Interact(system->NearestInteractable());
    // Lifted before the other switch is thrown, so that the second call is stopped by
    // InteractionEnabled alone.
    system->BlockInteractions = false;
    system->InteractionEnabled = false;
    system->Interact(system->NearestInteractable());
    system->Interact(nullptr);
    EXPECT_EQ(raised, 0);
}

TEST_F(KqoInteractionTest, AToggleDoorUsedTwiceSwingsOpenInASecondThenShutWithItsFirstMessage) {
    const Ref<SceneObject> hinge = SceneObject::create("Porta");
    hinge->transform()->setPosition({-0.5f, 0, 1});
    const Ref<KqoSimpleDoor> door = hinge->add<KqoSimpleDoor>();
    // The leaf is 1 m wide and centred at x = 0, so its left edge falls on the hinge at x = -0.5.
    // It is placed first and parented with Keep::World afterwards, which leaves it there; from
    // then on it turns with the hinge.
    const Ref<KqoGeneralInteractable> handle = usable("Folha", {0, 0, 1}, {1, 2, 0.05f});
    handle->transform()->setParent(hinge->transform(), Keep::World);
    handle->Toggle.IsToggle = true;
    handle->Toggle.ToggleOn_InteractMessage = "Abrir";
    handle->Toggle.ToggleOff_InteractMessage = "Fechar";
    std::vector<std::string> heard;
    // These two handlers are the whole link between the toggle and the door. The comma runs both
    // halves: the log entry first, then the door call. They capture locals by reference, so
    // nothing may raise the events after the test has ended.
    handle->Toggle.ToggleOnEvent.add(this, [&] { heard.push_back("on"), door->OpenDoor(); });
    handle->Toggle.ToggleOffEvent.add(this, [&] { heard.push_back("off"), door->CloseDoor(); });
    frame();
    // The message tells what the next press will do, so it starts as the ToggleOn text and changes
    // to the ToggleOff text once the toggle is on.
    EXPECT_EQ(handle->InteractMessage, "Abrir");
    system->FindNearInteractables();
    ASSERT_EQ(system->NearestInteractable(), handle);

    // Switched off and on again, one press still interacts once: the door opens and stays open.
    system->setEnabled(false);
    system->setEnabled(true);
    pressInteract();
    // Comparing the whole list catches a double subscription: a press handled twice would log "on"
    // and then "off" and leave the door closing.
    EXPECT_EQ(heard, std::vector<std::string>{"on"});
    EXPECT_EQ(handle->InteractMessage, "Fechar");
    // A steady swing would stand near 45 degrees here. The wide band from 20 to 70 leaves room for
    // easing and for the two frames spent in the press.
    run(0.5);
    const float halfway = door->Yaw();
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 70);
    // Makes 1.1 s since the press, just past the one-second swing.
    run(0.6);
    EXPECT_NEAR(door->Yaw(), 90, 0.01f);

    // Told to open while closing, it turns back from where it is and takes the whole second again.
    pressInteract();
    run(0.3);
    const float closing = door->Yaw();
    EXPECT_LT(closing, 89);
    // Called on the door itself, not through the toggle. That is why the log below still ends in
    // "off" and the message still reads "Abrir" although the door finishes open.
    door->OpenDoor();
    // The door has been closing for about 0.3 s, so at the opening speed it would be back at 90
    // long before this. Still being short at 0.9 s shows that the swing takes its full second from
    // any starting angle; the 0.2 s that follow bring it to 1.1 s.
    run(0.9);
    EXPECT_LT(door->Yaw(), 90);
    run(0.2);
    EXPECT_NEAR(door->Yaw(), 90, 0.01f);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off"}));
    EXPECT_EQ(handle->InteractMessage, "Abrir");

    // Disabled, a press reaches nothing.
    system->setEnabled(false);
    pressInteract();
    EXPECT_EQ(heard.size(), 2u);
}

/// A player body tagged "Player" with guns made by hand.
class KqoAmmoBoxTest : public GameTest {
protected:
    // The capsule is 1.8 m high and centred at 0.9, which puts its lower end at the object's
    // origin, level with the floor's top at y = 0. Turning is frozen so that physics cannot tip it
    // over. He starts at z = -3, clear of the origin where the cans are put, and gets 0.3 s to
    // settle.
    KqoAmmoBoxTest() {
        block("Chao", {0, -1, 0}, {40, 2, 40});
        body = SceneObject::create("Jogador");
        body->setTag("Player");
        body->transform()->setPosition({0, 0, -3});
        const Ref<RigidBody> rb = body->add<RigidBody>();
        rb->setMass(70);
        rb->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ);
        const Ref<CapsuleCollider> capsule = body->add<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        capsule->setCenter({0, 0.9f, 0});
        inventory = body->add<InventorySystem::KqoInventory>();
        character = body->add<KqoCharacterController>();
        // The tests move him by Teleport and arm him by SwitchToItem instead of through the
        // controller's default input.
        character->UseDefaultControllerInput = false;
        run(0.3);
    }

    // The weapon is a child of the body, and its id and name are set before the inventory receives
    // it. The id is the number the tests later give to SwitchToItem; the name is what an AmmoBox's
    // WeaponName is compared with. Ten rounds is the starting stock that the sums below build on.
    Ref<Weapon> gun(int id, const char* name) {
        const Ref<Weapon> weapon = SceneObject::create(name, body.get())->add<Weapon>();
        weapon->ItemSwitchID = id;
        weapon->ItemName = name;
        weapon->TotalBullets = 10;
        inventory->AddItem(weapon);
        return weapon;
    }

    // The reach is a trigger column from y = 0 to 2 and 0.45 m to each side of the origin. His
    // capsule, waiting at z = -3 with a radius of 0.3, ends at -2.7, so a new can is not touched
    // until walkThrough. The count and the weapon name are set after the component is added,
    // before any frame runs.
    Ref<AmmoBox> can(int count, const char* weaponName) {
        const Ref<SceneObject> one = SceneObject::create("Caixa de municao");
        one->transform()->setPosition({0, 0, 0});
        const Ref<BoxCollider> reach = one->add<BoxCollider>();
        reach->setSize({0.9f, 2, 0.9f});
        reach->setCenter({0, 1, 0});
        reach->setTrigger(true);
        const Ref<AmmoBox> box = one->add<AmmoBox>();
        box->AmmoCount = count;
        box->WeaponName = weaponName;
        return box;
    }

    /// Walks him over the can and back.
    void walkThrough() {
        // He is set down inside the trigger and stays 0.4 s, time enough for physics to report the
        // contact. Ending back at z = -3 matters as well: the next can is created at the origin
        // and must not be touched at once.
        character->Teleport({0, 0, 0}, Vec3::forward());
        run(0.4);
        character->Teleport({0, 0, -3}, Vec3::forward());
        run(0.2);
    }

    Ref<SceneObject> body;
    Ref<InventorySystem::KqoInventory> inventory;
    Ref<KqoCharacterController> character;
};

TEST_F(KqoAmmoBoxTest, ACanSharesItsRoundsOrGoesEmptyHandedAndWaitsForAGun) {
    const Ref<Weapon> pistol = gun(0, "Pistola");
    // Empty-handed he leaves it where it is.
    const Ref<AmmoBox> any = can(33, AmmoBox::kAnyWeapon);
    walkThrough();
    // A reference turns false once its object is destroyed, so this asks whether the can is still
    // there.
    EXPECT_TRUE(any);
    EXPECT_EQ(pistol->TotalBullets, 10);

    // With a gun in hand it gives all its rounds and goes, leaving its effect, which waits switched off, playing.
    const Ref<SceneObject> taken = SceneObject::create("Municao pega");
    // The sound source serves as a marker: the test finds it again by type and name after the can
    // itself is gone.
    taken->add<SoundSource>();
    taken->setActive(false);
    any->Effect = taken;
    character->SwitchToItem(0, true);
    // Gives the switch time to finish; the can looks for a gun in hand, so walking over it too
    // early would repeat the empty-handed case.
    run(0.5);
    ASSERT_TRUE(character->IsItemEquiped);
    walkThrough();
    EXPECT_FALSE(any);
    // The 10 he had plus all 33 from the can.
    EXPECT_EQ(pistol->TotalBullets, 43);
    ASSERT_EQ(Find::all<SoundSource>().size(), 1u);
    EXPECT_EQ(Find::all<SoundSource>()[0]->object()->name(), "Municao pega");

    // A can for another gun goes all the same, giving nothing.
    const Ref<AmmoBox> rifleRounds = can(30, "Fuzil");
    walkThrough();
    EXPECT_FALSE(rifleRounds);
    EXPECT_EQ(pistol->TotalBullets, 43);
}

// Adds nothing to GameTest; the name gives these tests a group of their own. The other empty
// fixtures below do the same.
class KqoGlowBlinkTest : public GameTest {};

TEST_F(KqoGlowBlinkTest, ACanGlowsOnItsOwnCopyOfTheMaterialAndRisesToFullInAFifthOfASecond) {
    const Asset<Material> shared = Material::lit("Lata", Color::white());
    const Ref<SceneObject> can = SceneObject::create("Lata");
    const Ref<MeshRenderer> look = MeshRenderer::addTo(*can, primitives::cube(), {shared});
    const Ref<FX::GlowBlink> glow = can->add<FX::GlowBlink>();
    glow->EmissiveColor = Color(1, 0.5f, 0, 1);
    run(0.1);
    // Read after the component has run, so this is whatever material it left on the renderer. The
    // shared one must be untouched, or every mesh using it would glow along with this can.
    const Asset<Material> own = look->materials().at(0);
    ASSERT_NE(own.get(), shared.get());
    EXPECT_FALSE(shared->hasKeyword(property::kEmissionKeyword));
    // Without the keyword the shader shows no glow, whatever the colour says.
    EXPECT_TRUE(own->hasKeyword(property::kEmissionKeyword));

    // Dark until the interval has run, then full in 0.2 s and dark again 0.2 s later.
    EXPECT_EQ(own->color(property::kEmissionColor), Color(0, 0, 0, 0));
    ASSERT_TRUE(runUntil([&] { return glow->IsBlinking; }, 2.1));
    // Taken at the first frame that reports blinking, so the rise is timed from its own start and
    // not from the end of the interval. The tolerance of 0.02 s covers the frames at either end.
    const float risen = Time::now();
    ASSERT_TRUE(runUntil([&] { return glow->EmissiveValue >= 1; }, 0.3));
    EXPECT_NEAR(Time::now() - risen, 0.2f, 0.02f);
    // At full value the colour written is half of EmissiveColor: 1 × 0.5 = 0.5 for red and 0.5 ×
    // 0.5 = 0.25 for green.
    EXPECT_NEAR(own->color(property::kEmissionColor).r, 0.5f, 1e-5f);
    EXPECT_NEAR(own->color(property::kEmissionColor).g, 0.25f, 1e-5f);
    run(0.25);
    EXPECT_FLOAT_EQ(glow->EmissiveValue, 0);

    // With no interval it stays fully on.
    glow->Interval = 0;
    // Longer than the 0.2 s rise. A blink would have turned back towards dark by now, so a value
    // of 1 means that it holds.
    run(0.3);
    EXPECT_TRUE(glow->IsBlinking);
    EXPECT_FLOAT_EQ(glow->EmissiveValue, 1);
}

TEST(KqoGravityTest, ThePushFallsWithDistanceAndIsZeroAtTheCentre) {
    const float dt = 0.02f;
    // In the third case 1 / (4 × 10) × 9.8 × 100 = 24.5, half of the 49 at 2 m: twice the
    // distance, half the push. The second case lies below the centre with a negative force, so its
    // push points up, towards the centre. The last two lie on the centre or a millionth of a metre
    // off it, where no usable direction exists, and must give zero.
    struct Case {
        Vec3 at;
        float force;
        Vec3 expected;
    };
    // A 1 kg body 2 m off a 10 m sphere: 1 / (2 × 10) × 9.8 × 100 × dt, outwards; a negative force pulls in.
    const Case cases[] = {
        {{2, 0, 0}, 9.8f, {49 * dt, 0, 0}},
        {{0, -2, 0}, -9.8f, {0, 49 * dt, 0}},
        {{0, 0, 4}, 9.8f, {0, 0, 24.5f * dt}},
        {{}, 9.8f, {}},
        {{1e-6f, 0, 0}, 9.8f, {}},
    };
    for (const Case& c : cases) {
        const Vec3 force = KqoGravity::PointForce({}, c.at, 1, 10, c.force, dt);
        // At the centre a plain normalising would divide by zero. A push that is not a number
        // would spread into the body's position, so it is checked for each case by itself.
        EXPECT_TRUE(force.isFinite());
        EXPECT_NEAR((force - c.expected).length(), 0, 1e-4f) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    // The direction helper follows the same rule: two equal points give the zero vector.
    EXPECT_EQ(KqoGravity::AwayFromCentre({1, 1, 1}, {1, 1, 1}), Vec3{});
}

class KqoGravitySphereTest : public GameTest {};

TEST_F(KqoGravitySphereTest, TheSpherePushesBodiesButNotTheOneAtItsCentreAndTurnsNearCharactersUp) {
    const Ref<SceneObject> sphere = SceneObject::create("Esfera");
    sphere->transform()->setPosition({20, 5, 0});
    const Ref<GravitySphere> pull = sphere->add<GravitySphere>();

    // Gravity is off so that a change of velocity comes from the sphere and not from falling.
    const auto loose = [](const char* name, Vec3 at) {
        const Ref<SceneObject> one = SceneObject::create(name);
        one->transform()->setPosition(at);
        one->add<SphereCollider>()->setRadius(0.1f);
        const Ref<RigidBody> rb = one->add<RigidBody>();
        rb->setUsesGravity(false);
        return rb;
    };
    const Ref<RigidBody> centre = loose("No centro", {20, 5, 0});
    // It stands 3 m along +x from the sphere, so a push outwards shows as a positive x velocity.
    const Ref<RigidBody> aside = loose("Ao lado", {23, 5, 0});
    // Characters at 4 m and 6 m from the centre: the nearer one's up turns away from it.
    const Ref<CharacterBrain::KqoCharacterBrain> near =
        SceneObject::create("Perto")->add<CharacterBrain::KqoCharacterBrain>();
    // Straight out along -z from the sphere's centre, so the expected up is (0, 0, -1). The other
    // one, at 6 m, keeps the world's up, which places the reach for characters between the two
    // distances.
    near->transform()->setPosition({20, 5, -4});
    near->object()->add<SphereCollider>()->setRadius(0.3f);
    const Ref<CharacterBrain::KqoCharacterBrain> far =
        SceneObject::create("Longe")->add<CharacterBrain::KqoCharacterBrain>();
    far->transform()->setPosition({20, 5, 6});
    far->object()->add<SphereCollider>()->setRadius(0.3f);
    frame(3);
    EXPECT_TRUE(centre->position().isFinite());
    // A push of zero leaves this body exactly where it was; any invented direction would have
    // moved it.
    EXPECT_LT((centre->position() - Vec3{20, 5, 0}).length(), 1e-4f);
    EXPECT_GT(aside->velocity().x, 0);
    EXPECT_NEAR((near->UpDirection - Vec3{0, 0, -1}).length(), 0, 1e-3f);
    EXPECT_EQ(far->UpDirection, Vec3::up());

    // Switched off, it does nothing; the two flags that it never reads change nothing either.
    pull->setEnabled(false);
    frame(); // the last frame's push is still owed to the next step
    const Vec3 before = aside->velocity();
    frame(3);
    // With gravity off and the sphere silent nothing acts on the body, so the velocity can be
    // compared for equality.
    EXPECT_EQ(aside->velocity(), before);
}

class KqoSlowmotionTest : public GameTest {};

TEST_F(KqoSlowmotionTest, ASlowDownClimbsBackInRealTimeAndTheClockIsGivenBackWhenItGoes) {
    // The step in force before the component exists. It is compared again at the end, because the
    // component replaces it with its own 0.015 for as long as it lives.
    const float step = Time::physicsStep();
    const Ref<FX::KqoSlowmotion> slow = SceneObject::create("Camera lenta")->add<FX::KqoSlowmotion>();
    frame();
    EXPECT_FLOAT_EQ(Time::physicsStep(), 0.015f);
    FX::KqoSlowmotion::DoSlowMotion(0.1f, 5);
    EXPECT_FLOAT_EQ(Time::scale(), 0.1f);
    // The call itself sets this smaller step along with the scale; the component's next frame then
    // raises it to 0.01. The two checks pin that order.
    EXPECT_FLOAT_EQ(Time::physicsStep(), 0.001f);
    frame();
    EXPECT_FLOAT_EQ(Time::physicsStep(), 0.01f);
    // A fifth a real second: from 0.1 to about 0.3 in one.
    const float before = Time::scale();
    run(1);
    EXPECT_NEAR(Time::scale() - before, 0.2f, 0.02f);
    // From 0.1 to 1 at 0.2 a second takes 4.5 s. Seven seconds have now passed, so this also shows
    // that the climb stops at 1.
    run(6);
    EXPECT_FLOAT_EQ(Time::scale(), 1);

    // Switched off, a call only says so.
    slow->EnableSlowmotion = false;
    FX::KqoSlowmotion::DoSlowMotion();
    EXPECT_FLOAT_EQ(Time::scale(), 1);

    slow->EnableSlowmotion = true;
    // Destroyed in the middle of a slow-down, with the scale at 0.1. The clock is shared by the
    // whole game, so whatever the component left behind would slow everything that runs after it.
    FX::KqoSlowmotion::DoSlowMotion(0.1f, 5);
    destroyNow(slow->object().get());
    EXPECT_FLOAT_EQ(Time::scale(), 1);
    EXPECT_FLOAT_EQ(Time::physicsStep(), step);
}

/// A crate on the ground with its broken version, which counts the copies made of it.
class KqoDestructibleTest : public GameTest {
protected:
    // The crate is a 1 m cube centred at y = 0.5, so it rests on the floor. The broken version is
    // kept switched off and serves as the pattern; it has a box collider so that copies can find
    // it by type.
    KqoDestructibleTest() {
        block("Chao", {0, -1, 0}, {40, 2, 40});
        crate = block("Caixote", {0, 0.5f, 0}, {1, 1, 1});
        crate->add<RigidBody>()->setMass(30);
        broken = SceneObject::create("Quebrado");
        broken->add<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
        broken->setActive(false);
        destructible = crate->add<DestructibleSystem::DestructibleObject>();
        destructible->FracturedObject = broken;
        frame();
    }

    // Goes by name because the search also returns the floor and the crate. The comparison adds 1
    // for a match and 0 otherwise. It depends on a copy keeping the name of its pattern.
    int copies() const {
        int count = 0;
        for (const Ref<BoxCollider>& box : Find::all<BoxCollider>()) count += box->object()->name() == "Quebrado";
        return count;
    }

    /// A ball thrown at the crate's side at that speed.
    void throwBall(float speed) {
        const Ref<SceneObject> ball = SceneObject::create("Bola");
        ball->transform()->setPosition({-1.2f, 0.5f, 0});
        ball->add<SphereCollider>()->setRadius(0.1f);
        const Ref<RigidBody> body = ball->add<RigidBody>();
        body->setUsesGravity(false);
        body->setMass(1);
        body->setVelocity({speed, 0, 0});
        run(0.4);
        destroyNow(ball.get());
    }

    Ref<SceneObject> crate, broken;
    Ref<DestructibleSystem::DestructibleObject> destructible;
};

TEST_F(KqoDestructibleTest, ABodyAtFiveMetresASecondBouncesOffAndAFasterOneBreaksItOnce) {
    throwBall(5);
    EXPECT_FALSE(destructible->IsFractured);
    throwBall(9);
    // Stops the test here if the crate survived. The crate is gone when this passes, so the flag
    // on its component can no longer be read and the copy count stands in for it.
    ASSERT_FALSE(crate);
    EXPECT_EQ(copies(), 1);
}

TEST_F(KqoDestructibleTest, TwoBulletsInAFrameBreakItOnceAndWithoutABrokenVersionItOnlySays) {
    // Its burst waits switched off, as the scene's do.
    const Ref<SceneObject> burst = SceneObject::create("Estilhacos");
    burst->add<SoundSource>();
    burst->setActive(false);
    destructible->DestructionFX = burst;
    // Both bullets lie at the crate's centre before physics runs, so their contacts arrive
    // together, the second when the crate is already breaking. They are kinematic triggers: they
    // report the overlap without pushing anything.
    for (int i = 0; i < 2; ++i) {
        const Ref<SceneObject> bullet = SceneObject::create("Bala");
        bullet->setTag("Bullet");
        bullet->transform()->setPosition({0, 0.5f, 0});
        bullet->add<RigidBody>()->setKinematic(true);
        const Ref<SphereCollider> sphere = bullet->add<SphereCollider>();
        sphere->setRadius(0.04f);
        sphere->setTrigger(true);
    }
    run(0.2);
    EXPECT_FALSE(crate);
    EXPECT_EQ(copies(), 1);
    // Each bullet's burst plays on where the crate stood, outliving it, and goes in its own time.
    const auto bursts = [] {
        int count = 0;
        for (const Ref<SoundSource>& one : Find::all<SoundSource>()) count += one->object()->name() == "Estilhacos";
        return count;
    };
    // Two bursts against one broken copy: the guard against breaking twice covers the copy, not
    // the effect.
    EXPECT_EQ(bursts(), 2);
    // Part of the bursts' life was spent in the 0.2 s above, so running the full life time goes
    // past their end.
    run(DestructibleSystem::DestructibleObject::kBurstLifeTime);
    EXPECT_EQ(bursts(), 0);

    const Ref<SceneObject> plain = block("Garrafa", {3, 0.5f, 0}, {0.3f, 1, 0.3f});
    const Ref<DestructibleSystem::DestructibleObject> bare = plain->add<DestructibleSystem::DestructibleObject>();
    // With no FracturedObject there is nothing to put in its place. The call must leave the object
    // standing and the flag unset, so that it does not count as broken.
    bare->FractureThisObject();
    frame();
    EXPECT_TRUE(plain);
    EXPECT_FALSE(bare->IsFractured);
}

/// A plain vehicle of the package: a box body and nothing that drives it.
class StandInVehicle : public VehicleSystem::KqoVehicle {};

/// The player's body with the search and the drive action, beside a stand-in car at (3, 0, 0) facing +z.
class KqoDriveTest : public KqoAmmoBoxTest {
protected:
    // The base constructor has already built the floor, the body, the inventory and the
    // controller; this adds the search, the drive action and the car. He stands at x = 1.2 with
    // his side at 1.5, and the car's left side is at 3 - 0.8 = 2.2, so they do not touch.
    KqoDriveTest() {
        inputs->SetActiveInputs(true);
        character->Inputs = inputs;
        body->setLayer(31); // as the kit's characters are: off the searched layers
        character->Teleport({1.2f, 0, 0}, Vec3::forward());
        search = body->add<KqoInteractionSystem>();
        // As in the interaction tests, the target stays what the last explicit search found.
        search->FindInteractables.AutoCheck = false;
        drive = body->add<ActionScripts::DriveVehicles>();

        car = SceneObject::create("Carro");
        car->transform()->setPosition({3, 0.8f, 0});
        car->add<BoxCollider>()->setSize({1.6f, 1.2f, 4});
        const Ref<RigidBody> rb = car->add<RigidBody>();
        rb->setMass(1200);
        rb->setKinematic(true); // parked where it is put
        vehicle = car->add<StandInVehicle>();
        seat = car->add<VehicleSystem::KqoVehicleZividizarED>();
        const Ref<SceneObject> place = SceneObject::create("Banco", car.get());
        // Relative to the car, so the seat is at (3 - 0.35, 0.8 - 0.3, 0.2) = (2.65, 0.5, 0.2) in
        // the world, the point the tests compare with.
        place->transform()->setLocalPosition({-0.35f, -0.3f, 0.2f});
        seat->InverseKinematicTargetPositions.CharacterPosition = place->transform();
        door = car->add<Interactables::KqoVehicleInteractable>();
        frame(2);
    }

    // The same two-frame press as the interaction fixture's, repeated because this class descends
    // from the ammunition one.
    void pressInteract() {
        SimulatedInput::key(Key::F, true);
        frame();
        SimulatedInput::key(Key::F, false);
        frame();
    }

    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> inputs =
        makeAsset<KqoInputSystem::KqoPlayerCharacterInputAsset>();
    Ref<KqoInteractionSystem> search;
    Ref<ActionScripts::DriveVehicles> drive;
    Ref<SceneObject> car;
    Ref<StandInVehicle> vehicle;
    Ref<VehicleSystem::KqoVehicleZividizarED> seat;
    Ref<Interactables::KqoVehicleInteractable> door;
};

TEST_F(KqoDriveTest, OnlyASlowVehicleCanBeGotInto) {
    struct Case {
        float speed;
        bool allowed;
    };
    // The limit itself is refused: 4.99 m/s passes and 5 does not.
    for (const Case c : {Case{0, true}, Case{4.99f, true}, Case{5, false}, Case{12, false}}) {
        vehicle->Velocity = {0, 0, c.speed};
        EXPECT_EQ(door->CanInteract(*search), c.allowed) << c.speed;
    }
    // Without the drive action on the searcher the vehicle is nothing to him.
    vehicle->Velocity = {};
    const Ref<SceneObject> stranger = SceneObject::create("Outro");
    // The stranger has a body and a search but no DriveVehicles. The car stands still at this
    // point, so its speed cannot be the reason for the refusal.
    stranger->add<RigidBody>();
    EXPECT_FALSE(door->CanInteract(*stranger->add<KqoInteractionSystem>()));
}

TEST_F(KqoDriveTest, HeSitsAfterAMomentAndTheKeyPutsHimOutBesideIt) {
    search->FindNearInteractables();
    ASSERT_EQ(search->NearestInteractable(), door);
    // The press that gets him in does not also get him out.
    pressInteract();
    // The press starts a short entering phase and he drives when it ends. Both flags are read
    // here, in between.
    EXPECT_TRUE(drive->IsCharacterEntering);
    EXPECT_FALSE(drive->IsDriving);
    run(0.3);
    ASSERT_TRUE(drive->IsDriving);
    EXPECT_TRUE(character->IsDriving);
    EXPECT_TRUE(vehicle->IsOn);
    // The same key gets him out, so the search has to be blocked while he sits; otherwise a press
    // could also reach an interactable nearby.
    EXPECT_TRUE(search->BlockInteractions);
    EXPECT_LT((body->transform()->position() - Vec3{2.65f, 0.5f, 0.2f}).length(), 0.05f);

    pressInteract();
    EXPECT_FALSE(drive->IsDriving);
    EXPECT_FALSE(vehicle->IsOn);
    // Out on the vehicle's left, 1.2 m from its middle.
    EXPECT_LT((body->transform()->position() - Vec3{1.8f, 0.8f, 0}).length(), 0.05f);
    // The way out has a short tail too: he stops driving at once, but the vehicle is let go and
    // the search freed a moment later.
    run(0.3);
    EXPECT_FALSE(drive->CurrentVehicle);
    EXPECT_FALSE(search->BlockInteractions);
}

TEST_F(KqoDriveTest, WithBothSidesBlockedHeStaysInHisSeat) {
    // The last argument seats him at once: IsDriving is true on the next line, with no frame in
    // between and no entering phase.
    drive->DriveVehicle(vehicle, seat, true);
    ASSERT_TRUE(drive->IsDriving);
    // The exits are 1.2 m to either side, at x = 1.8 and 4.2. This wall covers 1.75 to 2.05 and
    // the next one 3.95 to 4.25, so each stands on one of them.
    block("Muro", {1.9f, 1, 0}, {0.3f, 2, 6});
    block("Muro", {4.1f, 1, 0}, {0.3f, 2, 6});
    frame();
    drive->ExitVehicle();
    frame();
    EXPECT_TRUE(drive->IsDriving);
    EXPECT_LT((body->transform()->position() - Vec3{2.65f, 0.5f, 0.2f}).length(), 0.05f);
    EXPECT_TRUE(body->transform()->position().isFinite());

    // A vehicle without a seat description seats him at its origin and puts him out 3 m to its left.
    destroyNow(seat.get());
    // The drive action holds its own reference to the seat, so that one is cleared along with the
    // component.
    drive->CurrentVehicleZividizarED = nullptr;
    frame();
    EXPECT_LT((body->transform()->position() - Vec3{3, 0.8f, 0}).length(), 0.05f);
    drive->ExitVehicle();
    // Three metres to the left of x = 3 is 0, beyond the wall that still stands near 1.9. With the
    // short exit he would be blocked again.
    EXPECT_LT((body->transform()->position() - Vec3{0, 0.8f, 0}).length(), 0.05f);
}

class KqoKitPartsTest : public GameTest {};

TEST_F(KqoKitPartsTest, TheBodysHitZonesAreWeightedByTheBoneTheySitOn) {
    const Ref<SceneObject> player =
        clone(Resources::loadTemplate(content::kqo::kCharacterPath).get(), Vec3{}, Quat::identity());
    const Ref<Animator> animator = player->getInChildren<Animator>();
    ASSERT_TRUE(animator);
    // The yard's own zones, on its hit boxes' layer, make way for a body on the kit's default layer.
    ASSERT_TRUE(animator->get<ArmorSystem::DamageableBody>());
    // The parts go as well as the body component, because a part already on a bone keeps its
    // multiplier, as the finger shows below. Left in place, the old ones would decide the weights
    // under test.
    destroyNow(animator->get<ArmorSystem::DamageableBody>().get());
    for (const Ref<ArmorSystem::DamageableBodyPart>& part : player->getAllInChildren<ArmorSystem::DamageableBodyPart>())
        destroyNow(part.get());
    // Uses the bone's sphere if it has one and adds one otherwise, then moves the bone to the
    // wanted layer. The layer decides whether the body takes the collider for a hit zone.
    const auto zone = [&](HumanBone bone, int layer) {
        const Ref<Transform> at = animator->bone(bone);
        const Ref<SphereCollider> sphere = at->object()->getOrAdd<SphereCollider>();
        sphere->setRadius(0.05f);
        at->object()->setLayer(layer);
        return at->object();
    };
    const Ref<SceneObject> head = zone(HumanBone::Head, 15);
    const Ref<SceneObject> arm = zone(HumanBone::LeftLowerArm, 15);
    const Ref<SceneObject> shin = zone(HumanBone::RightLowerLeg, 15);
    const Ref<SceneObject> finger = zone(HumanBone::RightIndexProximal, 15);
    // This bone already has a part with its own weight, and the body must keep that instead of
    // choosing one by bone.
    finger->add<ArmorSystem::DamageableBodyPart>()->DamageMultiplier = 2;
    const Ref<SceneObject> elsewhere = zone(HumanBone::Chest, 2);
    // Added last: the zones are gathered as the component is added, and no frame runs before the
    // weights are read.
    animator->object()->add<ArmorSystem::DamageableBody>();
    // Returns -1 when there is no part, a value that none of the expected weights has. The chest
    // zone, on layer 2, is expected to have none.
    const auto weight = [](const Ref<SceneObject>& object) {
        const Ref<ArmorSystem::DamageableBodyPart> part = object->get<ArmorSystem::DamageableBodyPart>();
        return part ? part->DamageMultiplier : -1.f;
    };
    EXPECT_FLOAT_EQ(weight(head), 5);
    EXPECT_FLOAT_EQ(weight(arm), 0.5f);
    EXPECT_FLOAT_EQ(weight(shin), 0.8f);
    EXPECT_FLOAT_EQ(weight(finger), 2);
    EXPECT_FLOAT_EQ(weight(elsewhere), -1);
    // Kinematic, so that the bone goes on following the animation instead of falling under
    // physics.
    EXPECT_TRUE(head->get<RigidBody>()->isKinematic());

    // Without an animator it says so and only gathers what is there.
    const Ref<SceneObject> bare = SceneObject::create("Sem animador");
    SceneObject::create("Parte", bare.get())->add<ArmorSystem::DamageableBodyPart>();
    EXPECT_EQ(bare->add<ArmorSystem::DamageableBody>()->AllParts.size(), 1u);
    EXPECT_EQ(takeLog(LogLevel::Error, "Could not find the Animator"), 1);
}

TEST_F(KqoKitPartsTest, ARandomDestinationIsRedrawnNearItAndOnlyOnTheClockAboveTheGround) {
    const Ref<SceneObject> car = SceneObject::create("Carro");
    car->transform()->setPosition({0, 12, 0});
    const Ref<AI::VehicleAI> ai = car->add<AI::VehicleAI>();
    // No navigation mesh exists in this test, and what is looked at is the destination and not a
    // path to it.
    ai->EnablePathfinding = false;
    const Ref<AI::VehicleAIRandomDestination> wander = car->add<AI::VehicleAIRandomDestination>();
    wander->RandomMode = AI::VehicleAIRandomDestination::Modes::WorldPosition;
    frame();
    const Vec3 first = wander->RandomDestination();
    EXPECT_EQ(first.y, 0);
    EXPECT_LE(math::abs(first.x), 50);
    EXPECT_EQ(ai->Destination, first);
    // 12 m above the plane, right over the point, it is never within the 10 m that would draw again.
    car->transform()->setPosition({first.x, 12, first.z});
    frame(3);
    EXPECT_EQ(wander->RandomDestination(), first);
    run(10.1);
    EXPECT_NE(wander->RandomDestination(), first);

    // Relative to the car, and drawn again at once when it lies within the distance.
    wander->RandomMode = AI::VehicleAIRandomDestination::Modes::RelativePosition;
    // Any point drawn around the car lies within 1000 m, so a single frame is enough for a new
    // one.
    wander->RefreshByDistance = 1000;
    const Vec3 before = wander->RandomDestination();
    frame();
    EXPECT_NE(wander->RandomDestination(), before);
    // In this mode the point takes the car's height of 12, where the world mode gave 0.
    EXPECT_FLOAT_EQ(wander->RandomDestination().y, 12);

    // Without an AI nothing is drawn.
    const Ref<AI::VehicleAIRandomDestination> alone =
        SceneObject::create("Sozinho")->add<AI::VehicleAIRandomDestination>();
    // The component has to run without its AI and leave the destination at zero.
    frame(2);
    EXPECT_EQ(alone->RandomDestination(), Vec3{});
}

TEST_F(KqoKitPartsTest, APathIsCutIntoPiecesAsLongAsTheSpeedAsksOnlyForAWheeledVehicle) {
    NavGeometry ground;
    // A square of 120 m to a side at y = 0, cut into two triangles along the diagonal from corner
    // 0 to corner 2. Both go round in the same order, with edge products pointing up; turning one
    // over would make it face the other way.
    const Vec3 corners[] = {{-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60}};
    const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
    ground.addTriangles(corners, indices, 0);
    const Navigation::Handle mesh = Navigation::add(NavMesh::bake(ground));
    // The vehicle stands at the origin, so the path runs 40 m straight along z. The speed is set
    // before RecalculatePath, since the length of the pieces is taken from it at that moment.
    const auto pieces = [](VehicleSystem::KqoVehicle& vehicle) {
        const Ref<AI::VehicleAI> ai = vehicle.object()->add<AI::VehicleAI>();
        ai->Vehicle = Ref<VehicleSystem::KqoVehicle>(&vehicle);
        ai->Destination = {0, 0, 40};
        vehicle.LocalVelocity = {0, 0, 20};
        ai->RecalculatePath();
        return ai->Segments();
    };
    // 20 m/s asks for 0.6 x 20 + 5 = 17 m pieces; a vehicle without wheels keeps 5 m ones.
    const std::vector<Vec3> wheeled = pieces(*SceneObject::create("Carro")->add<VehicleSystem::KqoWheeledVehicle>());
    const std::vector<Vec3> hovering =
        pieces(*SceneObject::create("Flutuante")->add<VehicleSystem::CustomGenericVehicle>());
    // Taken out before the ASSERT lines, which leave the test when they fail. The mesh is
    // registered globally and would otherwise stay for whatever runs next.
    Navigation::remove(mesh);
    ASSERT_GE(wheeled.size(), 2u);
    ASSERT_GE(hovering.size(), 2u);
    // The first piece is measured because the last one may be shorter: 40 m does not divide evenly
    // by 17.
    EXPECT_NEAR(distance(wheeled[0], wheeled[1]), 17, 0.1f);
    EXPECT_NEAR(distance(hovering[0], hovering[1]), 5, 0.1f);
    // Cutting must not lose the end of the path: the last point is still the destination at z =
    // 40.
    EXPECT_NEAR(hovering.back().z, 40, 0.5f);
}

TEST_F(KqoKitPartsTest, ASeatedDriverHasHisHandsOnTheWheelAndLeansWithTheDrive) {
    block("Chao", {0, -1, 0}, {40, 2, 40});
    const Ref<SceneObject> player =
        clone(Resources::loadTemplate(content::kqo::kCharacterPath).get(), Vec3{}, Quat::identity());
    player->add<KqoInteractionSystem>();
    const Ref<ActionScripts::DriveVehicles> drive = player->add<ActionScripts::DriveVehicles>();
    player->add<FX::ProceduralDrivingAnimation>();
    const Ref<SceneObject> car = SceneObject::create("Carro");
    car->transform()->setPosition({4, 0.6f, 0});
    // No body: nothing overwrites the speeds the test gives it.
    car->add<BoxCollider>()->setSize({1.6f, 1, 4});
    const Ref<StandInVehicle> vehicle = car->add<StandInVehicle>();
    const Ref<VehicleSystem::KqoVehicleZividizarED> seat = car->add<VehicleSystem::KqoVehicleZividizarED>();
    // The targets are children of the car and given in its space, so they would move along with
    // it.
    const auto target = [&](Vec3 at) {
        const Ref<SceneObject> one = SceneObject::create("Alvo", car.get());
        one->transform()->setLocalPosition(at);
        return one->transform();
    };
    // A reference, so that the lines below fill the seat's own targets and not a copy of them.
    VehicleSystem::KqoVehicleIkTargets& targets = seat->InverseKinematicTargetPositions;
    targets.CharacterPosition = target({-0.35f, -0.2f, 0});
    targets.LeftHandPositionIK = target({-0.55f, 0.75f, 0.45f});
    targets.RightHandPositionIK = target({-0.17f, 0.75f, 0.45f});
    targets.LeftFootPositionIK = target({-0.45f, -0.25f, 0.75f});
    targets.RightFootPositionIK = target({-0.25f, -0.25f, 0.75f});
    frame(2);
    // Seated at once, with the targets already set; the half second that follows lets the pose
    // reach them before the hands are measured.
    drive->DriveVehicle(vehicle, seat, true);
    run(0.5);
    const Ref<Animator> animator = player->getInChildren<Animator>();
    ASSERT_TRUE(animator);
    EXPECT_LT(distance(animator->bone(HumanBone::LeftHand)->position(), targets.LeftHandPositionIK->position()), 0.08f);
    EXPECT_LT(distance(animator->bone(HumanBone::RightHand)->position(), targets.RightHandPositionIK->position()),
              0.08f);
    for (const HumanBone bone : {HumanBone::Head, HumanBone::Spine, HumanBone::LeftFoot})
        EXPECT_TRUE(animator->bone(bone)->position().isFinite());

    // Full throttle at speed tilts his spine forward against the standstill's.
    const Quat still = animator->bone(HumanBone::Spine)->rotation();
    vehicle->LocalVelocity = {0, 0, 20};
    vehicle->FinalVertical = 1;
    frame();
    EXPECT_GT(angle(animator->bone(HumanBone::Spine)->rotation(), still), 2);
    // The axis here is made by a cast from 7. The answer has to be the zero vector, which turns
    // nothing.
    EXPECT_EQ(FX::ProceduralDrivingAnimation::AxisVector(FX::ProceduralDrivingAnimation::Axis(7), false), Vec3{});
}

TEST_F(KqoKitPartsTest, AFootLandingSoundsOnceAndOnlyWithinReachOfTheCamera) {
    block("Chao", {0, -1, 0}, {40, 2, 40});
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    eye->setTag(Camera::kMainTag);
    const Ref<Camera> camera = eye->add<Camera>();
    // About 4.5 m from the walker at the origin, near enough for the steps to be active. The
    // distance is measured from the camera with the main tag.
    camera->transform()->setPosition({0, 2, -4});
    const Ref<SceneObject> walker = SceneObject::create("Andante");
    const Ref<SceneObject> left = SceneObject::create("Pe esquerdo", walker.get());
    const Ref<SceneObject> right = SceneObject::create("Pe direito", walker.get());
    // Held half a metre up throughout, so that the right foot stays out of it; the counter listens
    // to the left one alone.
    right->transform()->setLocalPosition({0.2f, 0.5f, 0});
    walker->add<SoundSource>();
    const Ref<FX::KqoFootstep> steps = walker->add<FX::KqoFootstep>();
    steps->LeftFoot = left->transform();
    steps->RightFoot = right->transform();
    int landed = 0;
    steps->OnLeftFootHit.add(this, [&](const RayHit&) { ++landed; });
    // The foot rests on the ground from the start, but nothing sounds before the first distance check.
    left->transform()->setLocalPosition({-0.2f, 0.1f, 0});
    run(1.5);
    EXPECT_EQ(landed, 0);
    // 2.4 s in all since the start.
    run(0.9); // the check, and then a foot's first 0.3 s
    EXPECT_TRUE(steps->IsFootsepActing());
    EXPECT_EQ(landed, 1);
    // Lifted and put down again within 0.3 s it is one step; after a pause, another.
    const auto stamp = [&] {
        left->transform()->setLocalPosition({-0.2f, 0.6f, 0});
        frame(2);
        left->transform()->setLocalPosition({-0.2f, 0.1f, 0});
        frame(2);
    };
    // Outlasts that pause, so the stamp that follows counts. The one straight after it falls
    // inside the pause and does not.
    run(0.4);
    stamp();
    EXPECT_EQ(landed, 2);
    stamp();
    EXPECT_EQ(landed, 2);
    run(0.4);
    stamp();
    EXPECT_EQ(landed, 3);

    // The camera 20 m off: at the next check the steps stop and the voice goes quiet.
    camera->transform()->setPosition({0, 2, -25});
    run(2.1);
    EXPECT_FALSE(steps->IsFootsepActing());
    EXPECT_FALSE(walker->get<SoundSource>()->enabled());
    run(0.4);
    // A stamp after a long enough pause, which would have counted before; the count stays because
    // the steps are no longer active.
    stamp();
    EXPECT_EQ(landed, 3);
}

TEST_F(KqoAmmoBoxTest, TheItemPanelShowsTheRoundsOfTheGunInHandOrAnEmptyHand) {
    const Ref<Weapon> rifle = gun(0, "Fuzil");
    rifle->BulletsPerMagazine = 30;
    rifle->BulletsInMagazine = 7;
    rifle->TotalBullets = 90;
    const Ref<Canvas> canvas = ui::overlay("Painel");
    const Ref<InventorySystem::UI::UIItemInformation> panel =
        canvas->object()->add<InventorySystem::UI::UIItemInformation>();
    panel->ItemName = ui::label(canvas.get(), "Nome", Placement::fill(), "", 20);
    panel->BulletQuantity = ui::label(canvas.get(), "Balas", Placement::fill(), "", 20);
    // The label object is the one that carries the quantity text, so hiding it hides the numbers
    // while the hand is empty.
    panel->BulletLabel = panel->BulletQuantity->object();
    panel->ItemHealth = ui::panel(canvas.get(), "Barra", Placement::fill(), Color::white());
    panel->Player = character;
    frame();
    EXPECT_EQ(panel->ItemName->text(), "Hand");
    EXPECT_FALSE(panel->BulletLabel->activeSelf());
    character->SwitchToItem(0, true);
    run(0.5);
    EXPECT_EQ(panel->ItemName->text(), "Fuzil");
    EXPECT_EQ(panel->BulletQuantity->text(), "7/90");
    // The bar shows the magazine, 7 of 30, and not the share of the 90 rounds in reserve.
    EXPECT_NEAR(panel->ItemHealth->fillAmount(), 7.f / 30, 1e-4f);
}

TEST_F(KqoKitPartsTest, TheControlsPageStoresWhatItShowsAndCapsTheSensitivity) {
    // Settings are kept outside the scene. They are cleared first so that the default of 1 is what
    // the page shows, and again at the end so that the 10 and the inverted axis do not reach other
    // tests.
    Settings::removeAll();
    const Ref<Canvas> canvas = ui::overlay("Ajustes");
    const Ref<UI::Kqo_UISettings> page = canvas->object()->add<UI::Kqo_UISettings>();
    page->Controls.RotationSensitive = ui::slider(canvas.get(), "Sensibilidade", Placement::fill(), Color::white());
    page->Controls.InvertVertical = ui::toggle(canvas.get(), "Vertical", Placement::fill(), Color::white());
    frame();
    EXPECT_FLOAT_EQ(page->Controls.RotationSensitive->value(), 1);
    page->Controls.RotationSensitive->setValue(12);
    // The control was given 12 and 10 is stored. The value is there as soon as the control
    // changes, with no frame run and before the page is closed.
    EXPECT_FLOAT_EQ(KqoGameSettings::GetCameraSensitive(), 10);
    page->Controls.InvertVertical->setOn(true);
    EXPECT_TRUE(KqoGameSettings::GetInvertVertical());
    int closed = 0;
    page->OnClose.add(this, [&] { ++closed; });
    page->Close();
    // Closing a page that is already closed must raise nothing; a second event would make its
    // listeners act twice.
    page->Close();
    EXPECT_EQ(closed, 1);
    Settings::removeAll();
}

TEST_F(KqoKitPartsTest, EscapeOrStartOpensTheSettingsOverAPausedKitWithThePointerFreeAndClosingGivesBothBack) {
    const Ref<Canvas> canvas = ui::overlay("Pausa");
    const Ref<SceneObject> page = ui::node(canvas.get(), "Pagina")->object();
    const Ref<UI::Kqo_UISettings> settings = page->add<UI::Kqo_UISettings>();
    page->setActive(false);
    const Ref<UI::KqoPauseMenu> menu = canvas->object()->add<UI::KqoPauseMenu>();
    menu->Settings = settings;
    // The pointer starts locked because closing has to bring back that state; starting free, the
    // later checks could not tell a restored pointer from one left alone.
    Mouse::setLocked(true);
    frame();
    // Works for the key and the pad button alike, given a function that takes down or up. Frames
    // still handle input while the time scale is 0, otherwise the second press could not close the
    // menu.
    const auto press = [&](auto down) {
        down(true);
        frame();
        down(false);
        frame();
    };
    const auto escape = [](bool down) { SimulatedInput::key(Key::Escape, down); };
    const auto start = [](bool down) { SimulatedInput::pad("start", down ? 1.f : 0.f); };
    // Two lambdas have different types even with the same signature, so they are wrapped to fit in
    // one list. The second round starts from the state the first has restored.
    for (const auto& toggle : {std::function<void(bool)>(escape), std::function<void(bool)>(start)}) {
        press(toggle);
        EXPECT_TRUE(menu->IsOpen());
        EXPECT_TRUE(KqoPauseGame::IsPaused());
        EXPECT_FLOAT_EQ(Time::scale(), 0);
        EXPECT_FALSE(Mouse::locked());
        press(toggle);
        EXPECT_FALSE(menu->IsOpen());
        EXPECT_FALSE(KqoPauseGame::IsPaused());
        EXPECT_FLOAT_EQ(Time::scale(), 1);
        EXPECT_TRUE(Mouse::locked());
    }
    // The card's own close gives the kit back too.
    menu->Open();
    // Closes the page directly and not through the menu, so the menu has to hear of it to end the
    // pause and lock the pointer again.
    settings->Close();
    EXPECT_FALSE(KqoPauseGame::IsPaused());
    EXPECT_TRUE(Mouse::locked());
    // The lock is global, so it is released for the tests that follow.
    Mouse::setLocked(false);
}

TEST_F(KqoKitPartsTest, TheScreenStickMapsItsBaseFromTheLowerRightPivotAndTheButtonsAndFieldFeedTheirControls) {
    const Ref<Canvas> canvas = ui::overlay("Controles");
    const Ref<Picture> base =
        ui::panel(canvas.get(), "Base", Placement::at({0, 0}, {1, 0}, {400, 100}, {200, 200}), Color::white());
    const Ref<CrossPlataform::KqoJoystickVirtual> stick = base->object()->add<CrossPlataform::KqoJoystickVirtual>();
    stick->BackgroundImage = base;
    frame();
    const Ref<UiRect> rect = base->object()->get<UiRect>();
    // With its pivot in the lower-right corner the 200 by 200 base runs from -200 to 0 in x and
    // from 0 to 200 in y, with its middle at (-100, 100). The vector is the offset from the middle
    // over 100: (-200, 200) gives (-1, 1), cut to length 1 as (-0.7071, 0.7071), and (300, 100)
    // gives (4, 0), cut to (1, 0).
    struct Case {
        Vec2 local; // from the pivot, the lower-right corner
        Vec2 expected;
    };
    for (const Case c : {Case{{-100, 100}, {0, 0}}, Case{{0, 100}, {1, 0}}, Case{{-200, 200}, {-0.7071f, 0.7071f}},
                         Case{{300, 100}, {1, 0}}}) {
        PointerEvent touch{.id = 0, .position = rect->toScreen(c.local)};
        stick->onPress(touch);
        EXPECT_LT((stick->InputVector - c.expected).length(), 1e-3f) << c.local.x << " " << c.local.y;
        EXPECT_TRUE(stick->IsPressed);
        stick->onRelease(touch);
        // Letting go brings the stick back to zero, so each case starts from rest.
        EXPECT_EQ(stick->InputVector, Vec2{});
    }

    // A button pressed and let go in one frame leaves neither one-frame flag after it.
    const Ref<Picture> face = ui::panel(canvas.get(), "Tiro", Placement::centered({}, {80, 80}), Color::white());
    const Ref<CrossPlataform::KqoButtonVirtual> button = face->object()->add<CrossPlataform::KqoButtonVirtual>();
    frame();
    int downs = 0, ups = 0;
    button->OnPressedDown.add(this, [&] { ++downs; });
    button->OnPressedUp.add(this, [&] { ++ups; });
    PointerEvent tap{.id = 1};
    // No frame runs between press and release. Both flags are therefore set in the same frame and
    // are cleared by the next, while each event is still raised once.
    button->onPress(tap);
    EXPECT_TRUE(button->IsPressedDown);
    button->onRelease(tap);
    EXPECT_TRUE(button->IsPressedUp);
    frame();
    EXPECT_FALSE(button->IsPressedDown);
    EXPECT_FALSE(button->IsPressedUp);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // The look field sends the finger's move of the frame, scaled.
    const Ref<Picture> area = ui::panel(canvas.get(), "Campo", Placement::fill(), Color(1, 1, 1, 0));
    const Ref<CrossPlataform::KqoTouchfield> field = area->object()->add<CrossPlataform::KqoTouchfield>();
    field->Sensibility = 0.5f;
    frame();
    PointerEvent finger{.id = 2, .position = {500, 300}};
    field->onPress(finger);
    frame();
    // The press sets the starting point. Without that, the first delta would be the finger's whole
    // position on the screen.
    EXPECT_EQ(field->DragDelta, Vec2{});
    finger.position = {530, 300};
    field->onDrag(finger);
    frame();
    // A move of 30 across at a sensibility of 0.5 gives 15.
    EXPECT_EQ(field->DragDelta, (Vec2{15, 0}));
    field->onRelease(finger);
    EXPECT_FALSE(field->IsPressed);

    // A stick without its base says so before its first frame, and ignores drags.
    const Ref<CrossPlataform::KqoJoystickVirtual> bare =
        ui::node(canvas.get(), "Sem base")->object()->add<CrossPlataform::KqoJoystickVirtual>();
    frame();
    // Taking exactly one error from the log shows that it was reported once; the press below must
    // then leave the vector at zero, since there is no base to measure from.
    EXPECT_EQ(takeLog(LogLevel::Error, "must have a background image assigned"), 1);
    PointerEvent stray{.id = 3, .position = {10, 10}};
    bare->onPress(stray);
    EXPECT_EQ(bare->InputVector, Vec2{});
}

} // namespace
