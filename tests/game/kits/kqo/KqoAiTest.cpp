// The on-foot package's AI on bare bodies: navigation, movement, attack, sight, hearing, escape areas, the two AIs
// and the alert marker.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/kits/kqo/ai/Escape.h"
#include "game/kits/kqo/ai/KqoAIMovement.h"
#include "game/kits/kqo/ai/Kqo_AI_PatrolCharacter.h"
#include "game/kits/kqo/ai/Kqo_AI_Zombie.h"
#include "game/kits/kqo/ai/Kqo_AiAlert.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoInventory.h"
#include "game/kits/kqo/core/WaypointPath.h"
#include "support/GameTest.h"

#include <set>

namespace {

using namespace Kqo::CharacterSystem::AI;
using KqoTPS::KqoCharacterController;
using KqoTPS::KqoHealth;

/// The characters' layer of the game.
int characters() {
    // Gives a layer index, as setLayer takes it; where a mask is wanted, it has to go through
    // Layers::bit first.
    return Layers::find("Character");
}
// The walls in these tests are never given a layer, so this bit has to be the one new objects
// start on. Were it another, sight and shots would pass through them.
constexpr LayerMask kWalls = Layers::bit(0);

/// An AI that decides nothing: the test writes its record.
class Puppet : public KqoCharacterAIBase {};

/// The action base with its path laid by hand.
struct PathProbe : Kqo_AIActionBase {
    // The index is stored unchecked, so a test can place it past the last corner.
    void SetCorners(std::vector<Vec3> corners, int index) {
        _navmeshPathData.corners = std::move(corners);
        CurrentNavmeshWaypoint = index;
    }
    // Besides returning a vector, the call can correct CurrentNavmeshWaypoint, so read the index
    // after it.
    Vec3 Direction(Vec3 from) { return PathDirection(from); }
};

/// Flat open ground, with the package's characters put on it by the tests.
class KqoAiTest : public GameTest {
protected:
    // The box is 2 m thick and centred at y = -1, which puts its top at y = 0, the height at which
    // bodies and mesh are placed.
    KqoAiTest() {
        const Ref<SceneObject> ground = SceneObject::create("Chao");
        ground->transform()->setPosition({0, -1, 0});
        ground->add<BoxCollider>()->setSize({200, 2, 200});
    }
    // The mesh is registered with Navigation, not owned by the fixture, so it is taken out here;
    // otherwise the next test would still find it. A handle of 0 means that no mesh was baked.
    ~KqoAiTest() override {
        if (m_Mesh) Navigation::remove(m_Mesh);
    }

    /// A navigation mesh over the ground, with the given blocks cut out of it, as close to them as the yard's.
    void bakeMesh(std::initializer_list<std::pair<Vec3, Vec3>> blocks = {}) {
        // The bake sees only this geometry, not the colliders in the scene, so a test that wants a
        // wall must give the same box to both. Call it once per test: only the last handle is kept
        // for removal.
        NavGeometry geometry;
        const Vec3 corners[] = {{-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60}};
        // Two triangles make up the square, both wound so that their normal points up: for the
        // first, (0, 0, 120) × (120, 0, 120) = (0, 14400, 0).
        const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        geometry.addTriangles(corners, indices, 0);
        for (const auto& [center, size] : blocks) geometry.addObstacle(center, size);
        // The agent's radius of 0.4 m is 0.1 m more than the capsule's 0.3 m, so a path along a
        // block's edge leaves the body a little room.
        m_Mesh = Navigation::add(NavMesh::bake(geometry, {.agentRadius = 0.4f}));
    }

    static Ref<SceneObject> body(const char* name, Vec3 at, Vec3 facing = Vec3::forward()) {
        const Ref<SceneObject> person = SceneObject::create(name);
        person->transform()->setPosition(at);
        person->transform()->setRotation(Quat::look(facing));
        person->setLayer(characters());
        const Ref<RigidBody> rb = person->add<RigidBody>();
        rb->setMass(70);
        // With all three rotations frozen, contacts cannot tip the capsule over; turning is left
        // to the character's own code.
        rb->setFrozen(Freeze::RotationX | Freeze::RotationY | Freeze::RotationZ);
        const Ref<CapsuleCollider> capsule = person->add<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        // Half of the 1.8 m height, so the capsule's bottom is at the object's origin and a
        // position with y = 0 stands on the ground.
        capsule->setCenter({0, 0.9f, 0});
        // Sliding along walls, as the kit's own characters do.
        const auto skin = PhysicsMaterial::create("Kqo", 0);
        // Minimum takes the lower friction of the two surfaces in contact, so a rougher wall or
        // floor cannot raise this one's.
        skin->frictionCombine = Combine::Minimum;
        capsule->setMaterial(skin);
        person->add<KqoHealth>();
        person->add<KqoTPS::InventorySystem::KqoInventory>();
        // Default input is off so that the body is moved by its AI or by the test alone.
        person->add<KqoCharacterController>()->UseDefaultControllerInput = false;
        return person;
    }

    // The brain goes on last, when the body has its collider, health, inventory and controller.
    // Simple mode lets a test run without baking a mesh; those that need one switch the mode
    // themselves.
    template <class T> static Ref<T> ai(const char* name, Vec3 at, Vec3 facing = Vec3::forward()) {
        const Ref<T> brain = body(name, at, facing)->add<T>();
        brain->NavigationSettings.Mode = NavigationModes::Simple;
        return brain;
    }

    // Both masks must be set before sight finds anyone: with the default ones a scan comes back
    // empty.
    static void sees(FieldOfView& view) {
        view.TargetsLayer = Layers::bit(characters());
        view.ObstaclesLayer = kWalls;
    }

