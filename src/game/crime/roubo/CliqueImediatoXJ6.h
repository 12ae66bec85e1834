#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace KelsaXJ6 {

/// A tap that counts the moment the finger lands rather than when it lifts, as the lock-pick's timing needs. Only
/// the primary button presses it.
class CliqueImediatoXJ6 : public Behaviour, public PressListener {
public:
    Callback<> AoPressionar;

    void onPress(PointerEvent& evento) override {
        if (evento.primary()) AoPressionar();
    }
};

} // namespace KelsaXJ6
