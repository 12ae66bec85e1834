/*
 * Drives real cars through hits, repairs, saves and loads, and checks what the damage code leaves
 * on meshes, zones, panels, wheels, lamps, engine and display. Contacts are mostly made by hand
 * and passed straight to the damage part, then frames are run so that its effects reach the
 * meshes. Two kinds of car are used: a plain one that is dented and repaired directly, and a fully
 * fitted one whose solver builds soft-body islands over several physics steps and springs back
 * over time. Tests of the second kind must wait for the islands before they hit the car. The
 * deformation budget is shared by all cars, so overrides set on it are put back.
 */
#include "CarTest.h"

#include "content/cars/driving/CarDamage.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiGroup.h"
#include "game/car/Vekt_Events.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/damage/display/Vekt_SportyDamageUI.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/world/lights/vehicle/LampadaDeVeiculo.h"
#include "game/world/lights/vehicle/LuzesDoCarro.h"

namespace {

using Zone = Vekt_DamageZone;
using Route = Vekt_Damage::RepairRoute;

// Everything here works on the fixture's current car, so a test that points car at another vehicle
// also redirects the hits and measurements.
class DamageTest : public CarTest {
protected:
    Ref<Vekt_Damage> damage() const { return car->Damage(); }

    /// A contact at a point in the car's space, with an impulse in N·s.
    void hit(Vec3 local, float impulse) {
        // The normal points from the contact back towards the car's origin, so a hit on the nose
        // pushes rearwards wherever the car stands or faces.
        const ContactPoint point{car->transform()->transformPoint(local),
                                 -car->transform()->transformDirection(local).normalized()};
        Contact contact;
        contact.impulse = Vec3(0, 0, impulse);
        // The span only borrows the local point, so the contact is good for the length of this
        // call and no longer.
        contact.points = std::span(&point, 1);
        damage()->OnCollision(contact);
    }

    /// The farthest any vertex of the body has moved from its rest place.
    float deepestDent() const {
        // Stays 0 when there are no mesh arrays to compare, which makes an undented car read as
        // having no dent.
        float deepest = 0;
        for (size_t i = 0; i < damage()->damagedMeshData.size(); ++i)
            for (size_t v = 0; v < damage()->damagedMeshData[i].meshVerts.size(); ++v)
                deepest = std::max(
                    deepest,
                    (damage()->damagedMeshData[i].meshVerts[v] - damage()->originalMeshData[i].meshVerts[v]).length());
        return deepest;
    }

    // Gives the first part of that type, or null when the car has none, so callers assert the
    // result before using it.
    Ref<Vekt_DetachablePart> part(Vekt_DetachablePart::DetachablePartType type) const {
        for (const Ref<Vekt_DetachablePart>& each : damage()->parts)
            if (each->partType == type) return each;
        return nullptr;
    }

    // The distance runs to the middle of the wall, which is 1 thick, so its near face stands half
    // a unit closer. The wall is moved but not turned, so it lies square across the path of a car
    // facing along the world's z axis.
    Ref<BoxCollider> wallAhead(float distance) {
        const Ref<BoxCollider> wall = SceneObject::create("Wall")->add<BoxCollider>();
        wall->setSize({30, 6, 1});
        wall->transform()->setPosition(position() + car->transform()->forward() * distance + Vec3(0, 1, 0));
        return wall;
    }
};

TEST_F(DamageTest, AWallHitLeavesALastingDentNoDeeperThanTheLimit) {
    spawn("vizoduvo");
    int damaged = 0;
    Vekt_Events::OnVektDamaged.add(this, [&](Ref<Vekt_CarController>) { ++damaged; });
    wallAhead(25);
    drive({.throttleInput = 1});
    // Waits for the crash itself instead of a fixed time, because the moment of impact depends on
    // how fast the car gathers speed.
    ASSERT_TRUE(runUntil([&] { return damage()->GetZoneHealth(Zone::Front) < 1; }, 15));
    drive({});
    run(2);
    EXPECT_GT(damaged, 0);
    EXPECT_GT(deepestDent(), 0.05f);
    // The small allowance covers rounding when a vertex has been pushed right up to the limit.
    EXPECT_LE(deepestDent(), 0.75f + 1e-4f);
    EXPECT_EQ(damage()->GetZoneHealth(Zone::Rear), 1);
    EXPECT_GT(damage()->GetOverallDamageRatio(), 0);
    // What is on the mesh is the dent.
    const Ref<MeshRenderer> body = damage()->meshFilters.front();
    EXPECT_EQ(body->mesh()->positions(), damage()->damagedMeshData.front().meshVerts);
}

TEST_F(DamageTest, ImpulsesAreScaledCappedAndSortedIntoZones) {
    spawn("vizoduvo");
    std::vector<std::pair<int, float>> raised;
    Vekt_Events::OnVektZoneDamaged.add(
        this, [&](Ref<Vekt_CarController>, int zone, float health) { raised.emplace_back(zone, health); });
    // Just under the smallest impulse that counts: no event is raised and the car still passes as
    // repaired.
    hit({0, 0.5f, 2}, 3749);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(damage()->repaired);

    hit({0, 0.5f, 2}, 75000 * 3); // counts as 10
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, int(Zone::Front));
    // Getter and event speak in fractions while zoneHealth runs from 0 to 100. The cap costs 30
    // points, so 100 falls to 70 and is reported as 0.7; the 7500 hits below cost 3 points each.
    EXPECT_NEAR(raised[0].second, 0.7f, 1e-6f);
    EXPECT_EQ(damage()->GetZoneHealth(Zone::Rear), 1);