    // Drops the height, so that a body settling on the ground does not count as distance
    // travelled.
    static Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

    /// A puppet over the mesh at the origin, walked towards `goal` as its AI's frame would until it stops, 15 s at
    /// most; `each` looks at every frame.
    static Ref<Puppet> followed(FollowPoint& follow, Vec3 goal, const std::function<void(Vec3)>& each = {}) {
        // It also returns when the time runs out, so the caller must check
        // IsStopedClosestToDestination() to know whether he arrived. bakeMesh has to be called
        // before this.
        const Ref<Puppet> puppet = ai<Puppet>("Boneco", {0, 0, 0});
        puppet->NavigationSettings.Mode = NavigationModes::UseNavmesh;
        frame();
        follow.Setup(*puppet);
        // 900 frames at 60 a second are the 15 s.
        for (int i = 0; i < 900 && !follow.IsStopedClosestToDestination(); ++i) {
            // A new record each frame keeps an order from the last one from lingering. It has to
            // be copied to the puppet before frame(), which is when the body acts on it.
            AIControlData control;
            follow.Update(goal, control);
            puppet->Control = control;
            frame();
            // An empty std::function tests as false, so a caller may leave `each` out.
            if (each) each(puppet->Position());
        }
        return puppet;
    }

    Navigation::Handle m_Mesh = 0;
};

// No world is needed here, as UpdateCurrentWaypoint is static and works only on its arguments.
TEST(KqoAiWaypoints, TheIndexRunsOnAtEachEndAsTheModeSays) {
    const Vec3 two[] = {{0, 0, 0}, {0, 0, 5}};
    struct Case {
        EndPathModes mode;
        std::vector<int> indices;
        std::vector<bool> reverse;
    };
    // InvertPath, traced from index 0: arriving at 0 leads to 1; arriving at 1, the end, sets
    // reverse and leads to 0; arriving at 0 in reverse clears it and leads to 1 again. Restart
    // wraps from 1 to 0 without touching reverse, and Stop holds 1.
    const Case cases[] = {
        {EndPathModes::InvertPath, {1, 0, 1, 0}, {false, true, false, true}},
        {EndPathModes::Restart, {1, 0, 1, 0}, {false, false, false, false}},
        {EndPathModes::Stop, {1, 1, 1, 1}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        int index = 0;
        bool reverse = false;
        for (size_t step = 0; step < c.indices.size(); ++step) {
            // The position passed is the current waypoint itself, so each call counts as an
            // arrival within the 1 m reach and has to choose the next index.
            Kqo_AIActionBase::UpdateCurrentWaypoint(two[index], index, two, 1.0f, c.mode, reverse);
            EXPECT_EQ(index, c.indices[step]) << int(c.mode) << " step " << step;
            EXPECT_EQ(reverse, c.reverse[step]) << int(c.mode) << " step " << step;
        }
    }
    // An index past the end stands for the last point; a path of one point holds index 0.
    int past = 7;
    bool reverse = false;
    // From z = 40 the last point, at z = 5, is 35 m off. The index is therefore only brought from
    // 7 down to 1, and the false result says that nothing was reached.
    EXPECT_FALSE(Kqo_AIActionBase::UpdateCurrentWaypoint({0, 0, 40}, past, two, 1.0f, EndPathModes::Stop, reverse));
    EXPECT_EQ(past, 1);
    int single = 1;
    // The position is the only point itself, so this is an arrival: the result is true, though
    // there is no other index to move on to.
    EXPECT_TRUE(Kqo_AIActionBase::UpdateCurrentWaypoint({}, single, std::span(two, 1), 1.0f));
    EXPECT_EQ(single, 0);
}

TEST_F(KqoAiTest, APathOfOneCornerIsWalkedToItsCornerNotPastIt) {
    const Ref<Puppet> zombie = ai<Puppet>("Boneco", {0, 0, 0});
    frame();
    PathProbe probe;
    probe.Setup(*zombie);
    // Index 1 is already past the only corner, so the probe has to come back to corner 0 before
    // reading it.
    probe.SetCorners({{3, 0, 4}}, 1);
    const Vec3 direction = probe.Direction({0, 0, 0});
    EXPECT_TRUE(direction.isFinite());
    // The direction is the plain difference to the corner, not a unit vector: (3, 0, 4) from the
    // origin, with its length of 5 kept.
    EXPECT_NEAR(direction.x, 3, 1e-4f);
    EXPECT_NEAR(direction.z, 4, 1e-4f);
    EXPECT_EQ(probe.CurrentNavmeshWaypoint, 0);
    probe.SetCorners({}, 1);
    // Without corners there is nothing to head for, and the answer is a zero vector instead of a
    // read from an empty list.
    EXPECT_EQ(probe.Direction({0, 0, 0}), Vec3{});
}

TEST_F(KqoAiTest, AVerticalOrNullMoveLeavesHimStandingWithNothingUndefined) {
    const Ref<Puppet> zombie = ai<Puppet>("Boneco", {0, 0, 0});
    // Lets the body settle first, so that the start position is one at rest.
    run(0.3);
    const Vec3 start = zombie->Position();
    // None of these has a horizontal part. Flattened and normalised without a check, they would
    // divide zero by zero and spread NaN into the position and the look direction, which the
    // isFinite checks below would catch.
    for (const Vec3 move : {Vec3{0, 5, 0}, Vec3{0, -0.3f, 0}, Vec3{}}) {
        zombie->Control = {.MoveToDirection = move, .LookToDirection = {}};
        run(0.5);
        const Vec3 at = zombie->Position();
        ASSERT_TRUE(at.isFinite());
        EXPECT_LT(distance(flat(at), flat(start)), 0.05f);
        EXPECT_TRUE(zombie->_currentLookDirection.isFinite());
        EXPECT_TRUE(zombie->Character->LookAtPosition.isFinite());
    }
}

TEST_F(KqoAiTest, AnUnknownModeIsLoggedOnceAndTheActionStandsWithoutThrowing) {
    const Ref<Puppet> zombie = ai<Puppet>("Boneco", {0, 0, 0});
    frame();
    // A value outside the enum stands in for a bad setting; it is set before Setup so that both
    // actions meet it from their first update.
    zombie->NavigationSettings.Mode = NavigationModes(7);
    FollowPoint follow;
    MoveRandomAroundPoint wander;
    follow.Setup(*zombie);
    wander.Setup(*zombie);
    for (int i = 0; i < 3; ++i) {
        // The record starts out moving and running, so a zero afterwards proves that the action
        // cleared it and did not merely leave it alone.
        KqoCharacterAIBase::AIControlData control{.IsRunning = true, .MoveToDirection = {1, 0, 0}};
        EXPECT_NO_THROW(follow.Update({0, 0, 10}, control));
        EXPECT_EQ(control.MoveToDirection, Vec3{});
        control.MoveToDirection = {1, 0, 0};
        EXPECT_NO_THROW(wander.Update({0, 0, 10}, control));
        EXPECT_EQ(control.MoveToDirection, Vec3{});
        EXPECT_FALSE(control.IsRunning);
    }
    // Six updates give two messages: each action reports the bad mode once and stays silent after
    // that.
    EXPECT_EQ(takeLog(LogLevel::Error, "Invalid navigation mode."), 2);
    int index = 1;
    bool reverse = false;
    const Vec3 two[] = {{0, 0, 0}, {0, 0, 5}};
    // He stands on the last point, since only an arrival at an end makes the function look at the
    // end mode.
    EXPECT_FALSE(Kqo_AIActionBase::UpdateCurrentWaypoint(two[1], index, two, 1.0f, EndPathModes(9), reverse));
    EXPECT_EQ(takeLog(LogLevel::Error, "Invalid end path mode."), 1);
}

TEST_F(KqoAiTest, ADeadCharactersAiSwitchesItselfOff) {
    const Ref<Kqo_AI_Zombie> zombie = ai<Kqo_AI_Zombie>("Zumbi", {0, 0, 0});
    run(0.3);
    zombie->Character->CharacterHealth->Kill();
    run(0.3);
    // It is the AI component that goes off, not the whole object: the body stays in the scene.
    EXPECT_FALSE(zombie->enabled());
}

TEST_F(KqoAiTest, FollowWaypointStopsShortOfTheLastPointInStopMode) {
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    const Ref<KqoTPS::AI::WaypointPath> path = SceneObject::create("Caminho")->add<KqoTPS::AI::WaypointPath>();
    path->WaypointPathPositions = {{0, 0, 2}, {0, 0, 8}, {6, 0, 8}};
    patrol->PatrolPath = path;
    patrol->FollowPatrolPath.EndPathMode = EndPathModes::Stop;
    std::set<int> visited;
    // Ten seconds at 60 frames a second, for a route of 2 + 6 + 6 = 14 m.
    for (int i = 0; i < 600; ++i) {
        frame();
        visited.insert(patrol->FollowPatrolPath.CurrentWaypointIndex);
    }
    // The set holds each index seen on the way, so it shows both that no point was skipped and
    // that the index never ran past the last one.
    EXPECT_EQ(visited, (std::set<int>{0, 1, 2}));
    const float left = distance(flat(patrol->Position()), Vec3{6, 0, 8});
    EXPECT_LT(left, 3.05f);
    // The lower bound matters as much as the upper one: in Stop mode he halts between 2.4 and 3.05
    // m from the last point and does not walk onto it.
    EXPECT_GT(left, 2.4f);
}

TEST_F(KqoAiTest, WanderingAroundAPointInSimpleModeOnlyGoesTowardsNegativeAxes) {
    const Ref<Puppet> zombie = ai<Puppet>("Boneco", {0, 0, 0});
    frame();
    MoveRandomAroundPoint wander;
    wander.Setup(*zombie);
    std::set<std::pair<float, float>> picked;
    // The callback reports each pick, so the destinations can be collected without reading them
    // from the action.
    wander.OnSetRandomDestination = [&](Vec3 p) { picked.insert({p.x, p.z}); };
    for (int i = 0; i < 200; ++i) {
        AIControlData control;
        // Asking again before each update makes it pick anew; otherwise it would keep walking to
        // the first destination.
        wander.RequestNewRandomDestination();
        wander.Update({0, 0, 0}, control);
        ASSERT_TRUE(control.MoveToDirection.isFinite() && control.LookToDirection.isFinite());
    }
    // Each axis yields just 0 or -7.5, which makes four points. All four must turn up, and 200
    // draws make missing one very unlikely. Both values are exact as floats, so the sets can be
    // compared directly.
    EXPECT_EQ(picked, (std::set<std::pair<float, float>>{{0, 0}, {-7.5f, 0}, {0, -7.5f}, {-7.5f, -7.5f}}));
}

TEST_F(KqoAiTest, FollowingAPointOverTheMeshGoesRoundAWallAndStopsThere) {
    const Ref<SceneObject> wall = SceneObject::create("Parede");
    wall->transform()->setPosition({0, 1.5f, 5});
    wall->add<BoxCollider>()->setSize({10, 3, 1});
    // The same box as the collider above: the mesh leads the path round it, and the collider stops
    // a body that strays from the path.
    bakeMesh({{{0, 1.5f, 5}, {10, 3, 1}}});
    FollowPoint follow;
    const Vec3 goal{0, 0, 10};
    // A failed ASSERT returns from the lambda only, so the walk goes on and the test still ends as
    // failed.
    const Ref<Puppet> zombie = followed(follow, goal, [](Vec3 at) {
        ASSERT_TRUE(at.isFinite());
        // The wall spans x from -5 to 5 and z from 4.5 to 5.5. A capsule of radius 0.3 touching
        // its long side has its centre 0.8 m from z = 5, so 0.7 leaves 0.1 m for contact overlap.
        ASSERT_FALSE(std::abs(at.x) < 4.9f && std::abs(at.z - 5) < 0.7f)
            << "inside the wall at " << at.x << ", " << at.z;
    });
    EXPECT_TRUE(follow.IsStopedClosestToDestination());
    EXPECT_LT(distance(flat(zombie->Position()), goal), 2.3f);
}

TEST_F(KqoAiTest, TheShotConeNarrowsWithDistanceAndNeedsAClearLine) {
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    const Ref<SceneObject> target = body("Alvo", {0, 0, 10});
    frame();
    Attack& attack = patrol->Attack;
    attack.GunAttack.Shooting.ObstaclesLayer = kWalls;
    AIControlData control;
    // Gives the attack its target before the shot checks that follow.
    attack.Update(target, control);
    const Vec3 center = patrol->Center();
    // A point 10 m from the patrol's centre, turned about the vertical by the given angle; at 0 it
    // lies straight ahead.
    const auto aimedOff = [&](float degrees) {
        return center + Quat::angleAxis(degrees, Vec3::up()) * Vec3::forward() * 10;
    };
    EXPECT_FALSE(attack.TargetIsOnShotView(aimedOff(2))); // 10 m × 2° = 20 > 15
    // 10 m × 1° = 10, which is under 15.
    EXPECT_TRUE(attack.TargetIsOnShotView(aimedOff(1)));
    const Ref<SceneObject> wall = SceneObject::create("Parede");
    wall->transform()->setPosition({0, 1, 5});
    wall->add<BoxCollider>()->setSize({4, 3, 0.3f});
    frame();
    // At 0° the angle cannot be the reason, so only the wall, halfway along the line, can refuse
    // the shot.
    EXPECT_FALSE(attack.TargetIsOnShotView(aimedOff(0)));
}

TEST_F(KqoAiTest, SightSeesTheNearestLivingBodyInItsConeAndNothingWithoutLayers) {
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    const Ref<SceneObject> behind = body("Atras", {0, 0, -5});
    // Near is about 6.1 m away and Far about 12.2 m, both some 9.5° off forward but on opposite
    // sides, so neither hides the other. Behind is the closest at 5 m, but outside the cone until
    // it is widened.
    const Ref<SceneObject> near = body("Perto", {1, 0, 6});
    const Ref<SceneObject> far = body("Longe", {-2, 0, 12});
    // Standing still keeps these distances and angles valid through the whole test.
    patrol->MoveEnabled = false;
    run(0.6);
    EXPECT_FALSE(patrol->FieldOfView.HasCollidersInView()) << "the default masks see nothing";

    FieldOfView& view = patrol->FieldOfView;
    sees(view);
    // Scanning by hand gives the result at once, without waiting for the view's own update.
    view.Scan();
    ASSERT_TRUE(view.NearestColliderInView);
    EXPECT_EQ(view.NearestColliderInView->object(), near);
    near->get<KqoHealth>()->Kill();
    view.Scan();
    ASSERT_TRUE(view.NearestColliderInView);
    EXPECT_EQ(view.NearestColliderInView->object(), far);
    // The angle counts from forward to either side, so 180 takes in a body directly behind. At 5 m
    // that one is then nearer than Far.
    view.Angle = 180;
    view.Scan();
    EXPECT_EQ(view.NearestColliderInView->object(), behind);
    // Beyond its reach, a target once seen still counts as in view.
    view.Angle = 90;
    EXPECT_TRUE(view.IsOnView(far->get<Collider>()));
    far->get<KqoCharacterController>()->Teleport({0, 0, 40}, Vec3::forward());
    frame();
    EXPECT_TRUE(view.IsOnView(far->get<Collider>()));
    view.Enabled = false;
    // The view drops what it had seen on its next update after being switched off, so a frame has
    // to pass first.
    frame();
    EXPECT_FALSE(view.HasCollidersInView());
}

TEST_F(KqoAiTest, HearingVisitsTenSensorsAFrameAndKeepsToEachSoundsReach) {
    std::vector<Ref<Kqo_AI_Zombie>> zombies;
    std::vector<int> heard(25, 0);
    for (int i = 0; i < 25; ++i) {
        // A 5 by 5 grid with 2 m between neighbours: zombie 12 stands at (4, 0, 4), zombie 24 at
        // the corner (8, 0, 8).
        zombies.push_back(ai<Kqo_AI_Zombie>("Zumbi", {float(i % 5) * 2, 0, float(i / 5) * 2}));
        zombies.back()->MoveEnabled = false;
    }
    // The sensors join the manager during this frame; before it there may be no groups to look at.
    frame();
    for (int i = 0; i < 25; ++i)
        zombies[size_t(i)]->Hear.OnHear.add([&heard, i](Vec3, Ref<SceneObject>) { ++heard[size_t(i)]; });
    const Ref<Kqo_AIHearManager> manager = HearSensor::Manager();
    ASSERT_TRUE(manager);
    // At ten sensors to a group, 25 make groups of 10, 10 and 5.
    ASSERT_EQ(manager->_sensorsGroups.size(), 3u);
    EXPECT_EQ(manager->_sensorsGroups[2].size(), 5u);

    HearSensor::AddSoundSource({4, 0, 4}, 0, nullptr, nullptr);
    EXPECT_TRUE(manager->_sounds.empty()) << "a sound without reach is dropped";
    HearSensor::AddSoundSource({4, 0, 4}, 200, zombies[0]->object(), nullptr);
    // One group is visited per frame, so three frames take a sound past all 25 sensors once.
    frame(3);
    EXPECT_EQ(heard[0], 0) << "never its own sound";
    // Counting exact ones also catches a sound that reaches the same sensor twice.
    EXPECT_EQ(std::count(heard.begin() + 1, heard.end(), 1), 24);
    EXPECT_TRUE(manager->_sounds.empty()) << "dropped after one cycle";

    // A sound within its reach is heard; one just beyond it, not.
    std::fill(heard.begin(), heard.end(), 0);
    // Reach is measured from the zombie's centre, not its feet, so the two sounds are placed from
    // there, 1 cm to either side of the 3 m limit.
    const Vec3 ear = zombies[24]->Center();
    HearSensor::AddSoundSource(ear + Vec3{2.99f, 0, 0}, 3, nullptr, nullptr);
    frame(3);
    EXPECT_EQ(heard[24], 1);
    HearSensor::AddSoundSource(ear + Vec3{3.01f, 0, 0}, 3, nullptr, nullptr);
    frame(3);
    // Still 1 from the sound before: the one at 3.01 m added nothing.
    EXPECT_EQ(heard[24], 1);
}

TEST_F(KqoAiTest, StepsAreHeardAsFarAsTheGaitCarriesThemAndNotAtAllUnset) {
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    patrol->PatrolRandomlyIfNotHavePath = false;
    const Ref<SceneObject> walker = body("Andarilho", {0, 0, 6});
    const Ref<KqoTPS::FX::KqoFootstep> feet = walker->add<KqoTPS::FX::KqoFootstep>();
    const Ref<Kqo_AI_CharacterSoundSource> steps = walker->add<Kqo_AI_CharacterSoundSource>();
    frame(2);
    const RayHit ground{.point = {0, 0, 6}};
    // The footstep event is raised by hand, so the test depends neither on an animation nor on the
    // walker moving.
    feet->OnLeftFootHit.raise(ground);
    frame(2);
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::Patrol) << "unset reaches are silent";

    // The walker is 6 m from the patrol: a walking step carries 4 m and falls short, a running one
    // carries 12 m and arrives.
    steps->Sound = {.WalkingSoundDistance = 4, .RunningSoundDistance = 12, .WalkingCrouchedSoundDistance = 1};
    feet->OnRightFootHit.raise(ground);
    frame(2);
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::Patrol) << "a walk heard within 4 m only";
    walker->get<KqoCharacterController>()->IsRunning = true;
    feet->OnLeftFootHit.raise(ground);
    frame(2);
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::MovingToPossibleTargetPosition);
}

