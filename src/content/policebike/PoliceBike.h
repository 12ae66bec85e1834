#pragma once

namespace content {

/// Defines the police motorcycle's model and liveries, the officer who rides it and his riding controller.
void installPoliceBikes();

} // namespace content
