#pragma once

namespace content {

/// The trailer-and-jet recipe "Jet/ReceitaDoJet": the trailer's model, with the jet ski in its bay when the jet is on,
/// and the clips of the jet and the trailer.
void installJetRecipe();

} // namespace content
