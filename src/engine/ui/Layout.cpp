/*
 * Sizes and arranges widget trees in two passes, widths and then heights. `settleAll` starts
 * `settle` at each outermost layout, and `settleAxis` works down from there: an object sizes
 * itself, places its children, and then the children do the same. `sizeOf` merges what a widget's
 * components ask for, and `placeAlong` and `startOf` turn lengths into placements. `FitContent`
 * and `FitAspect` take part through `sizeSelf`.
 */
#include "engine/ui/Layout.h"

#include "engine/Core.h"

namespace engine {
namespace {

Static<std::vector<Ref<Layout>>> s_layouts;

/// Calls `action` for each enabled component of that class or interface. It may add components.
template <class T, class Action> void forEachEnabled(const SceneEntity& object, Action action) {
    if (!object.get<T>()) return;
    // The list and its size are fetched anew each round, because an added component could
    // invalidate an iterator.
    for (std::size_t index = 0; index < object.object()->components().size(); ++index) {
        Component* component = object.object()->components()[index];
        if (T* found = component->enabled() ? dynamic_cast<T*>(component) : nullptr) action(*found);
    }
}

/// The first layout of an object that has none above it.
bool isOutermost(const Layout& layout) {
    const Ref<Transform> parent = layout.transform()->parent();
    // Only the object's first layout passes, so an object with several is settled once and not
    // once for each.
    return layout.get<Layout>() == &layout && !(parent && parent->getInParent<Layout>());
}

} // namespace

void Layout::settle(const SceneEntity* root) {
    if (!root) return;
    // All widths first: how tall a text is depends on how wide it may be.
    for (int axis = 0; axis < 2; ++axis) settleAxis(*root->transform(), axis);
}

void Layout::settleAll() {
    Find::all(*s_layouts);
    for (const Ref<Layout>& layout : s_layouts) {
        if (layout && isOutermost(*layout)) settle(layout);
    }
}

void Layout::settleAxis(const Transform& object, int axis) {
    // Own size comes before arranging, since children are placed within the size the object has by
    // then.
    forEachEnabled<Layout>(object, [&](Layout& layout) { layout.sizeSelf(axis); });
    forEachEnabled<Layout>(object, [&](Layout& layout) { layout.arrangeChildren(axis); });
    for (int index = 0; index < object.childCount(); ++index) {
        if (const Transform& child = *object.children()[index]; child.object()->activeSelf()) settleAxis(child, axis);
    }
}

LayoutSize Layout::sizeOf(const UiRect& widget, int axis) {
    LayoutSize size{0, 0, 0};
    // Each field takes its largest answer: (0, 120, -1) and (40, 80, 1) give (40, 120, 1).
    // Starting from zero drops negative answers.
    forEachEnabled<LayoutSource>(widget, [&](LayoutSource& source) {
        const LayoutSize asked = source.layoutSize(axis);
        size = {std::max(size.minimum, asked.minimum), std::max(size.preferred, asked.preferred),
                std::max(size.flexible, asked.flexible)};
    });
    if (const Ref<LayoutHint> hint = widget.get<LayoutHint>(); hint && hint->enabled()) {
        const LayoutSize& asked = axis == 0 ? hint->width : hint->height;
        // A hint replaces the merged value even when it is smaller; zero counts as an answer.
        if (asked.minimum >= 0) size.minimum = asked.minimum;
        if (asked.preferred >= 0) size.preferred = asked.preferred;
        if (asked.flexible >= 0) size.flexible = asked.flexible;
    }
    size.preferred = std::max(size.preferred, size.minimum);
    return size;
}

std::vector<UiRect*> Layout::arrangedChildren() const {
    std::vector<UiRect*> arranged;
    arranged.reserve(transform()->childCount());
    for (const Transform* child : transform()->children()) {
        const Ref<LayoutHint> hint = child->get<LayoutHint>();
        if (!child->object()->activeSelf() || (hint && hint->ignored)) continue;
        if (UiRect* rect = child->get<UiRect>()) arranged.push_back(rect);
    }
    return arranged;
}

void Layout::placeAlong(UiRect& child, int axis, float start, float length) {
    Placement placement = child.placement();
    // A stretched child's stored size is relative to its parent, so the real size is taken before
    // both anchors move to one point.
    placement.size = child.rect().size();
    placement.anchorMin = placement.anchorMax = anchor::kTopLeft;
    placement.size[axis] = length;
    // For start 10, length 40 and a pivot of 0.5, x becomes 30 and y becomes -30, as y grows
    // upwards from the top left anchor.
    placement.position[axis] =
        axis == 0 ? start + length * placement.pivot.x : -start - length * (1 - placement.pivot.y);
    child.place(placement);
}

float Layout::startOf(int axis, float length, Insets padding, Vec2 alignment) const {
    // A width of 300 with 10 of padding on each side and 200 of content leaves 80 spare, so
    // centring starts at 50. Content that is too long makes this negative and sticks out according
    // to the alignment.
    const float spare = rect().size()[axis] - padding.total()[axis] - length;
    return axis == 0 ? padding.left + spare * alignment.x : padding.top + spare * (1 - alignment.y);
}

void FitContent::sizeSelf(int axis) {
    const Fit fit = axis == 0 ? width : height;
    if (fit == Fit::Free) return;
    const LayoutSize size = sizeOf(*uiRect(), axis);
    uiRect()->setExtent(axis, fit == Fit::Minimum ? size.minimum : size.preferred);
}

void FitAspect::sizeSelf(int) {
    // Written this way round, the test turns away NaN as well as zero and negative ratios.
    if (!(ratio > 0)) return;
    UiRect& self = *uiRect();
    if (mode == Mode::HeightFromWidth) return self.setHeight(self.width() / ratio);
    if (mode == Mode::WidthFromHeight) return self.setWidth(self.height() * ratio);
    const Ref<UiRect> parent = self.parentRect();
    if (!parent) return;
    const Vec2 room = parent->rect().size();
    // In a parent of 400 by 300 with ratio 2, staying inside gives 400 by 200 and covering gives
    // 600 by 300.
    const float height =
        mode == Mode::InsideParent ? std::min(room.y, room.x / ratio) : std::max(room.y, room.x / ratio);
    // The anchors span the parent, so the size is given as a difference from it: (0, -100) and
    // (200, 0) for those two results.
    self.place({{0, 0}, {1, 1}, self.pivot(), {}, Vec2(height * ratio, height) - room});
}

} // namespace engine
