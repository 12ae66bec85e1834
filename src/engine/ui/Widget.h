#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// A behaviour that lives on a rectangle. A handy base for the game's own screen pieces too.
class Widget : public Behaviour {
public:
    /// The object's rectangle, added when it has none.
    Ref<UiRect> uiRect() const;
    Rect rect() const { return uiRect()->rect(); }

    void onCreate() { uiRect(); }

private:
    mutable Ref<UiRect> m_rect;
};

} // namespace engine
