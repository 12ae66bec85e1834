// The humanoid kit's NPCs: waypoint groups and claims, walking the navigation mesh, and hunting whoever shoots them.
#include "KitBlocks.h"
#include "content/kits/PelvraContent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidInventory.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/WeaponBase.h"
#include "game/kits/pelvra/npc/NpcBehaviour.h"
#include "game/kits/pelvra/npc/Waypoint.h"
#include "support/GameTest.h"

namespace {

using namespace Pelvra::Npc;
using Pelvra::Player::HumanoidCore;
using AITarget = NpcBehaviour::AITarget;

/// Wide flat ground with a navigation mesh over its middle 100 m, in area 0.
class PelvraNpcTest : public GameTest {
protected:
    // The floor's top is at y 0 and the mesh lies on it, made of two triangles that share a
    // diagonal. The mesh is baked from this square alone, so blocks added later are solid to
    // bodies but unknown to paths, and a point further out than 50 m has no mesh under it.
    PelvraNpcTest() {
        block("Chao", {0, -1, 0}, {200, 2, 200});
        NavGeometry geometry;
        const Vec3 corners[] = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}};
        const uint32_t indices[] = {0, 1, 2, 0, 2, 3};
        geometry.addTriangles(corners, indices, 0);
        SceneObject::create("Malha")->add<NavSurface>()->setMesh(
            NavMesh::bake(geometry, {.agentRadius = 0.45f, .agentHeight = 1.8f, .cellSize = 0.25f}));
    }

    static Ref<SceneObject> block(const char* name, Vec3 centre, Vec3 size, const char* tag = nullptr) {
        return kitBlock(name, centre, size, tag);
    }

    // The points are named and placed before the group is added, so it finds them complete and its
    // list is filled by the time it is returned.
    static Ref<WaypointGroup> group(std::initializer_list<std::pair<const char*, Vec3>> points) {
        const Ref<SceneObject> object = SceneObject::create("Ronda");
        for (const auto& [name, at] : points) SceneObject::create(name, object.get())->transform()->setPosition(at);
        return object->add<WaypointGroup>();
    }

    // Runs one frame before handing the brain over, in which it chooses a group and claims its
    // first point. A test that wants him on his rounds must therefore make the group first.
    static Ref<NpcBehaviour> npc(Vec3 at) {
        const Ref<SceneObject> kind = Resources::loadTemplate(std::string(content::pelvra::kNpcPath) + "/seu-ze");
        const Ref<NpcBehaviour> brain = clone(kind.get(), at, Quat::identity())->get<NpcBehaviour>();
        frame();
        return brain;
    }

    /// The kit's player, standing still with nobody at the keys.
    static Ref<HumanoidCore> player(Vec3 at) {
        // No frame is run here, unlike in npc(), so the caller decides when he first updates.
        const Ref<SceneObject> kind = Resources::loadTemplate(content::pelvra::kCharacterPath);
        const Ref<SceneObject> root = clone(kind.get(), at, Quat::identity());
        root->get<Pelvra::Player::ThirdPersonControls>()->setEnabled(false);
        return root->get<HumanoidCore>();
    }

    /// A pistol of ten rounds and twenty spare that does one point of harm a shot, for the character to carry.
    static Ref<Pelvra::Weapon::WeaponBase> arm(const HumanoidCore& core) {
        const Ref<SceneObject> gun = SceneObject::create("Pistola de treino");
        const Ref<SceneObject> body = SceneObject::create("Arma", gun.get());
        for (const char* part : {"Barrel", "LeftHand", "RightHand"}) SceneObject::create(part, body.get());
        const Ref<Pelvra::Weapon::WeaponBase> weapon = gun->add<Pelvra::Weapon::WeaponBase>();
        weapon->weaponSettings.weapon = "Pistola de treino";
        weapon->weaponSettings.maxInClipBullets = 10;
        weapon->weaponSettings.currentAmmo = 10;
        weapon->weaponSettings.reloadBullets = 20;
        weapon->weaponSettings.fireRate = 0.3f;
        weapon->weaponSettings.reloadTime = 1;
        // Ten rounds and twenty spare at one point each come to 30, so firing the whole gun cannot
        // use up the 100 health of the one it is aimed at.
        weapon->weaponSettings.damage = 1;
        core.humanoidInventory->AddWeapon(weapon);
        return weapon;
    }

    // Sets both the model and the body, so that neither is left at the old place to pull the other
    // back, and clears the velocity so that he does not carry on with the motion he had.
    static void moveTo(HumanoidCore& core, Vec3 at) {
        core.transformToRotate->setPosition(at);
        core.rb->setPosition(at);
        core.rb->setVelocity({});
    }

    // Gives an empty name when there is no next point, so a failed comparison prints instead of
    // dereferencing null.
    static std::string nameOf(const NpcBehaviour& brain) {
        return brain.waypointAi.nextWaypoint ? brain.waypointAi.nextWaypoint->object()->name() : "";
    }
};

