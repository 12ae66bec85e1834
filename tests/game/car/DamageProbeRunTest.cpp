/*
 * Runs the damage probe's whole routine on spawned cars and checks both what it records and what
 * it leaves behind. The routine spreads over many frames, so a test starts it with RunAll(), waits
 * with runUntil and then looks up checks by name. Several tests abandon a run partway, by
 * destroying or switching off the probe's object, and compare the car, the settings and the
 * budget's overrides with their state before. Such a test first confirms that the run is still
 * going, since a finished one would have given everything back by itself.
 */
#include "CarTest.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/selftest/damage/Vekt_DamageProbe.h"
#include "game/car/settings/Vekt_Settings.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace {

using Vekt_DamageProbeExtensions::WithY;

class DamageProbeRunTest : public CarTest {
protected:
    // Made while the fixture is constructed, after the CarTest base and before SetUp, so every
    // test starts with a probe of its own.
    Ref<Vekt_DamageProbe> probe = SceneObject::create("Probe")->add<Vekt_DamageProbe>();

    // Returns the first check with that name, or null if none was recorded. The pointer leads into
    // probe->results, so it must not be kept across another run.
    const Vekt_DamageProbe::CheckResult* result(std::string_view name) const {
        for (const auto& each : probe->results)
            if (each.name == name) return &each;
        return nullptr;
    }
};

TEST_F(DamageProbeRunTest, WithNoPlayerCarOnlyTheSetupFailsAndNothingIsTouched) {
    probe->RunAll();
    ASSERT_TRUE(runUntil([&] { return !probe->IsRunning(); }, 5));
    ASSERT_FALSE(probe->results.empty());
    // The budget checks need no car and come first; the missing car is noticed afterwards and ends
    // the run there.
    EXPECT_EQ(probe->results.back().name, "setup");
    EXPECT_FALSE(probe->results.back().pass);
    EXPECT_EQ(probe->results.back().detail, "No player vehicle with Vekt_Damage in scene.");
    EXPECT_EQ(probe->results.size(), 30u) << "the budget's twenty and its registry's nine, then the setup";
    EXPECT_TRUE(Files::exists(probe->LastReportPath()));
    EXPECT_FALSE(Find::byName("Vekt_DamageProbe_Wall", Inactive::Include));
    EXPECT_FALSE(Find::byName("Vekt_DamageProbe_BudgetSolver", Inactive::Include));
    for (const auto& each : probe->results)
        EXPECT_TRUE(each.pass || each.name == "setup") << each.name << ": " << each.detail;
    takeLog(LogLevel::Info);
}