    // The points sit close to the borders between zones. The first is 1 to the side and 1.01
    // forward and still counts as Front; the last two are farther out sideways than along the car,
    // so they go to the sides.
    const struct {
        Vec3 local;
        Zone zone;
    } cases[] = {{{1, 0.5f, 1.01f}, Zone::Front},
                 {{1, 0.5f, -1.01f}, Zone::Rear},
                 {{1.2f, 0.5f, 0.3f}, Zone::Right},
                 {{-1.2f, 0.5f, -0.3f}, Zone::Left}};
    for (const auto& each : cases) {
        // Read afresh each time because the zones don't start equal: Front is already at 70 and
        // goes to 67, while an untouched zone goes from 100 to 97.
        const float before = damage()->zoneHealth[size_t(each.zone)];
        hit(each.local, 7500);
        EXPECT_NEAR(damage()->zoneHealth[size_t(each.zone)], before - 3, 1e-4f) << int(each.zone);
    }
    // A zone at 0 takes no more, and says nothing.
    damage()->zoneHealth[size_t(Zone::Rear)] = 0;
    // Drops the events raised by the hits in the loop, so that the list can only hold something
    // from the hit on the dead zone.
    raised.clear();
    hit({0, 0.5f, -2}, 75000);
    EXPECT_TRUE(raised.empty());
    // A wheel index outside the car's range, below or above, reads as no offset.
    EXPECT_EQ(damage()->GetWheelDamageOffset(-1), 0);
    EXPECT_EQ(damage()->GetWheelDamageOffset(99), 0);
}

TEST_F(DamageTest, ARepairPutsEverythingBackInTheSameFrame) {
    spawn("vizoduvo");
    run(1.2); // past the grace in which no wheel comes off
    // Six hits at the impulse cap, placed right at the nose, are enough to tear the front bumper
    // off as well as dent the body.
    for (int i = 0; i < 6; ++i) hit({0, 0.5f, 2.1f}, 75000);
    frame();
    ASSERT_GT(deepestDent(), 0.05f);
    const Ref<Vekt_DetachablePart> bumper = part(Vekt_DetachablePart::DetachablePartType::Bumper_F);
    ASSERT_TRUE(bumper);
    ASSERT_TRUE(bumper->Broken());
    int repairs = 0;
    Vekt_Events::OnVektRepaired.add(this, [&](Ref<Vekt_CarController>) { ++repairs; });

    // The flag is a request that is acted on in the next frame, not a call, so nothing is restored
    // until frame() has run.
    damage()->repairNow = true;
    frame();
    EXPECT_EQ(repairs, 1);
    EXPECT_EQ(damage()->LastRepairRoute(), Route::LegacySameFrame);
    // Zero seconds goes with the same-frame route; a soft body takes measurable time instead.
    EXPECT_EQ(damage()->LastRepairSeconds(), 0);
    EXPECT_LT(deepestDent(), 1e-5f);
    EXPECT_EQ(damage()->GetOverallDamageRatio(), 0);
    EXPECT_FALSE(bumper->Broken());
    EXPECT_EQ(bumper->strength, 100);
    EXPECT_TRUE(bumper->object()->activeSelf());
    // Breaking off takes a panel out of the car's hierarchy, so a repair has to hang it back under
    // the car besides restoring its strength and making it visible.
    EXPECT_TRUE(bumper->transform()->isChildOf(car->transform().get()));
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders()) {
        EXPECT_TRUE(wheel->IsAttached());
        EXPECT_FALSE(wheel->deflated);
    }
}

TEST_F(DamageTest, PanelsLoosenBreakOffAndVanishAfterFiveSeconds) {
    spawn("vizoduvo");
    const Ref<Vekt_DetachablePart> hood = part(Vekt_DetachablePart::DetachablePartType::Hood);
    ASSERT_TRUE(hood);
    // An impulse of 10 costs the hood 50 points of strength, so the first hit loosens it and the
    // second brings it to 0, which breaks it.
    hood->OnCollision(10);
    EXPECT_EQ(hood->strength, 50);
    EXPECT_FALSE(hood->Broken());
    hood->OnCollision(10);
    EXPECT_TRUE(hood->Broken());
    // A broken panel has no parent, so it no longer follows the car.
    EXPECT_FALSE(hood->transform()->parent());
    hood->OnCollision(10); // a broken one ignores hits
    EXPECT_EQ(hood->strength, 0);
    // The two runs bracket the five seconds: at 4.8 s the panel is still shown, at 5.2 s it has
    // been switched off.
    run(4.8);
    EXPECT_TRUE(hood->object()->activeSelf());
    run(0.4);
    EXPECT_FALSE(hood->object()->activeSelf());
}

