#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Widget.h"

namespace engine {
class UiGroup;
}

namespace minimap {

/// A strip whose marks slide past its centre as the player turns.
class CompassBar : public Widget {
public:
    static constexpr int kOrder = 19001;

    /// Degrees from one end to the other.
    float span = 150;

    /// The mark is a child anchored at the strip's horizontal centre; it fades towards the ends.
    void addMark(Ref<UiRect> mark, float bearing);
    /// How far from the centre a bearing lies now, stopping at the ends.
    float offsetOf(float bearing) const;

    void onLateUpdate();

private:
    struct Mark {
        Ref<UiRect> rect;
        Ref<UiGroup> group; ///< Kept: the marks fade every frame that he turns.
        float bearing = 0;
    };

    std::vector<Mark> m_marks;
    float m_heading = math::kNaN;
};

} // namespace minimap
