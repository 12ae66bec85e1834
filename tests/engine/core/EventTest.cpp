/*
 * Covers who is called when an event is raised, what happens when listeners alter or destroy
 * things in the middle of a raise, and how the process-wide count of listeners follows them.
 */
#include "support/EngineTest.h"

#include "engine/core/ListenerCount.h"

namespace {

using EventTest = EngineTest;

struct Counter : Behaviour {
    int total = 0;
    void count(int amount) { total += amount; }
};

TEST_F(EventTest, ListenersCompareByFunctionAndTarget) {
    const auto a = SceneObject::create("a")->add<Counter>(), b = SceneObject::create("b")->add<Counter>();
    Event<int> event;
    for (const auto& counter : {a, a, b}) event.add(counter, &Counter::count);
    event.raise(1);
    // Takes off one of a's two entries: the first raise gives a 2 and b 1, and the second adds 10
    // to each.
    event.remove(a, &Counter::count);
    event.raise(10);
    EXPECT_EQ(a->total, 12);
    EXPECT_EQ(b->total, 11);

    event.add(b, [](int) { FAIL() << "its owner is gone"; });
    destroyNow(b);
    event.raise(0);
    // Only a's second entry is left; both of b's went with their owner.
    EXPECT_EQ(event.size(), 1);
}

TEST_F(EventTest, ListenersMayThrowOrChangeTheEventDuringARaise) {
    auto event = std::make_unique<Event<>>();
    std::string calls;
    ListenerToken removed{};
    // Runs first: it removes the next listener before its turn and adds enough others to make the
    // list grow during the raise. The token is captured by reference, as it is assigned only
    // afterwards.
    event->add([&] {
        event->remove(removed);
        for (int i = 0; i < 20; ++i) event->add([&] { calls += "late "; });
        throw std::runtime_error("first");
    });
    removed = event->add([&] { calls += "removed "; });
    const auto owner = SceneObject::create("owner")->add<Counter>();
    event->add(owner, [&] {
        destroyNow(owner);
        throw std::runtime_error("second");
    });
    // Destroys the event while it is being raised; the listener after it must still be called.
    event->add([&] { event.reset(); });
    event->add([&] { calls += "last"; });
    event->raise();
    EXPECT_EQ(calls, "last");
    EXPECT_EQ(takeLog(LogLevel::Exception, "first (in an event listener)"), 1);
    EXPECT_EQ(takeLog(LogLevel::Exception, "second (in an event listener of Counter)"), 1);
}

TEST_F(EventTest, TheProcessCountsTheListenersOfEveryEventWhoseOwnersLive) {
    // The count spans the process, so the test compares with its starting value.
    const int before = liveListeners();
    const auto owner = SceneObject::create("owner")->add<Counter>();
    auto first = std::make_unique<Event<int>>();
    Event<int> second;
    first->add(owner, &Counter::count);
    second.add(owner, &Counter::count);
    const ListenerToken token = second.add([](int) {});
    Event<int> copy = second; // Keeps no listener that is not persistent.
    // One listener in the first event, two in the second and none in the copy.
    EXPECT_EQ(liveListeners(), before + 3);
    second.remove(token);
    first.reset();
    EXPECT_EQ(liveListeners(), before + 1);
    destroyNow(owner);
    EXPECT_EQ(liveListeners(), before);
}

} // namespace
