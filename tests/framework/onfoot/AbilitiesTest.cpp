/*
 * Exercises the abilities that tie the character to something else: vehicles, animals, death,
 * scripted walks, items and limb targets. A hand-built animator graph stands in for real
 * animation: the abilities set its parameters, a matching state plays, and its event half a second
 * later lets the ability go on to its next stage. The tests therefore start an ability, run long
 * enough for the walk and the event, and then look at the motor, the ability and what the vehicle
 * was told. The fixture adds the drive ability to the motor before its constructor body builds the
 * model.
 */
#include "Yard.h"

#include "engine/animation/Animator.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/Health.h"
#include "framework/onfoot/Respawner.h"
#include "framework/onfoot/abilities/DeathAbility.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/abilities/RideableAbility.h"
#include "framework/onfoot/items/Inventory.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "framework/onfoot/model/CharacterModel.h"

namespace {

using namespace onfoot;

// A vehicle that writes down the calls it gets, in order, so that a whole drive can be checked as
// one string. Its animator ID of 7 is the ability value that the graph's entering and exiting
// transitions wait for.
struct Cart : Behaviour, DriveSource {
    Ref<Transform> seat;
    std::string told;

    Ref<Transform> vehicle() override { return transform(); }
    Ref<Transform> DriverLocation() override { return seat; }
    std::vector<Ref<Collider>> Colliders() override { return getAllInChildren<Collider>(); }
    int AnimatorID() override { return 7; }
    void EnterVehicle(Ref<DriveAbility>) override { told += "enter "; }
    void EnteredVehicle(Ref<DriveAbility>) override { told += "entered "; }
    void ExitVehicle(Ref<DriveAbility>) override { told += "exit "; }
    // Tells two endings apart by whether the drive is still active when the call arrives: it is at
    // the end of a normal exit, and no longer is when death breaks the drive off.
    void ExitedVehicle(Ref<DriveAbility> drive) override { told += drive->isActive() ? "exited" : "cut short"; }
};

class AbilitiesTest : public Yard {
protected:
    AbilitiesTest() {
        Animator::install();
        addModel();
    }

    /// Each state answers one stage of a drive, or a swing, with its event after half a second.
    void addModel() {
        // The state, its clip and its event all share one name, so a transition to moment::kSeated
        // ends in the event moment::kSeated.
        const auto answering = [](const char* event) {
            return AnimatorState{.name = event,
                                 .clips = {{AnimationClip::still(event, HumanPose::atEase())}},
                                 .events = {{0.5f, event}}};
        };
        // Both conditions must hold: the ability value of the cart and the given stage. With the
        // stage alone, another ability's stages could set off the cart's states.
        const auto atStage = [](DriveState stage) {
            return std::vector<AnimatorCondition>{{parameter::kAbilityValue, {}, 7},
                                                  {parameter::kAbilityStage, {}, float(stage)}};
        };
        const AnimatorLayer layer{
            "Base",
            {{.name = "Idle"}, answering(moment::kSeated), answering(moment::kAlighted), answering(moment::kStrike)},
            {{moment::kSeated, atStage(DriveState::Entering)},
             {moment::kAlighted, atStage(DriveState::Exiting)},
             {moment::kStrike, {{parameter::kSwing}}}}};
        const Ref<SceneObject> model = SceneObject::create("model", motor);
        // The bones are created under the model before the animator is given the skeleton.
        const auto skeleton = makeAsset<HumanSkeleton>("body", HumanShape::standard());
        skeleton->createBones(*model->transform());
        animator = model->add<Animator>();
        animator->setSkeleton(skeleton);
        const std::vector<AnimatorParameter> parameters{
            {parameter::kAbilityValue}, {parameter::kAbilityStage}, {parameter::kSwing, ParameterKind::Trigger}};
        animator->setGraph(makeAsset<AnimatorGraph>("graph", parameters, std::vector{layer}));
        model->add<CharacterModel>();
    }

    /// A metre to the left of its parent, facing the same way.
    static Ref<ApproachPoint> addDoor(const SceneEntity* parent) {
        // The 3 m cube reaches 1.5 m from its centre, so a character at the origin already stands
        // inside it, both for the cart at x = 1 and for the horse at x = 1.5. That is why entry is
        // on offer without walking there first.
        const Ref<SceneObject> door = block({-1, 0, 0}, {3, 3, 3}, {}, parent);
        // As a trigger it notices him; as a solid box it would enclose him.
        door->get<Collider>()->setTrigger(true);
        return door->add<ApproachPoint>();
    }

