/*
 * Keeps the started routines of all components and steps each when its wait is over. start() takes
 * the first step at once; after a step that goes on, the routine's wait is stored as a kind and a
 * deadline, which resume() checks for the moment it is given. A finished entry loses its host and
 * coroutine but stays in the list until the end of a resume() pass, so indices hold while steps
 * start or stop other routines.
 */
#include "engine/scene/detail/Routines.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {

/// Keeps a wait that is a whole number of frames from lasting one more.
constexpr double kTimeTolerance = 1e-6;

// Incremented before use, so the first id is 1 and 0 stays free for the empty handle. Ids only
// rise and entries are appended, which keeps the list sorted for the binary search in find().
uint64_t g_lastId = 0;

} // namespace

struct Routines::Running {
    uint64_t id;
    Routine routine;
    Component* host; ///< Null once finished.
    Wait::Kind waitingFor = Wait::Kind::Frame;
    double deadline = 0;
    int lastFrame = 0;
    bool stepping = false;
    bool stopAsked = false;

    bool isDue(Moment moment) const {
        if (moment == Moment::PhysicsStep) return waitingFor == Wait::Kind::PhysicsStep;
        if (moment == Moment::EndOfFrame) return waitingFor == Wait::Kind::EndOfFrame;
        // Outside the two special moments a routine steps at most once per frame, so one started
        // in this frame waits for the next. An operation is due each frame because Routine::step()
        // checks for itself whether it is done.
        if (lastFrame == Time::frameCount()) return false;
        switch (waitingFor) {
        case Wait::Kind::Seconds: return Time::nowPrecise() >= deadline;
        case Wait::Kind::RealSeconds: return Time::real() >= deadline;
        case Wait::Kind::Frame:
        case Wait::Kind::Operation: return true;
        default: return false;
        }
    }
};

/// In order of id.
std::vector<std::unique_ptr<Routines::Running>>& Routines::all() {
    static Static<std::vector<std::unique_ptr<Running>>> running;
    return running;
}

Routines::Running* Routines::find(uint64_t id) {
    const auto place = std::ranges::lower_bound(all(), id, {}, [](const auto& running) { return running->id; });
    return place != all().end() && (*place)->id == id && (*place)->host ? place->get() : nullptr;
}

RoutineHandle Routines::start(Component& host, Routine routine) {
    if (host.m_life.dying) return {};
    if (!host.object()->activeInHierarchy()) {
        Log::error("{} cannot start a routine: \"{}\" is inactive.", host.typeName(), host.name());
        return {};
    }
    // The entry has its own allocation, so this reference holds even if the first step starts more
    // routines and the list grows.
    Running& running = *all().emplace_back(new Running{++g_lastId, std::move(routine), &host});
    ++host.m_life.routines;
    const RoutineHandle handle(running.id);
    step(running);
    return handle;
}

void Routines::step(Running& running) {
    bool goesOn = false;
    running.stepping = true;
    try {
        goesOn = running.routine.step();
    } catch (...) {
        Log::exception(fmt::format("a routine of {} on \"{}\"", running.host->typeName(), running.host->name()));
    }
    running.stepping = false;
    if (!goesOn || running.stopAsked) return finish(running);

    const Wait wait = running.routine.wait();
    running.waitingFor = wait.kind;
    running.lastFrame = Time::frameCount();
    // For example, seconds(2) asked for at time 10 gives a deadline of 11.999999.
    running.deadline =
        (wait.kind == Wait::Kind::RealSeconds ? Time::real() : Time::nowPrecise()) + wait.seconds - kTimeTolerance;
}

void Routines::finish(Running& running) {
    running.stopAsked = true;
    // A coroutine cannot be destroyed while it runs. The request stays in stopAsked, and step()
    // calls finish() again once the body has suspended.
    if (running.stepping) return;
    // The host goes first, so destructors run by dropping the coroutine no longer find this
    // routine by its id.
    --std::exchange(running.host, nullptr)->m_life.routines;
    running.routine = {};
}

bool Routines::isRunning(uint64_t id) {
    const Running* running = find(id);
    return running && !running->stopAsked;
}

void Routines::stop(uint64_t id) {
    if (Running* running = find(id)) finish(*running);
}

void Routines::stopAll(Component& host) {
    // The host's own count ends the search early, once its last routine has finished.
    for (size_t i = 0, count = all().size(); i < count && host.m_life.routines > 0; ++i)
        if (all()[i]->host == &host) finish(*all()[i]);
}

void Routines::resume(Moment moment) {
    auto& running = all();
    // By index, and only up to today's end: a step may start more.
    for (size_t i = 0, count = running.size(); i < count; ++i)
        if (running[i]->host && running[i]->isDue(moment)) step(*running[i]);
    std::erase_if(running, [](const auto& entry) { return !entry->host; });
}

} // namespace engine
