#pragma once

#include <array>

namespace engine::physics {

/// A short list that never allocates. What does not fit is dropped.
template <class T, int Capacity> class FixedList {
public:
    static constexpr int kCapacity = Capacity;

    FixedList() {} // not defaulted, so that value-initialising a list does not clear all of its storage

    void add(const T& item) {
        if (m_size < Capacity) m_items[m_size++] = item;
    }
    void clear() { m_size = 0; }

    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](int index) { return m_items[index]; }
    const T& operator[](int index) const { return m_items[index]; }
    T* begin() { return m_items.data(); }
    T* end() { return m_items.data() + m_size; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_size; }

private:
    std::array<T, Capacity> m_items;
    int m_size = 0;
};

} // namespace engine::physics
