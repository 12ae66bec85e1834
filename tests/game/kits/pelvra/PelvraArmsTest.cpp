// The humanoid kit's arms and trappings on its own character: the firearm's reload and the HUD that reads it, the
// rocket's burst, pickups on both paths, emotes and footsteps.
#include "content/kits/PelvraContent.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/FloorType.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEmotes.h"
#include "game/kits/pelvra/HumanoidFootsteps.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/hud/GameManager.h"
#include "game/kits/pelvra/items/HumanoidPickup.h"
#include "game/kits/pelvra/items/ItemPickup.h"
#include "game/kits/pelvra/weapons/ProjectileBase.h"
#include "support/GameTest.h"

namespace {

using namespace Pelvra::Player;
using Pelvra::Core::FloorType;
using Pelvra::Core::GameManager;
using Pelvra::Core::ItemPickup;
using Pelvra::Core::Scriptables::InventoryDatabase;
using Pelvra::Core::Scriptables::ItemType;
using Pelvra::Weapon::ProjectileBase;
using Pelvra::Weapon::WeaponBase;

/// The kit's character standing on flat ground at the origin, with nobody at the keys.
class PelvraArmsTest : public GameTest {
protected:
    // The floor is 2 m thick and centred at y -1, so its top lies at y 0, where the character is
    // placed. The 1.5 seconds let him settle before a test body starts. They also pass before a
    // derived fixture's constructor runs, so what that one adds is not there yet.
    PelvraArmsTest() {
        floor = block("Chao", {0, -1, 0}, {200, 2, 200});
        player = spawn({0, 0, 0});
        core = player->get<HumanoidCore>();
        run(1.5);
    }

    // Clones the kit's character and switches its controls off, so that only a test's own calls to
    // the core move, arm or aim him. Bystanders are made the same way as the player.
    static Ref<SceneObject> spawn(Vec3 at) {
        const Ref<SceneObject> character = Resources::loadTemplate(content::pelvra::kCharacterPath);
        const Ref<SceneObject> made = clone(character.get(), at, Quat::identity());
        made->get<ThirdPersonControls>()->setEnabled(false);
        return made;
    }

    static Ref<SceneObject> block(const char* name, Vec3 centre, Vec3 size) {
        const Ref<SceneObject> box = SceneObject::create(name);
        box->transform()->setPosition(centre);
        box->add<BoxCollider>()->setSize(size);
        return box;
    }

    /// A loose pistol laid out as the kit expects: its first child holds the grips, the model and the muzzle.
    static Ref<WeaponBase> pistol(int magazine, int reserve, std::string name = "Pistola") {
        const Ref<SceneObject> root = SceneObject::create(name);
        root->setTag("Weapon");
        // Kinematic, so a loose pistol stays where it is put and does not fall while a test is
        // still setting up.
        root->add<RigidBody>()->setKinematic(true);
        root->add<BoxCollider>()->setSize({0.05f, 0.15f, 0.2f});
        const Ref<SceneObject> first = SceneObject::create("Arma", root.get());
        // These children are made before the weapon component is added, so they are already in
        // place when it starts.
        for (const char* part : {"LeftHand", "RightHand", "Mesh", "Barrel"}) SceneObject::create(part, first.get());
        const Ref<WeaponBase> weapon = root->add<WeaponBase>();
        // The name is moved from only here, after the root object has been created with it; moving
        // it earlier would leave the object without its name.
        weapon->weaponSettings.weapon = std::move(name);
        weapon->weaponSettings.maxInClipBullets = magazine;
        weapon->weaponSettings.reloadBullets = reserve;
        weapon->weaponSettings.reloadTime = 0.5f;
        weapon->weaponSettings.fireRate = 0.2f;
        weapon->weaponSettings.currentAmmo = magazine;
        return weapon;
    }

