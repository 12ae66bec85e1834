/*
 * Queues each reply with the time it falls due and hands it over from the loop's input phase once
 * that time has passed. The start and load calls both go through answer(), which picks the outcome
 * from the shared Conduct, so changing Conduct affects later calls and not replies already queued.
 * install() has to run first, as it registers the step that empties the queue.
 */
#include "framework/ad_service/AdService.h"

#include "engine/platform/Device.h"
#include "engine/platform/PlatformError.h"

namespace ad_service {
namespace {

constexpr float kBaselineDpi = 160;

struct PendingAnswer {
    double time;
    std::function<void()> deliver;
};

Static<Conduct> g_conduct;
Static<std::deque<PendingAnswer>> g_answers;
Static<int> g_requests;

void deliverDueAnswers() {
    // The count is fixed before the loop, so an answer queued by a callback waits for the next
    // pass, and one put back because it is not due is not looked at twice.
    for (size_t left = g_answers.size(); left > 0; --left) {
        PendingAnswer next = std::move(g_answers.front());
        g_answers.pop_front();
        if (next.time <= Time::real())
            guarded("an answer of the ad service", next.deliver);
        else
            g_answers.push_back(std::move(next));
    }
}

} // namespace

Conduct& conduct() {
    return g_conduct;
}

int requestCount() {
    return g_requests;
}

void install() {
    Loop::add(Phase::Input, deliverDueAnswers);
    Loop::pauseChanged.add([](bool paused) { appStateChanged().raise(!paused); });
}

void start(std::function<void(bool)> done) {
    answer(g_conduct.start, [done](const Error& error) { done(!error); });
}

float deviceScale() {
    return Device::current().facts.dpi / kBaselineDpi;
}

Event<bool>& appStateChanged() {
    static Static<Event<bool>> event;
    return event;
}

void answer(Response response, std::function<void(const Error&)> reply) {
    if (response == Response::Throw) throw PlatformError("the ad service refused the call");
    if (response == Response::Stall) return;
    Error error;
    if (response == Response::Fail) error = "the ad service is unavailable";
    // A lost network overrides even an Ok response, but calls that throw or stall have left before
    // this point.
    if (Device::current().reachability() == Reachability::None) error = "no network";
    g_answers.push_back({Time::real() + g_conduct.answerDelay, [reply, error] { reply(error); }});
}

void answerLoad(std::function<void(const Error&)> reply) {
    ++g_requests;
    answer(g_conduct.loads, std::move(reply));
}

} // namespace ad_service