TEST(KqoAiEscape, OverlappingAreasMergeIntoOneWithTheStricterReactions) {
    // Bounds are given as centre and full size. The first box spans x from -2 to 2 and the third
    // from 2 to 4: they share only the face at x = 2, and that is enough to merge them. The
    // second, from 19 to 21, stays on its own.
    Escape::AreaList areas = {
        {Guid::NewGuid(),
         {.AreaBounds = {{0, 0, 0}, {4, 4, 4}},
          .Run = true,
          .EscapeOnlyIfOnView = true,
          .MaxViewAngle = 30,
          .ObstaclesLayer = 1}},
        {Guid::NewGuid(), {.AreaBounds = {{20, 0, 0}, {2, 2, 2}}}},
        {Guid::NewGuid(),
         {.AreaBounds = {{3, 0, 0}, {2, 2, 2}},
          .BlockGunAttacks = true,
          .EscapeOnlyIfOnView = false,
          .MaxViewAngle = 60,
          .ObstaclesLayer = 4}},
    };
    // Taken beforehand because the merge rewrites the list in place; the merged area must keep the
    // identifier of the first of its parts.
    const Guid first = areas[0].first;
    Escape::MergeAreas(areas);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].first, first);
    const EscapeAreaData& both = areas[0].second;
    EXPECT_EQ(both.AreaBounds.min(), Vec3(-2, -2, -2));
    EXPECT_EQ(both.AreaBounds.max(), Vec3(4, 2, 2));
    // Run comes from one area and BlockGunAttacks from the other: a reaction that either asks for
    // is kept.
    EXPECT_TRUE(both.Run && both.BlockGunAttacks);
    // Sight stays a condition only if both areas ask for it; here one does not, so he flees
    // without seeing it.
    EXPECT_FALSE(both.EscapeOnlyIfOnView);
    EXPECT_EQ(both.MaxViewAngle, 60);
    // The masks are joined: 1 | 4 = 5.
    EXPECT_EQ(both.ObstaclesLayer, 5u);
}

