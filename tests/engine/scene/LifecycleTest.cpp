/*
 * Pins down when hooks run and in what order, and what happens when hooks change the hierarchy, go
 * idle or fail. The tests drive whole frames and compare the shared trace, which each take
 * empties, so setup records have to be taken before the part under test. The later ones cover
 * scaled time and physics steps, a frame without allocations, and what a restart of the engine
 * resets.
 */
#include "engine/scene/Probe.h"

#include "allocations/AllocationCounter.h"

namespace {

using LifecycleTest = EngineTest;

// A lower order runs earlier: this puts its hooks ahead of a plain probe made before it.
struct Early : Probe {
    static constexpr int kOrder = -5;
};

struct Stepper : Behaviour {
    std::vector<float> deltas;
    void onPhysicsStep() { deltas.push_back(Time::delta()); }
};

TEST_F(LifecycleTest, HooksFollowActivityAndOrder) {
    const auto root = SceneObject::create("root");
    root->setActive(false);
    makeProbe("late", root);
    SceneObject::create("early", root)->add<Early>();
    // A disabled component is still created and destroyed with its object, but gets no enable,
    // start, update or disable.
    makeProbe("off", root)->setEnabled(false);
    frame();
    EXPECT_EQ(takeTrace(), Trace());

    root->setActive(true);
    EXPECT_EQ(takeTrace(), (Trace{"early.create", "early.enable", "late.create", "late.enable", "off.create"}));
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"early.start", "late.start", "early.update", "late.update"}));

    Time::setScale(0); // or a physics step would come first
    // Only marks the object: it lives on through the next update pass and goes after it. Teardown
    // then follows sibling order, late before early, not the hook order used for waking.
    destroy(root);
    EXPECT_TRUE(root);
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"early.update", "late.update", "late.disable", "late.destroy", "early.disable",
                                  "early.destroy", "off.destroy"}));
    EXPECT_FALSE(root);
}

TEST_F(LifecycleTest, TheHierarchyMayChangeDuringAPass) {
    const auto a = makeProbe("a"), b = makeProbe("b"), c = makeProbe("c"), d = makeProbe("d");
    makeProbe("e");
    const auto drawer = SceneObject::create("drawer");
    drawer->setActive(false);
    frame();
    takeTrace();

    // Changes made inside a hook count at once: b, c and d lose their update in this very pass,
    // while e keeps its own. The new probe is only started in this frame, not updated, and a may
    // even destroy itself while its hook runs.
    a->actions["update"] = [&] {
        destroyNow(b->object());
        c->setEnabled(false);
        d->transform()->setParent(drawer->transform());
        makeProbe("new");
        destroyNow(a->object());
    };
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"a.update", "b.disable", "b.destroy", "c.disable", "d.disable", "new.create",
                                  "new.enable", "a.disable", "a.destroy", "e.update", "new.start"}));
}

/// Notes its update and then runs its action; no start hook, so that enabling it joins the pass at once.
template <int Order> struct Updater : Behaviour {
    static constexpr int kOrder = Order;
    Transient<std::function<void()>> action;
    void onUpdate() {
        g_trace.push_back(name() + ".update");
        if (action) action();
    }
};

TEST_F(LifecycleTest, AnIdleComponentKeepsItsPlaceInThePass) {
    // Order -5 places head before the others, so what its action does takes effect before their
    // turn.
    const auto head = SceneObject::create("head")->add<Updater<-5>>();
    const auto a = SceneObject::create("a")->add<Updater<0>>();
    const auto b = SceneObject::create("b")->add<Updater<0>>();
    const auto c = SceneObject::create("c")->add<Updater<0>>();
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"head.update", "a.update", "b.update", "c.update"}));

    // Made idle by an earlier hook, it is passed over in the same pass; it stays idle while disabled, and enabled
    // again it joins at the end, as any component does.
    head->action = [&] { a->setIdleIn(Hook::Update, true); };
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"head.update", "b.update", "c.update"}));
    // Left in place, the action would make a idle again on every frame.
    head->action = nullptr;
    a->setEnabled(false);
    a->setEnabled(true);
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"head.update", "b.update", "c.update"}));
    a->setIdleIn(Hook::Update, false);
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"head.update", "b.update", "c.update", "a.update"}));

    // A hole closed while it is idle moves it up, and it wakes where it stood.
    b->setIdleIn(Hook::Update, true);
    destroyNow(c->object());
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"head.update", "a.update"}));
    b->setIdleIn(Hook::Update, false);
    // Going idle and back with no frame between must not cost a its place.
    a->setIdleIn(Hook::Update, true);
    a->setIdleIn(Hook::Update, false);
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"head.update", "b.update", "a.update"}));
    EXPECT_THROW(b->setIdleIn(Hook::Start, true), std::invalid_argument);
}