TEST_F(PelvraNpcTest, WaypointsGoInNameOrderAndTwoNpcsNeverHeadForTheSameOne) {
    // The last point, at x 500, is far off the mesh, which ends at 50. In text order the names run
    // 1, 10, 2, 3.
    group({{"Ponto 2", {10, 0, 0}}, {"Ponto 10", {0, 0, 10}}, {"Ponto 1", {-10, 0, 0}}, {"Ponto 3", {500, 0, 0}}});
    const Ref<NpcBehaviour> first = npc({0, 0, -5});
    EXPECT_EQ(nameOf(*first), "Ponto 1");
    ASSERT_TRUE(first->hasNavMeshPath);
    // Names compare as text, and the one that no path reaches is skipped.
    for (const char* expected : {"Ponto 10", "Ponto 2", "Ponto 1"}) {
        // From Ponto 2 the next in order is the unreachable Ponto 3, so the last of these calls
        // wraps round to Ponto 1.
        first->NextWaypoint();
        EXPECT_EQ(nameOf(*first), expected);
    }

    // The loop has left the first on Ponto 1, so the second goes on to the next name in text
    // order.
    const Ref<NpcBehaviour> second = npc({0, 0, -6});
    EXPECT_EQ(nameOf(*second), "Ponto 10") << "the first's claim is skipped";
    // Three points can be reached and two are claimed at a time, so there is one free for whoever
    // moves. The check follows each single call, as a clash could otherwise be undone by the
    // other's turn.
    for (int turn = 0; turn < 4; ++turn) {
        first->NextWaypoint();
        EXPECT_NE(nameOf(*first), nameOf(*second));
        second->NextWaypoint();
        EXPECT_NE(nameOf(*first), nameOf(*second));
    }
}

TEST_F(PelvraNpcTest, AGroupFollowsItsChildrenAndItsGuidesMarkThem) {
    const Ref<WaypointGroup> round = group({{"A", {1, 0, 0}}, {"B", {2, 0, 0}}, {"C", {3, 0, 0}}});
    ASSERT_EQ(round->waypoints.size(), 3u);
    std::vector<Pelvra::Core::GuideSphere> spheres;
    round->EditorGuides(spheres);
    ASSERT_EQ(spheres.size(), 3u);
    // The guides come in the order of the children, so index 1 is B, at x 2.
    EXPECT_EQ(spheres[1].centre, (Vec3{2, 0, 0}));
    EXPECT_EQ(spheres[1].radius, 0.5f);
    EXPECT_EQ(spheres[1].color, (Color{1, 0, 1, 1}));

    destroyNow(round->transform()->child(0)->object().get());
    frame();
    EXPECT_EQ(round->waypoints.size(), 2u) << "a removed child rebuilds the list at once";
    // Two old entries, B and C, and then all three children, B, C and D, make the five expected
    // after one frame.
    SceneObject::create("D", round.get());
    frame();
    EXPECT_EQ(round->waypoints.size(), 5u) << "for a frame the old entries, then every child";
    frame();
    EXPECT_EQ(round->waypoints.size(), 3u) << "and the next frame the children alone";
    EXPECT_TRUE(round->transform()->child(2)->get<Waypoint>()) << "a child without one is given one";

    // The NPC's own guide sits one unit up and one unit ahead of his model, along the model's axes
    // and not the world's.
    const Ref<NpcBehaviour> brain = npc({4, 0, 4});
    const Ref<Transform> model = brain->humanoidCore->transformToRotate;
    EXPECT_TRUE(isNear(brain->EditorGuide().centre, model->position() + model->up() + model->forward(), 1e-4f));
}

