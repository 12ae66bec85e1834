/*
 * Drives the engine: runs each frame as a fixed order of phases, hook passes and routines, and
 * passes pause, focus and quit on to components and listeners. Systems are sorted as they are
 * added, so a frame only walks its lists. Doomed objects are destroyed at set points between the
 * passes, but their memory goes only near the frame's end. shutDown and reset share one teardown.
 */
#include "engine/scene/Loop.h"

#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/detail/Hierarchy.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/scene/detail/Loading.h"
#include "engine/scene/detail/Routines.h"

#include <algorithm>

namespace engine {
namespace {

struct System {
    void (*run)();
    int order;
};

struct State {
    std::vector<System> systems[size_t(Phase::Count)];
    std::vector<void (*)()> startupHooks[size_t(StartupStage::Count)];
    bool drawing = false, paused = false, focused = true, quitRequested = false;
};

Static<State> g_state;

void runPhase(Phase phase) {
    const std::vector<System>& systems = g_state.systems[size_t(phase)];
    for (size_t i = 0; i < systems.size(); ++i) guarded("an engine system", systems[i].run);
}

void runStage(StartupStage stage) {
    // The list is taken out first, so each registration runs once and a hook may add to the stage
    // while it runs.
    for (void (*hook)() : std::exchange(g_state.startupHooks[size_t(stage)], {})) guarded("a start-up hook", hook);
}

void runPass(Hook pass) {
    // A component with a start hook joins the passes only in runStarts, so one enabled just before
    // still takes part in this pass.
    Lifecycle::runStarts();
    Lifecycle::runPass(pass);
}

void runPhysicsSteps() {
    while (Time::beginPhysicsStep()) {
        runPass(Hook::PhysicsStep);
        runPhase(Phase::Physics);
        Routines::resume(Routines::Moment::PhysicsStep);
        Hierarchy::destroyDue();
        Time::endPhysicsStep();
    }
}

void destroyEverything() {
    Jobs::abandonAll();
    loading::destroyEveryObject();
    // Destroy hooks may have started new jobs.
    Jobs::abandonAll();
    Hierarchy::releaseMemory();
}

} // namespace

void Startup::add(StartupStage stage, void (*hook)()) {
    g_state.startupHooks[size_t(stage)].push_back(hook);
}

void Startup::run(std::string_view firstScene) {
    runStage(StartupStage::Earliest);
    runStage(StartupStage::BeforeSplash);
    runStage(StartupStage::BeforeFirstScene);
    Scenes::loadNow(firstScene);
    runStage(StartupStage::AfterFirstScene);
}

namespace Loop {

Static<Event<bool>> pauseChanged;
Static<Event<bool>> focusChanged;
Static<Event<>> quitting;
Static<Event<>> stopped;

void add(Phase phase, void (*system)(), int order) {
    std::vector<System>& systems = g_state.systems[size_t(phase)];
    // A system already in the phase keeps its first order, whatever order it is added with again.
    if (std::ranges::count(systems, system, &System::run) > 0) return;
    // It goes after those of equal order: into 0, 0, 5 a new 0 goes third.
    systems.insert(std::ranges::upper_bound(systems, order, {}, &System::order), {system, order});
}

void frame(double seconds) {
    Time::beginFrame(seconds);
    runPhase(Phase::Input);
    Jobs::runPosted();
    loading::finishResourceLoads();
    loading::activateReadyScenes();
    // In a frame without a physics step, no other starts would run before the BeforeUpdate
    // systems.
    Lifecycle::runStarts();

    runPhysicsSteps();

    runPhase(Phase::BeforeUpdate);
    runPass(Hook::Update);
    Routines::resume(Routines::Moment::Update);
    Hierarchy::destroyDue();

    runPhase(Phase::Animation);
    runPass(Hook::LateUpdate);
    Hierarchy::destroyDue();

    runPhase(Phase::AfterLateUpdate);
    if (g_state.drawing) runPhase(Phase::Draw);
    Routines::resume(Routines::Moment::EndOfFrame);
    runPhase(Phase::EndOfFrame);
    Hierarchy::destroyDue();
    Hierarchy::releaseMemory();
    loading::wakeSteppedScenes();
}

bool isDrawing() {
    return g_state.drawing;
}
void setDrawing(bool drawing) {
    g_state.drawing = drawing;
}

void setPaused(bool paused) {
    // The new value is stored before the hooks run, so isPaused already agrees with what they are
    // told.
    if (std::exchange(g_state.paused, paused) == paused) return;
    Lifecycle::broadcast(Hook::Pause, &paused);
    pauseChanged.raise(paused);
}
bool isPaused() {
    return g_state.paused;
}

void setFocused(bool focused) {
    if (std::exchange(g_state.focused, focused) == focused) return;
    Lifecycle::broadcast(Hook::Focus, &focused);
    focusChanged.raise(focused);
}
bool hasFocus() {
    return g_state.focused;
}

void requestQuit() {
    g_state.quitRequested = true;
}
bool quitRequested() {
    return g_state.quitRequested;
}

void shutDown() {
    Lifecycle::broadcast(Hook::Quit, nullptr);
    quitting.raise();
    destroyEverything();
    stopped.raise();
}

void reset() {
    destroyEverything();
    // Comes after the teardown, whose destroy hooks may still use the Statics.
    resetStatics();
}

} // namespace Loop
} // namespace engine
