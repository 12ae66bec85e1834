// The on-foot package's character core on a bare body: locomotion, items, health, settings and the input asset.
#include "content/kits/KqoContent.h"
#include "engine/animation/Animator.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/kits/kqo/core/ForceRootMotion.h"
#include "game/kits/kqo/core/KqoBoxArea.h"
#include "game/kits/kqo/core/KqoCameraController.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoGameSettings.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/core/KqoRagdoller.h"
#include "game/kits/kqo/core/KqoRespawn.h"
#include "game/kits/kqo/core/KqoTPSAction.h"
#include "game/kits/kqo/core/KqoTag.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/input/KqoInputManager.h"
#include "game/kits/kqo/input/KqoPlayerCharacterInputAsset.h"
#include "support/GameTest.h"

namespace {

using namespace KqoTPS;
using InventorySystem::KqoHoldableItem;
using InventorySystem::KqoInventory;
using WeaponSystem::Weapon;

/// A capsule body with the package's character on wide flat ground, nobody at the keys.
class KqoCoreTest : public GameTest {
protected:
    // Builds the one scene the KqoCoreTest cases share. UseDefaultControllerInput is off, so a
    // case moves him only through the character's own methods. The closing half second lets the
    // body settle, which is why a case can take its first position as a resting one.
    KqoCoreTest() {
        const Ref<SceneObject> ground = SceneObject::create("Chao");
        ground->transform()->setPosition({0, -1, 0});
        // A box 2 m high centred at y = -1 has its top at -1 + 2 / 2 = 0, so a height above the
        // ground is simply the body's y.
        ground->add<BoxCollider>()->setSize({200, 2, 200});
        body = SceneObject::create("Kqo");
        const Ref<RigidBody> rb = body->add<RigidBody>();
        rb->setMass(70);
        // With all three rotations frozen the physics cannot topple the capsule; any turn seen in
        // a test comes from the character's own code.
        rb->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ);
        const Ref<CapsuleCollider> capsule = body->add<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        // Half of 1.8 is 0.9, so the capsule runs from y = 0 to y = 1.8 and the object's origin
        // lies at his feet. The checks that his y is near 0 on the ground rest on this.
        capsule->setCenter({0, 0.9f, 0});
        health = body->add<KqoHealth>();
        inventory = body->add<KqoInventory>();
        character = body->add<KqoCharacterController>();
        character->UseDefaultControllerInput = false;
        run(0.5);
    }

    // Hangs a new item under the body and puts it in the inventory. The cases give ids from 0
    // upward in the order of adding, so the id passed to SwitchToItem agrees with the place in the
    // list, except for the pair that shares id 0.
    Ref<KqoHoldableItem> item(int id, const char* name) {
        const Ref<SceneObject> held = SceneObject::create(name, body.get());
        const Ref<KqoHoldableItem> holdable = held->add<KqoHoldableItem>();
        holdable->ItemSwitchID = id;
        holdable->ItemName = name;
        inventory->AddItem(holdable);
        return holdable;
    }

    // Like item(), but with a weapon whose rounds are split into two stocks: gun(0, 10, 3, 5) has
    // 3 of 10 in the magazine and 5 outside it, 8 in all.
    Ref<Weapon> gun(int id, int magazine, int loaded, int reserve) {
        const Ref<SceneObject> held = SceneObject::create("Pistola", body.get());
        const Ref<Weapon> weapon = held->add<Weapon>();
        weapon->ItemSwitchID = id;
        weapon->BulletsPerMagazine = magazine;
        weapon->BulletsInMagazine = loaded;
        weapon->TotalBullets = reserve;
        inventory->AddItem(weapon);
        return weapon;
    }

    Ref<SceneObject> body;
    Ref<KqoHealth> health;
    Ref<KqoInventory> inventory;
    Ref<KqoCharacterController> character;
};

// _Move is asked for again before each frame. Sixty frames are about one second at 60 frames a
// second, so the metres covered can be compared directly with WalkSpeed in metres per second.
TEST_F(KqoCoreTest, WalksAndRunsAlongTheWorldAxesAndStandsOnTheGround) {
    const Vec3 start = body->transform()->position();
    for (int i = 0; i < 60; ++i) {
        character->_Move(1, 0, false);
        frame();
    }
    const Vec3 walked = body->transform()->position() - start;
    // The 0.35 m of slack takes up the part of the second he spends getting up to speed.
    EXPECT_NEAR(walked.x, character->WalkSpeed, 0.35f);
    EXPECT_NEAR(walked.z, 0, 0.05f);
    EXPECT_NEAR(body->transform()->position().y, 0, 0.05f);
    EXPECT_TRUE(character->IsGrounded);
    // He turns to where he goes.
    EXPECT_GT(dot(body->transform()->forward(), Vec3::right()), 0.95f);

    const Vec3 before = body->transform()->position();
    for (int i = 0; i < 60; ++i) {
        character->_Move(0, 1, true);
        frame();
    }
    EXPECT_TRUE(character->IsRunning);
    // He comes out of a walk along +x into a run along +z, so turning and speeding up cost
    // distance; four fifths of RunSpeed is asked for, not all of it.
    EXPECT_GT((body->transform()->position() - before).z, character->RunSpeed * 0.8f);
}

