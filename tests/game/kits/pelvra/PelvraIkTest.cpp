// The humanoid kit's inverse kinematics on its own character: gaze, hands on a held weapon, feet on the ground found
// under them, and the pelvis lowered to the lower foot.
#include "KitBlocks.h"
#include "content/kits/PelvraContent.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/IKControl.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "support/GameTest.h"

namespace {

using namespace Pelvra::Player;

/// The kit's character standing at the origin with nobody at the keys.
class PelvraIkTest : public GameTest {
protected:
    // Clones the character, switches its controls off so that no key press steers him, and gives
    // him 1.5 s to settle on his feet. The tests lay their ground first, since without it he would
    // fall during that time.
    void stand(Vec3 at = {}) {
        const Ref<SceneObject> kind = Resources::loadTemplate(content::pelvra::kCharacterPath);
        const Ref<SceneObject> root = clone(kind.get(), at, Quat::identity());
        root->get<ThirdPersonControls>()->setEnabled(false);
        core = root->get<HumanoidCore>();
        ik = core->ikControl;
        run(1.5);
    }

    // Read afresh from the animator's bone on each call, so a value kept from before a run can be
    // compared with one after it.
    Vec3 bone(HumanBone which) const { return core->playerAnimator->bone(which)->position(); }

    Ref<HumanoidCore> core;
    Ref<IKControl> ik;
};

TEST_F(PelvraIkTest, TheGazeWeighsHalfOnlyWhenHeCannotStrikeOrHoldsAWeapon) {
    kitBlock("Chao", {0, -1, 0}, {40, 2, 40});
    stand();
    ik->lookAtPosition = bone(HumanBone::Head) + Vec3{3, 0, 5};
    run(1);
    EXPECT_NEAR(ik->lookAtWeight, 0, 1e-3f) << "unarmed, with his fists ready";
    // With no weapon in hand this flag alone decides the case. The two seconds that follow let the
    // weight ease up to its half.
    core->playerFeatures.canMeleeAttack = false;
    run(2);
    EXPECT_NEAR(ik->lookAtWeight, 0.5f, 1e-3f);
    EXPECT_NEAR(core->playerAnimator->ik().look().weight, 0.5f, 1e-3f);
}

TEST_F(PelvraIkTest, AWeaponHeldInOneHandGetsOnlyTheRightHandOnIt) {
    kitBlock("Chao", {0, -1, 0}, {40, 2, 40});
    stand();
    const Ref<SceneObject> gun = SceneObject::create("Pistola de treino");
    const Ref<SceneObject> body = SceneObject::create("Arma", gun.get());
    // The test reads weapon->rightHand below without setting it, so the component fills it in; the
    // parts are in place before it is added.
    for (const char* part : {"Barrel", "LeftHand", "RightHand"}) SceneObject::create(part, body.get());
    const Ref<Pelvra::Weapon::WeaponBase> weapon = gun->add<Pelvra::Weapon::WeaponBase>();
    weapon->weaponSettings.weapon = "Pistola de treino";
    weapon->positionSettings.useLeftHand = Pelvra::Weapon::WeaponBase::UseLeftHand::No;
    core->humanoidInventory->AddWeapon(weapon);
    core->EquipWeaponToggle();
    // Raised to full by hand, so that the 0 expected below shows the weights being brought down
    // and not merely left alone.
    ik->leftHandWeight = ik->leftHandRotWeight = 1;
    run(1);
    EXPECT_NEAR(ik->rightHandWeight, 1, 1e-3f);
    EXPECT_NEAR(ik->rightHandRotWeight, 1, 1e-3f);
    EXPECT_NEAR(ik->leftHandWeight, 0, 1e-3f);
    EXPECT_NEAR(ik->leftHandRotWeight, 0, 1e-3f);
    const IkGoal& right = core->playerAnimator->ik().goal(Limb::RightHand);
    EXPECT_TRUE(isNear(right.position, weapon->rightHand->position(), 1e-3f)) << "on the weapon's grip";

    core->EquipWeaponToggle();
    run(1.5);
    EXPECT_NEAR(ik->rightHandWeight, 0, 1e-3f) << "holstered, the hands go back to the animation";
}

TEST_F(PelvraIkTest, AFootFindsTheGroundUnderItAndKeepsItsAnimatedPlaceOverAGap) {
    kitBlock("Chao", {0, -1, 0}, {40, 2, 40});
    stand();
    // Stepped by hand so that the targets belong to the pose he has now.
    ik->onPhysicsStep();
    EXPECT_NEAR(ik->rightFootIkPosition.y, 0, 0.01f);
    EXPECT_NEAR(ik->leftFootIkPosition.y, 0, 0.01f);
    EXPECT_TRUE(ik->rightFootIkRotation.isFinite());

    // Held where he is over a pit deeper than the rays reach, both targets go.
    core->rb->setKinematic(true);
    // Gone at once, not at the end of a frame, or the rays of the step below could still meet it.
    // The new floor's top is at -2 + 1 = -1.
    destroyNow(Find::byName("Chao").get());
    kitBlock("Fundo", {0, -2, 0}, {40, 2, 40});
    ik->onPhysicsStep();
    // A zero vector stands for no ground found; the foot then keeps the place the animation gives
    // it.
    EXPECT_EQ(ik->rightFootIkPosition, Vec3{});
    EXPECT_EQ(ik->leftFootIkPosition, Vec3{});
    frame();
    const Vec3 animated = bone(HumanBone::LeftFoot);
    // A foot drawn down to the pit's floor would be near -1, well under this bound.
    EXPECT_GT(animated.y, -0.2f) << "the foot did not reach down into the pit";
}

TEST_F(PelvraIkTest, WithOneFootOverAStepTheBodyComesDownToIt) {
    // A step 0.2 m down under his right side; the capsule stands on the upper one.
    kitBlock("Alto", {-10, -1, 0}, {20, 2, 40});
    // Its top is at -1.2 + 1 = -0.2, and the two blocks meet at x 0.
    kitBlock("Baixo", {10, -1.2f, 0}, {20, 2, 40});
    stand({-0.05f, 0, 0});
    const float rightX = bone(HumanBone::RightFoot).x, leftX = bone(HumanBone::LeftFoot).x;
    ASSERT_GT(rightX, 0) << "his right foot is over the lower step";
    ASSERT_LT(leftX, 0);
    // Taken before the adjustment is switched on, so that the drop measured below is the
    // adjustment's alone.
    const float animated = bone(HumanBone::Hips).y;

    ik->enableFeetIkPelvisAdjustment = true;
    run(1.5);
    ik->onPhysicsStep();
    EXPECT_NEAR(ik->rightFootIkPosition.y, -0.2f, 0.01f);
    EXPECT_NEAR(bone(HumanBone::Hips).y, animated - 0.2f, 0.03f);
    EXPECT_NEAR(bone(HumanBone::RightFoot).y, bone(HumanBone::LeftFoot).y - 0.2f, 0.05f) << "the foot reached down";
}

} // namespace
