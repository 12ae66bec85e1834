#pragma once

#include "engine/Prelude.h"

namespace content {

/// The bikes' trailer as its recipe's model starts: a galvanised tandem with a bed that tips about its axles, two
/// folding aluminium ramps at its rear, two bike channels with their chocks, the jet's bay marker, and a plain chassis
/// for far away. It has no jet and no behaviour: the jet manager makes a trailer of a copy.
Ref<SceneObject> jetTrailerModel();

/// Its template, where the jet's recipe copies it from.
inline constexpr const char* kJetTrailerTemplate = "Carretinhas/CarretinhaDoJet";
void installJetTrailer();

} // namespace content
