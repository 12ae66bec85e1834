#pragma once

#include "engine/Prelude.h"

namespace engine {
class ActionSet;
} // namespace engine

/// The keys and gamepad controls for driving.
class Vekt_InputActions : public Resource {
public:
    /// Null when the resource is missing.
    static Asset<Vekt_InputActions> Instance();

    Asset<ActionSet> inputActions;
};