TEST_F(PelvraNpcTest, AnEmptyGroupScoresNoughtAndAGroupOfOneGivesNoDestination) {
    group({{"Ponto 1", {10, 0, 0}}, {"Ponto 2", {-10, 0, 0}}});
    // Made beside a group with two reachable points, and still the one he picks: with no points it
    // has no distance to count against it.
    const Ref<WaypointGroup> empty = SceneObject::create("Vazia")->add<WaypointGroup>();
    const Ref<NpcBehaviour> brain = npc({0, 0, 0});
    EXPECT_EQ(brain->waypointAi.waypoints, empty);
    EXPECT_FALSE(brain->hasNavMeshPath);
    // A second is long enough for a walk to show in his speed, had he set off anywhere.
    run(1);
    EXPECT_LT(brain->curSpeed, 0.1f) << "with nowhere to go he stands";

    // Put in by hand in place of the empty group. Its one point can be reached, yet NextWaypoint
    // reports failure, since there is no other point to go on to.
    brain->waypointAi.waypoints = group({{"So um", {5, 0, 5}}});
    frame();
    EXPECT_FALSE(brain->NextWaypoint());
}

TEST_F(PelvraNpcTest, HePatrolsOverTheMeshRoundAnotherNpcAndReplansWhenStuck) {
    group({{"Ponto 1", {0, 0, 12}}, {"Ponto 2", {0, 0, -12}}});
    // He starts on Ponto 2 and claims Ponto 1, which is first by name, so the other NPC made below
    // can only claim Ponto 2.
    const Ref<NpcBehaviour> walker = npc({0, 0, -12});
    // One standing in his way, with its obstacle on: his path bends round it.
    const Ref<NpcBehaviour> standing = npc({0, 0, 0});
    standing->aiType = AITarget::Idle;
    standing->navMeshObstacle->setEnabled(true);
    // It stands, so its claim goes.
    standing->waypointAi.nextWaypoint->isOccupied = false;
    // Two points shared by two NPCs leave none spare: while this claim stood, the walker would
    // have nowhere to go after Ponto 1.
    standing->waypointAi.nextWaypoint->occupiedBy = nullptr;
    // Planned again by hand, because his first path was made before the obstacle was switched on.
    walker->SetAgentDestination(Vec3{0, 0, 12}, true);
    // Over open ground a straight path has just its two ends, so a third corner shows that it
    // bends.
    ASSERT_GT(walker->navMeshPath.corners.size(), 2u);
    // The name changes to Ponto 2 once he has arrived at Ponto 1, which makes it the sign of
    // arrival at z 12.
    EXPECT_TRUE(runUntil([&] { return nameOf(*walker) == "Ponto 2"; }, 20))
        << "he reached the far point, at " << walker->humanoidCore->transformToRotate->position().z;
    EXPECT_TRUE(runUntil([&] { return nameOf(*walker) == "Ponto 1"; }, 20)) << "and came back";

    // Walking into a wall that the mesh knows nothing of, he stops dead and plans again to his next point.
    const Ref<SceneObject> wall = block("Muro", {0, 1, 6}, {10, 2, 0.4f});
    const Ref<Transform> model = walker->humanoidCore->transformToRotate;
    // Puts him in front of the wall, whose near face is at 6 - 0.2 = 5.8, with his goal at z 12 on
    // its far side.
    moveTo(*walker->humanoidCore, {0, 0, 4});
    walker->SetAgentDestination(Vec3{0, 0, 12}, true);
    const std::string before = nameOf(*walker);
    // He cannot arrive, so a new name here can only come from his giving up on the point he is
    // stuck short of.
    EXPECT_TRUE(runUntil([&] { return nameOf(*walker) != before; }, 10));
    EXPECT_LT(model->position().z, 6) << "never through the wall";
    EXPECT_TRUE(model->rotation().isFinite());
    (void)wall;
}

TEST_F(PelvraNpcTest, ALedgeJumpAtTheLastCornerEndsThePathRatherThanRunningPastIt) {
    // No group is made, so he has no rounds of his own and the path given below is the only one he
    // follows.
    const Ref<NpcBehaviour> brain = npc({0, 0, 0});
    // Its top 2.5 m up, just where the probe ahead of him looks.
    block("Borda", {0, 1.25f, 0.9f}, {2, 2.5f, 0.8f}, "Climbable");
    // With a single corner, index 0 is both the first and the last. Moving on by one for the jump
    // would make the index 1, outside the list.
    NavPath one;
    one.status = NavPath::Status::Complete;
    one.corners = {{0, 0, 3}};
    brain->SetNavMeshPath(&one);
    // Checked before any frame has run, so that the end reported below is brought about by the
    // jump.
    EXPECT_FALSE(brain->AtNavMeshPathEnd());
    frame(3);
    // The end of the path is told by other means than the index, which stays on the last corner
    // and can still be used to read the list.
    EXPECT_EQ(brain->currentCorner, 0);
    EXPECT_TRUE(brain->AtNavMeshPathEnd());
    EXPECT_TRUE(brain->humanoidCore->transformToRotate->position().isFinite());
}

