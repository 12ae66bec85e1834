#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

/// Never reused; later entities have greater ids. 0 is nothing.
using EntityId = uint64_t;

/// What a Ref can point at: scene objects and components. Main thread only.
class Entity {
public:
    Entity& operator=(const Entity&) = delete;

    EntityId id() const { return m_id; }
    /// False once destroyed; the memory itself lasts until the end of the frame.
    bool isAlive() const;

protected:
    Entity();
    /// During a clone, takes the id that was allotted to the original's copy.
    Entity(const Entity& original);
    virtual ~Entity();

    /// Makes every Ref to this entity read as null.
    void retire();

private:
    EntityId m_id;
};

/// The table behind Ref. Only Ref and the cloning code use it.
namespace entities {

struct Slot {
    EntityId id = 0;
    Entity* entity = nullptr;
    EntityId copyId = 0; ///< During a clone, the id allotted to this entity's copy.
};

inline constexpr int kSlotBits = 22;
extern constinit Slot* g_slots;
extern constinit thread_local bool g_cloning;

inline Slot& slotOf(EntityId id) {
    return g_slots[id & ((1 << kSlotBits) - 1)];
}
inline Entity* find(EntityId id) {
    const Slot& slot = slotOf(id);
    return slot.id == id ? slot.entity : nullptr;
}

void allotCopy(const Entity& original);
/// Ends the clone for this entity, and frees the allotted id if no copy took it.
void forgetCopy(const Entity& original);
/// The copy's id when the entity is being cloned, else the same id.
EntityId translate(EntityId id);
[[noreturn]] void throwDead(EntityId id);

} // namespace entities

/// A Ref without its type.
class AnyRef {
public:
    constexpr AnyRef() = default;
    AnyRef(const Entity* entity, const void* address)
        : m_id(entity ? entity->id() : 0), m_offset(entity ? intptr_t(address) - intptr_t(entity) : 0) {}
    AnyRef(const AnyRef& other) : m_id(other.m_id), m_offset(other.m_offset) {
        if (entities::g_cloning) [[unlikely]]
            m_id = entities::translate(m_id);
    }
    AnyRef(AnyRef&&) = default;
    AnyRef& operator=(const AnyRef& other) { return *this = AnyRef(other); }
    AnyRef& operator=(AnyRef&&) = default;

    /// Stays the same after the target is destroyed; 0 when never set.
    EntityId id() const { return m_id; }
    Entity* entity() const { return entities::find(m_id); }
    void* address() const {
        Entity* target = entity();
        return target ? reinterpret_cast<char*>(target) + m_offset : nullptr;
    }

private:
    EntityId m_id = 0;
    intptr_t m_offset = 0; ///< From the entity to the base class or interface meant.
};

/// The way to keep a scene object, a component or an interface of one. It reads as null once the target is
/// destroyed, and using it then throws. T may be incomplete where a Ref is only stored, copied or tested.
template <class T> class Ref : public AnyRef {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : AnyRef(entityOf(target), target) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    /// Null when unset or destroyed. Not to be kept beyond the frame.
    T* get() const { return static_cast<T*>(address()); }
    operator T*() const { return get(); }
    explicit operator bool() const { return entity() != nullptr; }
    T* operator->() const {
        T* target = get();
        if (!target) [[unlikely]]
            entities::throwDead(id());
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as another class or interface, or null when it is not one.
    template <class U> Ref<U> as() const { return dynamic_cast<U*>(entity()); }

    bool operator==(std::nullptr_t) const { return entity() == nullptr; }
    template <class U> bool operator==(const Ref<U>& other) const { return id() == other.id(); }
    template <class U> bool operator==(U* other) const { return get() == other; }
    template <class U> std::strong_ordering operator<=>(const Ref<U>& other) const { return id() <=> other.id(); }

private:
    static const Entity* entityOf(T* target) {
        static_assert(sizeof(T) > 0, "include the class's header to make a Ref from a pointer");
        if constexpr (std::is_base_of_v<Entity, T>)
            return target;
        else
            return dynamic_cast<const Entity*>(target);
    }
};

inline bool Entity::isAlive() const {
    return entities::find(m_id) != nullptr;
}

/// A field that starts empty in a clone: for Ref-keyed containers, closures, owning pointers and whatever the
/// create hook fills. Used like the value itself.
template <class T> class Transient {
public:
    Transient() = default;
    Transient(T value) : m_value(value) {}
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) = default;

    operator T&() { return m_value; }
    operator const T&() const { return m_value; }
    T& operator*() { return m_value; }
    const T& operator*() const { return m_value; }
    T operator->() const requires std::is_pointer_v<T> { return m_value; }

private:
    T m_value{};
};

template <class T>
requires std::is_class_v<T>
class Transient<T> : public T {
public:
    Transient() : T() {}
    Transient(const Transient&) : T() {}
    using T::operator=;
    Transient& operator=(const Transient&) = default;
};

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return ref.id() >> engine::entities::kSlotBits; }
};