    Ref<HumanoidInventory> inventory() const { return player->get<HumanoidInventory>(); }
    Ref<HumanoidHealth> health() const { return player->get<HumanoidHealth>(); }
    // The part of the character that the core turns, which need not be the root object. Tests
    // measure positions from here and place things against it.
    Transform& model() const { return *core->transformToRotate; }

    Ref<SceneObject> floor;
    Ref<SceneObject> player;
    Ref<HumanoidCore> core;
};

TEST_F(PelvraArmsTest, AReloadMovesWhatTheReserveHoldsAndTheHudReadsItAtItsNextRefresh) {
    const Ref<SceneObject> hud = ui::overlay("Hud do kit")->object();
    const Ref<Label> ammo = ui::label(hud.get(), "Municao", Placement::fill(), "", 30);
    const Ref<SceneObject> info = SceneObject::create("Arma", hud.get());
    const Ref<GameManager> manager = SceneObject::create("Gerente")->add<GameManager>();
    manager->humanoidCore = core;
    manager->weaponAmmo = ammo;
    manager->weaponInfo = info;
    manager->weaponIcon = ui::picture(hud.get(), "Icone", Placement::fill(), Sprite::white());
    manager->centerCross = ui::picture(hud.get(), "Mira", Placement::fill(), Sprite::white());

    struct Case {
        int reserve;
        int magazine;
        int left;
    };
    // With 3 of 10 rounds left a reload wants 7. A reserve of 5 gives all it has, for 8 in the
    // magazine and 0 left; a reserve of 20 gives the 7, for 10 in the magazine and 13 left.
    for (const Case c : {Case{5, 8, 0}, Case{20, 10, 13}}) {
        const Ref<WeaponBase> weapon = pistol(10, c.reserve, "Pistola " + std::to_string(c.reserve));
        weapon->extras.icon = Sprite::white();
        frame();
        inventory()->AddWeapon(weapon);
        // A weapon just added takes the last slot, so the count less one selects it. In the second
        // round the first pistol is already in hand and this becomes a swap between two weapons.
        core->SwitchWeapon(inventory()->WeaponCount() - 1);
        // The draw and the swap must be over before the rounds are changed and the reload asked
        // for, since a swap and a reload exclude each other.
        run(1);
        ASSERT_TRUE(core->equippedWeapon);
        ASSERT_EQ(core->currentWeapon, weapon);
        weapon->weaponSettings.currentAmmo = 3;
        core->ReloadWeapon();
        // The request reads the rounds as they stand; the reload lands after its time.
        EXPECT_EQ(ammo->text(), "3 / " + std::to_string(c.reserve));
        EXPECT_TRUE(weapon->reloadProgress);
        // Just past the reload time of 0.5 seconds set in pistol().
        run(0.6);
        EXPECT_EQ(weapon->weaponSettings.currentAmmo, c.magazine);
        EXPECT_EQ(weapon->weaponSettings.reloadBullets, c.left);
        // The rounds have moved by now, but the label still shows the old count: finishing a
        // reload does not refresh it. The next request does, and the last check of the round
        // relies on that.
        EXPECT_EQ(ammo->text(), "3 / " + std::to_string(c.reserve));
        core->ReloadWeapon();
        EXPECT_EQ(ammo->text(), std::to_string(c.magazine) + " / " + std::to_string(c.left));
    }

    // Aiming shows the crosshair, scaled by the spread; holstering hides the panel at once.
    core->SetAim(true);
    core->currentWeapon->currentRecoil = 0.025f;
    // The crosshair follows the aim and the spread in an update, so it needs this frame. The panel
    // checked after holstering gets none, because the call itself hides it.
    frame();
    EXPECT_TRUE(manager->centerCross->enabled());
    EXPECT_NEAR(manager->centerCross->transform()->localScale().x, 0.4f, 0.01f);
    core->SetAim(false);
    core->ToggleWeapon();
    EXPECT_FALSE(info->activeSelf());
    EXPECT_FALSE(manager->centerCross->enabled());
    // The frame-time read-out, one decimal and none.
    manager->deltaTime = 1 / 60.f;
    // A sixtieth of a second is 16.67 ms, shown as 16.7, and its inverse is 60 frames a second.
    EXPECT_EQ(manager->FrameTimeText(), "16.7 ms (60 fps)");
}

TEST_F(PelvraArmsTest, AimDebugLinesRunFromTheCameraAndFromTheBarrelToWhatTheCameraSees) {
    const Ref<SceneObject> rig = Resources::loadTemplate(content::pelvra::kCameraRigPath);
    clone(rig.get());
    const Ref<ThirdPersonControls> controls = player->get<ThirdPersonControls>();
    // The camera core's instance exists only once the rig has been cloned, so the clone has to
    // come first.
    controls->cameraCore = Pelvra::Camera::CameraCore::Instance();
    ASSERT_TRUE(controls->cameraCore);
    // Toggle aiming leaves the aim to the test, with nobody at the keys.
    controls->aimMode = ThirdPersonControls::AimMode::Toggle;
    // Switched on last, when the camera and the aim mode are already set. In Toggle mode the
    // controls leave alone the aim that the test gives the core directly.
    controls->setEnabled(true);
    block("Parede", {0, 1.5f, 12}, {60, 10, 1});
    inventory()->AddWeapon(pistol(10, 5));
    core->SwitchWeapon(0);
    run(1);
    ASSERT_TRUE(core->equippedWeapon);
    core->SetAim(true);
    frame(3);
    // Off by default.
    EXPECT_FALSE(controls->debugLines[0] || controls->debugLines[1]);

    controls->useDebug = true;
    frame();
    const Transform& camera = *controls->cameraCore->cameraObject->transform();
    ASSERT_TRUE(controls->debugLines[0] && controls->debugLines[1]);
    EXPECT_NEAR(distance(controls->debugLines[0]->from, camera.position()), 0, 1e-3f);
    // The camera's line keeps its full 100 m and passes through the wall; only the barrel's line
    // stops at what the camera sees.
    EXPECT_NEAR(distance(controls->debugLines[0]->from, controls->debugLines[0]->to), 100, 1e-2f);
    // The aim pose after the update moves the gun a little.
    EXPECT_NEAR(distance(controls->debugLines[1]->from, core->currentWeapon->barrel->position()), 0, 0.05f);
    // The wall is 1 m deep and centred at z 12, so its near face is at 11.5.
    EXPECT_NEAR(controls->debugLines[1]->to.z, 11.5f, 0.05f);

    core->SetAim(false);
    frame();
    // The debug switch is still on here: lowering the aim is enough to clear both lines by the
    // next frame.
    EXPECT_FALSE(controls->debugLines[0] || controls->debugLines[1]);
}

TEST_F(PelvraArmsTest, ASwapDrawsTheOldWeaponFirstExchangesItHalfWayAndCannotBeOverlapped) {
    const Ref<WeaponBase> first = pistol(10, 5, "Pistola A");
    const Ref<WeaponBase> second = pistol(10, 5, "Pistola B");
    frame();
    inventory()->AddWeapon(first);
    inventory()->AddWeapon(second);
    ASSERT_EQ(inventory()->WeaponCount(), 2);
    int switches = 0;
    // Counts the switch events. Requests for slots that do not exist must leave it at 0, so the
    // two counted at the end belong to the request that was accepted.
    core->OnWeaponSwitch.add(player.get(), [&] { ++switches; });

    // Past the end, or before the start, nothing happens.
    core->SwitchWeapon(2);
    core->SwitchWeapon(-1);
    EXPECT_FALSE(core->equippedWeapon);
    EXPECT_EQ(switches, 0);

    // Unarmed, he draws what stands at the old slot and the swap exchanges it at its half-way point.
    core->SwitchWeapon(1);
    EXPECT_TRUE(core->equippedWeapon);
    EXPECT_TRUE(core->switchingWeapons);
    EXPECT_FALSE(core->halfSwitchingWeapons);
    EXPECT_EQ(core->currentWeapon, first);
    // A second request mid-swap starts nothing, and the trigger is dead meanwhile.
    core->SwitchWeapon(0);
    core->UseWeapon();
    EXPECT_EQ(first->weaponSettings.currentAmmo, 10);
    // Brackets the exchange: at 0.2 seconds the old slot is still current, at 0.3 the new one is,
    // and the swap goes on after that. The 0.5 seconds that follow are enough to finish it.
    run(0.2);
    EXPECT_EQ(core->currentWeaponID, 0);
    run(0.1);
    EXPECT_EQ(core->currentWeaponID, 1);
    EXPECT_EQ(core->currentWeapon, second);
    EXPECT_TRUE(core->halfSwitchingWeapons);
    EXPECT_TRUE(core->switchingWeapons);
    run(0.5);
    EXPECT_FALSE(core->switchingWeapons);
    EXPECT_EQ(switches, 2);

    // A reloading weapon is not put away.
    second->weaponSettings.currentAmmo = 2;
    core->ReloadWeapon();
    // Without a reload really under way, the refusal checked next would prove nothing.
    ASSERT_TRUE(second->reloadProgress);
    core->SwitchWeapon(0);
    EXPECT_FALSE(core->switchingWeapons);
    EXPECT_EQ(core->currentWeaponID, 1);
}

TEST_F(PelvraArmsTest, TheUnarmedCombosBlowsHurtWhoeverStandsWithinReachInFrontAndNobodyElse) {
    // Facing +z, he has one target within reach, one equally near but at his back, which tests the
    // direction, and one ahead at 2.6 m, which tests the range.
    const Ref<SceneObject> ahead = spawn({0, 0, 1.2f});
    const Ref<SceneObject> behind = spawn({0, 0, -1.2f});
    const Ref<SceneObject> beyond = spawn({0, 0, 2.6f});
    run(1.5);
    // All three presses come before any frame passes, so the core has to remember them and play
    // the blows one after another. The wait ends when the attack flag falls, or fails after 4
    // seconds.
    for (int press = 0; press < 3; ++press) core->UseWeapon();
    ASSERT_TRUE(runUntil([&] { return !core->isAttacking; }, 4));
    EXPECT_EQ(ahead->get<HumanoidHealth>()->GetHealth(),
              100 - 2 * HumanoidCore::kPunchDamage - HumanoidCore::kKickDamage);
    EXPECT_EQ(behind->get<HumanoidHealth>()->GetHealth(), 100);
    EXPECT_EQ(beyond->get<HumanoidHealth>()->GetHealth(), 100);
    EXPECT_EQ(health()->GetHealth(), 100);
}

TEST_F(PelvraArmsTest, ANegativeSlotIsRefusedEvenWithWeaponsToSwitchTo) {
    inventory()->AddWeapon(pistol(10, 5, "Pistola"));
    inventory()->AddWeapon(pistol(30, 90, "Fuzil"));
    frame();
    // With two weapons the valid slots are 0 and 1, so 2 is the first one past the end. Each
    // refusal has to leave the hands empty and slot 0 current, or the next round would start from
    // a changed state.
    for (const int slot : {-1, -2, 2}) {
        core->SwitchWeapon(slot);
        EXPECT_FALSE(core->equippedWeapon) << slot;
        EXPECT_FALSE(core->switchingWeapons) << slot;
        EXPECT_EQ(core->currentWeaponID, 0) << slot;
    }
    // A slot that exists still draws and swaps.
    core->SwitchWeapon(1);
    EXPECT_TRUE(core->equippedWeapon);
    EXPECT_TRUE(core->switchingWeapons);
    run(1);
    EXPECT_EQ(core->currentWeaponID, 1);
    EXPECT_EQ(core->currentWeapon, inventory()->weapons[1]);
    // Refusing a slot is silent: no error was logged by the three bad requests or by the good one.
    EXPECT_EQ(takeLog(LogLevel::Error), 0);
}

TEST_F(PelvraArmsTest, ARocketBurstHurtsByWholeMetresNeverDividingByNothing) {
    struct Case {
        float metres;
        int damage;
    };
    // The distance is cut to whole metres, loses its sign and counts as at least 1, then divides
    // the damage, again cut to a whole number. So 30 m gives 70 / 30 = 2, 1.9 m counts as 1 and
    // gives 70, 0.6 m would be 0 but also counts as 1, and -3 gives 70 / 3 = 23.
    for (const Case c : {Case{7, 10}, Case{30, 2}, Case{1.9f, 70}, Case{0.6f, 70}, Case{0, 70}, Case{-3, 23}})
        EXPECT_EQ(ProjectileBase::DamageAt(70, c.metres), c.damage) << c.metres;
    // Not-a-number has no whole-metre value at all, and takes the full damage as a distance of 1
    // does.
    EXPECT_EQ(ProjectileBase::DamageAt(70, std::numeric_limits<float>::quiet_NaN()), 70);
}

TEST_F(PelvraArmsTest, ARocketKnocksDownAndPushesWhatItsRadiusHoldsAndNothingBeyond) {
    // One placed under a group object is still found by its core.
    const Ref<SceneObject> near = spawn({4, 0, 0});
    near->transform()->setParent(SceneObject::create("Moradores")->transform());
    const auto crate = [&](Vec3 at) {
        const Ref<SceneObject> box = block("Caixa", at, {0.6f, 0.6f, 0.6f});
        box->add<RigidBody>()->setMass(10);
        return box->get<RigidBody>();
    };
    // Half of a crate's 0.6 m is 0.3, so both start resting on the floor. One is 5 m away and gets
    // pushed, the other 40 m away and must not stir.
    const Ref<RigidBody> inside = crate({-5, 0.3f, 0}), outside = crate({-40, 0.3f, 0});
    run(1.5);

    // Burst right at his feet: a whole-metre distance of 0 counts as 1.
    const Ref<SceneObject> rocket = SceneObject::create("Foguete");
    rocket->transform()->setPosition(model().position() + Vec3(0, 0.3f, 0));
    rocket->add<RigidBody>()->setUsesGravity(false);
    rocket->add<SphereCollider>()->setRadius(0.05f);
    const Ref<ProjectileBase> shot = rocket->add<ProjectileBase>();
    // The contact is delivered by hand and empty, so the burst depends only on where the rocket
    // is, not on a real collision or on what was hit.
    shot->onContactBegin(Contact{});
    // Full damage at a distance counted as 1: 100 - 70 = 30.
    EXPECT_EQ(health()->GetHealth(), 30);
    EXPECT_TRUE(core->Ragdolled());
    const Ref<HumanoidCore> other = near->get<HumanoidCore>();
    EXPECT_LT(near->get<HumanoidHealth>()->GetHealth(), 100);
    EXPECT_TRUE(other->Ragdolled());
    frame(3);
    // The reference turns null once the object is destroyed, which the frames above give time for.
    // They also let the push show up as velocity.
    EXPECT_FALSE(rocket);
    // The crate stands on the -x side, so a push away from the burst has to be negative.
    EXPECT_LT(inside->velocity().x, -0.5f);
    EXPECT_EQ(outside->velocity(), Vec3());
    // His limbs are flung as well as dropped.
    EXPECT_GT(core->boneRb[0]->velocity().length(), 0.3f);
    EXPECT_EQ(takeLog(LogLevel::Error), 0);
}

class PelvraPickupTest : public PelvraArmsTest {
protected:
    PelvraPickupTest() {
        database = makeAsset<InventoryDatabase>();
        database->itemDatabase = {{.name = "Kit medico", .itemType = ItemType::Health, .healthBoost = 25},
                                  {.name = "Colete", .itemType = ItemType::Armor},
                                  {.name = "Lanterna", .itemType = ItemType::Health}};
        // Gives the records the ids that the tests ask for, in list order: 0 the medical kit, 1
        // the vest, 2 the torch.
        database->Renumber();
        const Ref<GameManager> manager = SceneObject::create("Gerente")->add<GameManager>();
        // The items made below are never handed the database themselves; it is set only here, on
        // the scene's manager.
        manager->inventoryDatabase = database;
    }

