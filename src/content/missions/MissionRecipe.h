#pragma once

namespace content {

/// The story mission's sounds and its rounded frame, "MissaoMotoca/ReceitaDaMissao".
void installMissionRecipe();

} // namespace content