TEST_F(DamageProbeRunTest, ACrashRunNeverTouchesTheCarsRecordAndGivesEverythingBack) {
    spawn("vizoduvo");
    const Ref<Vekt_Damage> damage = car->Damage();
    ASSERT_TRUE(damage);
    const std::string ownName = damage->saveName;
    const std::string ownKey = ownName + "_DamageData";
    // Deliberately not a damage record, so a single save by the probe under the car's own key
    // would replace it and show in the comparison at the end.
    Settings::setString(ownKey, "the player's own record");
    // Starts from the less usual value: a run that simply switched control back on at its end
    // would be caught.
    car->canControl = false;
    const Ref<Vekt_DamageMechanics> mech = car->getInChildren<Vekt_DamageMechanics>(Inactive::Include);
    // The car may have no mechanics of its own, in which case the run must leave it without any,
    // as checked further down.
    const float ignition = mech ? mech->fireIgnitionDelay : 0, death = mech ? mech->fireToEngineDeathTime : 0;

    const float started = Time::now();
    probe->RunAll();
    ASSERT_TRUE(runUntil([&] { return !probe->IsRunning(); }, 300));
    EXPECT_LT(Time::now() - started, 300) << "a whole run fits in five minutes of game time";
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);

    for (const char* name : {"front-zone-drops", "rear-zone-intact", "deformed-latched", "zone-event-fired",
                             "damaged-event-fired", "overall-ratio-positive", "repair-restores", "repaired-event-fired",
                             "load-restores-zones", "load-restores-deform", "deflation-persists"}) {
        const Vekt_DamageProbe::CheckResult* check = result(name);
        ASSERT_TRUE(check) << name << " was not recorded";
        EXPECT_TRUE(check->pass) << name << ": " << check->detail;
    }
    // Shows that the crash really took place, so the checks above come from an impact and not from
    // a section that was passed over.
    EXPECT_FALSE(result("crash-section-skipped"));

    // The car has no soft body of its own: the solver section brings one, runs every check on it and takes it away.
    int solverChecks = 0;
    for (const auto& each : probe->results) {
        // Names starting with budget- also occur in the section that precedes the setup. Both
        // pointers lie in the same results list, so comparing addresses compares order, and just
        // those recorded after deflation-persists are counted.
        const bool tiers = each.name.starts_with("budget-") && &each > result("deflation-persists");
        if (!each.name.starts_with("xpbd-") && !tiers) continue;
        ++solverChecks;
        // Counted in the total, but its outcome is not judged in this loop.
        if (each.name == "budget-t3-section-skipped") continue;
        EXPECT_TRUE(each.pass) << each.name << ": " << each.detail;
    }
    EXPECT_EQ(solverChecks, 19 + 10 + 9 + 2) << "the solver's, the integration's, the demotion's, then the memory "
                                                "section's report and its skip: this yard has no main camera";
    ASSERT_TRUE(result("budget-t3-section-skipped"));
    // Figures are written in the engine's number patterns: an exponent form of three decimals and three digits.
    ASSERT_TRUE(result("budget-fit-accepts-full-samples"));
    EXPECT_THAT(result("budget-fit-accepts-full-samples")->detail,
                testing::ContainsRegex("marginal [0-9]\\.[0-9]{3}E-[0-9]{3} -> [0-9]\\.[0-9]{3}E-[0-9]{3}$"));
    // The solver was the probe's own, so neither the car nor the scene may still hold it.
    EXPECT_FALSE(car->DeformationSolver());
    EXPECT_FALSE(Find::byName("Vekt_DamageProbe_DeformationSolver", Inactive::Include));
    EXPECT_EQ(Vekt_DeformationBudget::EffectiveBudgetMs(), Vekt_Settings::Instance()->deformationBudgetMs);
    // The setting is in megabytes and the budget reports bytes: a cap of 64 would read 67108864.
    // Equality shows that no override of the run is left.
    EXPECT_EQ(Vekt_DeformationBudget::MemoryCapBytes(),
              int64_t(Vekt_Settings::Instance()->deformationMemoryCapMB * 1024.0f * 1024.0f));
    // The run may take the car out of the player slot for a while, and it has to be back in it.
    EXPECT_EQ(Find::first<Vekt_SceneManager>()->activePlayerVehicle, car);

    EXPECT_EQ(Settings::getString(ownKey), "the player's own record");
    EXPECT_EQ(damage->saveName, ownName);
    EXPECT_FALSE(Settings::has(std::string(Vekt_DamageProbe::ProbeSaveName) + "_DamageData")) << "deleted at the end";
    EXPECT_FALSE(car->canControl) << "given back as it was";
    // Gives a component that the run added a moment to disappear before the search. Without one at
    // the start, both sides of the comparison are null.
    run(0.1);
    EXPECT_EQ(car->getInChildren<Vekt_DamageMechanics>(Inactive::Include), mech) << "one it added is gone";
    if (mech) {
        EXPECT_EQ(mech->fireIgnitionDelay, ignition);
        EXPECT_EQ(mech->fireToEngineDeathTime, death);
    }
    EXPECT_FALSE(Find::byName("Vekt_DamageProbe_Wall", Inactive::Include));
    EXPECT_TRUE(Files::exists(probe->LastReportPath()));
}

// A section that cannot run says so in one passing check and leaves out all that would have followed it.
TEST_F(DamageProbeRunTest, ASolverSectionThatCannotRunRecordsOneSkipAndNothingAfterIt) {
    struct Case {
        const char* what;
        bool meshDeformation, budgetEnabled;
        const char* skip;
        const char* firstAbsent;
    };
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    ASSERT_TRUE(settings);
    // Each case turns off one switch and names the skip it leads to, together with a check from
    // further on that must then be missing.
    for (const Case& each :
         {Case{"no mesh deformation", false, true, "xpbd-section-skipped", "xpbd-legacy-liveness"},
          Case{"budget off", true, false, "budget-integration-skipped", "budget-t2-section-skipped"}}) {
        SCOPED_TRACE(each.what);
        spawn("vizoduvo");
        car->Damage()->meshDeformation = each.meshDeformation;
        // The settings object is shared with the rest of the tests, so the flag is put back as
        // soon as the run has ended, before the checks that could leave the test early.
        settings->deformationBudgetEnabled = each.budgetEnabled;
        probe->RunAll();
        ASSERT_TRUE(runUntil([&] { return !probe->IsRunning(); }, 300));
        settings->deformationBudgetEnabled = true;
        takeLog(LogLevel::Info);
        takeLog(LogLevel::Warning);

        const Vekt_DamageProbe::CheckResult* skip = result(each.skip);
        ASSERT_TRUE(skip);
        EXPECT_TRUE(skip->pass);
        // result() finds the first check of that name, and it must also be the last of the run, so
        // the skip is recorded exactly once.
        EXPECT_EQ(&probe->results.back(), skip) << "nothing is recorded after it";
        EXPECT_FALSE(result(each.firstAbsent));
        EXPECT_FALSE(result("budget-t3-reports-memory"));
        // The next case needs a fresh car, because meshDeformation was changed on this one.
        destroyNow(car->object().get());
    }
}