TEST_F(KqoAiTest, APatrolFleesTheAreaItIsInAndStopsShortOfOneAhead) {
    const auto fire = Kqo::KqoTag::Create("Fogo");
    const Ref<SceneObject> marker = SceneObject::create("Fogo");
    marker->transform()->setPosition({0, 0, 0});
    const Ref<Kqo_AIEscapeArea> area = marker->add<Kqo_AIEscapeArea>();
    area->AreaTag = fire;
    area->Size = 6;
    // Tag and size were set after the component was added to an active object. Switching the
    // object off and on enables the area again with both in place, and the count of 1 shows that
    // no earlier entry was left behind.
    marker->setActive(false);
    marker->setActive(true);
    EXPECT_EQ(Escape::RegisteredAreaCount(), 1);

    // The area reaches 3 m each way from the origin, so at x = 1 he starts inside it, facing its
    // nearest edge.
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {1, 0, 0}, Vec3::right());
    patrol->PatrolRandomlyIfNotHavePath = false;
    patrol->EscapeAreas._allowedAreas.push_back({.Name = "Fogo", .AreaTag = fire, .Run = true});
    const auto other = Kqo::KqoTag::Create("Outro");
    const Ref<SceneObject> ignored = SceneObject::create("Outra area");
    ignored->transform()->setPosition({-12, 0, 0});
    // This tag is not among his allowed areas, so he has no reaction to it.
    ignored->add<Kqo_AIEscapeArea>()->AreaTag = other;

    ASSERT_TRUE(runUntil([&] { return patrol->EscapeAreas.IsTryingEscape; }, 2));
    ASSERT_TRUE(runUntil([&] { return !patrol->EscapeAreas.IsInsideOfSomeEscapeArea; }, 6));
    EXPECT_GT(patrol->Position().x, 3);

    // Walking back towards it, he stops about a body's length short.
    const Ref<KqoTPS::AI::WaypointPath> path = SceneObject::create("Caminho")->add<KqoTPS::AI::WaypointPath>();
    // The point lies on the far side of the fire, so the straight way there from x > 3 leads
    // through the area.
    path->WaypointPathPositions = {{-8, 0, 0}};
    patrol->PatrolPath = path;
    run(5);
    EXPECT_GT(patrol->Position().x, 3);
    EXPECT_FALSE(patrol->EscapeAreas.IsInsideOfSomeEscapeArea);
}

