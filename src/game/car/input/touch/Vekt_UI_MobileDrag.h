#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

class Vekt_ShowroomCamera;

/// An area of the screen where a drag turns the showroom's camera.
class Vekt_UI_MobileDrag : public Vekt_UIComponent, public DragListener {
public:
    void onDrag(PointerEvent& event) override;
    void onCreate();

private:
    Ref<Vekt_ShowroomCamera> showroomCamera;
};
