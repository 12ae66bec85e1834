#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

class Vekt_UI_MobileLayoutManager;

/// Lets a finger move a touch control while the layout is being edited.
class Vekt_UI_DraggableControl : public Behaviour, public DragListener {
public:
    void Initialize(Ref<Vekt_UI_MobileLayoutManager> editor) { manager = editor; }
    bool IsUsable() const;

    void onDragBegin(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onDragEnd(PointerEvent& event) override;

private:
    Ref<Vekt_UI_MobileLayoutManager> manager;
    Vec2 grabOffset; ///< From the finger to the control's pivot, so that it does not jump.
};