TEST_F(DamageProbeRunTest, ARunAbandonedWithItsSceneObjectGivesTheCarBackAndReports) {
    spawn("vizoduvo");
    const std::string ownName = car->Damage()->saveName;
    probe->RunAll();
    // One second is enough for the probe to have taken the controls but not to finish, which the
    // next two checks confirm.
    run(1);
    ASSERT_TRUE(probe->IsRunning());
    EXPECT_FALSE(car->canControl);
    destroyNow(probe->object().get());
    frame();
    takeLog(LogLevel::Info);
    takeLog(LogLevel::Warning);

    // Destroying the object has to run the same give-back as a normal end, including the save name
    // the probe had exchanged for its own.
    EXPECT_TRUE(car->canControl);
    EXPECT_EQ(car->Damage()->saveName, ownName);
    EXPECT_FALSE(Find::byName("Vekt_DamageProbe_Wall", Inactive::Include));
}

// Abandoned inside the soft-body sections, with a mesh hidden or the budget's cap off and the car not the player's, a
// run still gives back the mesh, its own solver, the player slot and the budget's overrides.
TEST_F(DamageProbeRunTest, ARunAbandonedInTheSolverSectionsGivesBackWhatTheyChanged) {
    // The predicate is polled while the run goes on and picks the moment at which it is abandoned.
    struct Case {
        const char* where;
        std::function<bool(Vekt_DamageProbe&)> reached;
    };
    const Case cases[] = {
        {"a mesh hidden", [](Vekt_DamageProbe& probe) { return bool(probe.hiddenMeshObject); }},
        {"the memory cap off", [](Vekt_DamageProbe&) { return Vekt_DeformationBudget::MemoryCapBytes() == 0; }},
    };
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        spawn("vizoduvo");
        const Ref<Vekt_SceneManager> manager = Find::first<Vekt_SceneManager>();
        ASSERT_TRUE(manager);
        // A main camera, so that the memory section runs: it sets the car 25 m behind it.
        const Ref<SceneObject> eye = SceneObject::create("Eye");
        // Behind and above the car, facing along +z towards it.
        eye->transform()->setPose(car->transform()->position() + Vec3{0, 3, -10}, Quat::identity());
        manager->activeMainCamera = eye->add<Camera>();
        // Each case destroys its probe, so it makes a new one instead of using the fixture's.
        const Ref<Vekt_DamageProbe> run = SceneObject::create("Probe")->add<Vekt_DamageProbe>();
        run->RunAll();
        // Waiting also stops when the run ends, so a state that was not reached fails on the next
        // line instead of after 300 seconds.
        ASSERT_TRUE(runUntil([&] { return each.reached(*run) || !run->IsRunning(); }, 300));
        ASSERT_TRUE(run->IsRunning());
        // Taken before the probe is destroyed, as its field goes with it. It may be null in the
        // memory cap case, which the check below allows for.
        const Ref<SceneObject> hidden = run->hiddenMeshObject;
        destroyNow(run->object().get());
        frame();
        takeLog(LogLevel::Info);
        takeLog(LogLevel::Warning);

        EXPECT_TRUE(!hidden || hidden->activeSelf()) << "a hidden mesh shows again";
        EXPECT_FALSE(Find::byName("Vekt_DamageProbe_DeformationSolver", Inactive::Include));
        EXPECT_EQ(manager->activePlayerVehicle, car);
        EXPECT_TRUE(settings->deformationBudgetEnabled);
        EXPECT_EQ(Vekt_DeformationBudget::EffectiveBudgetMs(), settings->deformationBudgetMs);
        // A cap of 0 is how the second case recognises the lifted limit, so finding the configured
        // figure here shows that the override is gone.
        EXPECT_EQ(Vekt_DeformationBudget::MemoryCapBytes(),
                  int64_t(settings->deformationMemoryCapMB * 1024.0f * 1024.0f));
        EXPECT_TRUE(car->canControl);
        destroyNow(car->object().get());
        destroyNow(eye.get());
    }
}

