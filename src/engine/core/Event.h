#pragma once

#include "engine/core/Ref.h"

#include <cstring>
#include <memory>
#include <vector>

namespace engine {

/// A Callback without its argument types.
class AnyCallback {
public:
    /// False when empty, or when its owner was destroyed.
    explicit operator bool() const { return m_invoke && (m_owner.id() == 0 || m_owner.entity()); }
    /// The same function on the same target. A lambda equals only copies of its own Callback.
    bool operator==(const AnyCallback& other) const;

    AnyCallback();
    /// In a clone, a method follows its target's copy and a lambda is dropped.
    AnyCallback(const AnyCallback& other);
    AnyCallback(AnyCallback&&) noexcept;
    AnyCallback& operator=(const AnyCallback& other);
    AnyCallback& operator=(AnyCallback&&) noexcept;
    ~AnyCallback();

protected:
    friend class AnyEvent;
    /// arguments points at one pointer for each argument.
    using Invoke = void (*)(const AnyCallback&, void* const* arguments);

    void invoke(void* const* arguments) const;
    void* target() const { return m_target ? m_target : m_owner.address(); }
    template <class F> void store(F function) {
        static_assert(sizeof(F) <= sizeof(m_function));
        std::memcpy(m_function, &function, sizeof(F));
    }
    template <class F> F stored() const {
        F function;
        std::memcpy(&function, m_function, sizeof(F));
        return function;
    }

    Invoke m_invoke = nullptr;
    void* m_function[2] = {}; ///< A function or member pointer.
    AnyRef m_owner;
    void* m_target = nullptr; ///< A target that is not an entity.
    std::shared_ptr<void> m_closure;
};

/// A function, a method with its target, or a lambda with an optional owner.
/// Calling one that is empty, or whose owner is gone, does nothing.
template <class... Args> class Callback : public AnyCallback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F>
    requires(std::is_invocable_v<F&, Args&...> && !std::is_base_of_v<AnyCallback, F>) Callback(F function) {
        bind(std::move(function));
    }

    /// function is a method of owner, or a lambda that must not outlive it.
    /// An owner that is not a scene object or component has to remove its callbacks itself.
    template <class T, class F> Callback(T* owner, F function) {
        if constexpr (std::is_base_of_v<Entity, T>)
            m_owner = AnyRef(owner, owner);
        else
            m_target = const_cast<std::remove_const_t<T>*>(owner);
        if (!owner) return;
        if constexpr (std::is_member_function_pointer_v<F>)
            bindMethod<T>(function);
        else
            bind(std::move(function));
    }
    template <class T, class F>
    Callback(const Ref<T>& owner, F function) : Callback(owner.get(), std::move(function)) {}

    void operator()(Args... args) const {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
        invoke(arguments);
    }

private:
    template <class F> static void apply(F&& function, void* const* arguments) {
        [&]<size_t... I>(std::index_sequence<I...>) {
            function(*static_cast<std::remove_reference_t<Args>*>(arguments[I])...);
        }
        (std::index_sequence_for<Args...>());
    }

    template <class F> void bind(F function) {
        if constexpr (std::is_pointer_v<F>) {
            if (!function) return;
            store(function);
            m_invoke = [](const AnyCallback& self, void* const* arguments) {
                apply(static_cast<const Callback&>(self).template stored<F>(), arguments);
            };
        } else {
            m_closure = std::shared_ptr<void>(
                new F(std::move(function)), +[](void* f) { delete static_cast<F*>(f); });
            m_invoke = [](const AnyCallback& self, void* const* arguments) {
                apply(*static_cast<F*>(static_cast<const Callback&>(self).m_closure.get()), arguments);
            };
        }
    }

    template <class T, class F> void bindMethod(F method) {
        store(method);
        m_invoke = [](const AnyCallback& any, void* const* arguments) {
            const auto& self = static_cast<const Callback&>(any);
            T* owner = static_cast<T*>(self.target());
            apply([&](auto&... args) { (owner->*self.template stored<F>())(args...); }, arguments);
        };
    }
};

/// Names one listener, for removing a lambda.
enum class ListenerToken : uint64_t { None = 0 };

/// An Event without its argument types.
class AnyEvent {
public:
    AnyEvent();
    /// Copies only the persistent listeners.
    AnyEvent(const AnyEvent& other);
    AnyEvent& operator=(const AnyEvent& other);
    ~AnyEvent();

    void remove(ListenerToken token);
    /// Removes every listener but the persistent ones.
    void clear();
    /// Removes the persistent ones too.
    void clearAll();
    int size() const;
    bool empty() const { return size() == 0; }

protected:
    ListenerToken addListener(AnyCallback callback, bool persistent);
    void removeListener(const AnyCallback& callback);
    bool hasListener(const AnyCallback& callback) const;
    void raiseAll(void* const* arguments, bool guardEach);

private:
    struct Listeners;
    std::shared_ptr<Listeners> m_listeners;
};

/// Calls its listeners in the order they were added. add() keeps duplicates, so pair it with remove().
/// A listener added during a raise waits for the next one; one removed during it is not called.
template <class... Args> class Event : public AnyEvent {
public:
    using Listener = Callback<Args...>;

    ListenerToken add(Listener listener) { return addListener(std::move(listener), false); }
    template <class Owner, class F> ListenerToken add(const Owner& owner, F function) {
        return add(Listener(owner, std::move(function)));
    }
    /// A method listener that cloning keeps, pointed at the target's copy.
    template <class Owner, class F> ListenerToken addPersistent(const Owner& owner, F method) {
        static_assert(std::is_member_function_pointer_v<F>, "a lambda cannot be cloned");
        return addListener(Listener(owner, method), true);
    }

    using AnyEvent::remove;
    /// Removes the last equal listener, if any.
    void remove(const Listener& listener) { removeListener(listener); }
    template <class Owner, class F> void remove(const Owner& owner, F method) { remove(Listener(owner, method)); }
    bool contains(const Listener& listener) const { return hasListener(listener); }

    /// A listener's exception is logged, and the rest still run.
    void raise(Args... args) { send(true, args...); }
    /// A listener's exception ends the raise and reaches the caller.
    void raiseUnguarded(Args... args) { send(false, args...); }

private:
    void send(bool guardEach, Args&... args) {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
        raiseAll(arguments, guardEach);
    }
};

} // namespace engine