TEST_F(DamageTest, WheelsComeOffOnlyAfterTheGraceAndPastTheLimit) {
    spawn("vizoduvo");
    const Ref<Vekt_WheelCollider> front = car->AllWheelColliders().front();
    // A grace this long outlasts the whole test, so the wheel must stay on although its offset
    // goes past the 0.75 limit. Setting it to 0 afterwards leaves the offset as the only
    // condition.
    damage()->spawnDetachGrace = 60;
    for (int i = 0; i < 20; ++i) hit(front->transform()->localPosition() + Vec3(-0.3f, 0, 0.2f), 75000);
    EXPECT_TRUE(front->IsAttached());
    EXPECT_GT(damage()->GetWheelDamageOffset(0), 0.75f);
    damage()->spawnDetachGrace = 0;
    int detached = 0;
    Vekt_Events::OnVektWheelDetached.add(this, [&](Ref<Vekt_CarController>, Ref<Vekt_WheelCollider>) { ++detached; });
    // The offset is already past the limit, but it takes a fresh hit to make the wheel come off.
    hit(front->transform()->localPosition() + Vec3(-0.3f, 0, 0.2f), 75000);
    EXPECT_FALSE(front->IsAttached());
    // At least one, not exactly one, since the same blow may cost the car another wheel too.
    EXPECT_GE(detached, 1);
}

TEST_F(DamageTest, ASavedRecordComesBackAndAChangedRigIsLeftAlone) {
    spawn("vizoduvo");
    hit({0, 0.5f, 2}, 75000);
    frame();
    const float saved = damage()->zoneHealth[0];
    const std::vector<Vec3> dent = damage()->damagedMeshData.front().meshVerts;
    // The hits after this point must leave no trace once the record is loaded: they change the
    // front further and damage a second zone that was whole when saved.
    damage()->Save();
    hit({0, 0.5f, 2}, 75000);
    hit({0, 0.5f, -2}, 75000);
    frame();
    int damaged = 0;
    // Added after the hits, so the count covers loading alone: a record with damage in it
    // announces itself once.
    Vekt_Events::OnVektDamaged.add(this, [&](Ref<Vekt_CarController>) { ++damaged; });
    damage()->Load();
    EXPECT_EQ(damage()->zoneHealth[0], saved);
    EXPECT_EQ(damage()->zoneHealth[1], 100);
    EXPECT_EQ(damage()->damagedMeshData.front().meshVerts, dent);
    EXPECT_EQ(damaged, 1);
    EXPECT_FALSE(damage()->repaired);

    // The rest shape of a mesh changed length: the stored rest array no longer fits either.
    MeshData& edited = damage()->meshFilters.front()->mesh()->edit();
    // One vertex more than the record holds makes the live mesh the wrong length, and loading must
    // give a warning instead of copying the shapes over.
    edited.positions.push_back({});
    damage()->Load();
    EXPECT_EQ(takeLog(LogLevel::Warning, "doesn't match the current rig"), 1);
    // Puts the live mesh back to its proper length, so that the next mismatch can come from the
    // stored record alone.
    edited.positions.pop_back();
    std::string stored = Settings::getString(damage()->saveName + "_DamageData");
    Json record = *Json::parse(stored);
    Json rest = record["originalMeshData"];
    Json first = rest[0];
    Json verts = first["meshVerts"];
    // Lengthens the first mesh's stored rest array by one entry. The altered piece is then set
    // back level by level, from vertices to mesh to list to record, before the text is written
    // out.
    verts.push(Json::object());
    first.set("meshVerts", verts);
    Json list = Json::array();
    list.push(first);
    for (size_t i = 1; i < rest.size(); ++i) list.push(rest[i]);
    record.set("originalMeshData", list);
    Settings::setString(damage()->saveName + "_DamageData", record.write());
    damage()->Load();
    // Taking the log clears what it counted, so one warning here belongs to this load and not to
    // the earlier one.
    EXPECT_EQ(takeLog(LogLevel::Warning, "doesn't match the current rig"), 1);

    damage()->Delete();
    damage()->Load();
    EXPECT_EQ(takeLog(LogLevel::Warning, "No saved damage data found for key 'vizoduvo_DamageData'."), 1);
}

