#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace engine {

/// Work running on a worker thread. Dropping the handle neither stops it nor waits for it.
class Task {
public:
    struct State;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    explicit operator bool() const { return m_state != nullptr; }
    /// True also for an empty handle.
    bool isDone() const;
    /// It ended with an exception.
    bool failed() const;
    /// Blocks until it is done, and throws what it threw.
    void wait() const;
    /// Asks it to stop; see Jobs::cancelled().
    void cancel() const;

private:
    std::shared_ptr<State> m_state;
};

/// Workers must not touch scene objects, Refs or Statics.
namespace Jobs {

/// An exception that nobody asks for through failed() or wait() is logged.
Task run(std::function<void()> work);
/// Inside a task: whether it was asked to stop.
bool cancelled();
/// Calls work(0) to work(count - 1) across the cores, and returns when all are done; the first exception thrown is
/// thrown here, and the indices not yet started are left. No thread is woken for fewer than `leastShare` indices, so
/// a burst that small runs on the calling thread alone. Workers sleep when there is nothing to do.
void parallelFor(int count, const std::function<void(int)>& work, int leastShare = 1);
/// Runs work with every parallelFor inside it, on this thread, taking one index after another.
void serially(const std::function<void()>& work);
/// From any thread: runs action on the main thread at the start of the next frame.
void postToMain(std::function<void()> action);
bool onMainThread();
int coreCount();

// For the loop and the driver.
void runPosted();
void waitForAll();
/// Cancels and waits for every task, and drops what was posted.
void abandonAll();

} // namespace Jobs
} // namespace engine
