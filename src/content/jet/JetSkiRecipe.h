#pragma once

namespace content {

/// The recipe "Jet/ReceitaDoJet" whole: the trailer's model, with the jet ski in its bay when the jet is on, and every
/// clip of the jet and the trailer.
void installJetSkiRecipe();

} // namespace content
