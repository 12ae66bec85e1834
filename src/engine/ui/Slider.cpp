/*
 * Keeps a value inside a range and shows it by moving the anchors of a fill and a handle. Presses
 * and drags become a fraction of the track, then a value through `setValue`, which raises
 * `changed` only if the stored value differs. Every change of value, range, direction or part ends
 * in `show`.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Picture.h"

namespace engine {

void Slider::setValue(float value) {
    const float before = m_value;
    setValueSilently(value);
    if (m_value != before) changed.raise(m_value);
}

void Slider::setValueSilently(float value) {
    // NaN would pass through the clamp and spoil the anchors.
    if (std::isnan(value)) return;
    // Clamped last, so the range wins over rounding.
    m_value = math::clamp(m_wholeNumbers ? math::round(value) : value, m_minimum, m_maximum);
    // Shown even if the value is the same, since a new range moves it: 1 in 0..1 is at the end, in
    // 0..2 halfway.
    show();
}

float Slider::fraction() const {
    return math::inverseLerp(m_minimum, m_maximum, m_value);
}

void Slider::setFraction(float fraction) {
    setValue(math::lerp(m_minimum, m_maximum, fraction));
}

void Slider::setRange(float minimum, float maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    setValue(m_value);
}

void Slider::setWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    setValue(m_value);
}

void Slider::setDirection(Direction direction) {
    m_direction = direction;
    show();
}

void Slider::setFill(Ref<UiRect> fill) {
    m_fill = fill;
    show();
}

void Slider::setHandle(Ref<UiRect> handle) {
    m_handle = handle;
    show();
}

Ref<UiRect> Slider::track() const {
    // The handle's parent is preferred, since the handle's anchors are fractions of it.
    const Ref<UiRect> moving = m_handle ? m_handle : m_fill;
    const Ref<UiRect> parent = moving ? moving->parentRect() : nullptr;
    return parent ? parent : uiRect();
}

void Slider::show() {
    const auto span = [&](UiRect& part, float from, float to) {
        Vec2 low(0, 0), high(1, 1);
        // Reversed spans are mirrored: a fill of 0..0.25 becomes 0.75..1, growing from the far
        // end.
        low[axis()] = reversed() ? 1 - to : from;
        high[axis()] = reversed() ? 1 - from : to;
        part.setAnchors(low, high);
    };
    if (m_handle) span(*m_handle, fraction(), fraction());
    if (!m_fill) return;
    const Ref<Picture> picture = m_fill->get<Picture>();
    const bool fillsItself = picture && picture->mode() == Picture::Mode::Filled;
    if (fillsItself) picture->setFillAmount(fraction());
    // A filled picture covers the whole track and cuts itself; shortening its rectangle too would
    // apply the fraction twice.
    span(*m_fill, 0, fillsItself ? 1 : fraction());
}

void Slider::onPress(PointerEvent& event) {
    Control::onPress(event);
    if (!event.primary()) return;
    const auto onHandle = m_handle ? m_handle->fromScreen(event.position) : std::nullopt;
    const bool grabbed = onHandle && m_handle->rect().contains(*onHandle);
    m_grabOffset = grabbed ? (*onHandle)[axis()] : 0;
    // A press beside the handle jumps there at once; one on the handle leaves the value alone
    // until it is dragged.
    if (!grabbed) onDrag(event);
}

void Slider::onDrag(PointerEvent& event) {
    const Rect area = track()->rect();
    const auto local = track()->fromScreen(event.position);
    if (!event.primary() || !usable() || !local || area.size()[axis()] <= 0) return;
    // On a track 200 long, a pointer at 110 that took the handle 10 past its pivot gives (110 -
    // 10) / 200 = 0.5. Positions beyond the track are limited by the clamp in `setValueSilently`.
    const float along = ((*local - area.min())[axis()] - m_grabOffset) / area.size()[axis()];
    setFraction(reversed() ? 1 - along : along);
}

} // namespace engine