TEST_F(LifecycleTest, ADyingParentCanSaveItsChild) {
    const auto bike = makeProbe("bike");
    const auto rider = makeProbe("rider", bike);
    // Runs while the bike is being destroyed, before its children are, so a rider moved out by
    // then must survive.
    bike->actions["destroy"] = [&] { rider->transform()->setParent(nullptr); };
    destroyNow(bike->object());
    ASSERT_TRUE(rider);
    EXPECT_TRUE(rider->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ADeadReferenceLogsOnceWithItsPlaceAndTheFrameGoesOn) {
    const auto gone = SceneObject::create("gone");
    const std::set<Ref<SceneObject>> keys{gone};
    destroyNow(gone);
    const auto user = makeProbe("user");
    makeProbe("next");
    EXPECT_EQ(gone, nullptr);
    // Equal to null, yet still found by its old key: death must not change how references are
    // ordered, or sets holding them would break.
    EXPECT_TRUE(keys.contains(gone));

    // Using the dead reference throws inside the hook; the log names hook and object, and the next
    // probe still updates.
    user->actions["update"] = [&] { gone->setActive(false); };
    frame();
    EXPECT_EQ(takeLog(LogLevel::Exception, "Probe::onUpdate on \"user\""), 1);
    EXPECT_EQ(takeTrace().back(), "next.update");
}

TEST_F(LifecycleTest, TimeScaleAndLongFramesBoundThePhysicsSteps) {
    const auto stepper = SceneObject::create("body")->add<Stepper>();
    const auto doomed = SceneObject::create("doomed");
    destroy(doomed, 1.2f);
    run(1);
    EXPECT_EQ(stepper->deltas, std::vector<float>(50, 0.02f));

    Time::setScale(0);
    // A real second passes but no scaled time, so there are no steps and the delayed destroy at
    // 1.2 does not come due.
    run(1);
    EXPECT_EQ(stepper->deltas.size(), 50u);
    EXPECT_TRUE(doomed);

    Time::setScale(1);
    // However long the frame, it adds only 16 steps (66 - 50). At 0.02 each that is 0.32, which
    // still carries the clock from 1 past 1.2.
    frame(1, 60);
    EXPECT_EQ(stepper->deltas.size(), 66u);
    EXPECT_FALSE(doomed);
}

TEST_F(LifecycleTest, AnIdleFrameAllocatesNothing) {
    struct Idle : Behaviour {
        void onUpdate() {}
        Routine onStart() {
            while (true) co_await nextFrame();
        }
    };
    SceneObject::create("idle")->add<Idle>();
    // Lets the start hook and its routine make their one-time allocations before counting begins.
    frame(3);
    const uint64_t before = allocationCount();
    frame(10);
    EXPECT_EQ(allocationCount(), before);
}

TEST_F(LifecycleTest, ResetRestoresStaticsAndDestroysKeptObjects) {
    static Static<int> count{3};
    static Static<std::string> label{"start"};
    count += 2;
    label = "changed";
    const auto kept = SceneObject::create("kept");
    kept->keepAcrossScenes();
    restartEngine();
    EXPECT_EQ(*count, 3);
    EXPECT_EQ(*label, "start");
    EXPECT_FALSE(kept);
}

} // namespace
