#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace content {

/// One thing that a template's worker part makes before its recipe runs: the recipe takes it, or makes its own when
/// nothing was made. Any thread.
template <class T> class MadeAhead {
public:
    void keep(T made) {
        const std::scoped_lock lock(m_mutex);
        m_made = std::move(made);
    }
    std::optional<T> take() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_made, std::nullopt);
    }

private:
    std::mutex m_mutex;
    std::optional<T> m_made;
};

} // namespace content
