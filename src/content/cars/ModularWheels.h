#pragma once

namespace content {

/// The workshop's wheel catalogue: five tyre sizes, three rim designs each, a brake disc and a caliper.
void installModularWheels();

} // namespace content
