#pragma once

#include "engine/Prelude.h"

namespace onfoot {

/// Turns the `CharacterCamera` on its object with its character's look input.
class CameraControls : public Behaviour {
public:
    /// Before the character walks the way the camera looks.
    static constexpr int kOrder = -7;

    void onUpdate();
};

} // namespace onfoot