TEST_F(KqoAiTest, UnknownModesAndStatesAreLoggedAndTheAiGoesOnWithoutThrowing) {
    const auto fire = Kqo::KqoTag::Create("Fogo");
    const Ref<SceneObject> marker = SceneObject::create("Fogo");
    const Ref<Kqo_AIEscapeArea> area = marker->add<Kqo_AIEscapeArea>();
    area->AreaTag = fire;
    area->Size = 6;
    marker->setActive(false);
    marker->setActive(true);
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {1, 0, 0}, Vec3::right());
    patrol->PatrolRandomlyIfNotHavePath = false;
    patrol->EscapeAreas._allowedAreas.push_back({.Name = "Fogo", .AreaTag = fire});
    // The bad mode is set only once he is fleeing, so that it meets an action already under way.
    ASSERT_TRUE(runUntil([&] { return patrol->EscapeAreas.IsTryingEscape; }, 2));
    patrol->NavigationSettings.Mode = NavigationModes(5);
    const Vec3 start = patrol->Position();
    run(1);
    // Each action says so once, in its navigation step, and stands.
    EXPECT_GE(takeLog(LogLevel::Error, "Invalid navigation mode."), 1);
    EXPECT_LT(distance(flat(patrol->Position()), flat(start)), 0.3f);
    EXPECT_TRUE(patrol->enabled());

    // A valid mode comes back first, so that the errors counted next come from the states alone.
    patrol->NavigationSettings.Mode = NavigationModes::Simple;
    patrol->CurrentState = Kqo_AI_PatrolCharacter::PatrolStates(9);
    const Ref<Kqo_AI_Zombie> zombie = ai<Kqo_AI_Zombie>("Zumbi", {-20, 0, 0});
    // The zombie needs a few frames to start before its state is overwritten.
    run(0.1);
    zombie->CurrentState = Kqo_AI_Zombie::ZombieState(9);
    run(0.5);
    // Exactly one message each, though half a second passes: the first update that meets the bad
    // state puts the AI back to patrolling, so the next finds a valid one.
    EXPECT_EQ(takeLog(LogLevel::Error, "Invalid patrol state."), 1);
    EXPECT_EQ(takeLog(LogLevel::Error, "Invalid option."), 1);
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::Patrol);
    EXPECT_EQ(zombie->CurrentState, Kqo_AI_Zombie::ZombieState::Patrolling);
}

