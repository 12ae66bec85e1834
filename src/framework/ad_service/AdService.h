#pragma once

#include "engine/Prelude.h"

/// A local stand-in for an advert network. Nothing leaves the machine: each advert is a plainly labelled screen.
/// Every answer and event arrives on the main thread, on a later frame than the request.
namespace ad_service {

/// The reason for a failure; nothing on success.
using Error = std::optional<std::string>;

enum class Response { Ok, Fail, Stall, Throw };

/// How the service behaves. Tests and the driver change it.
struct Conduct {
    Response consent = Response::Ok;
    Response start = Response::Ok;
    Response loads = Response::Ok;
    Response shows = Response::Ok;
    float answerDelay = 0.3f; ///< Real seconds.
    bool consentRequired = true;
    /// The native template reads its size as dp instead of pixels.
    bool nativeSizeInDp = false;

    void setAll(Response response) { consent = start = loads = shows = response; }
};

Conduct& conduct();
/// How many adverts were asked for so far.
int requestCount();

void install();
/// done learns whether the service came up.
void start(std::function<void(bool started)> done);
/// Pixels in one density-independent pixel.
float deviceScale();
/// True on coming to the foreground, false on leaving it.
Event<bool>& appStateChanged();

// For the service's own parts.

/// Answers as the response says: later with no error, later with one, never, or by throwing now.
void answer(Response response, std::function<void(const Error&)> reply);
void answerLoad(std::function<void(const Error&)> reply);

} // namespace ad_service