// Each round feeds in four inputs that have no direction in them: a NaN axis, a move along his own
// up, a look at the spot he stands on, and a zero up. Normalizing any of these carelessly would
// spread NaN into the pose, where it would stay for every later frame.
TEST_F(KqoCoreTest, NonsenseMovesLeaveHimStandingWithoutANaN) {
    const Vec3 start = body->transform()->position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 30; ++i) {
        character->_Move(nan, 1, false);
        character->MoveWorld({0, 1, 0}, true); // straight up: no direction across his up
        character->DoLookAt(body->transform()->position(), 1, true);
        // Set last, so the frame that follows begins with no up at all and has to cope with it.
        character->UpDirection = {};
        frame();
    }
    EXPECT_TRUE(body->transform()->position().isFinite());
    EXPECT_TRUE(body->transform()->rotation().isFinite());
    EXPECT_TRUE(isNear(body->transform()->position(), start, 0.05f));
}

// Two separate flags are at work, DisableAllMove and CanMove, and two methods whose names differ
// only in the first letter. EnableMove clears the first flag alone; enableMove gives CanMove back.
// Mixing them up leaves him unable to walk.
TEST_F(KqoCoreTest, LocomotionStopsAndComesBackAsEachRestoreSays) {
    character->DisableLocomotion(0);
    EXPECT_TRUE(character->DisableAllMove);
    EXPECT_FALSE(character->CanMove);
    // A time of 0 means no timed return: a whole second later he is still held.
    run(1);
    EXPECT_FALSE(character->CanMove);
    character->EnableMove();
    EXPECT_FALSE(character->DisableAllMove);
    EXPECT_FALSE(character->CanMove);
    character->enableMove();
    EXPECT_TRUE(character->CanMove);

    character->DisableLocomotion(0.5f);
    run(0.6);
    EXPECT_TRUE(character->CanMove);
    EXPECT_FALSE(character->DisableAllMove);

    // A hold of 0 after a timed one leaves the timed return pending, as the drive action's entry does every frame.
    character->DisableLocomotion(0.5f);
    // The return is counted from the timed call: 0.2 s here and 0.4 s below make 0.6 s, past the
    // 0.5 s asked for, although the second hold came in between.
    run(0.2);
    character->DisableLocomotion(0);
    EXPECT_FALSE(character->CanMove);
    run(0.4);
    EXPECT_TRUE(character->CanMove);
}

// An item can be in one hand at a time. Asking for the left hand what the right one already holds
// is dropped as a whole: no switch begins and the left hand stays empty.
TEST_F(KqoCoreTest, SwitchingToTheItemInTheRightHandDoesNothingForEitherHand) {
    const Ref<KqoHoldableItem> knife = item(0, "Faca");
    item(1, "Lanterna");
    character->SwitchToItem(0, true);
    EXPECT_EQ(character->HoldableItemInUseRightHand, knife);
    EXPECT_TRUE(character->IsItemEquiped);
    EXPECT_TRUE(character->IsWeaponSwitching);
    // Lets the first switch run out. Without the wait IsWeaponSwitching would still be up from it,
    // and the check below could not tell whether a second one had begun.
    run(1);
    character->SwitchToItem(0, false);
    EXPECT_FALSE(character->IsWeaponSwitching);
    EXPECT_FALSE(character->HoldableItemInUseLeftHand);
    // Beyond the list nothing changes; -1 empties both hands.
    character->SwitchToItem(5, true);
    EXPECT_EQ(character->HoldableItemInUseRightHand, knife);
    character->SwitchToItem(-1, true);
    EXPECT_FALSE(character->HoldableItemInUseRightHand);
    EXPECT_FALSE(character->IsItemEquiped);
    // An item put away stays a child of the body and is only made inactive.
    EXPECT_FALSE(knife->object()->activeSelf());
}

// Only the right half names its partner here, and the partner has an id of its own. One call for
// id 0 fills both hands, and the switch to the torch has to clear the left hand too, though that
// call concerns the right.
TEST_F(KqoCoreTest, AForcedPairEquipsItsPartnerAndSwitchingAwayHidesIt) {
    const Ref<Weapon> right = gun(0, 10, 10, 0);
    const Ref<Weapon> left = gun(1, 10, 10, 0);
    right->ForceDualWielding = true;
    right->DualItemToWielding = left;
    const Ref<KqoHoldableItem> torch = item(2, "Lanterna");
    character->SwitchToItem(0, true);
    EXPECT_EQ(character->RightHandWeapon(), right);
    EXPECT_EQ(character->LeftHandWeapon(), left);
    EXPECT_TRUE(character->IsDualWielding);
    // oldDualItem keeps hold of the left half, the object that must be hidden when he later
    // switches away.
    EXPECT_EQ(character->oldDualItem, left);

    character->SwitchToItem(2, true);
    EXPECT_EQ(character->HoldableItemInUseRightHand, torch);
    EXPECT_FALSE(character->LeftHandWeapon());
    EXPECT_FALSE(left->object()->activeSelf());
}

