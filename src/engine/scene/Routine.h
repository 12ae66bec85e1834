#pragma once

#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

/// Something that finishes later, such as a load. A routine can wait for it.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool isDone() const = 0;
    /// 0..1.
    virtual float progress() const { return isDone() ? 1 : 0; }
};

/// What a routine waits for.
struct Wait {
    enum class Kind : uint8_t { Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Operation };

    Kind kind = Kind::Frame;
    float seconds = 0;
};

constexpr Wait nextFrame() {
    return {};
}
constexpr Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
constexpr Wait physicsStep() {
    return {Wait::Kind::PhysicsStep};
}
constexpr Wait seconds(float duration) {
    return {Wait::Kind::Seconds, duration};
}
constexpr Wait realSeconds(float duration) {
    return {Wait::Kind::RealSeconds, duration};
}

/// Names a started routine. Empty in a clone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::nullptr_t) {}
    explicit RoutineHandle(uint64_t id) : m_id(id) {}
    RoutineHandle(const RoutineHandle& other) : m_id(entities::g_cloning ? 0 : other.m_id) {}
    RoutineHandle& operator=(const RoutineHandle&) = default;

    /// Whether it was set; it stays so after the routine ends.
    explicit operator bool() const { return m_id != 0; }
    bool isRunning() const;
    /// A routine that stops itself still finishes its current step.
    void stop() const;

private:
    uint64_t m_id = 0;
};

/// A coroutine spread over frames; see Component::startRoutine(). Take parameters by value.
///
///     co_await nextFrame();   co_await seconds(2);   co_await load;   co_await handle;
///     auto inner = Open(door);
///     co_await inner;         // runs it here, and receives its exception
///
/// g++ 12 corrupts temporaries inside co_await. So co_await is always a whole statement, its operand takes only
/// scalars and named values (no ?:, no strings, no lambdas), and a capturing lambda is never a coroutine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        /// Resumes with the exception of the nested routine, if it threw.
        struct Awaiter {
            promise_type* promise;
            bool ready;

            bool await_ready() const { return ready; }
            void await_suspend(std::coroutine_handle<>) const {}
            void await_resume() const { promise->rethrow(); }
        };

        Awaiter await_transform(Wait what);
        Awaiter await_transform(Routine& inner);
        Awaiter await_transform(RoutineHandle& other);
        template <class T> Awaiter await_transform(std::shared_ptr<T>& what) { return waitFor(what); }
        template <class T> Awaiter await_transform(const std::shared_ptr<T>& what) { return waitFor(what); }
        /// Give these a name first.
        void await_transform(Routine&&) = delete;
        template <class T> void await_transform(std::shared_ptr<T>&&) = delete;

        Awaiter waitFor(std::shared_ptr<Operation> what);
        void rethrow();

        Wait wait;
        std::shared_ptr<Operation> operation;
        Routine* nested = nullptr;
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_coroutine(std::exchange(other.m_coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Runs by hand up to the next wait, whatever the last one was. False once it has ended; throws what it throws.
    bool step();
    bool isDone() const { return !m_coroutine || m_coroutine.done(); }
    /// What the last step asked to wait for: `while (inner.step()) co_await inner.wait();`
    Wait wait() const;
    /// The operation that it waits for, if any.
    Operation* operation() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> coroutine) : m_coroutine(coroutine) {}
    const promise_type& innermost() const;

    std::coroutine_handle<promise_type> m_coroutine;
};

} // namespace engine
