#pragma once

namespace content {

/// The recipe "Jet/ReceitaDoJet" whole: the trailer's model, with the jet ski in its bay when the jet is on, and every
/// clip of the jet and the trailer. Installed after the trailer's own recipe, which it takes the place of.
void installJetSkiRecipe();

} // namespace content
