#pragma once

namespace content {

/// The engine that the police motorcycle plays.
inline constexpr const char* kPoliceBikeEngine = "XRE";

/// Defines the police motorcycle's model and liveries, the officer who rides it and his riding controller.
void installPoliceBikes();

} // namespace content
