/*
 * Passes drag events on to the first showroom camera found at creation, inactive ones included.
 */
#include "game/car/input/touch/Vekt_UI_MobileDrag.h"

#include "game/car/camera/Vekt_ShowroomCamera.h"

void Vekt_UI_MobileDrag::onCreate() {
    showroomCamera = Find::first<Vekt_ShowroomCamera>(Inactive::Include);
}

void Vekt_UI_MobileDrag::onDrag(PointerEvent& event) {
    if (showroomCamera) showroomCamera->OnDrag(event);
}
