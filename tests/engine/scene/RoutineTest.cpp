/*
 * Checks when routines resume, where their exceptions go and what stops them. The routines above
 * the tests write to the shared trace, and the tests start them on a host component and step
 * frames or seconds.
 */
#include "engine/scene/Probe.h"

namespace {

class RoutineTest : public EngineTest {
protected:
    Ref<Behaviour> m_host = SceneObject::create("host")->add<Behaviour>();
};

Routine waitThenNote(Wait wait, std::string note) {
    // Runs when the routine's frame is destroyed, so a routine stopped halfway leaves the ended
    // note without the plain one.
    const Finally cleanUp([&] { g_trace.push_back(note + " ended"); });
    co_await wait;
    g_trace.push_back(note);
}

Routine failLater() {
    co_await seconds(0.5f);
    throw std::runtime_error("broken");
}

Routine catchFailure() {
    try {
        auto inner = failLater();
        co_await inner;
    } catch (const std::runtime_error& error) {
        g_trace.push_back(error.what());
    }
    // Nothing catches this second failure, so it leaves the routine and is logged against the
    // host.
    auto again = failLater();
    co_await again;
}

Routine destroyOwnHost(Ref<Behaviour> host) {
    co_await nextFrame();
    // The current step still runs to its next wait, but the routine is not resumed after that.
    destroyNow(host);
    g_trace.push_back("step finished");
    co_await nextFrame();
    g_trace.push_back("went on");
}

TEST_F(RoutineTest, EachWaitResumesAtItsMoment) {
    Time::setScale(0);
    for (const auto& [wait, note] : {std::pair{seconds(0.5f), "scaled"},
                                     {realSeconds(0.5f), "real"},
                                     {physicsStep(), "step"},
                                     {endOfFrame(), "end"},
                                     {nextFrame(), "frame"}})
        m_host->startRoutine(waitThenNote(wait, note));
    frame();
    EXPECT_EQ(takeTrace(), (Trace{"frame", "frame ended", "end", "end ended"}));
    // With the first frame this makes 30, half a real second at 60 a second; scaled time and
    // physics stand still.
    frame(29);
    EXPECT_EQ(takeTrace(), (Trace{"real", "real ended"}));
    Time::setScale(1);
    frame(30);
    EXPECT_EQ(takeTrace(), (Trace{"step", "step ended", "scaled", "scaled ended"}));
}

TEST_F(RoutineTest, ANestedExceptionReachesTheOuterRoutineAndThenTheLog) {
    const RoutineHandle handle = m_host->startRoutine(catchFailure());
    run(0.6);
    EXPECT_EQ(takeTrace(), Trace{"broken"});
    run(0.6);
    EXPECT_EQ(takeLog(LogLevel::Exception, "on \"host\""), 1);
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(RoutineTest, StopsWithItsObjectButNeverInMidStep) {
    m_host->startRoutine(waitThenNote(seconds(1), "timer"));
    // Disabling the component leaves its routines alone; deactivating the object is what ends
    // them.
    m_host->setEnabled(false);
    EXPECT_EQ(takeTrace(), Trace());
    m_host->object()->setActive(false);
    EXPECT_EQ(takeTrace(), Trace{"timer ended"});

    m_host->object()->setActive(true);
    m_host->startRoutine(destroyOwnHost(m_host));
    frame(3);
    EXPECT_EQ(takeTrace(), Trace{"step finished"});
}

} // namespace