TEST_F(DamageTest, TheBodyKeepsTheSharedMeshUntilItsFirstDentAndNoDentReachesIt) {
    spawn("vizoduvo");
    // Holds the mesh that cars of this kind share, plus a copy of its positions, so later
    // comparisons show whether a dent leaked into the shared asset.
    const Asset<Mesh> shared = damage()->meshFilters.front()->mesh();
    const std::vector<Vec3> rest = shared->positions();
    // The vertex arrays are not filled at spawn; they come with the first dent, which spares
    // undamaged cars the memory.
    EXPECT_TRUE(damage()->originalMeshData.empty());
    hit({0, 0.5f, 2}, 3749); // below the threshold: nothing to dent
    EXPECT_EQ(damage()->meshFilters.front()->mesh(), shared);

    hit({0, 0.5f, 2}, 75000);
    frame();
    // From the first dent on the car must have a mesh of its own, otherwise every car using the
    // shared one would show the same damage.
    ASSERT_NE(damage()->meshFilters.front()->mesh(), shared);
    const std::vector<Vec3> dent = damage()->meshFilters.front()->mesh()->positions();
    EXPECT_NE(dent, rest);
    EXPECT_EQ(shared->positions(), rest);
    damage()->Save();

    // A new car that loads the record before any dent of its own shows it on its own copy.
    destroyNow(car->object());
    spawn("vizoduvo");
    // The respawned car starts on the shared mesh again, so loading has to make the private copy
    // before it writes the dent.
    ASSERT_EQ(damage()->meshFilters.front()->mesh(), shared);
    damage()->Load();
    EXPECT_EQ(damage()->meshFilters.front()->mesh()->positions(), dent);
    EXPECT_EQ(shared->positions(), rest);

    // An undented car's record holds its rest shapes, and loads back without a word.
    destroyNow(car->object());
    spawn("vizoduvo");
    // Replaces the dented record saved under the same name, and has to work although this car has
    // never filled its vertex arrays.
    damage()->Save();
    damage()->Load();
    EXPECT_EQ(takeLog(LogLevel::Warning, "doesn't match the current rig"), 0);
    EXPECT_EQ(damage()->meshFilters.front()->mesh()->positions(), rest);
}

TEST_F(DamageTest, TheFullyFittedCarDentsAsASoftBodyAndSpringsBack) {
    // The constant is a path that starts with a folder, while spawn takes the bare name, so the
    // prefix is cut off by its length.
    spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    ASSERT_TRUE(solver);
    ASSERT_TRUE(car->DamageMechanics());
    // Islands are built over several steps. Until they are ready the damage part dents the meshes
    // itself, and a hit would not exercise the solver.
    ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 5));
    EXPECT_TRUE(damage()->SolverOwnsMeshes());
    EXPECT_GT(solver->EstimatedIslandBytes(), 0);

    hit({0, 0.5f, 2.1f}, 40000);
    EXPECT_GT(solver->LastImpactEnergy(), 0);
    EXPECT_GT(solver->AwakeIslandCount(), 0);
    run(1);
    EXPECT_GT(deepestDent(), 0.01f);
    EXPECT_LE(deepestDent(), 0.75f + 1e-3f);

    damage()->repairNow = true;
    frame();
    // Unlike the plain car, this one isn't whole after a single frame: the request only starts the
    // spring-back, and the repair stays pending until the solver has finished.
    EXPECT_TRUE(damage()->RepairPending());
    EXPECT_TRUE(solver->IsRepairing());
    ASSERT_TRUE(runUntil([&] { return !damage()->RepairPending(); }, 8));
    EXPECT_TRUE(damage()->repaired);
    EXPECT_NE(damage()->LastRepairRoute(), Route::Preempted);
    EXPECT_GT(damage()->LastRepairSeconds(), 0);
    // The spring-back may stop a little short of the rest shape, so the tolerance is far wider
    // than the one for a repair done in one frame.
    EXPECT_LT(deepestDent(), 0.01f);
}

TEST_F(DamageTest, NewDamageDuringASpringBackBringsTheDentBack) {
    spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 5));
    hit({0, 0.5f, 2.1f}, 40000);
    run(1);
    damage()->repairNow = true;
    frame();
    ASSERT_TRUE(damage()->RepairPending());
    // No contact is needed: marking the car as damaged is enough to cancel the pending repair and
    // stop the solver's spring-back, and the route records that it was cut short.
    damage()->MarkDamaged();
    EXPECT_FALSE(damage()->RepairPending());
    EXPECT_EQ(damage()->LastRepairRoute(), Route::Preempted);
    EXPECT_FALSE(solver->IsRepairing());
}

TEST_F(DamageTest, ReEnablingKeepsIntactIslandsAndRebuildsChangedOnes) {
    using Route = Vekt_DeformationSolver::EnableRoute;
    spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 5));
    hit({0, 0.5f, 2.1f}, 40000);
    run(1);
    const float dent = deepestDent();
    // The raw pointer is kept for its identity. Finding the same island at this address after
    // re-enabling shows it was kept rather than built anew.
    const Vekt_DeformationIsland* first = solver->GetIsland(0);
    solver->setEnabled(false);
    solver->setEnabled(true);
    // Route means the solver's way of enabling here; the local alias hides the file-wide one for
    // repairs.
    EXPECT_EQ(solver->LastEnableRoute(), Route::Rebound);
    EXPECT_EQ(solver->GetIsland(0), first);
    EXPECT_NEAR(deepestDent(), dent, 1e-4f);

    solver->setEnabled(false);
    // Changed while the solver is off, so the mismatch with the islands it holds is discovered on
    // enabling and forces a new build.
    solver->maxParticlesPerMesh = 3000;
    solver->setEnabled(true);
    EXPECT_EQ(solver->LastEnableRoute(), Route::RebuiltBuildParamsChanged);
    EXPECT_FALSE(solver->IslandsBuilt());
    ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 5));
    EXPECT_NEAR(deepestDent(), dent, 1e-3f); // built from the dented shape

    // A panel that broke off keeps its shape, and its island stops.
    const Ref<Vekt_DetachablePart> hood = part(Vekt_DetachablePart::DetachablePartType::Hood);
    // Ten times the impulse that costs half the hood's strength, so one blow breaks it off.
    hood->OnCollision(100);
    EXPECT_EQ(solver->FrozenIslandCount(), 1);
    solver->setEnabled(false);
    solver->setEnabled(true);
    // A frozen island rules out simply rebinding, even though the build settings haven't changed
    // since the last build.
    EXPECT_EQ(solver->LastEnableRoute(), Route::RebuiltFrozenIslands);
}

