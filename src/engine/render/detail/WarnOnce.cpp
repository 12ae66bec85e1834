/*
 * Remembers the texts it has logged in one set shared by all threads, and drops repeats.
 */
#include "engine/render/detail/WarnOnce.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"

#include <mutex>
#include <set>

namespace engine {
namespace {

std::mutex s_mutex;
Static<std::set<std::string>> s_logged;

} // namespace

void warnOnce(const std::string& text) {
    std::unique_lock lock(s_mutex);
    const bool isNew = s_logged.insert(text).second;
    // Logging outside the lock keeps no other caller waiting for the set.
    lock.unlock();
    if (isNew) Log::warning(text);
}

} // namespace engine
