#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace KelsaHud {

/// Tells the HUD's art that a button which handles touches in its own way is being held.
class ToqueNq2 : public Behaviour, public PressListener {
public:
    bool Apertado = false;

    void onPress(PointerEvent&) override { Apertado = true; }
    void onRelease(PointerEvent&) override { Apertado = false; }
    void onDisable() { Apertado = false; }
};

} // namespace KelsaHud
