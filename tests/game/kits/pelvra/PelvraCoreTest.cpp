// The humanoid kit's core on its own character: locomotion, stance, climbing, swimming, the ragdoll and its get-up.
#include "KitBlocks.h"
#include "content/kits/PelvraContent.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/HumanoidSwim.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/TransformPathMaker.h"
#include "support/GameTest.h"

namespace {

using namespace Pelvra::Player;
using RagdollState = HumanoidRagdoll::RagdollState;

/// The kit's character standing on wide flat ground at the origin, facing +z, with nobody at the keys.
class PelvraCoreTest : public GameTest {
protected:
    PelvraCoreTest() {
        block("Chao", {0, -1, 0}, {200, 2, 200});
        const Ref<SceneObject> character = Resources::loadTemplate(content::pelvra::kCharacterPath);
        player = clone(character.get(), Vec3{}, Quat::identity());
        player->get<ThirdPersonControls>()->setEnabled(false);
        core = player->get<HumanoidCore>();
        // The capsule grows to its full size over the first second.
        run(1.5);
    }

    static Ref<SceneObject> block(const char* name, Vec3 centre, Vec3 size, const char* tag = nullptr) {
        return kitBlock(name, centre, size, tag);
    }

    /// A ledge whose face lies 0.35 m ahead of his feet and whose top is `rise` above them.
    Ref<SceneObject> ledge(float rise, const char* tag = "Climbable") {
        const float feet = model().position().y;
        return block("Borda", {0, feet + rise / 2, 0.35f + 1.5f}, {4, rise, 3}, tag);
    }

    /// A pool 3 m deep beyond the end of the ground, whose surface's object stands at its top.
    static void pool() {
        block("Fundo", {0, -4, 140}, {10, 2, 20});
        const Ref<SceneObject> water = SceneObject::create("Agua");
        water->setLayer(content::GameLayer::kWater);
        water->transform()->setPosition({0, -0.3f, 140});
        const Ref<BoxCollider> volume = water->add<BoxCollider>();
        volume->setSize({10, 2.7f, 20});
        volume->setCenter({0, -1.35f, 0});
        volume->setTrigger(true);
    }

    void moveTo(Vec3 place) {
        model().setPosition(place);
        core->rb->setPosition(place);
        frame(2);
    }

    Transform& model() const { return *core->transformToRotate; }
    float speed() const { return core->rb->velocity().flat().length(); }