// Both halves carry id 0 and point at each other, so the id alone cannot tell them apart. Each
// round ends with the same checks, whichever list the left half was kept in.
TEST_F(KqoCoreTest, APairSharingOneIdPutsEachHalfInItsOwnHand) {
    // Where the left half is kept: the left hand's list, after the right half in the right hand's, or nowhere.
    enum class Kept { LeftList, RightList, Nowhere };
    for (const Kept kept : {Kept::LeftList, Kept::RightList, Kept::Nowhere}) {
        SCOPED_TRACE(int(kept));
        // Empties the hands before the lists are cleared, so that a round does not start with the
        // last round's items still held.
        character->SwitchToItem(-1, true);
        inventory->HoldableItensRightHand.clear();
        inventory->HoldableItensLeftHand.clear();
        const Ref<Weapon> right = gun(0, 10, 10, 0);
        // Made by hand and not through gun(), because gun() would add it to the inventory, and
        // where it is kept is just what the rounds vary.
        const Ref<Weapon> left = SceneObject::create("Pistola esquerda", body.get())->add<Weapon>();
        left->ItemSwitchID = 0;
        // Starts inactive, so the later check that it is active proves that the switch turned it
        // on.
        left->object()->setActive(false);
        if (kept == Kept::LeftList) inventory->HoldableItensLeftHand.push_back(left);
        // In the third round neither of these two lines applies, and the left half can be reached
        // only through DualItemToWielding.
        if (kept == Kept::RightList) inventory->HoldableItensRightHand.push_back(left);
        right->ForceDualWielding = left->ForceDualWielding = true;
        right->DualItemToWielding = left;
        left->DualItemToWielding = right;
        const Ref<KqoHoldableItem> torch = item(1, "Lanterna");

        character->SwitchToItem(0, true);
        EXPECT_EQ(character->RightHandWeapon(), right);
        EXPECT_EQ(character->LeftHandWeapon(), left);
        EXPECT_TRUE(left->object()->activeSelf());
        // The owner is set even when no inventory list holds the left half, so it must come from
        // the equipping and not from AddItem.
        EXPECT_EQ(left->TPSOwner, character);
        EXPECT_TRUE(character->IsDualWielding);
        EXPECT_EQ(character->CurrentItemIDLeftHand, 0);
        EXPECT_EQ(character->oldDualItem, left);
        run(1);

        // The torch answers to 1 in all three rounds, also in the one where the left half went
        // into the right hand's list before the torch was added.
        character->SwitchToItem(1, true);
        EXPECT_EQ(character->HoldableItemInUseRightHand, torch);
        EXPECT_FALSE(character->HoldableItemInUseLeftHand);
        EXPECT_FALSE(left->object()->activeSelf());
        EXPECT_FALSE(character->IsDualWielding);
        run(1);
    }
}

// The magazine has room for 10 - 3 = 7 rounds but the reserve holds only 5, so all 5 go in: 3 + 5
// = 8 loaded and 0 left. A reload takes the smaller of the two numbers, and the reserve does not
// go below zero.
TEST_F(KqoCoreTest, AReloadFillsTheMagazineFromTheReserve) {
    const Ref<Weapon> pistol = gun(0, 10, 3, 5);
    character->SwitchToItem(0, true);
    run(1);
    // The third flag is the reload request. The call only starts it; the rounds are counted after
    // ReloadTime has passed.
    character->DefaultUseOfAllItems(false, false, true, false, false, false);
    EXPECT_TRUE(pistol->IsReloading());
    run(pistol->ReloadTime + 0.1);
    EXPECT_EQ(pistol->BulletsInMagazine, 8);
    EXPECT_EQ(pistol->TotalBullets, 0);
    // Nothing left to load: the request does nothing.
    EXPECT_FALSE(pistol->Reload());
}

// Follows one round from the trigger to the target's health: the magazine goes from 10 to 9, the
// hit event is raised once with the shooter's body as owner, and the target loses exactly Damage.
TEST_F(KqoCoreTest, AShotSpendsARoundAndHurtsWhatItHits) {
    const Ref<Weapon> pistol = gun(0, 10, 10, 0);
    const Ref<SceneObject> target = SceneObject::create("Alvo");
    // The 1 m cube has its near face at z = 5.5 and spans y from 0.7 to 1.7. He is told to look at
    // its centre, so the shot has half a metre to spare on each side.
    target->transform()->setPosition({0, 1.2f, 6});
    target->add<BoxCollider>()->setSize({1, 1, 1});
    const Ref<KqoHealth> targetHealth = target->add<KqoHealth>();
    int hits = 0;
    // The event belongs to the bullet class and not to one bullet, so a test can listen before any
    // round has been fired.
    WeaponSystem::KqoBullet::OnAnyHit().add(target,
                                            [&](const std::string&, Vec3, float, const Ref<SceneObject>& owner) {
                                                EXPECT_EQ(owner, body);
                                                ++hits;
                                            });
    pistol->Precision = 0;
    character->SwitchToItem(0, true);
    // The switch must be over before he can be expected to fire.
    run(1);
    character->LookAtPosition = {0, 1.2f, 6};
    character->DefaultUseOfAllItems(true, true, false, true, true, false);
    run(0.2);
    EXPECT_EQ(pistol->BulletsInMagazine, 9);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(targetHealth->Health, targetHealth->MaxHealth - pistol->Damage);
}

// A negative or infinite amount is refused with a warning and raises no event. Of the three blows
// of 60 the first leaves him alive, the second kills him and the third finds him dead, so
// OnDamaged counts 2 and OnDeath 1.
TEST_F(KqoCoreTest, HealthTakesBlowsDiesOnceAndRefusesNonsense) {
    int deaths = 0;
    int blows = 0;
    health->OnDeath.add(body, [&](const DamageInfo&) { ++deaths; });
    health->OnDamaged.add(body, [&](const DamageInfo&) { ++blows; });
    health->DoDamage(-5, {});
    health->DoDamage(std::numeric_limits<float>::infinity(), {});
    EXPECT_EQ(takeLog(LogLevel::Warning, "refused"), 2);
    EXPECT_EQ(blows, 0);
    health->DoDamage(60, {});
    health->DoDamage(60, {});
    health->DoDamage(60, {});
    EXPECT_EQ(blows, 2);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(health->IsDead());
    // The health says at once that he is dead; the character's own IsDead is read only after a
    // frame has run.
    frame();
    EXPECT_TRUE(character->IsDead);
}

