/*
 * Starts routines for a host component, stops them by id or by host, and resumes them for a given
 * Moment; the list behind all() owns every Running through its unique_ptr.
 */
#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Runs the started routines.
class Routines {
public:
    enum class Moment { Update, PhysicsStep, EndOfFrame };

    static RoutineHandle start(Component& host, Routine routine);
    static bool isRunning(uint64_t id);
    static void stop(uint64_t id);
    static void stopAll(Component& host);
    static void resume(Moment moment);

private:
    struct Running;

    static void step(Running& running);
    static void finish(Running& running);
    static std::vector<std::unique_ptr<Running>>& all();
    static Running* find(uint64_t id);
};

} // namespace engine
