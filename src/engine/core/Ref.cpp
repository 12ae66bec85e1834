/*
 * Gives each entity an id whose low bits name a table slot and whose high bits are a rising
 * serial, so an old id stops matching once its slot is freed or reused. For a clone, allotCopy
 * must run before the copy is constructed, which then takes the allotted id; forgetCopy ends it.
 */
#include "engine/core/Ref.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace entities {
namespace {

constexpr uint32_t kSlotCount = 1 << kSlotBits;

// Pages of these cost memory only once they are touched. Slot 0 stays empty: it is what a null Ref finds.
constinit Slot g_table[kSlotCount];
constinit uint32_t g_freeSlots[kSlotCount] = {};
constinit uint32_t g_freeCount = 0;
constinit uint32_t g_usedSlots = 1;
constinit EntityId g_serial = 0;

EntityId allot() {
    if (g_freeCount == 0 && g_usedSlots == kSlotCount) throw std::length_error("too many objects and components");
    const uint32_t index = g_freeCount > 0 ? g_freeSlots[--g_freeCount] : g_usedSlots++;
    // The first entity gets serial 1 and slot 1, so its id is 1 << 22 | 1 = 4194305.
    return g_table[index].id = ++g_serial << kSlotBits | index;
}

void release(EntityId id) {
    Slot& slot = slotOf(id);
    // A second release, as by retire and then the destructor, finds another id here and must not
    // free the slot twice.
    if (slot.id != id) return;
    slot = {};
    g_freeSlots[g_freeCount++] = uint32_t(&slot - g_table);
}

} // namespace

constinit Slot* g_slots = g_table;
constinit thread_local bool g_cloning = false;

void allotCopy(const Entity& original) {
    slotOf(original.id()).copyId = allot();
}

void forgetCopy(const Entity& original) {
    const EntityId copyId = std::exchange(slotOf(original.id()).copyId, 0);
    // An allotted slot has no entity until a copy is constructed, so find tells whether the id was
    // taken.
    if (copyId != 0 && !find(copyId)) release(copyId);
}

EntityId translate(EntityId id) {
    const Slot& slot = slotOf(id);
    return slot.id == id && slot.copyId != 0 ? slot.copyId : id;
}

void throwDead(EntityId id) {
    throw std::logic_error(id == 0 ? "a null reference was used" : "a reference to a destroyed object was used");
}

} // namespace entities

Entity::Entity() : m_id(entities::allot()) {
    entities::slotOf(m_id).entity = this;
}

Entity::Entity(const Entity& original) : m_id(entities::translate(original.m_id)) {
    // No id was allotted, so translate gave back the original's, which two entities must not
    // share.
    if (m_id == original.m_id) m_id = entities::allot();
    entities::slotOf(m_id).entity = this;
}

Entity::~Entity() {
    retire();
}

void Entity::retire() {
    entities::release(m_id);
}

} // namespace engine
