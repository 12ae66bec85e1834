#pragma once

#include "engine/scene/detail/Hierarchy.h"

#include <array>

namespace engine {

/// The answers of a search upwards that something asks for again and again, kept by the asker's id until the
/// hierarchy changes anywhere (`Hierarchy::version`). Two askers that share a slot only search more often. Kept in a
/// `Static`.
template <class T> class KeptSearch {
public:
    template <class Search> Ref<T> find(const Entity& asker, const Search& search) {
        const uint64_t version = Hierarchy::version();
        Slot& slot = m_slots[asker.id() & (kSlots - 1)];
        if (slot.asker == asker.id() && slot.version == version) return slot.found;
        const Ref<T> found = search();
        slot = {asker.id(), version, found};
        return found;
    }

private:
    static constexpr size_t kSlots = 2048; // A power of two: the low bits of an id are its place in the table.

    struct Slot {
        EntityId asker = 0;
        uint64_t version = 0;
        Ref<T> found;
    };

    std::array<Slot, kSlots> m_slots;
};

} // namespace engine
