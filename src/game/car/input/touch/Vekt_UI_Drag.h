#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

/// An area of the screen where a drag turns the chase camera.
class Vekt_UI_Drag : public Vekt_UIComponent, public DragListener {
public:
    void onDrag(PointerEvent& event) override;
    void onDragEnd(PointerEvent& event) override;
};
