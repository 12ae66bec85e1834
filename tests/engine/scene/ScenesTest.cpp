/*
 * Covers loading and unloading scenes, templates with a part that runs ahead on a worker, and
 * shared resources. Each test starts with the Menu scene running and an empty trace, then defines
 * what it needs and steps frames, since background loads finish only as frames pass. Recipes leave
 * marks in the trace, in counters or in object names, which show how often and in what order they
 * ran. Two tests count allocations instead.
 */
#include "engine/core/Jobs.h"
#include "engine/scene/Probe.h"
#include "engine/scene/Refill.h"
#include "engine/scene/TemplateUse.h"
#include "engine/scene/detail/Hierarchy.h"

#include "allocations/AllocationCounter.h"

#include <atomic>

namespace {

class ScenesTest : public EngineTest {
protected:
    // Each scene holds one probe named after it, so the trace tells which scene is alive. The
    // frame gets Menu past its start hook before the trace is emptied.
    ScenesTest() {
        for (const char* name : {"Menu", "City"}) Scenes::define(name, [name] { makeProbe(name); });
        Scenes::loadNow("Menu");
        frame();
        takeTrace();
    }
};

TEST_F(ScenesTest, AHeldLoadWaitsWhileTheOldSceneRuns) {
    const auto kept = SceneObject::create("kept");
    kept->keepAcrossScenes();
    const Scene menu = Scenes::active();
    Scenes::unloaded.add([](Scene scene) { g_trace.push_back(scene.name() + " unloaded"); });
    Scenes::loaded.add([](Scene scene, LoadMode) { g_trace.push_back(scene.name() + " loaded"); });

    const auto load = Scenes::loadAsync("City");
    load->holdActivation(true);
    frame(2);
    // A held load stops at 0.9 and leaves the old scene running.
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(takeTrace(), (Trace{"Menu.update", "Menu.update"}));

    load->holdActivation(false);
    frame();
    // The old scene is gone before the new one wakes, and City is created, started and updated
    // within the same frame, unlike the stepwise build below.
    EXPECT_EQ(takeTrace(), (Trace{"Menu.disable", "Menu.destroy", "Menu unloaded", "City.create", "City.enable",
                                  "City loaded", "City.start", "City.update"}));
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(menu.isValid());
    // The kept object outlives Menu because it has moved to a scene of its own, out of reach of
    // the unload.
    EXPECT_EQ(Scenes::kept().roots(), std::vector{kept});
}

TEST_F(ScenesTest, AStepwiseBuildTakesAFrameEachAndWakesWithTheLast) {
    Scenes::define("Town", SceneRecipe{[]() -> SceneRecipe::Steps {
                       return std::vector<SceneRecipe::Build>{[] { makeProbe("Streets"); }, [] { makeProbe("Houses"); },
                                                              [] { g_trace.push_back("last step"); }};
                   }});
    Scenes::unloaded.add([](Scene scene) { g_trace.push_back(scene.name() + " unloaded"); });
    const auto load = Scenes::loadAsync("Town");
    load->holdActivation(true);
    // While held, no step is taken, so these frames do not count towards the three the build
    // needs.
    frame(2);
    EXPECT_EQ(takeTrace(), (Trace{"Menu.update", "Menu.update"}));

    // The old scene runs on while the steps are taken, and nothing of the new one is found or woken.
    load->holdActivation(false);
    frame(2);
    EXPECT_EQ(takeTrace(), (Trace{"Menu.update", "Menu.update"}));
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(Scenes::active().name(), "Menu");
    // Streets is built by now, but even a search that includes inactive objects must not reach it.
    EXPECT_FALSE(Find::byName("Streets", Inactive::Include));
    EXPECT_FALSE(Scenes::find("Town").isValid());

    // It wakes at the end of a frame of its own, and starts in the next.
    frame();
    // Menu still updates, then goes before the last step runs; only then do the objects of all
    // steps wake together.
    EXPECT_EQ(takeTrace(), (Trace{"Menu.update", "Menu.disable", "Menu.destroy", "Menu unloaded", "last step",
                                  "Streets.create", "Streets.enable", "Houses.create", "Houses.enable"}));
    EXPECT_TRUE(load->isDone());
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"Streets.start", "Houses.start", "Streets.update", "Houses.update"}));
    EXPECT_EQ(Find::byName("Houses")->scene(), Scenes::active());
}