TEST_F(PelvraNpcTest, ATargetWithoutACoreIsDroppedAndOneInsideACharacterIsFound) {
    group({{"Ponto 1", {10, 0, 0}}, {"Ponto 2", {-10, 0, 0}}});
    const Ref<NpcBehaviour> brain = npc({0, 0, 0});
    // A bare object with no HumanoidCore on it or above it, so there is nobody to hunt: the target
    // is refused and his mode stays as it was.
    const Ref<SceneObject> lamp = SceneObject::create("Poste");
    brain->SetTarget(lamp);
    EXPECT_EQ(brain->aiType, AITarget::Waypoints);
    EXPECT_FALSE(brain->GetTarget());
    frame(5);
    EXPECT_TRUE(brain->hasNavMeshPath) << "back on his rounds";

    const Ref<HumanoidCore> shooter = player({0, 0, 8});
    // The model is handed over, not the root that carries the core, because a ray that hits the
    // character may well report a part inside it.
    brain->SetTarget(shooter->transformToRotate->object());
    EXPECT_EQ(brain->aiType, AITarget::Target);
    EXPECT_EQ(brain->targetHumanoid, shooter) << "found on the model's parent";
    EXPECT_TRUE(brain->humanoidCore->isRunning);
}

TEST_F(PelvraNpcTest, AShotNpcDrawsFiresWithinTenKeepsFiringToThirteenAndGivesUpAtFifty) {
    group({{"Ponto 1", {30, 0, -30}}, {"Ponto 2", {-30, 0, -30}}});
    // He stands 30 m from the player: inside the 50 m at which he gives up, but far outside the 10
    // m at which he fires, so he has to close in first.
    const Ref<NpcBehaviour> brain = npc({0, 0, -20});
    arm(*brain->humanoidCore);
    const Ref<HumanoidCore> shooter = player({0, 0, 10});
    HumanoidCore& core = *brain->humanoidCore;
    // The player's shot hits him, and he turns on the player.
    const Ref<Pelvra::Weapon::WeaponBase> gun = arm(*shooter);
    RayHit hit;
    // Only the collider is filled in. HandleHit is called directly, so the hit does not depend on
    // aim; who fired is known from the weapon, which the player carries.
    hit.collider = core.capsuleCollider;
    gun->HandleHit(hit);
    EXPECT_EQ(brain->GetTarget(), shooter->transformToRotate->object());
    // 100 less the pistol's one point.
    EXPECT_EQ(brain->humanoidHealth->GetHealth(), 99);

    ASSERT_TRUE(runUntil([&] { return brain->wasShooting; }, 20));
    EXPECT_LT(brain->distanceToTarget, 10);
    EXPECT_GT(brain->distanceToTarget, 8) << "it stopped to fire as soon as it could";
    EXPECT_TRUE(core.equippedWeapon);
    // A clip below its ten rounds shows that shots really left the gun, beyond the flag that says
    // he is shooting.
    EXPECT_TRUE(runUntil([&] { return core.currentWeapon->weaponSettings.currentAmmo < 10; }, 3));
    const Ref<Pelvra::Player::HumanoidHealth> life = shooter->get<Pelvra::Player::HumanoidHealth>();
    EXPECT_TRUE(runUntil([&] { return life->GetHealth() < 100; }, 3)) << "its shots are aimed at him";

    const Vec3 npcAt = core.transformToRotate->position();
    // Beyond the 10 m at which he starts but short of the 13 m at which he stops. Were there one
    // limit for both, he would switch on and off at its edge.
    moveTo(*shooter, npcAt + Vec3{0, 0, 12});
    run(0.5);
    EXPECT_TRUE(brain->wasShooting) << "12 m is within its lost distance";
    // Past 13 m he stops firing but keeps his target, which he loses only beyond 50 m.
    moveTo(*shooter, npcAt + Vec3{0, 0, 14});
    frame(2);
    EXPECT_FALSE(brain->wasShooting);
    EXPECT_EQ(brain->aiType, AITarget::Target) << "it follows";

    moveTo(*shooter, npcAt + Vec3{0, 0, 55});
    // Held in place, so that the distance changes only by what the NPC does.
    shooter->rb->setKinematic(true);
    frame(2);
    EXPECT_EQ(brain->aiType, AITarget::Waypoints);
    EXPECT_FALSE(brain->GetTarget());
    EXPECT_FALSE(core.isRunning) << "back on his rounds he walks";
    EXPECT_FALSE(core.equippedWeapon) << "with his pistol put away";

    // Taken up again, it lets go when the target dies and walks its rounds.
    moveTo(*shooter, npcAt + Vec3{0, 0, 20});
    // At 20 m he follows without firing, so the player's death below comes from Kill and not from
    // a shot.
    brain->SetTarget(shooter->transformToRotate->object());
    frame(2);
    // Nothing tells the brain directly; it has to notice the death by itself within the next two
    // frames.
    shooter->get<Pelvra::Player::HumanoidHealth>()->Kill();
    frame(2);
    EXPECT_EQ(brain->aiType, AITarget::Waypoints);
    EXPECT_FALSE(brain->GetTarget());
    EXPECT_TRUE(brain->waypointAi.nextWaypoint);
}

