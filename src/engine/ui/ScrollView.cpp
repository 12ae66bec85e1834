/*
 * Turns drags, wheel notches and fractions into shifts of the content's position, measured in the
 * viewport's space. `correction` tells how far a shift would leave the view uncovered, and each
 * kind of movement decides what to do with that according to `edges`. While a pointer holds the
 * content, `onLateUpdate` derives a velocity from its movement; after release it coasts or springs
 * back with that velocity. It also raises `scrolled` once a frame if the content has moved,
 * whatever moved it.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

/// Canvas units a second under which coasting stops.
constexpr float kRestSpeed = 1;
/// Canvas units within which springing back ends.
constexpr float kRestDistance = 0.05f;
/// How fast the fling speed follows the finger's, a second.
constexpr float kFlingResponse = 20;
// Also the slope at the edge: the first unit of excess moves the content about 0.55 units.
constexpr float kStretchEase = 0.55f;

/// How far the content follows a finger that has gone `excess` past the end: less and less, never a whole view.
float stretched(float excess, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 100, an excess of 100 gives 100 * (1 - 1 / 1.55), about 35, and one of 1000
    // gives about 85.
    return math::sign(excess) * viewSize * (1 - 1 / (std::abs(excess) * kStretchEase / viewSize + 1));
}

} // namespace

Rect ScrollView::inViewSpace(const UiRect& rect) const {
    const Ref<Transform> view = viewport()->transform();
    return boxAround(rect.rect(), [&](Vec2 corner) {
        Vec3 point(corner);
        const Transform* space = rect.transform();
        // Climbs from the rectangle to the viewport, applying each local transform. If the root
        // comes first, the point is in world space and is brought into the view from there.
        for (; space && view != space; space = space->parent())
            point = space->localPosition() + space->localRotation() * (point * space->localScale());
        return (space ? point : view->inverseTransformPoint(point)).xy();
    });
}

/// In the viewport's space. Content smaller than the view is padded to its size, around its pivot.
Rect ScrollView::contentArea() const {
    const Rect area = inViewSpace(*m_content);
    // Content 200 high in a view of 300 lacks 100; with its pivot at the top, all of that goes
    // below it, so it rests against the view's top.
    const Vec2 lacking = maxEach(viewport()->rect().size() - area.size(), {});
    return {area.min() - lacking * m_content->pivot(), area.size() + lacking};
}

void ScrollView::reveal(const UiRect& target) {
    if (!m_content) return;
    // Pending layout would change the rectangles measured below.
    Layout::settle(m_content);
    const Rect view = viewport()->rect();
    const Rect shown = inViewSpace(target);
    Vec2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        if (freeAxes()[axis] == 0) continue;
        if (shown.min()[axis] < view.min()[axis]) shift[axis] = view.min()[axis] - shown.min()[axis];
        // One larger than the view shows its upper or right-hand end.
        if (shown.max()[axis] + shift[axis] > view.max()[axis]) shift[axis] = view.max()[axis] - shown.max()[axis];
    }
    stop();
    // Near the content's end the wanted shift could uncover the view, so it is corrected before
    // moving.
    moveContent(shift + correction(shift));
}

/// The move that would bring the content back to cover the view, were it first moved by `shift`.
Vec2 ScrollView::correction(Vec2 shift) const {
    if (edges == Edges::Free) return {};
    const Rect view = viewport()->rect();
    const Rect area = contentArea();
    // The first term is negative for a gap at the lower end, the second positive for one at the
    // upper end. The padded area is never smaller than the view, so at most one applies per axis.
    // A view of 0..300 with content at 20..620 gives -20.
    const Vec2 back = minEach(view.min() - area.min() - shift, {}) + maxEach(view.max() - area.max() - shift, {});
    return back * freeAxes();
}

Vec2 ScrollView::scrollFraction() const {
    if (!m_content) return {0, 1};
    const Rect view = viewport()->rect();
    const Rect area = contentArea();
    Vec2 fraction(0, 1);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = area.size()[axis] - view.size()[axis];
        // Content that fits has nothing to divide by and reports its left and top ends. Otherwise
        // a view of 0..300 over content at -150..450 hides 300 and gives 150 / 300 = 0.5.
        if (hidden > kRestDistance) fraction[axis] = (view.min()[axis] - area.min()[axis]) / hidden;
    }
    return fraction;
}

void ScrollView::setFraction(int axis, float fraction) {
    if (!m_content) return;
    Layout::settle(m_content);
    const Rect view = viewport()->rect();
    const Rect area = contentArea();
    Vec2 shift;
    // The inverse of `scrollFraction`: in that example, fraction 1 gives 0 - 300 + 150 = -150,
    // which brings the content's top down to the view's.
    shift[axis] = (view.min() - (area.size() - view.size()) * fraction - area.min())[axis];
    m_velocity[axis] = 0;
    moveContent(shift);
}

void ScrollView::moveContent(Vec2 shift) {
    if (shift != Vec2()) m_content->setPosition(m_content->position() + shift);
}

void ScrollView::onDragPrepare(PointerEvent& event) {
    if (event.primary()) stop();
}

void ScrollView::onDragBegin(PointerEvent& event) {
    const auto point = viewport()->fromScreen(event.position);
    // A second finger can't take over content already being dragged.
    if (!event.primary() || !m_content || !point || dragging()) return;
    m_pointer = event.id;
    m_grabPoint = *point;
    m_grabPosition = m_lastPosition = m_content->position();
}

void ScrollView::onDrag(PointerEvent& event) {
    const auto point = viewport()->fromScreen(event.position);
    if (m_pointer != event.id || !m_content || !point) return;
    // Reckoned from where the drag began, not from the last event, so the stretch below doesn't
    // build up from one event to the next.
    Vec2 shift = (m_grabPosition + *point - m_grabPoint - m_content->position()) * freeAxes();
    const Vec2 back = correction(shift);
    shift += back;
    const Vec2 view = viewport()->rect().size();
    // The content now sits at its edge; this lets it out again by the eased distance. `back`
    // points inwards, hence the subtraction.
    if (edges == Edges::Elastic) shift -= Vec2(stretched(back.x, view.x), stretched(back.y, view.y));
    moveContent(shift);
}

void ScrollView::onDragEnd(PointerEvent& event) {
    if (m_pointer != event.id) return;
    m_pointer.reset();
    if (event.cancelled) stop();
}

void ScrollView::onWheel(PointerEvent& event) {
    if (!m_content) return;
    // A view that only scrolls sideways turns the ordinary wheel into horizontal movement.
    const Vec2 notches = vertical ? -event.wheel : Vec2(event.wheel.y - event.wheel.x, 0);
    const Vec2 shift = notches * freeAxes() * wheelStep;
    stop();
    moveContent(shift + correction(shift));
}

void ScrollView::coast(float deltaTime) {
    const Vec2 back = correction({});
    Vec2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = m_velocity[axis];
        if (edges == Edges::Elastic && std::abs(back[axis]) > kRestDistance) {
            // Smooths from 0 towards `back`, so the result is this frame's step; `speed` carries
            // over between frames, and a fling past the end runs into the spring.
            shift[axis] = math::smoothDamp(0, back[axis], speed, elasticity, math::kInfinity, deltaTime);
            continue;
        }
        // The power makes the decay independent of the frame rate: with 0.135 kept a second, half
        // a second keeps about 0.37, however many frames it takes.
        speed *= inertia ? std::pow(speedKept, deltaTime) * freeAxes()[axis] : 0;
        if (std::abs(speed) < kRestSpeed) speed = 0;
        shift[axis] = speed * deltaTime;
    }
    moveContent(edges == Edges::Clamped ? shift + correction(shift) : shift);
}

void ScrollView::onLateUpdate() {
    const float deltaTime = Time::unscaledDelta();
    if (!m_content || deltaTime <= 0) return;
    if (dragging()) {
        // Blending evens out jumpy frames, and a finger that rests before lifting loses its fling.
        // At 0.02 seconds a frame, the factor is 0.4.
        m_velocity = lerp(m_velocity, (m_content->position() - m_lastPosition) / deltaTime, deltaTime * kFlingResponse);
    } else {
        // Rows replaced this frame must count before the content is judged out of bounds.
        if (correction({}).length() > kRestDistance) Layout::settle(m_content);
        coast(deltaTime);
    }
    if (std::exchange(m_lastPosition, m_content->position()) != m_content->position()) scrolled.raise(scrollFraction());
}

void ScrollView::onDisable() {
    // Forgets the pointer, or `dragging` would stay true and block the next drag.
    m_pointer.reset();
    stop();
}

} // namespace engine