TEST_F(ScenesTest, AStepwiseBuildCutShortLeavesNothingBehind) {
    // Static, so that the recipe's lambdas can set it without a capture.
    static Ref<Probe> streets;
    Scenes::define("Town", SceneRecipe{[]() -> SceneRecipe::Steps {
                       return std::vector<SceneRecipe::Build>{[] { streets = makeProbe("Streets"); }, [] {}};
                   }});
    Scenes::loadAsync("Town");
    // Takes the first of the two steps, so the restart finds a scene that is half built and not
    // yet active.
    frame();
    ASSERT_TRUE(streets);
    restartEngine();
    EXPECT_FALSE(streets);
}

TEST_F(ScenesTest, ATemplateLoadedInTheBackgroundRunsItsWorkersPartFirst) {
    // Written on a worker and read by the recipe, hence atomic; being static, it also needs the
    // reset below.
    static std::atomic<bool> modelled;
    modelled = false;
    Resources::defineTemplate(
        "Bikes/Red", [] { return SceneObject::create(modelled ? "modelled" : "bare"); }, [] { modelled = true; });
    const auto request = Resources::loadTemplateAsync("Bikes/Red");
    EXPECT_FALSE(request->isDone());
    frame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result->name(), "modelled");
    // Once built, it is not made again, and its worker's part is no longer given out.
    modelled = false;
    EXPECT_EQ(Resources::loadTemplate("Bikes/Red"), request->result);
    EXPECT_FALSE(Resources::templateAhead("Bikes/Red"));
    // A name that was not defined gives an empty function too, not an error.
    EXPECT_FALSE(Resources::templateAhead("Bikes/None"));
}

TEST_F(ScenesTest, AReleasedTemplateTakesWhatItsRecipeMadeAndIsBuiltAgainOnTheWorkerFirst) {
    static std::atomic<int> aheads;
    aheads = 0;
    int forgotten = 0;
    Resources::defineTemplate("Props/Stand", [] { return SceneObject::create("stand"); });
    Resources::defineTemplate(
        "Bikes/Blue",
        [&] {
            // A template that it loads in turn is its own; an object made beside its root is the bike's.
            const Ref<SceneObject> root = SceneObject::create("bike");
            root->setName(Resources::loadTemplate("Props/Stand") ? "bike on a stand" : "bike");
            // Built next to the root and not below it, so releasing the bike has to track it
            // separately.
            Resources::buildTemplate([] { return SceneObject::create("dummy"); });
            return root;
        },
        [] { ++aheads; });
    Resources::onTemplateReleased("Bikes/Blue", [&] { ++forgotten; });
    // Counts template roots by name, which shows both leftovers and templates built twice.
    const auto count = [](std::string_view name) {
        return std::ranges::count(templateScene().roots, std::string(name),
                                  [](const Transform* root) { return root->name(); });
    };

    // Nothing has been built yet, so there is nothing to release.
    EXPECT_FALSE(Resources::releaseTemplate("Bikes/Blue"));
    const Ref<SceneObject> first = Resources::loadTemplate("Bikes/Blue");
    const Ref<SceneObject> copy = clone(first.get());
    clone(Resources::loadTemplate("Props/Stand").get());
    EXPECT_TRUE(Resources::templateInUse("Bikes/Blue"));
    // A living clone holds its template, so the release is refused until the copy is really gone,
    // a frame after destroy.
    EXPECT_FALSE(Resources::releaseTemplate("Bikes/Blue"));
    destroy(copy.get());
    frame();
    EXPECT_FALSE(Resources::templateInUse("Bikes/Blue"));

    EXPECT_TRUE(Resources::releaseTemplate("Bikes/Blue"));
    frame();
    EXPECT_FALSE(first);
    EXPECT_EQ(forgotten, 1);
    EXPECT_EQ(count("dummy"), 0);
    // The stand was loaded by the bike's recipe but is a template of its own, so it stays, and its
    // own clone keeps it in use.
    EXPECT_EQ(count("stand"), 1);
    EXPECT_TRUE(Resources::templateInUse("Props/Stand"));

    const auto request = Resources::loadTemplateAsync("Bikes/Blue");
    frame();
    ASSERT_TRUE(request->isDone());
    // Two builds but one run: the plain load at first went without the worker's part, and the
    // background load ran it.
    EXPECT_EQ(aheads, 1);
    EXPECT_EQ(request->result->name(), "bike on a stand");
    EXPECT_EQ(count("dummy"), 1);
    EXPECT_EQ(count("stand"), 1);
}