TEST_F(DamageTest, IslandBuildsShareFourSlotsAPhysicsStep) {
    run(0.1);
    // Of four slots three are granted, so the next request for three gets the single one left, and
    // later ones get nothing. A request is met in part rather than refused.
    EXPECT_EQ(Vekt_DeformationBudget::TryClaimBuildSlots(3), 3);
    EXPECT_EQ(Vekt_DeformationBudget::TryClaimBuildSlots(3), 1);
    EXPECT_EQ(Vekt_DeformationBudget::TryClaimBuildSlots(1), 0);
    EXPECT_EQ(Vekt_DeformationBudget::TryClaimBuildSlots(0), 0);
    // A new physics step makes all four slots available again.
    run(Time::physicsStep());
    EXPECT_EQ(Vekt_DeformationBudget::TryClaimBuildSlots(4), 4);
}

/// The test car, built, then made to build its islands again from the next physics step.
class IslandPipelineTest : public DamageTest {
protected:
    void SetUp() override {
        spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
        solver = car->DeformationSolver();
        ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 5));
        meshes = solver->IslandCount();
        // With more meshes than the four shared slots, one step can never finish a build, so tests
        // can look at it halfway.
        ASSERT_GT(meshes, 4);
    }

    void rebuild(bool async, int perStep = 2) {
        solver->setEnabled(false);
        solver->asyncIslandBuild = async;
        solver->islandsPerBuildStep = perStep;
        // Switches between 5000 and 6000 so that the value differs from the last build at each
        // call. With an unchanged value, enabling would rebind the old islands and there would be
        // no build to watch.
        solver->maxParticlesPerMesh = solver->maxParticlesPerMesh == 6000 ? 5000 : 6000;
        solver->setEnabled(true);
        ASSERT_FALSE(solver->IslandsBuilt());
    }

    // One frame exactly as long as a physics step, so progress can be checked between single build
    // steps.
    static void step() { frame(1, Time::physicsStep()); }

    Ref<Vekt_DeformationSolver> solver;
    // The number of islands of a complete build, used as the expected total in later builds.
    int meshes = 0;
};

TEST_F(IslandPipelineTest, BuildsAFewIslandsAStepWithinTheSharedCap) {
    // Two a step by default; with no quota, as many as the four shared slots allow.
    for (const auto& [perStep, first] : {std::pair{2, 2}, std::pair{0, 4}}) {
        rebuild(false, perStep);
        step();
        EXPECT_EQ(solver->BuildCompletedCount(), first) << perStep;
        EXPECT_EQ(solver->BuildTotalCount(), meshes);
        EXPECT_FALSE(solver->AsyncBuildActive());
        ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 1));
        EXPECT_EQ(solver->IslandCount(), meshes);
        // The progress count belongs to a running build and drops back to 0 when it is done;
        // IslandCount is what remains.
        EXPECT_EQ(solver->BuildCompletedCount(), 0);
    }
}

TEST_F(IslandPipelineTest, AnAsyncBuildTakesInADentMadeMeanwhile) {
    if (!Vekt_DeformationSolver::AsyncIslandBuildSupported()) GTEST_SKIP() << "one processor builds synchronously";
    rebuild(true);
    step();
    ASSERT_TRUE(solver->AsyncBuildActive());
    // While unbuilt the damage part dents the meshes itself; the islands must start from that shape.
    hit({0, 0.5f, 2.1f}, 40000);
    // Measured straight after the hit, with no frame in between, as the shape that the finished
    // islands have to show.
    const float dent = deepestDent();
    ASSERT_GT(dent, 0.01f);
    // A fast worker may already have handed over some in the first step.
    int completed = solver->BuildCompletedCount();
    while (!solver->IslandsBuilt()) {
        ASSERT_TRUE(solver->BuildInProgress());
        step();
        // Two is the default quota per step. On the last step the count falls back to 0, so the
        // difference turns negative and still passes.
        EXPECT_LE(solver->BuildCompletedCount() - completed, 2);
        completed = solver->BuildCompletedCount();
    }
    float carried = 0;
    for (int i = 0; i < solver->IslandCount(); ++i) {
        EXPECT_FALSE(solver->GetIsland(i)->IsAwake()) << "a fresh island is at rest";
        // Displacement is measured from the undented shape, so an island can be at rest and still
        // carry the dent it was built with.
        carried = std::max(carried, solver->GetIsland(i)->MaxDisplacementFromAuthored());
    }
    EXPECT_GT(carried, dent * 0.5f);
    run(0.5);
    // Half a second of running must neither relax the dent nor deepen it, which would happen if
    // the islands took another shape as their start.
    EXPECT_NEAR(deepestDent(), dent, 1e-3f);
    EXPECT_EQ(takeLog(LogLevel::Warning, "could not continue its async island build"), 0);
}