// The fully fitted car brings its own mechanics and soft body, which the run changes and must give back wherever it is
// abandoned: the forced drag of a flat tyre, the solver switched off around a re-enable, the lowered particle cap.
TEST_F(DamageProbeRunTest, ARunAbandonedWhileItHoldsTheCarsOwnPartsGivesThemBack) {
    struct Case {
        const char* where;
        std::function<bool(Vekt_DamageProbe&, Vekt_DamageMechanics&, Vekt_DeformationSolver&)> reached;
    };
    // True just while the named check is the latest one, which places the run between that check
    // and the next.
    const auto recorded = [](const Vekt_DamageProbe& probe, std::string_view name) {
        return !probe.results.empty() && probe.results.back().name == name;
    };
    const Case cases[] = {
        {"the flat tyre's drag forced", [](Vekt_DamageProbe&, Vekt_DamageMechanics& mech,
                                           Vekt_DeformationSolver&) { return mech.deflatedBrakeDrag == 50; }},
        {"the solver off for a legacy dent",
         [&](Vekt_DamageProbe& probe, Vekt_DamageMechanics&, Vekt_DeformationSolver& solver) {
             return recorded(probe, "xpbd-reenable-dent-preserved") && !solver.enabled();
         }},
        {"the particle cap lowered", [](Vekt_DamageProbe&, Vekt_DamageMechanics&,
                                        Vekt_DeformationSolver& solver) { return solver.maxParticlesPerMesh == 500; }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        spawn("Testes/CarroCompleto");
        const Ref<Vekt_DamageMechanics> mech = car->getInChildren<Vekt_DamageMechanics>(Inactive::Include);
        const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
        ASSERT_TRUE(mech && solver);
        // These differ from what the run forces, drag 20 against 50, so a value left behind cannot
        // pass for the car's own.
        mech->stagedDeflation = false;
        mech->deflatedBrakeDrag = 20;
        const int cap = solver->maxParticlesPerMesh;
        // If the car's own cap were 500, the third predicate would hold before the run had lowered
        // anything.
        ASSERT_NE(cap, 500);
        const Ref<Vekt_DamageProbe> run = SceneObject::create("Probe")->add<Vekt_DamageProbe>();
        run->RunAll();
        ASSERT_TRUE(runUntil([&] { return each.reached(*run, *mech, *solver) || !run->IsRunning(); }, 300));
        ASSERT_TRUE(run->IsRunning());
        destroyNow(run->object().get());
        frame();
        takeLog(LogLevel::Info);
        takeLog(LogLevel::Warning);

        EXPECT_FALSE(mech->stagedDeflation);
        EXPECT_EQ(mech->deflatedBrakeDrag, 20);
        EXPECT_TRUE(solver->enabled());
        EXPECT_EQ(solver->maxParticlesPerMesh, cap);
        // The solver builds its islands over several frames, so their size can be read only once
        // it reports them built.
        ASSERT_TRUE(runUntil([&] { return solver->IslandsBuilt(); }, 30));
        // Restoring the field alone is not enough: an island with more than 500 particles shows
        // that the solver was rebuilt with it.
        int largest = 0;
        for (int i = 0; i < solver->IslandCount(); ++i)
            largest = std::max(largest, solver->GetIsland(i)->ParticleCount());
        EXPECT_GT(largest, 500) << "built again under the car's own cap";
        destroyNow(car->object().get());
    }
}

// Switched off before its setup, in the budget's registry section, the probe runs again when switched back on.
TEST_F(DamageProbeRunTest, ARunClosedBeforeItsSetupLeavesTheProbeReadyForTheNext) {
    probe->RunAll();
    ASSERT_TRUE(probe->IsRunning());
    // Switching the object off stops the routine but keeps the probe, unlike the tests that
    // destroy it. Switching it on again must not resume the old run.
    probe->object()->setActive(false);
    probe->object()->setActive(true);
    EXPECT_FALSE(probe->IsRunning());
    // A marker left over from the interrupted run would make this call do nothing, so the probe
    // must report that it is running again.
    probe->RunAll();
    EXPECT_TRUE(probe->IsRunning());
    ASSERT_TRUE(runUntil([&] { return !probe->IsRunning(); }, 5));
    takeLog(LogLevel::Info);
}

// With the wall straight overhead there is no way to drive at it: the car stays put and only the ten frames pass.
TEST_F(DamageProbeRunTest, ALaunchAtAWallStraightAboveLeavesTheCarWhereItIs) {
    spawn("vizoduvo");
    probe->car = car;
    probe->wall = SceneObject::create("Overhead");
    // Straight above, the horizontal part of the direction to the wall has length 0 and gives no
    // heading to launch along.
    probe->wall->transform()->setPosition(car->Rigid()->position() + Vec3{0, 20, 0});
    const Vec3 before = car->Rigid()->position();
    probe->startRoutine(probe->Launch(14));
    // Two frames more than the routine's ten, so it has ended by the time the car is measured.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_LT(car->Rigid()->velocity().length(), 0.5f);
    // The height is set to 0 before measuring, so the car settling on its suspension does not
    // count as movement.
    EXPECT_LT(WithY(car->Rigid()->position() - before, 0).length(), 0.05f);
    probe->wall = nullptr;
}

} // namespace