TEST_F(PelvraNpcTest, AnUnarmedNpcStrikesWithinOnePointTwoAndStopsAtTwoPointTwo) {
    // No group and no gun: he has no rounds to walk and only his fists to use.
    const Ref<NpcBehaviour> brain = npc({0, 0, 0});
    const Ref<HumanoidCore> target = player({0, 0, 5});
    // A kinematic target is not shoved along by the one who walks into him, so the distance stays
    // the NPC's own doing.
    target->rb->setKinematic(true);
    brain->SetTarget(target->transformToRotate->object());
    ASSERT_TRUE(runUntil([&] { return brain->wasAttacking; }, 10));
    EXPECT_LT(brain->distanceToTarget, 1.2f);
    EXPECT_FALSE(brain->humanoidCore->equippedWeapon);
    // His blows land: one who stands still is beaten down, not punched forever to no effect.
    const Ref<Pelvra::Player::HumanoidHealth> health = target->get<Pelvra::Player::HumanoidHealth>();
    ASSERT_TRUE(health);
    EXPECT_TRUE(runUntil([&] { return health->GetHealth() < 100; }, 3));

    const Vec3 npcAt = brain->humanoidCore->transformToRotate->position();
    // The direction from the NPC to the target, level and of length one, so the moves below change
    // how far off the target is and not which way he lies.
    const Vec3 away = (target->transformToRotate->position() - npcAt).flat().normalized();
    // Two metres is more than the 1.2 at which he begins and less than the 2.2 at which he stops,
    // so he goes on striking.
    moveTo(*target, npcAt + away * 2);
    frame(2);
    EXPECT_TRUE(brain->wasAttacking);
    // 2.4 m is past the 2.2 limit, and the two frames are all he needs to notice.
    moveTo(*target, npcAt + away * 2.4f);
    frame(2);
    EXPECT_FALSE(brain->wasAttacking);
}

TEST_F(PelvraNpcTest, KilledHeGoesIdleKeepsHisClaimAndThinksNoMore) {
    group({{"Ponto 1", {10, 0, 0}}, {"Ponto 2", {-10, 0, 0}}});
    const Ref<NpcBehaviour> brain = npc({0, 0, 0});
    run(1);
    // Kept from before his death, so the checks below look at the same waypoint whatever becomes
    // of the brain's own reference.
    const Ref<Waypoint> claimed = brain->waypointAi.nextWaypoint;
    ASSERT_TRUE(claimed);
    brain->humanoidHealth->Kill();
    EXPECT_EQ(brain->aiType, AITarget::Idle);
    // The brain writes this as it thinks. Taken just after the kill, it would change within two
    // seconds if the brain still ran.
    const Vec3 before = brain->previousPosition;
    run(2);
    EXPECT_EQ(brain->previousPosition, before) << "a dead NPC's brain does nothing";
    EXPECT_TRUE(claimed->isOccupied) << "death does not release the claim";
    EXPECT_EQ(claimed->occupiedBy, brain->object());
}

TEST_F(PelvraNpcTest, TurningTowardsAPointStraightAboveOrOnHimLeavesHisHeadingAlone) {
    const Ref<NpcBehaviour> brain = npc({0, 0, 0});
    const Ref<Transform> model = brain->humanoidCore->transformToRotate;
    const Quat before = model->rotation();
    // None of these offsets has a level part: straight up, straight down and zero. A heading made
    // by normalising such a direction would divide by zero.
    for (const Vec3 offset : {Vec3{0, 5, 0}, Vec3{0, -3, 0}, Vec3{}}) {
        brain->RotateTowards(model->position() + offset);
        EXPECT_TRUE(model->rotation().isFinite());
        // A quaternion and its negative are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(dot(model->rotation(), before)), 1, 1e-4f);
    }
}

} // namespace
