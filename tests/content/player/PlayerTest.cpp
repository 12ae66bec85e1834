/*
 * Feeds gamepad values to a player built by content::addPlayer and checks the animator states,
 * positions and timings that follow. The fixture makes a mannequin model, a floor and the player,
 * then steps two frames before a test body begins. Input enters through push and tap, time passes
 * through frame, run and runUntil, and results are read back through shows or from the motor. The
 * vehicle tests use a stub that only hands out animator ids, so the durations they measure come
 * from the ability and not from a vehicle.
 */
#include "content/player/Player.h"

#include "content/horse/Horse.h"
#include "content/player/Axe.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputControl.h"
#include "engine/physics/Physics.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/Health.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/abilities/RideAbility.h"
#include "framework/onfoot/items/Inventory.h"
#include "framework/onfoot/model/ModelManager.h"
#include "support/GameTest.h"

namespace {

using namespace onfoot;

/// Reports animator ids as the real vehicles do.
struct Vehicle : Behaviour, DriveSource {
    int id = 0;
    // Reported from EnteredVehicle until ExitVehicle, when id takes over again. A car with id 70
    // and seatedId 40 thus reports 70, 40, 70, which lets the mirrored side pick its exit as well
    // as its entry.
    int seatedId = 0;

    Ref<Transform> vehicle() override { return transform(); }
    Ref<Transform> DriverLocation() override { return transform(); }
    std::vector<Ref<Collider>> Colliders() override { return {}; }
    int AnimatorID() override { return m_seated ? seatedId : id; }
    void EnterVehicle(Ref<DriveAbility>) override {}
    void EnteredVehicle(Ref<DriveAbility>) override { m_seated = true; }
    void ExitVehicle(Ref<DriveAbility>) override { m_seated = false; }
    void ExitedVehicle(Ref<DriveAbility>) override { m_seated = false; }

private:
    bool m_seated = false;
};

class PlayerTest : public GameTest {
protected:
    PlayerTest() {
        // Registered before addPlayer, so that a load of this path during the player's set-up
        // finds this model of bones alone.
        Resources::defineTemplate("Personagens/manequim", [] {
            const Ref<SceneObject> model = SceneObject::create("manequim");
            const auto skeleton = makeAsset<HumanSkeleton>("manequim", HumanShape::standard());
            skeleton->createBones(*model->transform());
            model->add<Animator>()->setSkeleton(skeleton);
            return model;
        });
        const Ref<BoxCollider> floor = SceneObject::create("floor")->add<BoxCollider>();
        // One unit thick and centred half a unit down, the box spans y -1 to 0: its top is the
        // height 0 that landings are checked against.
        floor->setSize({200, 1, 200});
        floor->setCenter({0, -0.5f, 0});
        motor = content::addPlayer(nullptr, {})->get<CharacterMotor>();
        drive = motor->ability<DriveAbility>();
        frame(2);
    }

    static void push(const char* control, Vec2 value) {
        InputControl::find(std::string("<Gamepad>/") + control)->feed(value);
    }
    // Holds the button for two frames and leaves it released for two more, so a second tap of the
    // same button counts as a new press.
    static void tap(const char* button) {
        push(button, {1, 0});
        frame(2);
        push(button, {});
        frame(2);
    }

    // During a blend the state being entered counts, so a test sees a new state as soon as its
    // transition begins.
    bool shows(const char* state, const char* layerName = "Base Layer") const {
        const Animator& animator = *motor->animator();
        const int layer = animator.findLayer(layerName);
        return (animator.inTransition(layer) ? animator.nextState(layer) : animator.currentState(layer)).is(state);
    }
    bool fullBodyShows(const char* state) const { return shows(state, "Full Body Layer"); }

    // Skips the check and the walk up to the vehicle, so entering begins at once. The one frame
    // afterwards lets the animator take up the id before the caller looks.
    Ref<Vehicle> getOn(int id, int seatedId) {
        const Ref<Vehicle> vehicle = SceneObject::create("vehicle")->add<Vehicle>();
        vehicle->id = id;
        vehicle->seatedId = seatedId;
        vehicle->add<ApproachPoint>();
        drive->setSource(vehicle);
        drive->tryStart({.skipCheck = true, .skipApproach = true});
        frame();
        return vehicle;
    }

