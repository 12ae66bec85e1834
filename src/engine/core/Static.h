#pragma once

#include <memory>
#include <type_traits>

namespace engine {

/// Puts every Static back to its initial value.
void resetStatics();

/// Links a Static into the list that resetStatics() walks.
class StaticLink {
public:
    StaticLink(void* owner, void (*restore)(void*));
    StaticLink(const StaticLink&) = delete;
    ~StaticLink();

private:
    friend void resetStatics();

    void* m_owner;
    void (*m_restore)(void*);
    StaticLink* m_previous = nullptr;
    StaticLink* m_next = nullptr;
};

/// Mutable static state that a reset restores. It is used like the value itself; *value names it outright.
///
///     Static<int> s_Count{1};               s_Count += 2;
///     Static<std::vector<int>> s_List;      s_List.push_back(3);
///     Static<Ref<Gate>> s_Instance;         s_Instance->Open();
template <class T> class Static {
public:
    Static() : Static(T()) {}
    Static(T initial) : m_value(initial), m_initial(initial) {}

    operator T&() { return m_value; }
    T& operator*() { return m_value; }
    T operator->() requires std::is_pointer_v<T> { return m_value; }
    T& operator=(T value) { return m_value = value; }
    T& operator=(const Static& other) { return m_value = other.m_value; }

private:
    static void restore(void* self) { static_cast<Static*>(self)->m_value = static_cast<Static*>(self)->m_initial; }

    T m_value;
    const T m_initial;
    StaticLink m_link{this, &restore};
};

template <class T>
requires std::is_class_v<T>
class Static<T> : public T {
public:
    Static() : T(), m_link(this, &rebuild) {}
    Static(T initial) : T(initial), m_initial(std::make_shared<T>(std::move(initial))), m_link(this, &restore) {}

    using T::operator=;
    T& operator=(const Static& other) { return **this = static_cast<const T&>(other); }
    /// The whole value, even when T has an operator* of its own.
    T& operator*() { return *this; }

private:
    static void rebuild(void* self) {
        static_assert(!std::is_empty_v<T>);
        T* value = static_cast<Static*>(self);
        std::destroy_at(value);
        std::construct_at(value);
    }
    static void restore(void* self) {
        auto* owner = static_cast<Static*>(self);
        **owner = *static_cast<const T*>(owner->m_initial.get());
    }

    // Aligned like T, so that it stays out of T's tail padding, which rebuild() may overwrite.
    alignas(T) alignas(void*) std::shared_ptr<const void> m_initial;
    StaticLink m_link;
};

} // namespace engine
