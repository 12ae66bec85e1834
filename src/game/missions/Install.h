#pragma once

namespace KelsaMissoes {

/// Registers the start-up hooks of the phone's missions and of the story mission.
void install();

} // namespace KelsaMissoes
