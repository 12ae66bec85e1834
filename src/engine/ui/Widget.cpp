/*
 * Finds a widget's rectangle on first use, adding one if needed, and keeps it.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Ref<UiRect> Widget::uiRect() const {
    if (!m_rect) m_rect = object()->getOrAdd<UiRect>();
    return m_rect;
}

} // namespace engine
