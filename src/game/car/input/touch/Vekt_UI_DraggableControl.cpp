/*
 * Moves a control by keeping the distance between finger and pivot that onDragBegin measured, and
 * hands the result to the layout manager. Every step checks IsUsable again, so moves stop if
 * editing ends during a drag.
 */
#include "game/car/input/touch/Vekt_UI_DraggableControl.h"

#include "engine/ui/UiRect.h"
#include "game/car/input/touch/Vekt_UI_MobileLayoutManager.h"

bool Vekt_UI_DraggableControl::IsUsable() const {
    return manager && manager->IsEditing() && manager->controlsContainer && get<UiRect>();
}

void Vekt_UI_DraggableControl::onDragBegin(PointerEvent& event) {
    if (!IsUsable()) return;
    const std::optional<Vec2> finger = manager->controlsContainer->fromScreen(event.position);
    // With the pivot at x 100 and the finger at 90 the offset is 10, so a finger at 150 puts the
    // pivot at 160.
    grabOffset = finger ? transform()->localPosition().xy() - *finger : Vec2::zero();
}

void Vekt_UI_DraggableControl::onDrag(PointerEvent& event) {
    if (!IsUsable()) return;
    if (const std::optional<Vec2> finger = manager->controlsContainer->fromScreen(event.position))
        manager->DragTo(*get<UiRect>(), *finger + grabOffset);
}

void Vekt_UI_DraggableControl::onDragEnd(PointerEvent&) {
    if (IsUsable()) manager->CommitDrag(*get<UiRect>());
}