    Ref<SceneObject> player;
    Ref<HumanoidCore> core;
};

TEST_F(PelvraCoreTest, HeWalksRunsAndCrouchesAtHisSpeedsAndGripsTheGroundWhenStill) {
    EXPECT_TRUE(core->grounded);
    EXPECT_TRUE(core->inMoveState);
    EXPECT_EQ(core->pM->staticFriction, 3);
    EXPECT_NEAR(core->capsuleSize, 1, 0.01f);

    core->moveAxis = {0, 0, 1};
    core->yAxis = 1;
    run(1);
    EXPECT_NEAR(speed(), 2.3f, 0.05f);
    EXPECT_EQ(core->pM->staticFriction, 0);
    // The walk's clips tell the feet's weights, each foot bearing it in turn.
    float lowest = 1, highest = 0;
    for (int step = 0; step < 60; ++step) {
        frame();
        const float left = core->playerAnimator->parameter(anim::kLeftFootCurve);
        lowest = std::min(lowest, left);
        highest = std::max(highest, left);
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.9f);
    core->isRunning = true;
    run(1);
    EXPECT_NEAR(speed(), 4.6f, 0.05f);
    // Running does not survive a crouch: the crouch's own speed holds.
    core->SetCrouch();
    EXPECT_TRUE(core->crouch);
    run(1);
    EXPECT_NEAR(speed(), 1, 0.05f);
    EXPECT_NEAR(core->capsuleSize, 0.75f, 0.02f);
    EXPECT_NEAR(core->capsuleCollider->height(), 1.8f * core->capsuleSize, 1e-4f);
    core->SetStand();
    core->isRunning = false;
    run(1);
    EXPECT_FALSE(core->crouch);
    EXPECT_NEAR(speed(), 2.3f, 0.05f);

    // A vertical or null wish moves nobody and writes no NaN.
    for (const Vec3 wish : {Vec3{0, 1, 0}, Vec3{}, Vec3{1e-7f, 0, 0}}) {
        core->moveAxis = wish;
        run(0.5);
        EXPECT_TRUE(model().position().isFinite());
        EXPECT_LT(speed(), 0.3f);
    }
}

TEST_F(PelvraCoreTest, HeadroomDecidesWhetherTheCrouchKeyOrStandingUpWins) {
    // 3 m over the point 0.5 m above his feet: the crouch key keeps him down, standing up lifts him.
    const Ref<SceneObject> roof = block("Teto", {0, 3.5f + 0.25f, 0}, {4, 0.5f, 4});
    core->SetCrouch();
    EXPECT_TRUE(core->crouch);
    core->SetCrouch();
    EXPECT_TRUE(core->crouch);
    core->SetStand();
    EXPECT_FALSE(core->crouch);
    // 1 m over that point: standing up is refused.
    destroyNow(roof.get());
    block("Teto baixo", {0, 1.5f + 0.25f, 0}, {4, 0.5f, 4});
    core->SetCrouch();
    core->SetStand();
    EXPECT_TRUE(core->crouch);
}

TEST_F(PelvraCoreTest, AJumpIsRefusedInEveryStanceThatForbidsIt) {
    struct Case {
        const char* why;
        std::function<void(HumanoidCore&)> set;
    };
    const Case cases[] = {
        {"aiming", [](HumanoidCore& c) { c.isAiming = true; }},
        {"crouched", [](HumanoidCore& c) { c.crouch = true; }},
        {"climbing", [](HumanoidCore& c) { c.isClimbing = true; }},
        {"under a ledge", [](HumanoidCore& c) { c.climbHit = true; }},
        {"in the air", [](HumanoidCore& c) { c.grounded = false; }},
        {"out of the grounded state", [](HumanoidCore& c) { c.inMoveState = false; }},
        {"not allowed", [](HumanoidCore& c) { c.playerFeatures.canJump = false; }},
    };
    for (const Case& c : cases) {
        c.set(*core);
        core->Jump();
        EXPECT_LT(core->rb->velocity().y, 0.5f) << c.why;
        core->isAiming = core->crouch = core->isClimbing = core->climbHit = false;
        core->playerFeatures.canJump = core->grounded = core->inMoveState = true;
    }
    // Standing, a jump replaces the whole velocity; moving, it adds 4 m/s along his facing.
    core->Jump();
    EXPECT_NEAR(core->rb->velocity().y, 7 / 1.1f, 1e-3f);
    EXPECT_NEAR(speed(), 0, 1e-3f);
    run(2);
    core->moveAxis = {0, 0, 1};
    core->Jump();
    EXPECT_NEAR(core->rb->velocity().y, 7, 1e-3f);
    EXPECT_NEAR(core->rb->velocity().z, 4, 1e-3f);
}

TEST_F(PelvraCoreTest, OnlyAClimbableLedgeBetweenOneAndOnePointEightMetresIsClimbed) {
    struct Case {
        float rise;
        const char* tag;
        bool climbs;
    };
    for (const Case c : {Case{1, "Climbable", false}, Case{1.5f, "Climbable", true}, Case{1.8f, "Climbable", false},
                         Case{1.5f, "Untagged", false}}) {
        const Ref<SceneObject> wall = ledge(c.rise, c.tag);
        frame(2);
        EXPECT_TRUE(core->climbHit) << c.rise << " " << c.tag;
        EXPECT_EQ(core->isClimbing, c.climbs) << c.rise << " " << c.tag;
        // He cannot jump while under a ledge, climbable or not.
        const float before = core->rb->velocity().y;
        core->Jump();
        EXPECT_EQ(core->rb->velocity().y, before);
        if (c.climbs) {
            EXPECT_TRUE(core->pathMaker->play);
            EXPECT_TRUE(core->rb->isKinematic());
            EXPECT_NEAR(core->pathMaker->points[0].y, core->climbY - 1.5f, 1e-4f);
            EXPECT_NEAR(core->pathMaker->points[2].y, core->climbY + 1.3f, 1e-4f);
            // The clip's events carry him over; he ends on the top, on his feet again.
            run(4);
            EXPECT_FALSE(core->isClimbing);
            EXPECT_FALSE(core->rb->isKinematic());
            EXPECT_NEAR(model().position().y, c.rise, 0.05f);
            model().setPosition({0, 0, 0});
            core->rb->setPosition({0, 0, 0});
        }
        destroyNow(wall.get());
        frame(2);
        EXPECT_FALSE(core->climbHit);
    }
    // Something overhead stops the climb, unless it is water.
    block("Toldo", {0, 2.6f, 0}, {2, 0.2f, 2});
    ledge(1.5f);
    frame(2);
    EXPECT_FALSE(core->isClimbing);
}

TEST_F(PelvraCoreTest, DeepWaterMakesHimSwimAndDryLandEndsIt) {
    int entered = 0, left = 0;
    core->OnSwimEnter.add(player.get(), [&] { ++entered; });
    core->OnSwimExit.add(player.get(), [&] { ++left; });
    pool();
    moveTo({0, -1.8f, 140});
    EXPECT_TRUE(core->isSwimming);
    EXPECT_EQ(entered, 1);
    EXPECT_NEAR(core->advancedSettings.swimWaterLevel, -0.3f, 1e-4f);
    run(3);
    EXPECT_TRUE(core->isSwimming);
    EXPECT_GT(model().position().y, -2.5f); // he floats rather than sinks
    // Lifted out over dry ground, where no water lies under him at all, he stops swimming.
    moveTo({0, 0.2f, 0});
    EXPECT_FALSE(core->isSwimming);
    EXPECT_EQ(left, 1);
}

TEST_F(PelvraCoreTest, TheSimplerSwimTakesGravityAwayInDeepWaterAndShrinksTheCapsule) {
    const Ref<HumanoidSwim> swim = player->add<HumanoidSwim>();
    swim->waterLayerMasker = Layers::bit(content::GameLayer::kWater);
    swim->waterLevel = -0.3f;
    swim->floatHeight = 0.45f;
    swim->buoyancyCentreOffset = {0, 1.95f, 0};
    swim->bounceDamp = 2;
    EXPECT_EQ(swim->humanoidCore, core);
    EXPECT_NEAR(swim->normalHeight, 1.8f, 0.01f);
    pool();
    moveTo({0, -1.8f, 140});
    EXPECT_TRUE(swim->isSwimming);
    EXPECT_FALSE(core->playerFeatures.useGravity);
    EXPECT_EQ(core->playerAnimator->parameter(anim::kSwimming), 1);
    run(2);
    EXPECT_NEAR(core->capsuleCollider->height(), 0.5f, 0.05f);
    EXPECT_TRUE(model().position().isFinite());
    core->moveAxis = {1, 0, 0};
    core->isRunning = true;
    frame(2);
    EXPECT_NEAR(core->rb->velocity().x, 2.3f, 0.05f);
    moveTo({0, 0.2f, 0});
    EXPECT_FALSE(swim->isSwimming);
    EXPECT_TRUE(core->playerFeatures.useGravity);
}

TEST_F(PelvraCoreTest, AFastFallGoesLimpAndSpaceGetsHimUpWithinThreeQuartersOfASecond) {
    model().setPosition({0, 30, 0});
    core->rb->setPosition({0, 30, 0});
    ASSERT_TRUE(runUntil([&] { return core->Ragdolled(); }, 4));
    EXPECT_TRUE(core->rb->isKinematic());
    EXPECT_FALSE(core->capsuleCollider->enabled());
    EXPECT_FALSE(core->playerAnimator->enabled());
    EXPECT_FALSE(core->boneRb[0]->transform()->parent());
    ASSERT_TRUE(runUntil([&] { return core->boneRb[0]->velocity().length() < 0.2f; }, 6));
    // While he lies, the model follows his hips.
    EXPECT_LT(distance(model().position().flat(), core->boneRb[0]->transform()->position().flat()), 0.01f);

    core->SetStand();
    const Ref<HumanoidRagdoll>& ragdoll = core->humanoidRagdoll;
    EXPECT_EQ(ragdoll->state, RagdollState::BlendToAnim);
    EXPECT_TRUE(core->Ragdolled()); // blending still counts
    EXPECT_EQ(core->boneRb[0]->transform()->parent(), core->hipsParent);
    const AnimatorState* getUp = nullptr;
    const int current = core->playerAnimator->currentState(0).nameHash;
    for (const AnimatorState& state : core->playerAnimator->graph()->layers()[0].states)
        if (state.nameHash == current) getUp = &state;
    ASSERT_TRUE(getUp);
    EXPECT_TRUE(getUp->name == "Get Up Front" || getUp->name == "Get Up Back") << getUp->name;
    run(0.7f);
    EXPECT_EQ(ragdoll->state, RagdollState::BlendToAnim);
    run(0.1f);
    EXPECT_EQ(ragdoll->state, RagdollState::Animated);
    EXPECT_FALSE(core->rb->isKinematic());
    EXPECT_GE(model().position().y, -0.01f);
    EXPECT_TRUE(model().rotation().isFinite());
}

TEST_F(PelvraCoreTest, HeGetsUpFromHisFrontOrHisBackAsHeLies) {
    struct Case {
        float pitch; // of his chest: 90 faces the ground, -90 the sky
        const char* getUp;
    };
    for (const Case c : {Case{90, "Get Up Front"}, Case{-90, "Get Up Back"}}) {
        core->ToggleRagdoll();
        ASSERT_EQ(core->humanoidRagdoll->state, RagdollState::Ragdolled);
        core->aimHelperSpine->setRotation(Quat::euler(c.pitch, 0, 0));
        for (const Ref<RigidBody>& bone : core->boneRb) bone->setVelocity({});
        core->ToggleRagdoll();
        ASSERT_EQ(core->humanoidRagdoll->state, RagdollState::BlendToAnim);
        EXPECT_TRUE(core->playerAnimator->currentState(0).is(c.getUp)) << c.getUp;
        run(1.5);
        EXPECT_EQ(core->humanoidRagdoll->state, RagdollState::Animated);
    }
}

TEST_F(PelvraCoreTest, ALimpBodyGoesWithItsCharacter) {
    core->ToggleRagdoll();
    const Ref<Transform> hips = core->boneRb[0]->transform();
    ASSERT_FALSE(hips->parent());
    destroy(player.get());
    frame();
    EXPECT_FALSE(hips);
}

TEST_F(PelvraCoreTest, ATumblingBodyCannotGetUpButASwimmingOneCan) {
    core->ToggleRagdoll();
    ASSERT_EQ(core->humanoidRagdoll->state, RagdollState::Ragdolled);
    core->boneRb[0]->setVelocity({2, 0, 0});
    core->ToggleRagdoll();
    EXPECT_EQ(core->humanoidRagdoll->state, RagdollState::Ragdolled);
    core->isSwimming = true;
    core->boneRb[0]->setVelocity({2, 0, 0});
    core->ToggleRagdoll();
    EXPECT_EQ(core->humanoidRagdoll->state, RagdollState::BlendToAnim);
}

TEST_F(PelvraCoreTest, WithoutAWeaponNothingIsDrawnAndNegativeSlotsAreRefused) {
    int switches = 0;
    core->OnWeaponSwitch.add(player.get(), [&] { ++switches; });
    core->EquipWeaponToggle();
    EXPECT_FALSE(core->equippedWeapon);
    core->ToggleWeapon();
    core->SwitchWeapon(-1);
    core->SwitchWeapon(0);
    EXPECT_FALSE(core->equippedWeapon);
    EXPECT_FALSE(core->switchingWeapons);
    // Only the direct request is heard, so that the HUD shows him unarmed.
    EXPECT_EQ(switches, 1);
    // The holding step finds nothing to move.
    core->equippedWeapon = true;
    run(0.2f);
    EXPECT_EQ(takeLog(LogLevel::Error), 0);
}

TEST_F(PelvraCoreTest, TheUnarmedComboAdvancesOnePressAStageAndItsClipEndsIt) {
    Animator& animator = *core->playerAnimator;
    for (int press = 0; press < 4; ++press) core->UseWeapon();
    EXPECT_TRUE(core->isAttacking);
    EXPECT_EQ(animator.parameter(anim::kCanAttack), 1);
    EXPECT_EQ(animator.parameter(anim::kCanAttackCombo), 1);
    EXPECT_EQ(animator.parameter(anim::kCanAttackComboFinish), 1);
    // The blows play out and the last one's event clears them all.
    ASSERT_TRUE(runUntil([&] { return !core->isAttacking; }, 4));
    EXPECT_EQ(animator.parameter(anim::kCanAttack), 0);
    EXPECT_TRUE(runUntil([&] { return core->inMoveState; }, 2));
}

TEST_F(PelvraCoreTest, DeathLetsTheBodyFallAndRevivalGetsItUp) {
    const Ref<HumanoidHealth> health = player->get<HumanoidHealth>();
    health->Damage(120);
    EXPECT_EQ(core->humanoidStatus, HumanoidCore::Status::Dead);
    EXPECT_EQ(core->humanoidRagdoll->state, RagdollState::Ragdolled);
    ASSERT_TRUE(runUntil([&] { return core->boneRb[0]->velocity().length() < 0.2f; }, 6));
    health->Revive();
    EXPECT_EQ(core->humanoidStatus, HumanoidCore::Status::Active);
    EXPECT_EQ(core->humanoidRagdoll->state, RagdollState::BlendToAnim);
    run(1);
    EXPECT_EQ(core->humanoidRagdoll->state, RagdollState::Animated);
}

} // namespace
