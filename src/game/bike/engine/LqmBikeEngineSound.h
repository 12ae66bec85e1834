#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// A bike's engine: ignition, revs and voice.
class LqmBikeEngineSound : public Behaviour {
public:
    /// A rider has sat down; starts the engine unless it needs the key.
    void AoMontar();
    /// The throttle blip of a downshift, 0..1.
    float Acelerada() const;
};

} // namespace KelsaBikeIntegration