    Ref<CharacterMotor> motor;
    Ref<DriveAbility> drive;
};

TEST_F(PlayerTest, HisAnimationFollowsTheGamepad) {
    EXPECT_TRUE(shows("Idle1"));
    push("leftStick", {1, 0});
    run(1);
    EXPECT_TRUE(shows("Move"));
    EXPECT_TRUE(isNear(motor->velocity(), {2.2f, 0, 0}, 0.01f));
    push("leftStick", {});

    tap("buttonSouth");
    // Each wait starts where the last one ended, so the states must come in this order, each
    // within a second of the one before.
    for (const char* state : {"Jump", "Fall", "Land", "Idle1"})
        EXPECT_TRUE(runUntil([&] { return shows(state); }, 1)) << state;
    tap("buttonEast");
    push("leftStick", {0, 1});
    run(0.5);
    EXPECT_TRUE(shows("Crouch Move"));

    // The stick is still pushed forward: he stops moving because input is refused, yet stays
    // crouched.
    motor->setTakesGameplayInput(false);
    run(0.5);
    EXPECT_TRUE(shows("Crouch"));
}

TEST_F(PlayerTest, EachVehicleIdPlaysItsStateForTheTimeTheVehicleCountsOn) {
    // The lifting and pushing cases, 20 to 23, give no exit, which leaves exiting null and skips
    // the exit half of the loop.
    struct Case {
        int id;
        const char* entering;
        float enterSeconds;
        const char* exiting;
        float exitSeconds;
    };
    for (const Case& each :
         {Case{50, "Bike Enter", 0.91f, "Bike Exit", 1.06f}, Case{30, "Enter Mirror", 0.91f, "Exit Mirror", 1.06f},
          Case{20, "BikeLiftUp", 1.83f}, Case{21, "BikeLiftUpMirror", 1.83f}, Case{22, "BikePushUp", 1.85f},
          Case{23, "BikePushUpMirror", 1.85f}, Case{40, "Full Body Layer.Drive.Car Enter", 1.98f, "Car Exit", 2.1f},
          Case{70, "Car Enter Mirror", 1.98f, "Full Body Layer.Drive.Car Exit Mirror", 2.1f}}) {
        SCOPED_TRACE(each.entering);
        const bool isCar = each.id == 40 || each.id == 70;
        getOn(each.id, isCar ? 40 : 0);
        EXPECT_TRUE(fullBodyShows(each.entering));
        // The result is not checked here: if he never reaches Driving, the wait ends after 3 s and
        // the time comparison below fails instead.
        runUntil([&] { return drive->state() == DriveState::Driving; }, 3);
        EXPECT_NEAR(drive->activeTime(), each.enterSeconds, 0.03f);
        run(0.5);
        EXPECT_TRUE(fullBodyShows(isCar ? "Car Drive" : "Bike Ride"));

        if (each.exiting) {
            const float start = Time::now();
            drive->tryStop();
            frame();
            EXPECT_TRUE(fullBodyShows(each.exiting));
            runUntil([&] { return !drive->isActive(); }, 3);
            EXPECT_NEAR(Time::now() - start, each.exitSeconds, 0.03f);
        }
        // Also ends the cases that had no exit, so that the next vehicle starts from an empty
        // full-body layer.
        drive->forceStop();
        frame();
        EXPECT_TRUE(fullBodyShows("Nothing"));
    }
}

TEST_F(PlayerTest, ThrownOffABikeHeFallsAndGetsUp) {
    const Ref<Vehicle> bike = getOn(50, 0);
    // Longer than the 0.91 s a bike takes to enter, so he is already riding when he is thrown.
    run(1.5);
    drive->detachRider();
    // While he counts as seated, AnimatorID now answers 10 where it answered 0.
    bike->seatedId = 10;
    // Put a unit above the floor without snapping to it, he has a fall to make; the drive ability
    // must stay active, since it still has to play the fall and the getting up.
    motor->place({0, 1, -2}, {}, {.snap = false, .stopAbilities = false});
    frame();
    EXPECT_TRUE(fullBodyShows("Thrown Off"));
    EXPECT_TRUE(runUntil([&] { return fullBodyShows("Get Up"); }, 2.5));
    EXPECT_NEAR(motor->position().y, 0, 0.01f);
    EXPECT_TRUE(runUntil([&] { return !drive->isActive(); }, 2));
}

TEST_F(PlayerTest, RidesTheHorse) {
    const Ref<SceneObject> horse = content::addHorse(nullptr, {{1.2f, 0, 0.3f}, {}});
    run(0.2);
    tap("buttonNorth");
    ASSERT_TRUE(runUntil([&] { return fullBodyShows("Horse Ride"); }, 3));
    push("leftStick", {0, 1});
    push("leftShoulder", {1, 0});
    run(3);
    // Passing 18 in 3 s takes about 6 units a second, and a height above 1.3 shows him carried on
    // the horse's back, not running on the floor at 0.
    EXPECT_GT(motor->position().z, 18);
    EXPECT_GT(motor->position().y, 1.3f);

    // Lets the horse slow down before he asks to get off.
    push("leftStick", {});
    run(2);
    tap("buttonNorth");
    run(1.5);
    EXPECT_FALSE(motor->isActive<RideAbility>());
    EXPECT_NEAR(distance(motor->position(), horse->transform()->position()), 0.75f, 0.05f);
}

TEST_F(PlayerTest, KeepsHisAxeAcrossAChangeOfModelAndItsBlowsLand) {
    const Ref<Inventory> inventory = motor->get<Inventory>();
    const auto axe = Resources::load<ItemType>(content::kAxe);
    inventory->addItem(axe);
    inventory->equip(axe);
    frame();
    const Ref<ModelManager> models = motor->get<ModelManager>();
    // The axe was equipped on the previous model, so finding it below the new one proves it was
    // carried over.
    models->setActiveModel(models->models().back());
    frame();
    EXPECT_TRUE(models->activeModel()->transform()->findDeep("Machado"));

    const Ref<SceneObject> tree = SceneObject::create("tree");
    tree->transform()->setPosition({0, 1, 1.2f});
    tree->add<CapsuleCollider>();
    const Ref<Health> wood = tree->add<Health>();
    tap("rightTrigger");
    run(1);
    // An exact value catches a blow counted twice as well as one that misses.
    EXPECT_EQ(wood->value(), 75);
}

} // namespace
