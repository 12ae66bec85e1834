#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace engine {

/// A listener may hide or destroy the button that called it.
class Button : public Control, public ClickListener {
public:
    Event<> clicked;

    /// As if the player had: nothing unless it is usable.
    void click();

    void onClick(PointerEvent& event) override;
};

} // namespace engine