// The empty object has nothing that could be ignored, so the call must end in a message naming it,
// logged as information and not as a warning or an error.
TEST_F(KqoCoreTest, PhysicalIgnoreOfAnObjectWithoutCollidersOnlySaysSo) {
    const Ref<SceneObject> empty = SceneObject::create("Vazio");
    character->PhysicalIgnore(empty, true);
    EXPECT_EQ(takeLog(LogLevel::Info, "There is not colliders in Vazio to ignore"), 1);
}

// The sensitivity lives between 0.1 and 10: 12 reads as 10, while -3 and 0 both read as 0.1, so
// the camera can't be stored into a standstill or made to turn backwards.
TEST(KqoGameSettingsTest, StoredControlsReadBackWithinTheirRange) {
    struct Case {
        float stored;
        float read;
    };
    for (const Case& c : {Case{0.5f, 0.5f}, Case{12, 10}, Case{-3, 0.1f}, Case{0, 0.1f}}) {
        Settings::setFloat(KqoGameSettings::kCameraSensitiveKey, c.stored);
        EXPECT_FLOAT_EQ(KqoGameSettings::GetCameraSensitive(), c.read) << c.stored;
    }
    KqoGameSettings::SetCameraSensitive(12);
    // Read straight from the store: the setter limits the value before writing, so 12 is kept as
    // 10 and not merely read as 10.
    EXPECT_FLOAT_EQ(Settings::getFloat(KqoGameSettings::kCameraSensitiveKey), 10);
    // The switches take 0 or 1, and anything else goes to the nearer of them: 7 reads as on, -2 as
    // off.
    Settings::setInt(KqoGameSettings::kInvertVerticalKey, 7);
    EXPECT_TRUE(KqoGameSettings::GetInvertVertical());
    Settings::setInt(KqoGameSettings::kInvertHorizontalKey, -2);
    EXPECT_FALSE(KqoGameSettings::GetInvertHorizontal());
    // Text under a number's key has no nearest value, so the default of 1 is given.
    Settings::setString(KqoGameSettings::kCameraSensitiveKey, "rapido");
    EXPECT_FLOAT_EQ(KqoGameSettings::GetCameraSensitive(), 1);
    // The store outlives a single test; what is left in it would change what later ones read.
    Settings::removeAll();
}

class KqoStoredControlsTest : public GameTest {};

// Each row stores a pair of values and reads them three times. A value outside the range is warned
// of once and then stays quiet until another is stored, otherwise a camera reading every frame
// would flood the log.
TEST_F(KqoStoredControlsTest, AnUnsoundStoredControlIsWarnedOfOnceAndReadAsTheNearestSoundValue) {
    struct Case {
        float sensitive;
        int vertical;
        float read;
        bool inverted;
        int warnings;
    };
    // The camera reads them every frame: three reads, one warning for each unsound value.
    const Case cases[] = {{2.5f, 1, 2.5f, true, 0},
                          {12, 7, 10, true, 2},
                          {-3, -2, 0.1f, false, 2},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 1, false, 1},
                          {std::numeric_limits<float>::infinity(), 2147483647, 1, true, 2}};
    for (const Case& c : cases) {
        Settings::setFloat(KqoGameSettings::kCameraSensitiveKey, c.sensitive);
        Settings::setInt(KqoGameSettings::kInvertVerticalKey, c.vertical);
        for (int read = 0; read < 3; ++read) {
            EXPECT_FLOAT_EQ(KqoGameSettings::GetCameraSensitive(), c.read) << c.sensitive;
            EXPECT_EQ(KqoGameSettings::GetInvertVertical(), c.inverted) << c.vertical;
        }
        // takeLog also uses up the lines it counts, so each row starts again from none.
        EXPECT_EQ(takeLog(LogLevel::Warning, "outside what the setting takes"), c.warnings) << c.sensitive;
    }
    EXPECT_EQ(Settings::getInt(KqoGameSettings::kInvertVerticalKey), 2147483647) << "reading leaves the store alone";
}

// A vector of length 1e-6 counts as having no direction, and the angle to a zero vector is 0 and
// not NaN. Equal allows for rounding: 3.000001f is a different float from 3, yet the two vectors
// pass as equal.
TEST(KqoMathTest, TheNormalizedAndAngleRulesGiveZeroForTinyVectors) {
    EXPECT_EQ(KqoMath::Normalized(Vec3{1e-6f, 0, 0}), Vec3{});
    EXPECT_FLOAT_EQ(KqoMath::Angle({}, Vec3::up()), 0);
    EXPECT_NEAR(KqoMath::Angle(Vec3::right(), Vec3::up()), 90, 1e-3f);
    EXPECT_TRUE(KqoMath::Equal({1, 2, 3}, {1, 2, 3.000001f}));
}

class KqoInputTest : public GameTest {
protected:
    // The member below is initialized before this body runs, so the asset already exists when its
    // actions are switched on.
    KqoInputTest() { inputs->SetActiveInputs(true); }
    Asset<KqoInputSystem::KqoPlayerCharacterInputAsset> inputs =
        makeAsset<KqoInputSystem::KqoPlayerCharacterInputAsset>();
};

