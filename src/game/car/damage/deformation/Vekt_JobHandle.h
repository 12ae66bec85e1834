#pragma once

#include <functional>
#include <memory>

/// Work for the workers that waits until the batch is released, so that every island of a car is scheduled before
/// any is waited for. Work scheduled after a handle runs after it, on the same worker.
class Vekt_JobHandle {
public:
    struct Chain;

    Vekt_JobHandle() = default;

    /// Joins the dependency's chain while that has not started; otherwise it runs once the dependency is done.
    static Vekt_JobHandle Schedule(std::function<void()> work, const Vekt_JobHandle& dependency = {});
    /// Starts everything scheduled so far.
    static void ScheduleBatchedJobs();

    bool IsEmpty() const { return m_chain == nullptr; }
    /// Starts it if need be, and waits; rethrows what the work threw.
    void Complete();

private:
    explicit Vekt_JobHandle(std::shared_ptr<Chain> chain) : m_chain(std::move(chain)) {}

    std::shared_ptr<Chain> m_chain;
};
