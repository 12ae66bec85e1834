/*
 * Drives a coroutine from one wait to the next. Each co_await passes through an await_transform
 * overload, which records in the promise a Wait, an operation or a nested routine; step() then
 * decides whether the body may go on. A nested routine is advanced by the outer one's step(),
 * while wait() and operation() look through the nesting to the innermost routine, so the caller
 * sees what really holds the chain up.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/detail/Routines.h"

namespace engine {
namespace {

struct OtherRoutine : Operation {
    explicit OtherRoutine(RoutineHandle handle) : handle(handle) {}
    bool isDone() const override { return !handle.isRunning(); }

    RoutineHandle handle;
};

} // namespace

bool RoutineHandle::isRunning() const {
    return Routines::isRunning(m_id);
}

void RoutineHandle::stop() const {
    Routines::stop(m_id);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Wait what) {
    // An operation cannot be passed on by hand, so whoever forwards that wait looks again next frame.
    wait = what.kind == Wait::Kind::Operation ? nextFrame() : what;
    return {this, false};
}

// The inner routine takes its first step here, and if it ends in that step the outer one goes on
// without suspending. Otherwise only its address is kept, so it must outlive the wait.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine& inner) {
    if (!inner.step()) return {this, true};
    nested = &inner;
    return {this, false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle& other) {
    return waitFor(std::make_shared<OtherRoutine>(other));
}

Routine::promise_type::Awaiter Routine::promise_type::waitFor(std::shared_ptr<Operation> what) {
    // A null operation counts as finished.
    if (!what || what->isDone()) return {this, true};
    wait = {Wait::Kind::Operation};
    operation = std::move(what);
    return {this, false};
}

void Routine::promise_type::rethrow() {
    // Clearing it while throwing keeps the same exception from being thrown again by the next
    // await or step.
    if (exception) std::rethrow_exception(std::exchange(exception, nullptr));
}

Routine& Routine::operator=(Routine&& other) noexcept {
    Routine previous(std::move(*this));
    m_coroutine = std::exchange(other.m_coroutine, {});
    return *this;
}

Routine::~Routine() {
    if (m_coroutine) m_coroutine.destroy();
}

bool Routine::step() {
    if (isDone()) return false;
    promise_type& promise = m_coroutine.promise();
    if (promise.operation && !promise.operation->isDone()) return true;
    promise.operation = nullptr;

    if (promise.nested) {
        try {
            if (promise.nested->step()) return true;
        } catch (...) {
            // Kept rather than thrown here, so that the resume below raises it at the outer body's
            // co_await, where the body can catch it.
            promise.exception = std::current_exception();
        }
        promise.nested = nullptr;
    }

    m_coroutine.resume();
    promise.rethrow();
    return !m_coroutine.done();
}

const Routine::promise_type& Routine::innermost() const {
    const promise_type& promise = m_coroutine.promise();
    return promise.nested && !promise.nested->isDone() ? promise.nested->innermost() : promise;
}

Wait Routine::wait() const {
    return isDone() ? nextFrame() : innermost().wait;
}

Operation* Routine::operation() const {
    return isDone() ? nullptr : innermost().operation.get();
}

} // namespace engine
