/*
 * Hands a drag to the active player camera and sets its orbitHolding until the drag ends; with no
 * camera, the drag does nothing.
 */
#include "game/car/input/touch/Vekt_UI_Drag.h"

#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"

void Vekt_UI_Drag::onDrag(PointerEvent& event) {
    const Ref<Vekt_Camera> camera = VektSceneManager()->activePlayerCamera;
    if (!camera) return;
    camera->OnDrag(event);
    camera->orbitHolding = true;
}

void Vekt_UI_Drag::onDragEnd(PointerEvent&) {
    if (const Ref<Vekt_Camera> camera = VektSceneManager()->activePlayerCamera) camera->orbitHolding = false;
}
