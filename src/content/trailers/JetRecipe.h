#pragma once

namespace content {

/// Defines how the jet's trailer is built and sounds: its model and its clips.
void installJetRecipe();

} // namespace content
