/*
 * Keeps an event's listeners in one list, made when the first is added, and calls them in the
 * order they were added. Listeners may change the event while it is being raised, so a removal
 * then only empties the entry, and the outermost raise erases the emptied ones when it ends.
 * Copying an event carries over its persistent listeners alone. Each list also links itself into a
 * global chain under a mutex, through which the live listeners of all events are counted.
 */
#include "engine/core/Event.h"

#include "engine/core/ListenerCount.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <ranges>
#include <typeinfo>

namespace engine {
namespace {

/// Names the listener by its owner's class, without namespaces, as hooks are named.
std::string listenerPlace(const std::type_info* ownerType) {
    if (!ownerType) return "an event listener";
    int status = 0;
    char* readable = abi::__cxa_demangle(ownerType->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : ownerType->name();
    // The demangler allocates the name with malloc; freeing null after a failure does nothing.
    std::free(readable);
    // Looks for the last "::" before any template arguments, whose own namespaces must not count:
    // "game::Door<engine::Key>" becomes "Door<engine::Key>".
    if (const size_t colons = name.rfind("::", name.find('<')); colons != std::string::npos) name.erase(0, colons + 2);
    return "an event listener of " + name;
}

} // namespace

/// Every event's list of listeners is linked into one chain, for liveListeners().
struct ListenerChain {
    ListenerChain() {
        const std::scoped_lock lock(mutex());
        next = first();
        if (next) next->previous = this;
        first() = this;
    }
    ListenerChain(const ListenerChain&) = delete;
    // A link with no previous one is the head, so the head itself has to move on to the next.
    virtual ~ListenerChain() {
        const std::scoped_lock lock(mutex());
        (previous ? previous->next : first()) = next;
        if (next) next->previous = previous;
    }
    virtual int live() const = 0;

    // Constant-initialised, so that they outlast the statics whose events unlink at exit.
    static constinit inline ListenerChain* s_first = nullptr;
    static constinit inline std::mutex s_mutex;
    static ListenerChain*& first() { return s_first; }
    static std::mutex& mutex() { return s_mutex; }

    ListenerChain* previous = nullptr;
    ListenerChain* next = nullptr;
};

AnyCallback::AnyCallback() = default;
AnyCallback::AnyCallback(AnyCallback&&) noexcept = default;
AnyCallback& AnyCallback::operator=(AnyCallback&&) noexcept = default;
AnyCallback::~AnyCallback() = default;

// A callback with a closure that is copied while cloning stays empty, and an empty one is skipped
// by raises and counts.
AnyCallback::AnyCallback(const AnyCallback& other) {
    // A lambda's captures cannot be pointed at the copies.
    if (entities::g_cloning && other.m_closure) return;
    m_invoke = other.m_invoke;
    std::ranges::copy(other.m_function, m_function);
    m_owner = other.m_owner;
    m_target = other.m_target;
    m_closure = other.m_closure;
}

AnyCallback& AnyCallback::operator=(const AnyCallback& other) {
    return *this = AnyCallback(other);
}

// Closures are compared by pointer: copies of one callback are equal, but two made separately from
// the same lambda are not.
bool AnyCallback::operator==(const AnyCallback& other) const {
    return std::ranges::equal(m_function, other.m_function) && m_owner.id() == other.m_owner.id() &&
           m_target == other.m_target && m_closure == other.m_closure;
}

void AnyCallback::invoke(void* const* arguments) const {
    if (!*this) return;
    // The call may overwrite or destroy this callback.
    const std::shared_ptr<void> closure = m_closure;
    m_invoke(*this, arguments);
}

struct AnyEvent::Listeners : ListenerChain {
    struct Entry {
        AnyCallback callback;
        ListenerToken token;
        bool persistent;
    };

    /// Entries are only emptied while a raise is walking them, and swept afterwards.
    template <class Predicate> void removeIf(Predicate matches) {
        for (Entry& entry : entries)
            if (matches(entry)) entry.callback = {};
        sweep();
    }
    void sweep() {
        // Erasing moves later entries down, which would make a raise in progress skip some of
        // them.
        if (raising == 0) std::erase_if(entries, [](const Entry& entry) { return !entry.callback; });
    }

    std::vector<Entry> entries;
    // How many raises are walking the entries, counting those a listener starts from within
    // another.
    int raising = 0;

