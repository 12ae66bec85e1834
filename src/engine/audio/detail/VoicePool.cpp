#include "engine/audio/detail/VoicePool.h"

#include <atomic>

namespace engine {

bool VoicePool::idle(const std::shared_ptr<Slot>& slot) {
    if (slot.use_count() != 1) return false;
    // The mixer's last copy went with a release: what it read of the voice is done before the voice is remade.
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

std::shared_ptr<Voice> VoicePool::take(std::shared_ptr<const SampleData> data, int position, std::int64_t startFrame) {
    if (m_slots.empty()) {
        m_slots.reserve(kMadeAhead * 2);
        for (int i = 0; i < kMadeAhead; ++i) m_slots.push_back(std::make_shared<Slot>());
    }
    std::shared_ptr<Slot>* found = nullptr;
    for (size_t tried = 0; tried < m_slots.size() && !found; ++tried) {
        m_next = (m_next + 1) % m_slots.size();
        if (idle(m_slots[m_next])) found = &m_slots[m_next];
    }
    // More at once than were made ahead: the pool grows, and keeps the new one.
    if (!found) found = &m_slots.emplace_back(std::make_shared<Slot>());
    Slot& slot = **found;
    slot.voice.reset();
    slot.voice.emplace(std::move(data), position, startFrame);
    // Shares the slot's count, so that the mixer's copies keep it taken.
    return std::shared_ptr<Voice>(*found, &*slot.voice);
}

void VoicePool::releaseIdle() {
    for (const std::shared_ptr<Slot>& slot : m_slots)
        if (slot->voice && idle(slot)) slot->voice.reset();
}

} // namespace engine