TEST_F(KqoAiTest, ARepeatingSoundSourceSoundsAtMostOnceInItsMinimumTime) {
    const Ref<SceneObject> radio = SceneObject::create("Radio");
    const Ref<Kqo_AI_SoundSource> source = radio->add<Kqo_AI_SoundSource>();
    source->RepeatRate = 0.5f;
    source->MinRepeatTime = 1;
    const Ref<Kqo_AI_Zombie> zombie = ai<Kqo_AI_Zombie>("Zumbi", {2, 0, 0});
    zombie->MoveEnabled = false;
    frame();
    int heard = 0;
    // Only sounds that name the radio as their source are counted.
    zombie->Hear.OnHear.add([&](Vec3, Ref<SceneObject> from) { heard += from == radio ? 1 : 0; });
    run(4.05);
    EXPECT_GE(heard, 3);
    // With at least 1 s between sounds, 4.05 s has room for four; the lower bound of 3 allows for
    // a late first one.
    EXPECT_LE(heard, 4);
}

TEST_F(KqoAiTest, AnAreaFledOnlyOnSightIsFledOnlyWhenFacedAndSeen) {
    const EscapeAreaData area{.AreaBounds = {{0, 1, 10}, {4, 2, 4}},
                              .EscapeOnlyIfOnView = true,
                              .MaxViewAngle = 45,
                              .ObstaclesLayer = kWalls};
    EXPECT_TRUE(Escape::MustEscapeFromArea({0, 1, 0}, Vec3::forward(), area));
    EXPECT_FALSE(Escape::MustEscapeFromArea({0, 1, 0}, Vec3::back(), area)) << "his back to it";
    // Only the box is given here, so the sight condition keeps its default, off, and he must flee
    // even with his back turned.
    EXPECT_TRUE(Escape::MustEscapeFromArea({0, 1, 0}, Vec3::back(), {.AreaBounds = area.AreaBounds}));
    const Ref<SceneObject> wall = SceneObject::create("Parede");
    wall->transform()->setPosition({0, 1, 5});
    wall->add<BoxCollider>()->setSize({6, 3, 0.3f});
    frame();
    EXPECT_FALSE(Escape::MustEscapeFromArea({0, 1, 0}, Vec3::forward(), area)) << "a wall hides it";

    // A reaction that asks for sight within 1 degree is warned of, and still used.
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    const auto tag = Kqo::KqoTag::Create("Fogo");
    patrol->EscapeAreas._allowedAreas.push_back(
        {.Name = "Estreito", .AreaTag = tag, .EscapeOnlyIfOnView = true, .MaxViewAngle = 1});
    frame();
    Guid id = Guid::NewGuid();
    patrol->EscapeAreas.TryAddEscapeArea({{20, 0, 0}, {2, 2, 2}}, id, tag, false);
    // The message carries the entry's Name, which is how the faulty setting can be found among
    // several.
    EXPECT_EQ(takeLog(LogLevel::Warning, "have invalid Escape Area settings on Estreito"), 1);
    Bounds box;
    EXPECT_TRUE(patrol->EscapeAreas.TryGetArea(id, box));
    // An identifier that was never added answers false and leaves a warning; it does not throw.
    EXPECT_FALSE(patrol->EscapeAreas.CheckIfIsInsideEscapeArea(Guid::NewGuid()));
    EXPECT_EQ(takeLog(LogLevel::Warning, "maybe already removed?"), 1);
}