    int live() const override {
        return int(std::ranges::count_if(entries, [](const Entry& entry) { return bool(entry.callback); }));
    }
};

AnyEvent::AnyEvent() = default;
AnyEvent::~AnyEvent() = default;

AnyEvent::AnyEvent(const AnyEvent& other) {
    *this = other;
}

AnyEvent& AnyEvent::operator=(const AnyEvent& other) {
    if (this == &other) return *this;
    // The old listeners go first, persistent ones included, even when the other event has none to
    // give.
    clearAll();
    if (!other.m_listeners) return *this;
    for (const Listeners::Entry& entry : other.m_listeners->entries) {
        if (!entry.persistent) continue;
        // Not through addListener(): in a clone the target's copy may not exist yet, and would look dead.
        if (!m_listeners) m_listeners = std::make_shared<Listeners>();
        m_listeners->entries.push_back(entry);
    }
    return *this;
}

ListenerToken AnyEvent::addListener(AnyCallback callback, bool persistent) {
    // One counter serves all events and never hands out a number twice, so an outdated token
    // cannot remove a newer listener.
    static constinit uint64_t lastToken = 0;
    if (!callback) return ListenerToken::None;
    if (!m_listeners) m_listeners = std::make_shared<Listeners>();
    // Before the vector would grow, the places of entries that have gone empty are won back.
    // During a raise this does nothing and the vector grows.
    if (m_listeners->entries.size() == m_listeners->entries.capacity()) m_listeners->sweep();
    const auto token = ListenerToken(++lastToken);
    m_listeners->entries.push_back({std::move(callback), token, persistent});
    return token;
}

void AnyEvent::removeListener(const AnyCallback& callback) {
    if (!m_listeners) return;
    // Removes one match, the latest: a callback added twice stays once, in its earlier place.
    // Returning at once matters, as the removal may erase from the list being walked.
    for (const Listeners::Entry& entry : m_listeners->entries | std::views::reverse)
        if (entry.callback == callback) return remove(entry.token);
}

bool AnyEvent::hasListener(const AnyCallback& callback) const {
    return m_listeners && callback &&
           std::ranges::any_of(m_listeners->entries, [&](const auto& entry) { return entry.callback == callback; });
}

void AnyEvent::remove(ListenerToken token) {
    if (m_listeners) m_listeners->removeIf([&](const auto& entry) { return entry.token == token; });
}

void AnyEvent::clear() {
    // Spares the same listeners that a copy of the event takes along.
    if (m_listeners) m_listeners->removeIf([](const auto& entry) { return !entry.persistent; });
}

void AnyEvent::clearAll() {
    if (m_listeners) m_listeners->removeIf([](const auto&) { return true; });
}

int AnyEvent::size() const {
    if (!m_listeners) return 0;
    // Emptied entries can still be in the list during a raise, so its length would be too high.
    return int(std::ranges::count_if(m_listeners->entries, [](const auto& entry) { return bool(entry.callback); }));
}

int liveListeners() {
    // Held for the whole walk, so no list can unlink itself midway. The mutex is not recursive:
    // nothing called in the loop may create or destroy a list.
    const std::scoped_lock lock(ListenerChain::mutex());
    int count = 0;
    for (const ListenerChain* link = ListenerChain::first(); link; link = link->next) count += link->live();
    return count;
}

void AnyEvent::raiseAll(void* const* arguments, bool guardEach) {
    // Held here because a listener may destroy the event itself.
    const std::shared_ptr<Listeners> listeners = m_listeners;
    if (!listeners) return;
    ++listeners->raising;
    // Runs even when a listener's exception leaves this method; otherwise the count would stay up
    // and nothing would be swept again. It goes down before the sweep, which does nothing while a
    // raise is counted.
    const Finally done([&] {
        --listeners->raising;
        listeners->sweep();
    });
    // The count is fixed at the start, so a listener added during the raise is first called by the
    // next one. It stays within the list because nothing is erased meanwhile, and entries are
    // reached by index because adding one may move them all. A listener removed before its turn is
    // empty by then and does nothing.
    for (size_t i = 0, count = listeners->entries.size(); i < count; ++i) {
        const AnyCallback& callback = listeners->entries[i].callback;
        // Unguarded, the first exception goes to the caller and the remaining listeners are not
        // called; guarded, it is logged and the raise goes on.
        if (!guardEach) {
            callback.invoke(arguments);
            continue;
        }
        // Taken before the call, which may remove the listener or destroy its owner.
        const Entity* owner = callback.m_owner.id() == 0 ? nullptr : callback.m_owner.entity();
        // A type_info lasts as long as the program, so it can still name an owner that the call
        // destroyed.
        const std::type_info* ownerType = owner ? &typeid(*owner) : nullptr;
        try {
            callback.invoke(arguments);
        } catch (...) {
            Log::exception(listenerPlace(ownerType));
        }
    }
}

} // namespace engine
