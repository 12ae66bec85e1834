// The humanoid kit's small pieces: the climb path, health, inventory, the camera rig and its singleton lookup.
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/kits/pelvra/AnimationListener.h"
#include "game/kits/pelvra/CameraCore.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/HumanoidSwim.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "support/EngineTest.h"

namespace {

using namespace Pelvra::Player;
using Pelvra::Camera::CameraCore;
using Pelvra::Weapon::WeaponBase;

// Builds its objects by hand, with no template loaded, so each piece is tried with just the
// neighbours a test gives it.
class PelvraPiecesTest : public EngineTest {
protected:
    PelvraPiecesTest() {
        Physics::install();
        // The rates below are worked out against this step: a rate of 1 covers 1 * 0.02 of the way
        // in each.
        Time::setPhysicsStep(0.02f);
    }

    static Ref<SceneObject> wall(Vec3 centre, Vec3 size) {
        const Ref<SceneObject> block = SceneObject::create("Parede");
        block->transform()->setPosition(centre);
        block->add<BoxCollider>()->setSize(size);
        return block;
    }
};

TEST_F(PelvraPiecesTest, ThePathMoverWalksItsPointsAndLetsTheBodyGoAfterTheLast) {
    const Ref<SceneObject> mover = SceneObject::create("Modelo");
    const Ref<RigidBody> body = mover->add<RigidBody>();
    // With gravity on, the body would fall before Play makes it kinematic and again after the path
    // lets it go.
    body->setUsesGravity(false);
    const Ref<TransformPathMaker> path = mover->add<TransformPathMaker>();
    // Tilted and raised, the reference still places its points only by its right and forward axes.
    const Ref<SceneObject> reference = SceneObject::create("Referencia");
    reference->transform()->setPose({10, 7, 0}, Quat::euler(0, 90, 0) * Quat::euler(30, 0, 0));
    path->reference = reference->transform();
    // Each point is a distance along the reference's right, a height, and a distance along its
    // forward. The first is at height 2, where adding the reference's 7 would give 9. Its x is 10
    // plus the forward axis's share, about 0.87 for a pitch of 30 degrees.
    path->points = {{0, 2, 1}, {1, 3, 0}, {0, 4, 0}};
    path->pointsTime = {1, 50, 50};
    frame();

    // Play works out the first target and makes the body kinematic at once, with no frame needed
    // in between.
    path->Play();
    EXPECT_TRUE(path->play);
    EXPECT_TRUE(body->isKinematic());
    const Vec3 first = path->correctPosition;
    EXPECT_NEAR(first.y, 2, 1e-4f); // a world height, not one over the reference
    EXPECT_NEAR(first.x, 10 + reference->transform()->forward().x, 1e-4f);
    // Playing again neither restarts nor recomputes.
    path->correctPosition = {};
    path->Play();
    // The zero written above is a marker: had the second call worked the target out again, it
    // would be gone.
    EXPECT_EQ(path->correctPosition, Vec3());
    path->correctPosition = first;

    // Three points give states 0, 1 and 2. The third call finds no further point, so it ends the
    // path, goes back to state 0 and frees the body.
    path->NextState();
    EXPECT_EQ(path->state, 1);
    path->NextState();
    EXPECT_EQ(path->state, 2);
    path->NextState();
    EXPECT_FALSE(path->play);
    EXPECT_EQ(path->state, 0);
    EXPECT_FALSE(body->isKinematic());
    // Past its end, and with no points at all, it does nothing.
    path->points.clear();
    // State 0 is no longer a valid index once the list is empty, so both calls have to check
    // before they read a point.
    path->NextState();
    path->MoveTo();
    EXPECT_EQ(path->state, 0);
}

TEST_F(PelvraPiecesTest, ARateOfOneClosesTwoPercentAStepAndFiftyArrivesAtOnce) {
    struct Case {
        float rate;
        float share;
    };
    // The share is the rate times the step, held at 1: 1 * 0.02 = 0.02, 50 * 0.02 = 1, and 80 *
    // 0.02 = 1.6, which is cut to 1 so that he does not overshoot.
    for (const Case c : {Case{1, 0.02f}, Case{50, 1}, Case{80, 1}}) {
        // Each case starts afresh, and physics and its step are set up again after the reset. The
        // wait below is for a fixed physics time, which a clock left over from the last case would
        // already have passed.
        Loop::reset();
        Physics::install();
        Time::setPhysicsStep(0.02f);
        const Ref<SceneObject> mover = SceneObject::create("Modelo");
        mover->add<RigidBody>()->setUsesGravity(false);
        const Ref<TransformPathMaker> path = mover->add<TransformPathMaker>();
        path->points = {{0, 10, 0}};
        path->pointsTime = {c.rate};
        frame();
        path->Play();
        // Set by hand to a point straight above, so the way to go is a plain 10 m and the share
        // can be read from the height.
        path->correctPosition = {0, 10, 0};
        const float before = mover->transform()->position().y;
        path->MoveTo();
        // A kinematic body is carried there during the next step.
        Physics::sync();
        // At 0.02 s a step the third one, at 0.06, passes this mark, by which time the move has
        // been carried out.
        runUntil([&] { return Time::physicsNow() > 0.05f; }, 1);
        const float moved = mover->get<RigidBody>()->position().y - before;
        // The least he must have risen, with one percent of slack: 0.198 m for a rate of 1 and 9.9
        // m for the other two.
        EXPECT_GE(moved, 10 * c.share * 0.99f) << "rate " << c.rate;
    }
}

TEST_F(PelvraPiecesTest, HealthCountsDownToDeathAndBackWithItsEvents) {
    const Ref<SceneObject> root = SceneObject::create("Pelvra");
    const Ref<HumanoidCore> core = root->add<HumanoidCore>();
    const Ref<HumanoidHealth> health = root->add<HumanoidHealth>();
    std::vector<int> heard;
    // Records every value in the order heard, so the checks can tell how many events came as well
    // as what they said.
    health->OnHealthChange.add(root.get(), [&](int hp) { heard.push_back(hp); });

    health->Damage(30);
    EXPECT_EQ(health->GetHealth(), 70);
    health->SetHealth(90);
    // Negative damage adds: 90 - (-20) = 110, over the usual 100.
    health->Damage(-20);
    EXPECT_EQ(health->GetHealth(), 110); // only healing is capped
    health->SetHealth(150);
    // Healing brings down a value that is already too high: 150 + 5 is cut to 100.
    health->Heal(5);
    EXPECT_EQ(health->GetHealth(), 100);
    heard.clear();

    // From 100 this lands exactly on 0, which already counts as dead. The one blow is heard twice,
    // both times as 0.
    health->Damage(100);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(core->humanoidStatus, HumanoidCore::Status::Dead);
    EXPECT_EQ(heard, (std::vector<int>{0, 0}));
    // Once he is dead neither healing nor damage changes anything; it takes Revive to bring him
    // back.
    health->Heal(50);
    health->Damage(10);
    EXPECT_EQ(health->GetHealth(), 0);

    health->Revive();
    EXPECT_FALSE(health->IsDead());
    EXPECT_EQ(health->GetHealth(), 100);
    EXPECT_EQ(core->humanoidStatus, HumanoidCore::Status::Active);
    heard.clear();
    health->Revive(); // alive: nothing
    EXPECT_TRUE(heard.empty());

    // An NPC's health changes silently.
    core->humanoidType = HumanoidCore::Type::Npc;
    // This takes 30 points as before; only the event is held back, as it depends on the type set
    // above.
    health->Damage(30);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PelvraPiecesTest, TheHumanoidControllerIsInertBesideACore) {
    const Ref<SceneObject> root = SceneObject::create("Pelvra");
    const Ref<HumanoidCore> core = root->add<HumanoidCore>();
    const Ref<HumanoidController> inert = root->add<HumanoidController>();
    // Set by hand as a marker. A controller that read the keys would write its own axis over it
    // within the ten frames.
    core->moveAxis = {1, 0, 0};
    frame(10);
    // It is still switched on, so its doing nothing is its own choice beside a core and not the
    // result of being disabled.
    EXPECT_TRUE(inert->isActiveAndEnabled());
    EXPECT_EQ(core->moveAxis, Vec3(1, 0, 0));
    EXPECT_EQ(takeLog(LogLevel::Error), 0);
}

TEST_F(PelvraPiecesTest, ASecondWeaponOfOneNameJoinsTheFirstsReserve) {
    const Ref<SceneObject> root = SceneObject::create("Pelvra");
    const Ref<HumanoidCore> core = root->add<HumanoidCore>();
    // Weapons are hung on this transform when they are picked up, so it must be set before the
    // first AddWeapon.
    core->aimHelper = SceneObject::create("aimHelper", root.get())->transform();
    const Ref<HumanoidInventory> inventory = root->add<HumanoidInventory>();
    // Builds a weapon as it would lie on the ground, with a body and a collider of its own.
    const auto pistol = [](int clip, int reserve) {
        const Ref<SceneObject> loose = SceneObject::create("Pistola");
        loose->add<RigidBody>();
        loose->add<BoxCollider>();
        const Ref<WeaponBase> weapon = loose->add<WeaponBase>();
        weapon->weaponSettings.weapon = "Pistola";
        weapon->weaponSettings.currentAmmo = clip;
        weapon->weaponSettings.reloadBullets = reserve;
        return weapon;
    };
    const Ref<WeaponBase> first = pistol(10, 20), second = pistol(4, 6);
    inventory->AddWeapon(first);
    EXPECT_EQ(first->transform()->parent(), core->aimHelper);
    // The body goes on pickup; a weapon that kept it would be moved by physics apart from the hand
    // that carries it.
    EXPECT_FALSE(first->get<RigidBody>());
    inventory->AddWeapon(second);
    // The duplicate's object is gone after this frame, which is why the reference to it tests
    // false below.
    frame();
    EXPECT_EQ(inventory->WeaponCount(), 1);
    // The second gun's clip and spare rounds both go to the reserve: 20 + 4 + 6 = 30.
    EXPECT_EQ(first->weaponSettings.reloadBullets, 30);
    EXPECT_FALSE(second);
    // The answer is a place in the list and not a yes or no, so 0 means found in the first slot.
    EXPECT_EQ(inventory->HasWeapon(first), 0);
}

TEST_F(PelvraPiecesTest, TheCameraPullsInBeforeAWallAndAimingBringsItCloser) {
    const Ref<SceneObject> rig = SceneObject::create("Camera do Pelvra");
    // Yaw and pitch are separate pivots, one inside the other, so each turns about a single axis,
    // and the eye under them only has to slide back and forth.
    const Ref<SceneObject> yaw = SceneObject::create("Yaw", rig.get());
    const Ref<SceneObject> pitch = SceneObject::create("Pitch", yaw.get());
    const Ref<SceneObject> eye = SceneObject::create("Camera", pitch.get());
    eye->add<Camera>();
    const Ref<CameraCore> camera = rig->add<CameraCore>();
    camera->cameraPivot = {yaw->transform(), pitch->transform()};
    camera->collisionLayers = Layers::kAll;
    const Ref<SceneObject> target = SceneObject::create("Alvo");
    frame();

    // No target: the pivots stay as they are.
    camera->cameraXAxis = 40;
    // An axis of 40 would turn the yaw pivot if the rig moved without a target.
    frame(5);
    EXPECT_EQ(yaw->transform()->localRotation(), Quat::identity());

    camera->SetTarget(target->transform());
    camera->cameraXAxis = 0;
    // The modifier is added to the eye's place 2 m behind the pivot: -2 + 0.3 = -1.7, and below -2
    // - 0.3 = -2.3. Two seconds let it ease there.
    camera->targetDistanceModifier = 0.3f;
    run(2);
    EXPECT_NEAR(eye->transform()->localPosition().z, -1.7f, 0.01f);
    camera->targetDistanceModifier = -0.3f;
    run(2);
    EXPECT_NEAR(eye->transform()->localPosition().z, -2.3f, 0.01f);

    // A wall 0.5 m behind the pivot.
    camera->targetDistanceModifier = 0;
    // The centre is half the wall's thickness beyond its near face, which puts that face at z
    // -0.5.
    wall({0, 1.5f, -0.5f - 0.25f}, {6, 6, 0.5f});
    run(1);
    // The eye stops 0.3 m short of the wall's face, at -0.5 + 0.3, so that it does not look
    // through it.
    EXPECT_NEAR(eye->transform()->localPosition().z, -0.2f, 0.02f);
    EXPECT_NEAR(eye->transform()->localPosition().x, 0, 0.02f);
    EXPECT_TRUE(eye->transform()->localPosition().isFinite());
}

TEST_F(PelvraPiecesTest, TheSingletonKeepsTheFirstRigAndSaysWhenThereIsNone) {
    EXPECT_FALSE(CameraCore::Instance());
    // takeLog gives the number of matching messages and takes them out, so the later checks count
    // only what is logged after this.
    EXPECT_EQ(takeLog(LogLevel::Error, "specified Singleton does not found"), 1);
    const Ref<CameraCore> one = SceneObject::create("Um")->add<CameraCore>();
    const Ref<CameraCore> two = SceneObject::create("Dois")->add<CameraCore>();
    const Ref<CameraCore> found = CameraCore::Instance();
    // Either rig may be the one found, so the test accepts both and then holds the lookup to its
    // choice.
    EXPECT_TRUE(found == one || found == two);
    EXPECT_EQ(takeLog(LogLevel::Error, "there should never be more than 1 singleton"), 1);
    frame();
    // The two must differ, which means exactly one of them outlived the frame.
    EXPECT_NE(static_cast<bool>(one), static_cast<bool>(two));
    EXPECT_TRUE(CameraCore::IsInitialized());
    EXPECT_EQ(CameraCore::Instance(), found);
}

TEST_F(PelvraPiecesTest, ACharacterSetUpWithNothingSaysWhatIsMissingAndStillRuns) {
    // Parts added one by one with none of their pieces: each names what it goes without, and nothing throws.
    const Ref<SceneObject> root = SceneObject::create("Vazio");
    const Ref<HumanoidCore> core = root->add<HumanoidCore>();
    root->add<HumanoidHealth>();
    root->add<HumanoidInventory>();
    root->add<HumanoidSwim>();
    // The ragdoll and the path maker go on a child, where their warnings carry the name Modelo and
    // not that of the root.
    const Ref<SceneObject> model = SceneObject::create("Modelo", root.get());
    model->add<HumanoidRagdoll>();
    model->add<TransformPathMaker>();
    // Pieces that look for a core beside or above them, with none there.
    const Ref<SceneObject> loose = SceneObject::create("Solto");
    loose->add<HumanoidHealth>();
    loose->add<HumanoidInventory>();
    loose->add<AnimationListener>();
    const Ref<SceneObject> rig = SceneObject::create("Camera");
    const Ref<CameraCore> camera = rig->add<CameraCore>();
    camera->target = root->transform();

    // Each of these calls needs a piece that is not there, and each must return quietly without
    // one.
    core->moveAxis = {1, 0, 0};
    core->Jump();
    core->SetCrouch();
    core->ToggleRagdoll();
    core->EquipWeaponToggle();
    // Thirty frames are run so that a warning repeated on every update would show up as a count
    // above 1.
    frame(30);

    // Each row pairs the start of a message with how often it must come. Health on Vazio expects
    // none, because a core stands beside it, while the same part on Solto has no core and warns
    // once.
    const struct {
        const char* says;
        int times;
    } expected[] = {{"[Pelvra.Player.HumanoidCore] Vazio has no animator", 1},
                    {"[Pelvra.Player.HumanoidCore] Vazio has no rigid body", 1},
                    {"[Pelvra.Player.HumanoidCore] Vazio has no collision capsule", 1},
                    {"[Pelvra.Player.HumanoidCore] Vazio has no climb path maker", 1},
                    {"[Pelvra.Player.HumanoidCore] Vazio has no ragdoll", 1},
                    {"[Pelvra.Player.HumanoidHealth] Vazio", 0},
                    {"[Pelvra.Player.HumanoidHealth] Solto", 1},
                    {"[Pelvra.Player.HumanoidInventory] Solto", 1},
                    {"[Pelvra.Player.HumanoidSwim] Vazio", 1},
                    {"[Pelvra.Player.AnimationListener] Solto", 1},
                    {"[Pelvra.Player.HumanoidRagdoll] Modelo", 1},
                    {"[Pelvra.Player.TransformPathMaker] Modelo", 1},
                    {"[Pelvra.Camera.CameraCore] Camera", 1}};
    for (const auto& [says, times] : expected) EXPECT_EQ(takeLog(LogLevel::Warning, says), times) << says;
    EXPECT_EQ(takeLog(LogLevel::Error), 0);
    EXPECT_FALSE(core->equippedWeapon);
    EXPECT_EQ(rig->transform()->position(), Vec3());
    EXPECT_TRUE(root->transform()->position().isFinite());
}

} // namespace