// A room walled all round is an island of the mesh: the path ends outside its wall, and that is where he arrives.
TEST_F(KqoAiTest, APointThatTheMeshCutsOffIsFollowedToTheNearestPlaceWithinReach) {
    // The room spans x from -4 to 4 and z from 8 to 16. The walls overlap at the corners, so no
    // gap is left for a path.
    const std::pair<Vec3, Vec3> walls[] = {{{0, 1.5f, 8}, {8, 3, 0.2f}},
                                           {{0, 1.5f, 16}, {8, 3, 0.2f}},
                                           {{-4, 1.5f, 12}, {0.2f, 3, 8}},
                                           {{4, 1.5f, 12}, {0.2f, 3, 8}}};
    for (const auto& [at, size] : walls) {
        const Ref<SceneObject> wall = SceneObject::create("Parede");
        wall->transform()->setPosition(at);
        wall->add<BoxCollider>()->setSize(size);
    }
    // The walls are written out one by one because an initializer_list cannot be made from an
    // array.
    bakeMesh({walls[0], walls[1], walls[2], walls[3]});
    FollowPoint follow;
    const Ref<Puppet> guard = followed(follow, {0, 0, 12});
    ASSERT_TRUE(follow.IsStopedClosestToDestination()) << "stuck at " << guard->Position().z;
    // Two destinations differ here: the goal's own place on the mesh lies inside the room, while
    // ReachableDestination() is where the path can really end, and he is measured against that
    // one.
    EXPECT_GT(follow.DestinationOnNavmesh.z, 8) << "the mesh goes on inside the room";
    EXPECT_LT(guard->Position().z, 8) << "outside the room's near wall";
    EXPECT_LT(distance(flat(guard->Position()), flat(follow.ReachableDestination())), 2.0f);
}

TEST_F(KqoAiTest, APatrolAttacksWhatItSeesKeepsAfterItThenSearchesWhereItWas) {
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    sees(patrol->FieldOfView);
    patrol->PatrolRandomlyIfNotHavePath = false;
    // Held in place, he cannot walk round the wall and see the target again while the 10 s run.
    patrol->MoveEnabled = false;
    const Ref<SceneObject> target = body("Alvo", {0, 0, 8});
    ASSERT_TRUE(runUntil([&] { return patrol->CurrentState == Kqo_AI_PatrolCharacter::PatrolStates::Attacking; }, 1));
    EXPECT_TRUE(patrol->IsAlert);

    const Ref<SceneObject> wall = SceneObject::create("Parede");
    wall->transform()->setPosition({0, 1.5f, 4});
    wall->add<BoxCollider>()->setSize({30, 3, 0.5f});
    run(9);
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::Attacking) << "kept for 10 s";
    // Nine seconds have passed, so these 2 s cover the moment at which the 10 s are over.
    ASSERT_TRUE(runUntil([&] { return !patrol->CurrentTarget(); }, 2));
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::MovingToPossibleTargetPosition);
    patrol->MoveEnabled = true;
    wall->setActive(false);
    // The target goes some 57 m away before he sets off, so that he reaches an empty spot and has
    // to search.
    target->get<KqoCharacterController>()->Teleport({40, 0, 40}, Vec3::forward());
    ASSERT_TRUE(runUntil(
        [&] { return patrol->CurrentState == Kqo_AI_PatrolCharacter::PatrolStates::SearchingForLostTarget; }, 10));
    ASSERT_TRUE(runUntil([&] { return patrol->CurrentState == Kqo_AI_PatrolCharacter::PatrolStates::Patrol; }, 31));

    // A sound heard while patrolling sends him there; one heard while attacking changes nothing.
    int told = 0;
    patrol->OnHear.add([&](Vec3, Ref<SceneObject>) { ++told; });
    HearSensor::AddSoundSource(patrol->Center() + Vec3{5, 0, 0}, 10, nullptr, nullptr);
    frame(2);
    EXPECT_EQ(patrol->CurrentState, Kqo_AI_PatrolCharacter::PatrolStates::MovingToPossibleTargetPosition);
    patrol->CurrentState = Kqo_AI_PatrolCharacter::PatrolStates::Attacking;
    // Called directly, past the sensor, to test the handler's own check of the state. The count
    // stays at the 1 from the sound before.
    patrol->OnHearSomething({1, 0, 1}, nullptr);
    EXPECT_EQ(told, 1);
}