TEST_F(IslandPipelineTest, AReplacedMeshOrADisableAbortsTheBuild) {
    if (!Vekt_DeformationSolver::AsyncIslandBuildSupported()) GTEST_SKIP() << "one processor builds synchronously";
    rebuild(true);
    step();
    ASSERT_TRUE(solver->AsyncBuildActive());
    // The last mesh is chosen because a build that has only just begun is unlikely to have reached
    // it, so the swap happens under a running build.
    const Ref<MeshRenderer> last = damage()->meshFilters[size_t(meshes - 1)];
    const Asset<Mesh> replaced = last->mesh()->copy();
    last->setMesh(replaced);
    bool restarted = false;
    int completed = 0;
    while (!solver->IslandsBuilt()) {
        step();
        // A restart shows as a build that has stopped or a count that went down. It is looked for
        // only while the islands are unbuilt, since finishing also resets the count.
        if (!solver->IslandsBuilt())
            restarted = restarted || !solver->BuildInProgress() || solver->BuildCompletedCount() < completed;
        completed = solver->BuildCompletedCount();
        ASSERT_LT(solver->SolveStepCount() + completed, 1000);
    }
    EXPECT_TRUE(restarted) << "islands of the old mesh were never published";
    EXPECT_EQ(solver->IslandCount(), meshes);

    rebuild(true);
    step();
    ASSERT_TRUE(solver->BuildInProgress());
    solver->setEnabled(false);
    EXPECT_FALSE(solver->BuildInProgress());
    EXPECT_EQ(solver->IslandCount(), 0);
    EXPECT_EQ(solver->EstimatedIslandBytes(), 0);
    // Gives workers that were still busy at the disable time to finish, so a late result would
    // show up in the count.
    run(0.2);
    EXPECT_EQ(solver->IslandCount(), 0) << "no late worker result is used";
    solver->setEnabled(true);
    EXPECT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 2));
}

TEST_F(DamageTest, PanelsLeanWithTheBodyInTheirPlace) {
    spawn("vizoduvo");
    const Ref<Vekt_DetachablePart> hood = part(Vekt_DetachablePart::DetachablePartType::Hood);
    const Ref<Transform> body = damage()->meshFilters.front()->transform();
    // The hood's place is taken in the body's space, not the car's, because the body leans and the
    // panel should follow it.
    const Vec3 rest = body->inverseTransformPoint(hood->transform()->position());
    float worst = 0, drift = 0;
    hold(40, 0.6f, 8, [&] {
        // Both values keep the worst moment of the drive, so a brief slip counts even if the hood
        // is back in place at the end.
        worst = std::max(worst, angle(hood->transform()->rotation(), body->rotation()));
        drift = std::max(drift, distance(body->inverseTransformPoint(hood->transform()->position()), rest));
    });
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(drift, 0.01f);
    // Shows that the car was really moving; a car standing still would pass the two checks above
    // without leaning at all.
    EXPECT_GT(car->speed, 30);
}

TEST_F(DamageTest, TheBudgetTracksEachSoftBodyOnceAndNeverDegradesThePlayer) {
    using Budget = Vekt_DeformationBudget;
    spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 5));
    EXPECT_EQ(Budget::RegisteredCount(), 1);
    // Enabling has already registered the solver, so a second call must not count it twice, and
    // null is ignored.
    Budget::Register(solver);
    Budget::Register(nullptr);
    EXPECT_EQ(Budget::RegisteredCount(), 1);
    EXPECT_EQ(Budget::TrackedTierEntryCount(), 1);
    EXPECT_GT(Budget::TotalIslandBytes(), 0);

    // However tight the budget, the player's car solves in full.
    Budget::SetBudgetOverride(0.001f);
    hit({0, 0.5f, 2.1f}, 40000);
    run(0.2);
    EXPECT_EQ(solver->CurrentTier(), Vekt_DeformationTier::Full);
    EXPECT_EQ(solver->TierReason(), "player vehicle — never degraded");
    // The override belongs to the shared budget and not to this car, so a value left behind would
    // throttle cars elsewhere; -1 lifts it.
    Budget::SetBudgetOverride(-1);

    solver->setEnabled(false);
    EXPECT_EQ(Budget::RegisteredCount(), 0);
    EXPECT_EQ(Budget::TrackedTierEntryCount(), 0);
    EXPECT_EQ(solver->TierReason(), "not registered");
}