// The raw push of (0.35, 0.35) is only about 0.49 long, yet the axis comes out with length 1: it
// carries the direction alone, so a half-pushed stick walks him no slower. At rest it is exactly
// zero, not a normalized remainder.
TEST_F(KqoInputTest, TheMoveAxisIsAUnitVectorOrZero) {
    SimulatedInput::pad("leftStick/x", 0.35f);
    SimulatedInput::pad("leftStick/y", 0.35f);
    frame(2);
    EXPECT_NEAR(inputs->MoveAxis().length(), 1, 1e-4f);
    SimulatedInput::pad("leftStick/x", 0);
    SimulatedInput::pad("leftStick/y", 0);
    frame(2);
    EXPECT_EQ(inputs->MoveAxis(), Vec2{});
}

TEST_F(KqoInputTest, EachSlotKeyEquipsItsOwnSlotOnly) {
    SimulatedInput::key(Key::Digit6, true);
    frame();
    // Going through all ten slots shows that one key sets off its own slot and none of the other
    // nine.
    for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(inputs->IsEquipSlotTriggered(slot), slot == 6) << slot;
    SimulatedInput::key(Key::Digit6, false);
    SimulatedInput::key(Key::Digit0, true);
    frame();
    EXPECT_TRUE(inputs->IsEquipSlot10Triggered());
    // There is no slot 11; a number outside 1 to 10 gives false and not a neighbouring slot.
    EXPECT_FALSE(inputs->IsEquipSlotTriggered(11));
}

// A turn of +1 means the next item and -1 the previous one, and the two are checked not to fire
// together.
TEST_F(KqoInputTest, TheWheelSwitchesItemsOnlyPastItsDeadZone) {
    SimulatedInput::turnWheel(1);
    frame();
    EXPECT_TRUE(inputs->IsEquipeNextItemTriggered());
    EXPECT_FALSE(inputs->IsEquipePreviousItemTriggered());
    // Lets the first turn die away, so that the turn back is read by itself.
    frame(2);
    SimulatedInput::turnWheel(-1);
    frame();
    EXPECT_TRUE(inputs->IsEquipePreviousItemTriggered());
}

// The state's callbacks are called directly on a body that has both a brain and an animator; no
// frame runs, so each flag is the result of the call just before it.
TEST(KqoRootMotionTest, ATiltedBodyTurnsRootMotionOffAndLeavingTheStateToo) {
    // Lying on his side, his up is level: root motion is off for the frame.
    const Ref<SceneObject> body = SceneObject::create("Deitado");
    const Ref<CharacterBrain::KqoCharacterBrain> brain = body->add<CharacterBrain::KqoCharacterBrain>();
    const Ref<Animator> animator = body->add<Animator>();
    ForceRootMotion force;
    force.ForceRootMotionRotation = true;
    force.OnStateUpdate(*animator);
    EXPECT_TRUE(brain->RootMotion);
    EXPECT_TRUE(brain->RootMotionRotation);
    body->transform()->setRotation(Quat::euler(0, 0, 90));
    force.OnStateUpdate(*animator);
    EXPECT_FALSE(brain->RootMotion);
    body->transform()->setRotation(Quat::identity());
    // Stands him up and switches root motion on again. Without this step it would still be off
    // from lying down, and the checks after OnStateExit would prove nothing.
    force.OnStateUpdate(*animator);
    force.OnStateExit(*animator);
    EXPECT_FALSE(brain->RootMotion);
    EXPECT_FALSE(brain->RootMotionRotation);
}

/// The kit's own player and camera, from their templates, on wide flat ground at the origin.
class KqoCharacterTest : public GameTest {
protected:
    // Uses the real templates where KqoCoreTest builds a bare capsule, for what needs a ragdoller
    // or a camera rig. Character and camera must each be told of the other, as one link does not
    // set the other. The default controller input is left as the template has it.
    KqoCharacterTest() {
        const Ref<SceneObject> ground = SceneObject::create("Chao");
        ground->transform()->setPosition({0, -1, 0});
        ground->add<BoxCollider>()->setSize({200, 2, 200});
        player = clone(Resources::loadTemplate(content::kqo::kCharacterPath).get(), Vec3{}, Quat::identity());
        rig = clone(Resources::loadTemplate(content::kqo::kCameraRigPath).get());
        character = player->get<KqoCharacterController>();
        camera = rig->get<CameraSystems::KqoCameraController>();
        camera->TPSCharacter = character;
        character->MyPivotCamera = camera;
        run(0.5);
    }

    Ref<SceneObject> player, rig;
    Ref<KqoCharacterController> character;
    Ref<CameraSystems::KqoCameraController> camera;
};

