#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace engine {

/// Moves its content behind a viewport by dragging and by the wheel. Put a `RectClip` on the viewport, and a touchable
/// graphic wherever a drag may start. Runs on unscaled time.
class ScrollView : public Widget, public DragListener, public WheelListener {
public:
    static constexpr int kOrder = 30000; // After the game has filled it for this frame.

    enum class Edges { Elastic, Clamped, Free };

    bool horizontal = false;
    bool vertical = true;
    Edges edges = Edges::Elastic;
    bool inertia = true;
    float elasticity = 0.1f;  ///< Seconds it roughly takes to spring back.
    float speedKept = 0.135f; ///< The share of its speed left after a second of coasting.
    float wheelStep = 30;     ///< Canvas units a notch.

    /// With the new `scrollFraction`.
    Event<Vec2> scrolled;

    Ref<UiRect> content() const { return m_content; }
    void setContent(Ref<UiRect> content) { m_content = content; }
    /// Its own rectangle unless set.
    Ref<UiRect> viewport() const { return m_viewport ? m_viewport : uiRect(); }
    void setViewport(Ref<UiRect> viewport) { m_viewport = viewport; }

    /// 0 shows the content's left or bottom end, 1 its right or top end.
    Vec2 scrollFraction() const;
    void setHorizontalFraction(float fraction) { setFraction(0, fraction); }
    void setVerticalFraction(float fraction) { setFraction(1, fraction); }

    /// Scrolls as little as it takes to show the whole of `target`, a rectangle inside the content, at once.
    void reveal(const UiRect& target);

    /// Canvas units a second.
    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 velocity) { m_velocity = velocity; }
    void stop() { m_velocity = {}; }
    bool dragging() const { return m_pointer.has_value(); }

    void onDragPrepare(PointerEvent& event) override;
    void onDragBegin(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onDragEnd(PointerEvent& event) override;
    void onWheel(PointerEvent& event) override;

    void onLateUpdate();
    void onDisable();

private:
    Vec2 freeAxes() const { return {horizontal, vertical}; }
    Rect inViewSpace(const UiRect& rect) const;
    Rect contentArea() const;
    Vec2 correction(Vec2 shift) const;
    void setFraction(int axis, float fraction);
    void moveContent(Vec2 shift);
    void coast(float deltaTime);

    Ref<UiRect> m_content;
    Ref<UiRect> m_viewport;
    std::optional<int> m_pointer;
    Vec2 m_grabPoint;
    Vec2 m_grabPosition;
    Vec2 m_lastPosition;
    Vec2 m_velocity;
};

} // namespace engine
