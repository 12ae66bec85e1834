#pragma once

#include "engine/ui/Widget.h"

#include <algorithm>

namespace engine {

/// Fades, disables or lets pointers through everything at and below its object. Groups inside groups combine.
class UiGroup : public Widget {
public:
    /// A faded-out group still takes pointers unless it is also made untouchable.
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = std::clamp(opacity, 0.0f, 1.0f); }

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }

    /// Whether its graphics block pointers at all.
    bool touchable() const { return m_touchable; }
    void setTouchable(bool touchable) { m_touchable = touchable; }

    bool ignoresParents() const { return m_ignoresParents; }
    void setIgnoresParents(bool ignores) { m_ignoresParents = ignores; }

private:
    float m_opacity = 1;
    bool m_interactable = true;
    bool m_touchable = true;
    bool m_ignoresParents = false;
};

} // namespace engine