TEST_F(DamageTest, OverTheMemoryCapAnUnseenCarStandingDownGivesUpItsIslandsAndLaterGetsThemBack) {
    using Budget = Vekt_DeformationBudget;
    const std::string id = std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size());
    spawn(id);
    // Kept apart because car is pointed at the other vehicle further down.
    const Ref<Vekt_CarController> player = car;
    // Far beyond what a camera would see.
    const Ref<Vekt_CarController> other =
        Vekt::SpawnVkt(Resources::loadTemplate(content::kFullyFittedTestCar)->get<Vekt_CarController>(),
                       {3000, 0.6f, 3000}, {}, false, true, false);
    ASSERT_TRUE(runUntil([&] { return other->DeformationSolver() && other->DeformationSolver()->IslandsBuilt(); }, 5));
    const Ref<Vekt_DeformationSolver> unseen = other->DeformationSolver(), own = player->DeformationSolver();
    ASSERT_TRUE(own->IslandsBuilt());
    // Makes the player's car current again and then hits it. Its islands would otherwise fall
    // asleep, cost nothing and free the budget that has to stay used up.
    const auto keepAwake = [&] {
        car = player;
        hit({0, 0.5f, 2.1f}, 20000);
    };

    // The player's car solving costs more than the whole budget, so the other car stands down and stays down.
    Budget::SetBudgetOverride(0.2f);
    // The hit helper works on the current car, so this aims the next blow at the other one;
    // keepAwake switches back.
    car = other;
    hit({0, 0.5f, 2.1f}, 40000);
    keepAwake();
    run(0.2);
    EXPECT_EQ(unseen->CurrentTier(), Vekt_DeformationTier::Legacy);
    // A camera that cannot see it; until now every car counted as seen.
    ASSERT_FALSE(Camera::main());
    // The camera stays at the origin, some 4,200 units from a car at 3000 on both axes.
    SceneObject::create("Olho")->add<Camera>()->object()->setTag(Camera::kMainTag);
    // Six seconds in all, with a hit on the player's car every half second so that the pressure on
    // the budget never lets up.
    for (int i = 0; i < 12; ++i) keepAwake(), run(0.5);
    EXPECT_EQ(unseen->CurrentTier(), Vekt_DeformationTier::Legacy) << "time alone never releases a car";
    EXPECT_TRUE(unseen->IslandsBuilt());

    Budget::SetMemoryCapOverride(0.01f);
    Budget::RecomputeNow();
    // The reason is there right after the recompute, but the tier and the island count are read
    // only after a short run.
    EXPECT_EQ(unseen->TierReason(), "memory cap — islands released");
    run(0.1);
    EXPECT_EQ(unseen->CurrentTier(), Vekt_DeformationTier::Dormant);
    EXPECT_EQ(unseen->IslandCount(), 0);
    EXPECT_TRUE(own->IslandsBuilt()) << "the player's car keeps its islands";
    EXPECT_EQ(own->CurrentTier(), Vekt_DeformationTier::Full);

    // With room again it comes back after its dwell, one car a second, and builds its islands at Legacy.
    Budget::SetMemoryCapOverride(-1);
    // The car is still dormant after 4 s and has left that tier by 5.5 s, which brackets its
    // dwell.
    run(4);
    EXPECT_EQ(unseen->CurrentTier(), Vekt_DeformationTier::Dormant);
    run(1.5);
    EXPECT_NE(unseen->CurrentTier(), Vekt_DeformationTier::Dormant);
    EXPECT_TRUE(runUntil([&] { return unseen->IslandsBuilt(); }, 2));
    Budget::SetBudgetOverride(-1);
}

TEST_F(DamageTest, RepeatedHitsBreakATownCarsLampAndARepairLightsItAgain) {
    spawn("vizoduvo");
    const auto townLamps = car->getOrAdd<KelsaLuzes::LuzesDoCarro>();
    frame();
    car->Lights()->lowBeamHeadlights = true;
    std::vector<Ref<KelsaLuzes::LampadaDeVeiculo>> headlights;
    // Picks the headlights by name, then sorts them across the car so that index 0 is the left
    // one, at the lowest x.
    for (const auto& lamp : car->getAllInChildren<KelsaLuzes::LampadaDeVeiculo>())
        if (lamp->name() == "Farol (flare)") headlights.push_back(lamp);
    ASSERT_EQ(headlights.size(), 2u);
    std::ranges::sort(headlights, {}, [this](const auto& lamp) {
        return car->transform()->inverseTransformPoint(lamp->transform()->position()).x;
    });
    run(0.5);
    ASSERT_GE(headlights[0]->Nivel(), 1);

    int broken = 0;
    Vekt_Events::OnVektLightBroken.add(this, [&](Ref<Vekt_CarController>, Ref<Vekt_Light>) { ++broken; });
    // Stored in the car's space, so the later hits find the same lamp even if the car has moved
    // between them.
    const Vec3 left = car->transform()->inverseTransformPoint(headlights[0]->transform()->position());
    hit(left, 15000);
    run(0.5);
    EXPECT_EQ(broken, 0) << "one knock leaves the glass whole";
    EXPECT_GE(headlights[0]->Nivel(), 1);
    // With the first knock this makes four of equal strength, so it is the sum of them that breaks
    // the lamp.
    for (int i = 0; i < 3; ++i) hit(left, 15000);
    run(0.5);
    EXPECT_GE(broken, 1);
    EXPECT_EQ(headlights[0]->Nivel(), 0);
    EXPECT_GE(headlights[1]->Nivel(), 1) << "the other side still shines";
    // One working headlight is enough for the beam to count as lit.
    EXPECT_TRUE(townLamps->FeixeAceso());

    Vekt::Repair(car);
    run(0.5);
    EXPECT_GE(headlights[0]->Nivel(), 1);
    // Equal counts mean that the town's lamp part took over the lights the car had and added none
    // of its own.
    EXPECT_EQ(townLamps->getAllInChildren<Vekt_Light>().size(), car->Lights()->lights.size())
        << "the town's lamps are the car's own";
}