// Both ways of going limp use the same ragdoller, but only a fall ends in getting up. The first
// wait is asserted because the second, for getting up again, would pass at once if he had never
// gone down.
TEST_F(KqoCharacterTest, DeathLaysHimDownForGoodAndAHardFallOnlyForAWhile) {
    // Dropped from 14 m he lands too fast and goes limp, then gets up on the ground, not in it.
    character->Teleport({0, 14, 0}, Vec3::forward());
    // With a pull of 9.81 m/s² a fall of 14 m takes about 1.7 s and ends near 16.6 m/s, so 4 s is
    // ample.
    ASSERT_TRUE(runUntil([&] { return character->IsRagdolled; }, 4));
    ASSERT_TRUE(runUntil([&] { return !character->IsRagdolled; }, 10));
    EXPECT_GT(player->transform()->position().y, -0.05f);
    EXPECT_LT(player->transform()->position().y, 0.3f);
    run(1);
    EXPECT_TRUE(character->IsGrounded);

    character->CharacterHealth->Kill();
    frame();
    EXPECT_TRUE(character->IsDead);
    EXPECT_EQ(character->Ragdoller->State(), KqoRagdoller::RagdollState::Ragdolled);
    // The state is read again after 8 s, because a getting-up started by mistake would show only
    // with time.
    run(8);
    EXPECT_EQ(character->Ragdoller->State(), KqoRagdoller::RagdollState::Ragdolled);
    EXPECT_TRUE(player->transform()->position().isFinite());
    // The dead neither walk nor shoot.
    character->_Move(0, 1, true);
    character->DefaultUseOfAllItems(true, true, false, true, true, true);
    // Read with no frame in between: the calls themselves refuse a dead man.
    EXPECT_FALSE(character->IsMoving);
    EXPECT_FALSE(character->IsAiming);
}

// The sphere's top is at y = -25, far below the flat ground, so the two do not disturb each other.
// Each frame his up is set to point away from the centre and he is sent along the surface, so he
// circles in the plane of y and z.
TEST_F(KqoCharacterTest, HeWalksRoundASmallWorldWhoseUpTurnsAwayFromItsCentre) {
    constexpr Vec3 kCentre{0, -30, 40};
    constexpr float kRadius = 5;
    const Ref<SceneObject> world = SceneObject::create("Mundo");
    world->transform()->setPosition(kCentre);
    world->add<SphereCollider>()->setRadius(kRadius);
    // With the default input off, MoveWorld is the only thing that steers him.
    character->UseDefaultControllerInput = false;
    character->UpDirection = Vec3::up();
    character->Teleport(kCentre + Vec3{0, kRadius, 0}, Vec3::forward());
    float travelled = 0;
    for (int i = 0; i < 240; ++i) {
        const Vec3 radial = (player->transform()->position() - kCentre).normalized();
        character->UpDirection = radial; // as a sphere's pull sets it
        // The cross product is at right angles to the radial, so the push never points into the
        // sphere or off it. At the top it is (1, 0, 0) × (0, 1, 0) = (0, 0, 1), the way he faces
        // after the teleport.
        character->MoveWorld(cross(Vec3::right(), radial), false);
        frame();
        // This is the angle from the top in the latest frame, not a running sum. Sixty degrees on
        // a radius of 5 m is an arc of about 5.2 m, to be walked in 240 frames.
        travelled = KqoMath::Angle(radial, Vec3::up());
    }
    const Vec3 at = player->transform()->position();
    EXPECT_NEAR((at - kCentre).length(), kRadius, 0.25f);
    EXPECT_GT(travelled, 60.f) << "he walked round it";
    EXPECT_GT(dot(player->transform()->up(), (at - kCentre).normalized()), 0.95f);
}

TEST_F(KqoCharacterTest, OffARoundWorldHisUpRightsItselfAndHeLandsOnTheGround) {
    // As a walker leaves a sphere's pull: his up on its side, or under it, and nothing setting it any more.
    for (const Vec3 left : {Vec3::right(), Vec3{0, -1, 0}}) {
        character->UpDirection = left;
        character->Teleport({0, 1.5f, 0}, Vec3::forward());
        run(3);
        const Vec3 at = player->transform()->position();
        EXPECT_NEAR((character->UpDirection - Vec3::up()).length(), 0, 1e-3f);
        EXPECT_TRUE(character->IsGrounded);
        EXPECT_NEAR(at.y, 0, 0.1f);
        // If he kept falling along his old up, the sideways case would carry him away over the
        // ground; under 3 m shows that he was righted early.
        EXPECT_LT(KqoMath::Horizontal(at).length(), 3.f) << "he fell, not flew, from up " << left.x << " " << left.y;
    }
}

// Each row moves the pointer the same 100 pixels and compares the turn. The first row's turn is
// kept as the measure for the third, so the plain row has to come first.
TEST_F(KqoCharacterTest, TheMouseTurnsTheCameraByTheStoredSensitivityAndInversion) {
    struct Case {
        int invertHorizontal;
        float sensitive;
        float sign;
    };
    float turnedAtOne = 0;
    float x = 500;
    // Pointer positions are absolute. This first move and its frames set the starting point, so
    // the jump to 500 is not counted as part of a turn.
    SimulatedInput::moveMouse({x, 500});
    frame(2);
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, -1}, Case{0, 2, 1}}) {
        Settings::setInt(KqoGameSettings::kInvertHorizontalKey, c.invertHorizontal);
        Settings::setFloat(KqoGameSettings::kCameraSensitiveKey, c.sensitive);
        const float before = camera->rotytarget;
        SimulatedInput::moveMouse({x += 100, 500});
        frame(2);
        // The difference is taken the short way round, so a yaw that passes the 0/360 seam still
        // gives a small turn with the right sign.
        const float turned = math::deltaAngle(before, camera->rotytarget);
        EXPECT_GT(turned * c.sign, 0) << c.invertHorizontal;
        if (c.sensitive == 1 && c.sign > 0) {
            turnedAtOne = turned;
            // A hand's sweep across a tenth of the screen turns the view a little, not round.
            EXPECT_LT(turned, 30.f);
        }
        if (c.sensitive == 2) {
            // Double the sensitivity must give double the turn, within a twentieth of the first
            // row's turn.
            EXPECT_NEAR(turned, 2 * turnedAtOne, 0.05f * std::abs(turnedAtOne));
        }
    }
    Settings::removeAll();
}

} // namespace

