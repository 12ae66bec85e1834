#pragma once

#include <array>
#include <atomic>

namespace engine {

/// Hands the newest value from one writing thread to one reading thread; neither ever waits for the other.
template <class T> class TripleBuffer {
public:
    /// The writer's own slot. It holds some older value.
    T& draft() { return m_slots[m_draft]; }
    void publish() { m_draft = m_middle.exchange(m_draft | kFresh, std::memory_order_acq_rel) & ~kFresh; }

    /// The last value published. It stays untouched until the reader calls again.
    const T& newest() {
        if (m_middle.load(std::memory_order_relaxed) & kFresh)
            m_read = m_middle.exchange(m_read, std::memory_order_acq_rel) & ~kFresh;
        return m_slots[m_read];
    }

private:
    static constexpr unsigned kFresh = 4;

    std::array<T, 3> m_slots;
    unsigned m_draft = 0;
    std::atomic<unsigned> m_middle = 1;
    unsigned m_read = 2;
};

} // namespace engine