TEST_F(DamageTest, AWreckedEngineCatchesFireAndTheFireKillsIt) {
    spawn(std::string(content::kFullyFittedTestCar).substr(std::string("Veiculos/").size()));
    const Ref<Vekt_DamageMechanics> mechanics = car->DamageMechanics();
    int fires = 0;
    Vekt_Events::OnVektCaughtFire.add(this, [&](Ref<Vekt_CarController>) { ++fires; });
    // Health is written directly, so the engine is wrecked without a contact, and no dent or loose
    // panel plays a part.
    damage()->zoneHealth[size_t(Zone::Front)] = 0;
    // The fire has to wait: none after 2.9 s, burning by 3.1 s.
    run(2.9);
    EXPECT_FALSE(mechanics->IsOnFire());
    run(0.2);
    EXPECT_TRUE(mechanics->IsOnFire());
    EXPECT_EQ(fires, 1);
    EXPECT_LT(car->Engine()->damageTorqueMultiplier, 0.41f);
    run(20);
    EXPECT_FALSE(car->engineRunning);
    // Bringing the zone back to half is enough to end the fire and restart the engine, without a
    // repair.
    damage()->zoneHealth[size_t(Zone::Front)] = 50;
    run(0.1);
    EXPECT_FALSE(mechanics->IsOnFire());
    EXPECT_TRUE(car->engineRunning);
    EXPECT_EQ(fires, 1);

    // A repair puts out a fire that has killed the engine, and starts it again.
    damage()->zoneHealth[size_t(Zone::Front)] = 0;
    // Covers the wait of about 3 s before the fire and the 20 s or so that it needs to kill the
    // engine.
    run(24);
    ASSERT_FALSE(car->engineRunning);
    // Stands in for a collision: the zone was set by hand, so the damage part has to be told there
    // is something to repair.
    damage()->MarkDamaged();
    damage()->repairNow = true;
    frame();
    ASSERT_TRUE(runUntil([&] { return !damage()->RepairPending(); }, 8)); // the soft body springs back first
    // One more frame after the repair is over lets the mechanics react to the restored health.
    frame();
    EXPECT_FALSE(mechanics->IsOnFire());
    EXPECT_TRUE(car->engineRunning);
    EXPECT_EQ(mechanics->EngineHeat01(), 0);
    EXPECT_EQ(car->Engine()->damageTorqueMultiplier, 1);
}

} // namespace

namespace {

// Puts a small damage display together by hand next to the plain car: a group whose opacity is the
// fade, and the glow for the front zone as the only picture.
class DamageDisplayTest : public DamageTest {
protected:
    void SetUp() override {
        spawn("vizoduvo");
        const Ref<SceneObject> root = SceneObject::create("Painel");
        display = root->add<Vekt_SportyDamageUI>();
        const Ref<SceneObject> panel = SceneObject::create("Grupo", root);
        display->canvasGroup = panel->add<UiGroup>();
        display->frontZoneGlow = SceneObject::create("Frente", panel)->add<Picture>();
        // Lets the display run once, so that tests begin with it hidden instead of in its initial
        // state.
        frame();
    }

    float opacity() const { return display->canvasGroup->opacity(); }

    Ref<Vekt_SportyDamageUI> display;
};

TEST_F(DamageDisplayTest, ShowsAfterAHitOnThePlayersCarAndFades) {
    EXPECT_EQ(opacity(), 0);
    hit({0, 0.5f, 2}, 75000);
    run(0.5);
    EXPECT_EQ(opacity(), 1);
    // At 70 % the glow is mostly see-through; at half health, half.
    EXPECT_NEAR(display->frontZoneGlow->color().a, 0.85f - 0.7f * 0.7f, 1e-5f);
    // The display is already fading 5.5 s after the hit and is gone by 6.5 s.
    run(5);
    EXPECT_LT(opacity(), 1);
    run(1);
    EXPECT_EQ(opacity(), 0);
    // The glow follows the health even while the group is invisible: 0.85 - 0.7 × 0.5 gives 0.5,
    // where 70 points gave 0.36.
    damage()->zoneHealth[0] = 50;
    frame();
    EXPECT_NEAR(display->frontZoneGlow->color().a, 0.5f, 1e-5f);

    // Without a player car it is switched off.
    Vekt::DeRegisterPlayerVehicle();
    frame();
    EXPECT_FALSE(display->canvasGroup->object()->activeSelf());
}

TEST_F(DamageDisplayTest, AFlatTyreHoldsItUp) {
    const Ref<Vekt_WheelCollider> wheel = car->AllWheelColliders().front();
    wheel->Deflate();
    // Longer than the 6.5 s after which a hit has faded, so only the flat tyre can be keeping the
    // display up.
    run(7);
    EXPECT_EQ(opacity(), 1);
    wheel->Inflate();
    // Once the tyre is inflated the display goes within a second, without another full waiting
    // time.
    run(1);
    EXPECT_EQ(opacity(), 0);
}

} // namespace