    /// A collectable with a trigger box, `ahead` metres in front of him.
    Ref<ItemPickup> item(ItemPickup::Type type, int id, float ahead, bool automatic) {
        const Ref<SceneObject> object = SceneObject::create("Coletavel");
        object->setTag("Item");
        object->transform()->setPosition(model().position() + Vec3(0, 1, ahead));
        const Ref<BoxCollider> box = object->add<BoxCollider>();
        box->setSize({0.6f, 0.6f, 0.6f});
        box->setTrigger(true);
        const Ref<ItemPickup> pickup = object->add<ItemPickup>();
        pickup->type = type;
        pickup->inventoryId = id;
        pickup->automaticPickup = automatic;
        // Run by hand after the fields are written, so that the set-up sees this type, id and mode
        // and not the defaults. A test that changes a field afterwards has to call it again.
        pickup->onCreate();
        return pickup;
    }

    Asset<InventoryDatabase> database;
};

TEST_F(PelvraPickupTest, ACollectableBobsBetweenItsEndsAndSpinsOrStaysPutWithNoHeight) {
    const Ref<ItemPickup> bobbing = item(ItemPickup::Type::InventoryItem, 2, 20, false);
    bobbing->distance = 0.5f;
    bobbing->onCreate();
    // Read before any frame, so this is the middle of the bob. Both items are made at the same
    // height, which lets the same number serve for the one that stays put.
    const float start = bobbing->transform()->position().y;
    const Ref<ItemPickup> still = item(ItemPickup::Type::InventoryItem, 2, -20, false);
    frame();
    // The bob starts from its top end: up 0.5 m on the first frame, the middle after 1 second, the
    // bottom after 2, the middle again after 3, for a round of 4 seconds.
    EXPECT_NEAR(bobbing->transform()->position().y, start + 0.5f, 0.02f);
    run(1);
    EXPECT_NEAR(bobbing->transform()->position().y, start, 0.03f);
    run(1);
    EXPECT_NEAR(bobbing->transform()->position().y, start - 0.5f, 0.03f);
    run(1);
    EXPECT_NEAR(bobbing->transform()->position().y, start, 0.03f);
    EXPECT_EQ(still->transform()->position().y, start);
    // 25 degrees a second about its own downward axis.
    EXPECT_NEAR(angle(Quat::identity(), still->transform()->rotation()), 75, 1.5f);
    EXPECT_NEAR(still->transform()->up().y, 1, 1e-4f);
}

TEST_F(PelvraPickupTest, AWeaponGivenByHandStopsBeingAPickupAndStaysInHisHands) {
    const Ref<WeaponBase> weapon = pistol(10, 5);
    // Laid 30 m off, so that ending within 2 m of him shows the weapon really went to his hands.
    weapon->transform()->setPosition({0, 1, 30});
    const Ref<ItemPickup> pickup = weapon->object()->add<ItemPickup>();
    pickup->type = ItemPickup::Type::WeaponItem;
    // Gives the pickup a bob to run. Left enabled, it would go on moving a weapon that he is
    // holding.
    pickup->distance = 0.2f;
    pickup->onCreate();
    frame();
    inventory()->AddWeapon(weapon);
    core->ToggleWeapon();
    run(1);
    EXPECT_FALSE(pickup->enabled());
    EXPECT_LT(distance(weapon->transform()->position(), model().position()), 2);
}

TEST_F(PelvraPickupTest, WalkingIntoAnAutomaticPackHealsHimAndTheItemSideIgnoresTheWeaponLimit) {
    health()->SetHealth(50);
    // Fills his slots to the limit first: the pack has to work all the same when the item itself
    // does the picking up.
    for (int i = 0; i < inventory()->weaponLimit; ++i)
        inventory()->AddWeapon(pistol(10, 0, "Arma " + std::to_string(i)));
    // Placed 0 m ahead, its trigger box is around him from the start and the frames below are
    // enough to touch it. Record 0 heals 25, taking him from 50 to 75.
    const Ref<ItemPickup> pack = item(ItemPickup::Type::InstantUseItem, 0, 0, true);
    frame(3);
    EXPECT_EQ(health()->GetHealth(), 75);
    EXPECT_FALSE(pack->enabled());
    EXPECT_FALSE(pack->boxCollider->enabled());
    EXPECT_TRUE(pack->object()); // the item side leaves it in the scene
}

TEST_F(PelvraPickupTest, TheCharacterSideTakesWhatHeTouchesByKeyAndRefusesItWithFourWeapons) {
    const Ref<HumanoidPickup> hands = model().object()->add<HumanoidPickup>();
    // With this off, a touch is only remembered, and nothing is taken until PickUpItem is called.
    hands->automaticPickup = false;
    health()->SetHealth(40);
    const Ref<ItemPickup> armour = item(ItemPickup::Type::InstantUseItem, 1, 0, false);
    frame(3);
    ASSERT_TRUE(hands->hasCollidedWith);
    EXPECT_EQ(hands->collidedWith.itemPickup, armour);
    hands->PickUpItem();
    // The item is destroyed with the frame, after which the reference to it reads as null.
    frame();
    // Armour does nothing but is used up, and the character side destroys it.
    EXPECT_EQ(health()->GetHealth(), 40);
    EXPECT_FALSE(armour);
    EXPECT_FALSE(hands->hasCollidedWith);

    for (int i = 0; i < inventory()->weaponLimit; ++i)
        inventory()->AddWeapon(pistol(10, 0, "Arma " + std::to_string(i)));
    const Ref<ItemPickup> pack = item(ItemPickup::Type::InstantUseItem, 0, 0, false);
    frame(3);
    hands->PickUpItem();
    // Still 40 and not 65: at the weapon limit the character side refuses even a pack that is no
    // weapon, and leaves it enabled to be taken later.
    EXPECT_EQ(health()->GetHealth(), 40);
    EXPECT_TRUE(pack->enabled());
    // A weapon record used at once is refused with the kit's line.
    pack->inventoryItem = database->Find(0);
    pack->inventoryItem->itemType = ItemType::Weapon;
    // Frees one slot, so that the refusal below comes from the record's type and not from the
    // weapon limit.
    inventory()->weapons.pop_back();
    hands->PickUpItem();
    EXPECT_EQ(takeLog(LogLevel::Error), 1);
    EXPECT_TRUE(pack->enabled());
}

TEST_F(PelvraArmsTest, AnEmoteFadesItsLayerInAndOutAndWaitsForTheLastOneAndAnEmptyHand) {
    const Ref<HumanoidEmotes> emotes = player->getOrAdd<HumanoidEmotes>();
    emotes->animationList = {{.name = "Aceno", .animLength = 1.5f}, {.name = "Palmas", .animLength = 2}};
    // The ids are given when the component is enabled, and the list was filled after that, so it
    // is switched off and on again.
    emotes->setEnabled(false);
    emotes->setEnabled(true);
    EXPECT_EQ(emotes->animationList[1].id, 1);
    Animator& animator = *core->playerAnimator;

    emotes->PlayEmote(0);
    EXPECT_TRUE(emotes->isEmoting);
    emotes->PlayEmote(1); // the first still plays
    // Holds the moment the current emote ends, not the one it began. Had the second request been
    // taken, this would be 2 seconds ahead and not 1.5.
    EXPECT_NEAR(emotes->emoteLastPlayed, Time::now() + 1.5f, 1e-4f);
    run(1.2);
    // At 1.2 of its 1.5 seconds the layer is neither full nor gone. By 3.2 seconds the emote is
    // over and the weight has faded to nearly nothing.
    EXPECT_GT(animator.layerWeight(1), 0.7f);
    EXPECT_LT(animator.layerWeight(1), 0.9f);
    run(2);
    EXPECT_FALSE(emotes->isEmoting);
    EXPECT_LT(animator.layerWeight(1), 0.1f);

    const Ref<WeaponBase> weapon = pistol(10, 0);
    inventory()->AddWeapon(weapon);
    core->ToggleWeapon();
    emotes->PlayEmote(1);
    // The earlier emote has already ended, so the drawn weapon is the only thing left to refuse
    // this one.
    EXPECT_FALSE(emotes->isEmoting);
}

TEST_F(PelvraArmsTest, EachStepSoundsOfTheFloorUnderHimAndOnlyWhenTheFeetHaveParted) {
    const Ref<HumanoidFootsteps> steps = player->getOrAdd<HumanoidFootsteps>();
    const Ref<SceneObject> left = SceneObject::create("Pe esquerdo"), right = SceneObject::create("Pe direito");
    steps->leftFoot = left->transform();
    steps->rightFoot = right->transform();
    // The feet have to be more than this far apart for a step to count: the stride of 0.5 stays
    // under it and the one of 0.8 goes over.
    steps->factor = 0.65f;
    core->detectableLayers |= Layers::bit(content::GameLayer::kGround);
    // Moves the right foot out and back to 0.1 m from the left, which stays at the origin. Each
    // place gets its own frame, so that the footsteps' update sees both of them.
    const auto stride = [&](float apart) {
        right->transform()->setPosition({apart, 0, 0});
        frame();
        right->transform()->setPosition({0.1f, 0, 0});
        frame();
    };

    struct Case {
        int layer;
        std::optional<FloorType::Types> kind;
        const char* heard;
    };
    // A floor with no type sounds as the default, and so does the last one: its grass is not read
    // on the default layer.
    const Case cases[] = {
        {content::GameLayer::kGround, FloorType::Types::Wood, "Wood"},
        {content::GameLayer::kGround, FloorType::Types::Metal, "Metal"},
        {content::GameLayer::kGround, std::nullopt, "Default"},
        {content::GameLayer::kDefault, FloorType::Types::Grass, "Default"},
    };
    for (const Case& c : cases) {
        floor->setLayer(c.layer);
        // Removed at once, because a removal put off to the end of the frame would leave two floor
        // types on the object when the next is added.
        if (const Ref<FloorType> old = floor->get<FloorType>()) destroyNow(old.get());
        if (c.kind) floor->add<FloorType>()->type = *c.kind;
        frame(2);
        // A mark that matches no floor's name, so any step at all overwrites it and silence can be
        // told from a repeated sound.
        steps->groundType = "-";
        stride(0.5f); // never parted far enough
        EXPECT_EQ(steps->groundType, "-");
        stride(0.8f);
        EXPECT_EQ(steps->groundType, c.heard) << c.heard;
    }
    // In the air there are no steps.
    core->grounded = false;
    steps->groundType = "-";
    steps->leftCanStep = true;
    right->transform()->setPosition({0.1f, 0, 0});
    // Called directly and not through a frame, so that nothing else runs between clearing the
    // grounded flag and the check. The left foot is ready to step, which leaves being in the air
    // as the reason for silence.
    steps->onUpdate();
    EXPECT_EQ(steps->groundType, "-");
}

} // namespace