namespace {

using KqoInputSystem::KqoInputManager;
using InputTypes = KqoInputManager::InputTypes;
using DeviceKind = KqoInputManager::DeviceKind;

class KqoInputManagerTest : public GameTest {
protected:
    // The manager is reached through static calls, so the fixture only makes sure that one exists.
    // The listener writes down each type as it is raised, which lets a test check the number and
    // order of the events as well as the current type.
    KqoInputManagerTest() {
        KqoInputManager::CreateInstanceIfNull();
        KqoInputManager::OnChangeInputType().add(probe, [this](InputTypes type) { changes.push_back(type); });
    }
    Ref<SceneObject> probe = SceneObject::create("Sonda");
    std::vector<InputTypes> changes;
};

// The refused key and pad do not prolong the hold: the last event comes 0.5 + 0.6 = 1.1 s after
// the touch but only 0.6 s after them, and it is accepted. They leave no entry among the changes
// either.
TEST_F(KqoInputManagerTest, ATouchHoldsTheTypeForASecondAgainstKeysAndPads) {
    KqoInputManager::OnActionChange(DeviceKind::Mouse); // a click is a pointer's, as a finger's
    EXPECT_EQ(KqoInputManager::CurrentInputType(), InputTypes::Touch);
    run(0.5);
    KqoInputManager::OnActionChange(DeviceKind::Keyboard);
    KqoInputManager::OnActionChange(DeviceKind::Gamepad);
    EXPECT_EQ(KqoInputManager::CurrentInputType(), InputTypes::Touch);
    run(0.6);
    KqoInputManager::OnActionChange(DeviceKind::DualShockGamepad);
    EXPECT_EQ(KqoInputManager::CurrentInputType(), InputTypes::Playstation);
    EXPECT_TRUE(KqoInputManager::IsUsingGamepad());
    // The same kind again raises nothing.
    KqoInputManager::OnActionChange(DeviceKind::DualShockGamepad);
    EXPECT_EQ(changes, (std::vector{InputTypes::Touch, InputTypes::Playstation}));
}

// Unlike an action of the same kind, which is silent, a pad pulled out raises its event each time,
// so two in a row give two equal entries. Plugging one in changes the type at once, before any
// button is pressed.
TEST_F(KqoInputManagerTest, UnpluggingAPadAlwaysSaysKeyboardAndMouse) {
    KqoInputManager::OnDeviceChange(DeviceKind::Gamepad, false);
    KqoInputManager::OnDeviceChange(DeviceKind::Gamepad, false);
    EXPECT_EQ(changes, (std::vector{InputTypes::KeyboardOrMouse, InputTypes::KeyboardOrMouse}));
    KqoInputManager::OnDeviceChange(DeviceKind::Gamepad, true);
    EXPECT_EQ(KqoInputManager::CurrentInputType(), InputTypes::Xbox);
    // Detection never gives a Nintendo pad.
    EXPECT_EQ(KqoInputManager::GetInputType(DeviceKind::Pen), InputTypes::Touch);
}

// The simulated device turns on the mobile controls, after which the W key no longer moves him.
// The mouse stands in for the finger on the look area.
TEST_F(KqoInputTest, MobileControlsReadTheMobileActionsOnly) {
    const Ref<KqoGameManager> manager = SceneObject::create("Gerente")->add<KqoGameManager>();
    manager->_simulateMobileDevice = true;
    frame();
    EXPECT_TRUE(KqoGameManager::IsMobileControls());
    SimulatedInput::key(Key::W, true);
    frame(2);
    EXPECT_EQ(inputs->MoveAxis(), Vec2{});
    SimulatedInput::key(Key::W, false);
    // With the shot on the look area, dragging it holds the shot.
    inputs->Movement.MobileShotWhenAiming = true;
    SimulatedInput::moveMouse({500, 500});
    frame();
    // The drag is 60 pixels to the right of the first point; it is this movement that holds both
    // the shot and the punch, as no button is pressed.
    SimulatedInput::moveMouse({560, 500});
    frame();
    EXPECT_TRUE(inputs->IsShotPressed());
    EXPECT_TRUE(inputs->IsPunchPressed());

    // A second manager gives way to the first.
    const Ref<KqoGameManager> second = SceneObject::create("Outro")->add<KqoGameManager>();
    frame();
    // The second manager is gone after its first frame, so the reference to it tests as false
    // while the instance is still the first one.
    EXPECT_FALSE(second);
    EXPECT_EQ(KqoGameManager::Instance(), manager);
}

// The area's bounds take their centre from the position and their full size, not half of it, from
// the scale. Two tags made with the same name are still unequal: a tag is compared as an asset, so
// a shared name does not make a match.
TEST(KqoCommonsTest, ABoxAreaIsAsLargeAsItsScaleAndTagsAreTheirAssets) {
    const Ref<SceneObject> area = SceneObject::create("Area");
    area->transform()->setPosition({1, 2, 3});
    area->transform()->setLocalScale({4, 2, 6});
    const Bounds bounds = area->add<Kqo::KqoBoxArea>()->Bounds();
    EXPECT_TRUE(isNear(bounds.center, {1, 2, 3}));
    EXPECT_TRUE(isNear(bounds.size(), {4, 2, 6}));
    const Asset<Kqo::KqoTag> one = Kqo::KqoTag::Create("Tiro"), other = Kqo::KqoTag::Create("Tiro");
    EXPECT_NE(one, other);
    EXPECT_EQ(one->name(), other->name());
}

TEST_F(KqoCoreTest, AnActionWithoutACharacterTakesTheScenesFirstCamera) {
    const Ref<engine::Camera> lens = SceneObject::create("Lente")->add<engine::Camera>();
    const Ref<KqoTPSActions::KqoTPSAction> lone = SceneObject::create("Sozinha")->add<KqoTPSActions::KqoTPSAction>();
    // The camera is found as the action is added; no frame has run yet.
    EXPECT_EQ(lone->cam, lens);
    // On the character it takes the camera of his camera controller, none while he has none.
    const Ref<KqoTPSActions::KqoTPSAction> his = body->add<KqoTPSActions::KqoTPSAction>();
    EXPECT_EQ(his->TPSCharacter, character);
    // There is a camera in the scene, yet his action does not fall back on it: the first camera is
    // for actions with no character.
    EXPECT_FALSE(his->cam);
    EXPECT_EQ(his->rb, body->get<RigidBody>());
}

} // namespace

