/*
 * Turns a placement into a rectangle and a local position, and maps points between a widget and
 * the screen. Every write ends in place, which measures the parent's area, moves the transform and
 * records what it wrote. When the rectangle changes, child rectangles place themselves again, and
 * so on down the tree. Reading goes through placement, which compares the transform with that
 * record to fold in moves made from outside.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Static.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/KeptSearch.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Static<KeptSearch<Canvas>> s_canvases;
Static<KeptSearch<UiRect>> s_parents;

/// The point of the parent's area that a placement's position is measured from.
Vec2 referencePoint(const Placement& placement, Rect parentArea) {
    // The pivot picks the point between the anchors. Anchors at 0 and 1 with a pivot of 0.25, in
    // an area from -50 to 50, give -25.
    return pointIn(parentArea, placement.anchorMin + (placement.anchorMax - placement.anchorMin) * placement.pivot);
}

/// The camera between a widget and the screen; null on an overlay.
Ref<Camera> cameraOf(const UiRect& widget) {
    const Ref<Canvas> canvas = widget.canvas();
    return canvas ? canvas->camera() : nullptr;
}

} // namespace

Placement UiRect::placement() const {
    Placement current = m_placement;
    const Vec2 local = transform()->localPosition().xy();
    // An exact match means that nothing else has moved the transform since place wrote it.
    if (local == m_writtenPosition) return current;
    // Under the same parent the move is added as a difference: written at 10 and now at 15, the
    // position grows by 5. Under a new parent the old difference means nothing, so the position is
    // measured afresh from that parent's area and the widget keeps its local position.
    if (m_writtenUnder == transform()->parent())
        current.position += local - m_writtenPosition;
    else
        current.position = local - referencePoint(current, parentArea());
    return current;
}

void UiRect::place(const Placement& placement) {
    m_placement = placement;
    const Rect area = parentArea();
    const Vec3 local(referencePoint(placement, area) + placement.position, transform()->localPosition().z);
    if (local != transform()->localPosition()) transform()->setLocalPosition(local);
    // Read back from the transform, because placement compares with exactly what the transform
    // returns.
    m_writtenPosition = transform()->localPosition().xy();
    m_writtenUnder = transform()->parent();

    // In a parent 400 wide, anchors at 0 and 1 with a size of -40 give 360; a pivot of 0.5 then
    // starts the rectangle at -180.
    const Vec2 extent = area.size() * (placement.anchorMax - placement.anchorMin) + placement.size;
    const Rect rect(-extent * placement.pivot, extent);
    // Children depend on this rectangle, not on where it sits, so a mere move stops here. The
    // first placement goes on even if it happens to equal the default rectangle.
    if (rect == m_rect && m_placed) return;
    m_rect = rect;
    m_placed = true;
    // Goes one level down; each child's own place carries it further. A child without a rectangle
    // ends the chain, as its children have no parent rectangle to measure.
    for (Transform* child : transform()->children()) {
        if (const auto childRect = child->get<UiRect>()) childRect->follow();
    }
}

void UiRect::setField(Vec2 Placement::*field, Vec2 value) {
    // Starts from placement() and not m_placement, or a move made on the transform would be undone
    // by the write.
    Placement changed = placement();
    changed.*field = value;
    place(changed);
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    Placement changed = placement();
    changed.anchorMin = min;
    changed.anchorMax = max;
    place(changed);
}

Vec2 UiRect::lowerOffset() const {
    return position() - size() * pivot();
}

Vec2 UiRect::upperOffset() const {
    return lowerOffset() + size();
}

void UiRect::setOffsets(Vec2 lower, Vec2 upper) {
    // Inverts the two offsets: -40 and 60 with a pivot of 0.5 give position 10 and size 100.
    place({anchorMin(), anchorMax(), pivot(), lower + (upper - lower) * pivot(), upper - lower});
}

void UiRect::setExtent(int axis, float length) {
    Vec2 beyondAnchors = size();
    // Takes off what the anchors already span: a length of 300 in a parent 400 wide, anchored at 0
    // and 1, becomes a size of -100. The length holds only until the parent's size changes.
    beyondAnchors[axis] = length - (parentArea().size() * (anchorMax() - anchorMin()))[axis];
    setSize(beyondAnchors);
}

std::array<Vec3, 4> UiRect::worldCorners() const {
    const auto corner = [&](Vec2 fraction) { return transform()->transformPoint(Vec3(pointIn(m_rect, fraction))); };
    return {corner(anchor::kBottomLeft), corner(anchor::kTopLeft), corner(anchor::kTopRight),
            corner(anchor::kBottomRight)};
}

Rect UiRect::screenRect() const {
    return boxAround(m_rect, [&](Vec2 corner) { return toScreen(corner); });
}

Vec2 UiRect::toScreen(Vec2 localPoint) const {
    const Vec3 world = transform()->transformPoint(Vec3(localPoint));
    const Ref<Camera> camera = cameraOf(*this);
    return camera ? camera->worldToScreen(world).xy() : world.xy();
}

std::optional<Vec2> UiRect::fromScreen(Vec2 screenPoint) const {
    return fromScreen(screenPoint, cameraOf(*this));
}

std::optional<Vec2> UiRect::fromScreen(Vec2 screenPoint, const Camera* camera) const {
    const Ray ray = camera ? camera->screenRay(screenPoint) : Ray(Vec3(screenPoint), Vec3::forward());
    // Solves origin + x * right + y * up = a point of the ray, which needs no depth scale.
    const Mat4& toWorld = transform()->localToWorld();
    const Vec3 right = toWorld.columns[0].xyz();
    const Vec3 up = toWorld.columns[1].xyz();
    const Vec3 normal = cross(right, up);
    const Vec3 offset = ray.origin - toWorld.position();
    const float facing = dot(ray.direction, normal);
    // Zero means that the ray runs along the plane or that the scale has flattened the widget. A
    // positive quotient puts the plane behind the ray's origin; an overlay skips that test, as its
    // depth does not matter.
    if (facing == 0 || (camera && dot(offset, normal) / facing > 0)) return std::nullopt;
    // Dividing by `facing` undoes the scale: at scale 2, with the widget at the origin, an overlay
    // point (6, 4) gives 12 / 4 = 3 and 8 / 4 = 2.
    return Vec2(dot(ray.direction, cross(offset, up)), dot(ray.direction, cross(right, offset))) / facing;
}

bool UiRect::containsScreenPoint(Vec2 screenPoint) const {
    const auto local = fromScreen(screenPoint);
    return local && m_rect.contains(*local);
}

Ref<UiRect> UiRect::parentRect() const {
    // Every placement asks.
    return s_parents.find(*this, [this] {
        const Ref<Transform> parent = transform()->parent();
        return parent ? parent->get<UiRect>() : nullptr;
    });
}

Rect UiRect::parentArea() const {
    const Ref<UiRect> parent = parentRect();
    return parent ? parent->rect() : Rect();
}

Ref<Canvas> UiRect::canvas() const {
    // Every placement and every look at the screen asks, and the search walks every ancestor.
    return s_canvases.find(*this, [this] { return getInParent<Canvas>(Inactive::Include); });
}

Ref<Canvas> UiRect::rootCanvas() const {
    const Ref<Canvas> nearest = canvas();
    return nearest ? nearest->root() : nullptr;
}

} // namespace engine
