#pragma once

#include "engine/Prelude.h"

#include "engine/ui/PointerEvent.h"
#include "game/menu/showcase/IGiravel.h"

namespace KelsaMenu {

/// Turns drags over a showcase's picture, which must be touchable, into turns of the showcase.
class ArrastarParaGirar : public Behaviour, public DragListener {
public:
    Ref<IGiravel> Previa;

    void onDragBegin(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onDragEnd(PointerEvent&) override { Soltar(); }
    void onDisable() { Soltar(); }

private:
    void Soltar();
};

} // namespace KelsaMenu