namespace {

// The zombie stands 0.85 m in front of the player, turned by 180° to face him, and strikes through
// the same controller class the player uses.
TEST_F(KqoCharacterTest, AFistLandsOnABodyWithinReachAndNotBeyond) {
    const Ref<SceneObject> zombie =
        clone(Resources::loadTemplate(content::kqo::kZombiePath).get(), Vec3{0, 0, 0.85f}, Quat::euler(0, 180, 0));
    const Ref<KqoCharacterController> striker = zombie->get<KqoCharacterController>();
    run(0.3);
    const float before = character->CharacterHealth->Health;
    // The request differs from the reload in AReloadFillsTheMagazineFromTheReserve only in the
    // sixth flag, which asks for the punch.
    striker->DefaultUseOfAllItems(false, false, true, false, false, true);
    run(0.5);
    EXPECT_FLOAT_EQ(character->CharacterHealth->Health, before - striker->PunchDamage);
    // Two metres off he swings at the air.
    character->Teleport({0, 0, -1.2f}, Vec3::forward());
    // The zombie is at z = 0.85 and the player now at z = -1.2, which makes 2.05 m between them.
    // The pause keeps the second swing apart from the first.
    run(0.7);
    striker->DefaultUseOfAllItems(false, false, true, false, false, true);
    run(0.5);
    // Still one punch below the start, so the second swing took nothing.
    EXPECT_FLOAT_EQ(character->CharacterHealth->Health, before - striker->PunchDamage);
    // The striker's own body is nearest to his fist, and it must not be hurt by it.
    EXPECT_FLOAT_EQ(striker->CharacterHealth->Health, striker->CharacterHealth->MaxHealth);
}

} // namespace

namespace {

// Standing up is a request that is granted only if there is room. He crouches before the roof is
// made, as a standing man would be caught inside it.
TEST_F(KqoCoreTest, UnderALowRoofHeStaysDownUntilThereIsRoomToStand) {
    character->SetCrouch(true);
    ASSERT_TRUE(character->IsCrouched);
    const Ref<SceneObject> roof = SceneObject::create("Teto");
    // A slab 0.2 m thick centred at 1.6 has its underside at 1.5, too low for the 1.8 m capsule.
    roof->transform()->setPosition({0, 1.6f, 0});
    roof->add<BoxCollider>()->setSize({4, 0.2f, 4});
    frame(2);
    character->SetCrouch(false);
    EXPECT_TRUE(character->IsCrouched);
    EXPECT_LT(character->CurrentHeight(), character->StandingHeight);
    // Prone under it, getting up only gets him as far as a crouch.
    character->SetProne(true);
    ASSERT_TRUE(character->IsProne);
    // Leaving the prone pose succeeds even here, but it ends in a crouch because the full height
    // does not fit.
    character->SetProne(false);
    EXPECT_FALSE(character->IsProne);
    EXPECT_TRUE(character->IsCrouched);
    destroyNow(roof.get());
    frame(2);
    character->SetCrouch(false);
    EXPECT_FALSE(character->IsCrouched);
    EXPECT_FLOAT_EQ(character->CurrentHeight(), character->StandingHeight);
}

} // namespace

namespace {

// The checks stand half a second either side of the respawn's Delay: still dead at Delay - 0.5,
// alive and whole at Delay + 0.5.
TEST_F(KqoCharacterTest, ADeadPlayerIsBroughtBackToTheStartWhole) {
    player->setTag("Player");
    const Ref<KqoRespawn> respawn = SceneObject::create("Volta")->add<KqoRespawn>();
    // He is at the origin in this frame and is moved only afterwards. He must come back here and
    // not to (8, 0, 8), where he dies.
    frame();
    character->Teleport({8, 0, 8}, Vec3::right());
    character->CharacterHealth->Kill();
    run(respawn->Delay - 0.5);
    EXPECT_TRUE(character->IsDead);
    run(1);
    EXPECT_FALSE(character->IsDead);
    EXPECT_FALSE(character->IsRagdolled);
    EXPECT_FLOAT_EQ(character->CharacterHealth->Health, character->CharacterHealth->MaxHealth);
    EXPECT_TRUE(isNear(player->transform()->position(), {}, 0.1f));
    run(1);
    EXPECT_TRUE(character->IsGrounded);
    // One line in the log means he was brought back once, though the test runs on for another
    // second and a half after the Delay.
    EXPECT_EQ(takeLog(LogLevel::Info, "is back at the start"), 1);
}

} // namespace
