#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

/// What an Asset can hold: meshes, materials, clips, data. It may be built on any thread.
class Resource {
public:
    Resource() = default;
    Resource(const Resource& other) : m_name(other.m_name) {}
    Resource& operator=(const Resource& other) {
        m_name = other.m_name;
        return *this;
    }
    virtual ~Resource() = default;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int useCount() const { return m_uses; }

    // For Asset only.
    void addUse() const { m_uses.fetch_add(1, std::memory_order_relaxed); }
    void dropUse() const;
    [[noreturn]] static void throwMissing();

private:
    std::string m_name;
    mutable std::atomic<int> m_uses = 0;
};

/// A counted handle to a Resource; using an empty one throws. T may be incomplete where it is only stored.
template <class T> class Asset {
public:
    constexpr Asset() = default;
    constexpr Asset(std::nullptr_t) {}
    /// Shares a resource that came from makeAsset().
    Asset(T* resource) : m_resource(resource), m_counted(resource) { retain(); }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Asset(const Asset<U>& other)
        : Asset(other.get()) {}
    Asset(const Asset& other) : m_resource(other.m_resource), m_counted(other.m_counted) { retain(); }
    Asset(Asset&& other) noexcept { swap(other); }
    Asset& operator=(Asset other) noexcept {
        swap(other);
        return *this;
    }
    ~Asset() {
        if (m_counted) m_counted->dropUse();
    }

    T* get() const { return m_resource; }
    explicit operator bool() const { return m_resource != nullptr; }
    T* operator->() const {
        if (!m_resource) [[unlikely]]
            Resource::throwMissing();
        return m_resource;
    }
    T& operator*() const { return *operator->(); }
    template <class U> Asset<U> as() const { return dynamic_cast<U*>(m_resource); }

    friend bool operator==(const Asset& a, const Asset& b) { return a.m_resource == b.m_resource; }

private:
    void retain() const {
        if (m_counted) m_counted->addUse();
    }
    void swap(Asset& other) {
        std::swap(m_resource, other.m_resource);
        std::swap(m_counted, other.m_counted);
    }

    T* m_resource = nullptr;
    const Resource* m_counted = nullptr; ///< The same object, usable where T is incomplete.
};

template <class T, class... Args> Asset<T> makeAsset(Args&&... args) {
    return new T(std::forward<Args>(args)...);
}

} // namespace engine

template <class T> struct std::hash<engine::Asset<T>> {
    size_t operator()(const engine::Asset<T>& asset) const { return std::hash<T*>()(asset.get()); }
};