    // Parked at x = 1 and turned 90 degrees, so the cart's left points along +z and the door's
    // point comes out at (1, 0, 1). The seat is a solid block, which he has to ignore while he
    // sits in it.
    Ref<Cart> parkCart() {
        const Ref<Cart> cart = SceneObject::create("cart")->add<Cart>();
        cart->transform()->setPose({1, 0, 0}, Quat::euler(0, 90, 0));
        cart->seat = block({0, 0.6f, 0}, {0.4f, 0.4f, 0.4f}, {}, cart)->transform();
        addDoor(cart);
        return cart;
    }

    Ref<DriveAbility> drive = motor->add<DriveAbility>();
    Ref<Animator> animator;
};

TEST_F(AbilitiesTest, WalksToAVehicleDrivesItAndGetsOut) {
    const Ref<Cart> cart = parkCart();
    bool offered = false;
    motor->abilityAvailableChanged.add([&](Ref<Ability>, bool available) { offered = available; });
    run(0.1);
    EXPECT_TRUE(offered);

    ASSERT_TRUE(drive->tryStart());
    // The start succeeds at once, but it is a walk that begins; the drive waits as the arrival
    // ability and becomes active when he gets there.
    EXPECT_EQ(motor->ability<MoveTowardsAbility>()->arrivalAbility(), drive);
    ASSERT_TRUE(runUntil([&] { return drive->isActive(); }, 1.5));
    EXPECT_TRUE(isNear(motor->position(), {1, 0, 1}));
    EXPECT_FALSE(drive->tryStop()) << "while getting in";
    // Longer than the half second after which the seated event comes, so he is driving by now.
    run(1);
    EXPECT_FALSE(motor->ability<JumpAbility>()->tryStart());

    // Moves and tilts the cart in one go: within a single frame he must follow the seat in both
    // position and rotation.
    cart->transform()->setPose({20, 0, 5}, Quat::euler(10, 20, 30));
    frame();
    EXPECT_TRUE(isNear(motor->position(), cart->seat->position()));
    EXPECT_LT(angle(motor->rotation(), cart->seat->rotation()), 0.1f);

    // The request is taken although it returns false. The drive ends when the alighted event
    // arrives, and the run below leaves time for that.
    EXPECT_FALSE(drive->tryStop()) << "it takes its time";
    run(1.5);
    EXPECT_EQ(cart->told, "enter entered exit exited");
    EXPECT_EQ(motor->transform()->parent(), nullptr);
    // The cart was left tilted, so standing upright shows that he did not keep its rotation.
    EXPECT_LT(angle(motor->rotation().up(), Vec3::up()), 0.5f);
    EXPECT_FALSE(motor->ignores(cart->seat->get<Collider>()));
}

TEST_F(AbilitiesTest, DeathCutsADriveShortAndHeComesBackAtTheStart) {
    const Ref<Health> health = motor->add<Health>();
    motor->add<DeathAbility>();
    motor->add<Respawner>();
    const Ref<Cart> cart = parkCart();
    drive->setSource(cart);
    // The check is skipped but not the approach, so the two seconds below have to cover the walk
    // as well as getting in.
    drive->tryStart({.skipCheck = true});
    run(2);
    // Far more than the 100 an unharmed Health holds. No frame runs before the next check, so the
    // drive must be cut off within this call.
    health->takeDamage({.amount = 500});
    EXPECT_EQ(cart->told, "enter entered cut short");
    EXPECT_FALSE(motor->ability<RunAbility>()->tryStart());

    run(3.5);
    EXPECT_FALSE(motor->isDead());
    EXPECT_EQ(motor->animatedAbility(), nullptr);
    EXPECT_TRUE(isNear(motor->position(), {}, 0.01f));
}

TEST_F(AbilitiesTest, HeOutlivesTheVehicleHeIsIn) {
    const std::function<void(SceneObject&)> removals[] = {[](SceneObject& vehicle) { vehicle.setActive(false); },
                                                          [](SceneObject& vehicle) { destroy(&vehicle); }};
    // The same character goes through both removals, so the second round also shows that he can
    // drive again after losing the first vehicle.
    for (const auto& remove : removals) {
        const Ref<Cart> cart = parkCart();
        drive->setSource(cart);
        drive->tryStart({.skipCheck = true, .skipApproach = true});
        run(1);
        remove(*cart->object());
        run(1);
        // Checked first because everything below goes through the motor: it must not be destroyed
        // along with the vehicle.
        ASSERT_TRUE(motor);
        EXPECT_TRUE(motor->isActiveAndEnabled());
        EXPECT_TRUE(animator->isActiveAndEnabled());
        EXPECT_FALSE(drive->isActive());
        // The seat was 0.6 m up, so he has to come down to the floor and not hang where it was.
        EXPECT_NEAR(motor->position().y, 0, 0.01f);
    }
}

TEST_F(AbilitiesTest, AWalkThatIsBlockedEndsOnThePointOrGivesUp) {
    // The near face is at z = 1.9 and his radius is 0.3, so on foot he gets no further than z =
    // 1.6 on the way to z = 4.
    block({0, 1, 2}, {10, 2, 0.2f});
    const Ref<MoveTowardsAbility> walker = motor->ability<MoveTowardsAbility>();
    // The order matters: after a teleport he would already be past the wall, and the walk that
    // should fail would succeed.
    for (const bool teleports : {false, true}) {
        walker->teleportsWhenStuck = teleports;
        ASSERT_TRUE(walker->walkTo({0, 0, 4}, Quat()));
        run(3);
        EXPECT_FALSE(walker->isActive());
        EXPECT_EQ(motor->position().z > 3.9f, teleports);
    }
}

TEST_F(AbilitiesTest, RidesAnAnimal) {
    const Ref<RideAbility> ride = motor->add<RideAbility>();
    const Ref<CharacterMotor> horse = SceneObject::create("horse")->add<CharacterMotor>();
    horse->place({1.5f, 0, 0}, {});
    const Ref<RideableAbility> rideable = horse->add<RideableAbility>();
    rideable->saddle = SceneObject::create("saddle", horse)->transform();
    rideable->saddle->setLocalPosition({0, 1.5f, 0});
    addDoor(horse);
    run(0.1);

    ASSERT_TRUE(ride->tryStart());
    ASSERT_TRUE(runUntil([&] { return ride->stage() == RideStage::Seated; }, 3));
    // The stick is set on the rider, yet it is the horse that must cover the ground, while he
    // stays on the saddle.
    walkForward(2);
    EXPECT_GT(horse->position().z, 4);
    EXPECT_TRUE(isNear(motor->position(), rideable->saddle->position()));

    // The stick is released first so that the horse does not walk on while he gets down. He should
    // end up at its door, one metre to its left.
    motor->setMoveInput({});
    ride->tryStop();
    run(1.5);
    EXPECT_FALSE(rideable->isActive());
    EXPECT_TRUE(isNear(motor->position(), horse->position() + Vec3::left(), 0.02f));
}

TEST_F(AbilitiesTest, ASwingStrikesWhatIsInFront) {
    const Ref<Inventory> inventory = motor->add<Inventory>();
    const Ref<Health> ahead = block({0, 1, 1}, Vec3::one() * 0.5f)->add<Health>();
    const Ref<Health> behind = block({0, 1, -1}, Vec3::one() * 0.5f)->add<Health>();
    const auto axe = makeAsset<ItemType>();
    // An item that is not in the inventory cannot be equipped.
    EXPECT_FALSE(inventory->equip(axe));
    inventory->addItem(axe);
    ASSERT_TRUE(inventory->equip(axe));
    ASSERT_TRUE(inventory->use());
    EXPECT_FALSE(inventory->use()) << "in mid-swing";
    // The blow lands with the strike event, half a second into the swing, and takes 25 from the
    // full 100. The block behind is just as close and must lose nothing.
    run(1);
    EXPECT_EQ(ahead->value(), 75);
    EXPECT_EQ(behind->value(), 100);
}

TEST_F(AbilitiesTest, FeetFindASlopeAndHandsTheirTargets) {
    const Ref<CharacterIk> ik = animator->add<CharacterIk>();
    ramp(30);
    // The slope is (5 - 2) * tan 30 = 1.73 m high here, so he drops about 0.27 m onto it. Facing
    // across it puts his feet at different heights.
    motor->place({0, 2, 5}, Quat::euler(0, 90, 0));
    const Ref<Transform> grip = SceneObject::create("grip", motor)->transform();
    grip->setLocalPosition({0.2f, 1.2f, 0.3f});
    ik->setTarget(IkSlot::RightHand, grip, 0.3f);
    run(1);
    for (const HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot}) {
        const Vec3 ankle = animator->bone(foot)->position();
        // Takes the slope's height under this very ankle, (z - 2) * tan 30, from the ankle's own;
        // what is left must be 0.15 for either foot.
        EXPECT_NEAR(ankle.y - (ankle.z - 2) * std::tan(30 * math::kDegToRad), 0.15f, 0.02f);
    }
    EXPECT_TRUE(isNear(animator->bone(HumanBone::RightHand)->position(), grip->position()));

    // The release blends over 0.3 s: after one frame the hand is still within 2 cm of the grip,
    // and after 0.4 s more it has gone at least 20 cm away.
    ik->setTarget(IkSlot::RightHand, nullptr, 0.3f);
    frame();
    EXPECT_LT(distance(animator->bone(HumanBone::RightHand)->position(), grip->position()), 0.02f)
        << "it lets go gently";
    run(0.4);
    EXPECT_GT(distance(animator->bone(HumanBone::RightHand)->position(), grip->position()), 0.2f);
}

} // namespace