TEST_F(KqoAiTest, AHitTurnsAnIdleAiToTheBlowForItsTime) {
    const Ref<Kqo_AI_PatrolCharacter> patrol = ai<Kqo_AI_PatrolCharacter>("Guarda", {0, 0, 0});
    patrol->PatrolRandomlyIfNotHavePath = false;
    run(0.2);
    const Ref<KqoHealth> health = patrol->Character->CharacterHealth;
    // A blow may come without a direction; a zero vector gives nothing to turn to, so it must not
    // start the look.
    health->DoDamage({.Damage = 1, .HitDirection = {}});
    frame();
    EXPECT_FALSE(patrol->DamageDetector.IsLookinToDamageDirection()) << "no direction, no turn";
    health->DoDamage({.Damage = 1, .HitDirection = {1, 0, 0}});
    frame(2);
    EXPECT_TRUE(patrol->DamageDetector.IsLookinToDamageDirection());
    run(3);
    // This blow comes about 3 s into the first one's 5 s and starts the time anew. At 4.5 s from
    // here the first would have run out 2.5 s before.
    health->DoDamage({.Damage = 1, .HitDirection = {1, 0, 0}});
    run(4.5);
    EXPECT_TRUE(patrol->DamageDetector.IsLookinToDamageDirection()) << "5 s from the second blow";
    // He faces along HitDirection as it was given, to within about 26 degrees, since cos 26° is
    // roughly 0.9.
    EXPECT_GT(dot(patrol->Forward(), Vec3::right()), 0.9f);
    // That makes 5.5 s since the second blow, past its 5.
    run(1);
    EXPECT_FALSE(patrol->DamageDetector.IsLookinToDamageDirection());
}

TEST_F(KqoAiTest, AZombieRunsAtWhatItSeesAndStrikesWithinReach) {
    const Ref<Kqo_AI_Zombie> zombie = ai<Kqo_AI_Zombie>("Zumbi", {0, 0, 0});
    sees(zombie->FieldOfView);
    zombie->PatrolRandomlyIfNotHavePath = false;
    const Ref<SceneObject> target = body("Alvo", {0, 0, 6});
    ASSERT_TRUE(runUntil([&] { return zombie->Control.IsAttacking; }, 8));
    // Reach is measured flat, from the zombie's centre to the nearest point of the target's
    // surface, not from centre to centre.
    const float gap = Vec3(flat(target->get<Collider>()->closestPoint(zombie->Center()) - zombie->Center())).length();
    EXPECT_LT(gap, 0.9f);
    EXPECT_EQ(zombie->CurrentState, Kqo_AI_Zombie::ZombieState::Attacking);
    // Dead, it is no longer seen: the zombie searches where it fell, then wanders again after 15 s.
    target->get<KqoHealth>()->Kill();
    ASSERT_TRUE(runUntil([&] { return zombie->CurrentState == Kqo_AI_Zombie::ZombieState::SearhLastTarget; }, 3));
    EXPECT_TRUE(runUntil([&] { return zombie->CurrentState == Kqo_AI_Zombie::ZombieState::Patrolling; }, 16));
}

TEST_F(KqoAiTest, TheAlertMarkerGrowsInAFifthOfASecondAndIsGoneAfterOne) {
    const Ref<Kqo_AI_Zombie> zombie = ai<Kqo_AI_Zombie>("Zumbi", {0, 0, 0});
    zombie->MoveEnabled = false;
    const Ref<SceneObject> mark = SceneObject::create("Alerta", zombie->object().get());
    mark->transform()->setLocalPosition({0, 2.3f, 0});
    const Ref<SceneObject> sprite = SceneObject::create("Sprite", mark.get());
    // This scale is set before the sprite is handed over, because it is the full size to which the
    // marker later grows.
    sprite->transform()->setLocalScale({0.4f, 0.4f, 0.4f});
    const Ref<MeshRenderer> renderer =
        MeshRenderer::addTo(*sprite, primitives::quad(), {Material::unlit("Alerta", Color::white())});
    const Ref<KqoTPS::AI::Vfx::Kqo_AiAlert> alert = mark->add<KqoTPS::AI::Vfx::Kqo_AiAlert>();
    alert->SetAlertSprite(renderer);
    frame(2);
    EXPECT_EQ(sprite->transform()->localScale().y, 0);
    zombie->OnZombieHear({3, 0, 0}, nullptr);
    run(0.1);
    // Halfway through the 0.2 s, the height is half of 0.4. The tolerance covers a frame more or
    // less, each adding about 0.033.
    EXPECT_NEAR(sprite->transform()->localScale().y, 0.2f, 0.05f);
    run(0.12);
    EXPECT_NEAR(sprite->transform()->localScale().y, 0.4f, 1e-4f);
    zombie->OnZombieHear({3, 0, 0}, nullptr); // does not extend it
    // This ends about 1.07 s after the first sound. Had the second one, at 0.22 s, restarted the
    // time, the marker would still show until 1.22 s.
    run(0.85);
    EXPECT_FALSE(alert->IsShowingAlert());
    EXPECT_EQ(sprite->transform()->localScale().y, 0);

    zombie->Character->CharacterHealth->Kill();
    // No frame runs between the death and this call, so DoAlert() has to check the health itself.
    alert->DoAlert();
    EXPECT_FALSE(alert->IsShowingAlert()) << "the dead show none";
}

} // namespace
