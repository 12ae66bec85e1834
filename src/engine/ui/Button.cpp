/*
 * Raises clicked for a primary pointer's click while the button is usable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (usable()) clicked.raise();
}

void Button::onClick(PointerEvent& event) {
    if (event.primary()) click();
}

} // namespace engine
