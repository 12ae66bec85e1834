/*
 * Keeps the live links in a doubly linked list, newest first, so that a reset can restore each
 * owner through its callback.
 */
#include "engine/core/Static.h"

#include <mutex>

namespace engine {
namespace {

// Both are initialised at compile time, so constructors that run during start-up find them ready.
constinit StaticLink* g_first = nullptr;
constinit std::mutex g_linking;

} // namespace

StaticLink::StaticLink(void* owner, void (*restore)(void*)) : m_owner(owner), m_restore(restore) {
    const std::scoped_lock lock(g_linking);
    m_next = g_first;
    if (m_next) m_next->m_previous = this;
    g_first = this;
}

StaticLink::~StaticLink() {
    const std::scoped_lock lock(g_linking);
    (m_previous ? m_previous->m_next : g_first) = m_next;
    if (m_next) m_next->m_previous = m_previous;
}

void resetStatics() {
    for (StaticLink* link = g_first; link; link = link->m_next) link->m_restore(link->m_owner);
}

} // namespace engine
