#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace engine {

/// A value in a range. It moves the anchors of its fill and its handle across their parents; a fill whose picture is in
/// the filled mode gets its amount set instead.
class Slider : public Control, public DragListener {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> changed;

    float value() const { return m_value; }
    void setValue(float value);
    void setValueSilently(float value);
    /// The value as 0..1 of the range.
    float fraction() const;
    void setFraction(float fraction);

    float minimum() const { return m_minimum; }
    float maximum() const { return m_maximum; }
    /// A value outside the new range is brought in, and announced.
    void setRange(float minimum, float maximum);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool whole);
    void setDirection(Direction direction);

    Ref<UiRect> fill() const { return m_fill; }
    void setFill(Ref<UiRect> fill);
    Ref<UiRect> handle() const { return m_handle; }
    void setHandle(Ref<UiRect> handle);

    void onPress(PointerEvent& event) override;
    void onDragPrepare(PointerEvent& event) override { event.dragThreshold = 0; }
    void onDrag(PointerEvent& event) override;

private:
    int axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    Ref<UiRect> track() const;
    void show();

    Ref<UiRect> m_fill;
    Ref<UiRect> m_handle;
    Direction m_direction = Direction::LeftToRight;
    float m_value = 0;
    float m_minimum = 0;
    float m_maximum = 1;
    float m_grabOffset = 0; ///< From the handle's pivot to where it was taken, so that it doesn't jump.
    bool m_wholeNumbers = false;
};

} // namespace engine
