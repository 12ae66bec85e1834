#pragma once

#include "engine/Prelude.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvent.h"

namespace KelsaHud {

/// The invisible handle by which a piece is chosen and dragged in the editor.
class ArrastavelDoHud : public Behaviour, public PressListener, public DragListener {
public:
    Event<> AoEscolher;
    Event<Vec2> AoArrastar; ///< Pixels.

    void onPress(PointerEvent&) override { AoEscolher.raise(); }
    void onDragBegin(PointerEvent&) override { AoEscolher.raise(); }

    void onDrag(PointerEvent& evento) override {
        // Two fingers are a pinch.
        if (Input::touches().size() <= 1) AoArrastar.raise(evento.movement);
    }
};

} // namespace KelsaHud