TEST_F(ScenesTest, AWorkersPartBegunBeforeItsLoadsRunsOnceForThemAll) {
    static std::atomic<int> aheads;
    // The part is either given to the caller to run or started by the engine; both ways must end
    // in a single run.
    for (const bool handedOut : {true, false}) {
        SCOPED_TRACE(handedOut ? "handed out" : "begun");
        aheads = 0;
        // The name freezes the counter at build time: "made after 1" proves that the part ran
        // before the recipe, and only once.
        Resources::defineTemplate(
            "Cars/Patrol", [] { return SceneObject::create(fmt::format("made after {}", int(aheads))); },
            [] { ++aheads; });
        std::function<void()> part;
        if (handedOut) {
            part = Resources::templateAhead("Cars/Patrol");
            ASSERT_TRUE(part);
        } else {
            Resources::beginTemplateAhead("Cars/Patrol");
        }
        // The part is given out once. After that, asking again gets nothing and beginning it again
        // starts no second run.
        EXPECT_FALSE(Resources::templateAhead("Cars/Patrol"));
        Resources::beginTemplateAhead("Cars/Patrol");
        const auto early = Resources::loadTemplateAsync("Cars/Patrol");
        const auto later = Resources::loadTemplateAsync("Cars/Patrol");
        if (handedOut) {
            // Until its holder runs it, the loads wait for it.
            frame(2);
            EXPECT_FALSE(early->isDone());
            Jobs::run(part).wait();
        }
        frame();
        ASSERT_TRUE(early->isDone() && later->isDone());
        EXPECT_EQ(early->result->name(), "made after 1");
        EXPECT_EQ(later->result, early->result);
        EXPECT_EQ(aheads, 1);
        // Released, it is built again, its part first.
        ASSERT_TRUE(Resources::releaseTemplate("Cars/Patrol"));
        frame();
        Resources::beginTemplateAhead("Cars/Patrol");
        // A plain load also waits for a part already begun, so the counter has gone from 1 to 2
        // before the recipe reads it.
        EXPECT_EQ(Resources::loadTemplate("Cars/Patrol")->name(), "made after 2");
    }
}

TEST_F(ScenesTest, AddingKeepsTheActiveScene) {
    Scenes::load("City", LoadMode::Add);
    frame();
    EXPECT_EQ(Scenes::active().name(), "Menu");
    EXPECT_EQ(Find::byName("City")->scene(), Scenes::find("City"));
}

// The HUD and the map list the roots on timers: one more root must not cost them another allocation each time.
TEST_F(ScenesTest, ListingTheRootsAllocatesOnceWhateverTheirCount) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's own allocations are not counted";
#endif
    // Starts from the roots already there, as the Menu probe is one of them.
    int count = int(Scenes::active().roots().size());
    // The sizes 17, 65 and 130 lie just past powers of two, where a list grown by doubling would
    // allocate again and again; one allocation means the size is known first.
    for (const int wanted : {3, 17, 65, 130}) {
        for (; count < wanted; ++count) SceneObject::create(fmt::format("root {}", count));
        const uint64_t before = allocationCount();
        const std::vector<Ref<SceneObject>> roots = Scenes::active().roots();
        EXPECT_EQ(allocationCount() - before, 1u) << wanted << " roots";
        EXPECT_EQ(int(roots.size()), wanted);
    }
}

