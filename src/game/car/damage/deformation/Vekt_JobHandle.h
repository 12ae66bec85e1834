#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

/// Work for the workers that waits until the batch is released, so that every island of a car is scheduled before
/// any runs. Releasing the batch runs it across the cores, the releasing thread helping, and returns once it is all
/// done. Work scheduled after a handle that has not run joins its chain and runs after it. Chains are pooled and work
/// is kept in place, so that a physics step allocates nothing once the pool has grown.
class Vekt_JobHandle {
public:
    /// One piece of work, kept in place.
    class Work {
    public:
        static constexpr size_t kCapacity = 192;

        Work() = default;
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;
        ~Work() { reset(); }

        template <class F> void emplace(F&& work) {
            using Stored = std::decay_t<F>;
            static_assert(sizeof(Stored) <= kCapacity && alignof(Stored) <= alignof(std::max_align_t),
                          "work too big to keep in place");
            reset();
            new (m_storage) Stored(std::forward<F>(work));
            m_invoke = [](void* stored) { (*static_cast<Stored*>(stored))(); };
            m_destroy = [](void* stored) { static_cast<Stored*>(stored)->~Stored(); };
        }
        void operator()() { m_invoke(m_storage); }
        void reset() {
            if (m_destroy) m_destroy(m_storage);
            m_invoke = nullptr;
            m_destroy = nullptr;
        }

    private:
        alignas(std::max_align_t) std::byte m_storage[kCapacity];
        void (*m_invoke)(void*) = nullptr;
        void (*m_destroy)(void*) = nullptr;
    };

    struct Chain {
        static constexpr int kMaxWorks = 4;
        std::array<Work, kMaxWorks> works;
        int count = 0;
        bool ran = false;
        std::exception_ptr error;
    };

    Vekt_JobHandle() = default;

    /// Joins the dependency's chain while that has not run; otherwise it starts a chain of its own.
    template <class F> static Vekt_JobHandle Schedule(F&& work, const Vekt_JobHandle& dependency = {}) {
        Vekt_JobHandle handle = Join(dependency);
        Chain& chain = *handle.m_chain;
        if (chain.count == Chain::kMaxWorks) throw std::length_error("a job chain holds at most four pieces of work");
        chain.works[size_t(chain.count)].emplace(std::forward<F>(work));
        chain.count += 1;
        return handle;
    }
    /// Runs everything scheduled so far, and returns when it is done.
    static void ScheduleBatchedJobs();

    bool IsEmpty() const { return m_chain == nullptr; }
    /// Runs its batch if need be; rethrows what the work threw.
    void Complete();

private:
    explicit Vekt_JobHandle(std::shared_ptr<Chain> chain) : m_chain(std::move(chain)) {}
    static Vekt_JobHandle Join(const Vekt_JobHandle& dependency);

    std::shared_ptr<Chain> m_chain;
};