// The menu's watchers list the roots and the scenes every second: into their own lists, that costs nothing once grown.
TEST_F(ScenesTest, RefillingKeptListsOfRootsAndScenesAllocatesNothingOnceGrown) {
    for (int i = 0; i < 9; ++i) SceneObject::create(fmt::format("root {}", i));
    std::vector<Ref<SceneObject>> roots;
    std::vector<Scene> scenes;
    refill::roots(Scenes::active(), roots);
    refill::scenes(scenes);
    // Changes the roots and puts their number back, before counting starts, so the refill works on
    // a list that was touched but needs no more room.
    destroyNow(SceneObject::create("root 9").get());
    const uint64_t before = allocationCount();
    refill::roots(Scenes::active(), roots);
    refill::scenes(scenes);
    EXPECT_EQ(allocationCount() - before, 0u);
    EXPECT_EQ(roots, Scenes::active().roots());
    EXPECT_EQ(scenes, Scenes::all());
    refill::roots(Scene(), roots);
    EXPECT_TRUE(roots.empty()) << "an empty handle has no roots";
}

TEST_F(ScenesTest, AFailedLoadLeavesTheSceneStanding) {
    Scenes::define("Broken", SceneRecipe{[]() -> SceneRecipe::Build { throw std::runtime_error("no roads"); }});
    // The recipe throws only when the frame runs it, which logs an exception; the unknown name
    // below gives a null load at once and logs an error.
    Scenes::load("Broken");
    EXPECT_FALSE(Scenes::loadAsync("Nowhere"));
    frame();
    EXPECT_EQ(takeLog(LogLevel::Exception, "no roads"), 1);
    EXPECT_EQ(takeLog(LogLevel::Error, "Nowhere"), 1);
    EXPECT_TRUE(Find::byName("Menu"));
}

TEST_F(ScenesTest, ResourcesAreSharedUntilUnused) {
    int made = 0;
    Resources::define<TextFile>("Notes/First", [&] {
        ++made;
        return makeAsset<TextFile>();
    });
    EXPECT_FALSE(Resources::load<TextFile>("Notes/Missing"));
    EXPECT_FALSE(Resources::load<TextFile>("../data/Idioma/common"));
    EXPECT_EQ(Resources::list<TextFile>("Notes"), Trace{"Notes/First"});

    // The finished request holds the asset, so unloading spares it. Once the request is dropped,
    // the next load has to make it again, which brings the count to 2.
    auto request = Resources::loadAsync<TextFile>("Notes/First");
    frame();
    Resources::unloadUnused();
    EXPECT_EQ(Resources::load<TextFile>("Notes/First"), request->result);
    request = nullptr;
    Resources::unloadUnused();
    Resources::load<TextFile>("Notes/First");
    EXPECT_EQ(made, 2);

    // Forgotten, it is made anew while the holder keeps the one it has.
    EXPECT_FALSE(Resources::made<TextFile>("Notes/Missing"));
    // Returns only what already exists and makes nothing, so the count stays at 2 until the load
    // after forget.
    const Asset<TextFile> held = Resources::made<TextFile>("Notes/First");
    ASSERT_TRUE(held);
    Resources::forget<TextFile>("Notes/First");
    EXPECT_FALSE(Resources::made<TextFile>("Notes/First"));
    const Asset<TextFile> again = Resources::load<TextFile>("Notes/First");
    EXPECT_EQ(made, 3);
    EXPECT_NE(again, held);

    // Defined as nothing, it is neither listed nor made, where a recipe that makes nothing is still listed.
    Resources::define<TextFile>("Notes/First", nullptr);
    EXPECT_TRUE(Resources::list<TextFile>("Notes").empty());
    EXPECT_FALSE(Resources::made<TextFile>("Notes/First"));
    EXPECT_FALSE(Resources::load<TextFile>("Notes/First"));
    EXPECT_EQ(made, 3);
}

} // namespace
