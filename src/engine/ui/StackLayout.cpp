/*
 * Shares the room inside the padding among the children, one axis at a time. The children's
 * minimum, preferred and flexible sizes are collected and joined: along the stack they add up with
 * the spacing between them, across it the largest counts. layoutSize reports the result with the
 * padding added, and arrangeChildren divides the actual room by the same figures.
 */
#include "engine/ui/StackLayout.h"

#include <algorithm>

namespace engine {

std::vector<LayoutSize> StackLayout::childSizes(const std::vector<UiRect*>& children, int axis) const {
    std::vector<LayoutSize> sizes;
    sizes.reserve(children.size());
    for (const UiRect* child : children) {
        const float own = child->rect().size()[axis];
        // Equal minimum and preferred sizes reserve just the child's own length. Expanding still
        // gives it spare room, in which placeChild aligns it.
        LayoutSize size = setsSizes(axis) ? sizeOf(*child, axis) : LayoutSize{own, own, 0};
        if (axis == 0 ? expandsWidths : expandsHeights) size.flexible = std::max(size.flexible, 1.0f);
        sizes.push_back(size);
    }
    return sizes;
}

/// Without the padding.
LayoutSize StackLayout::total(const std::vector<LayoutSize>& sizes, int axis) const {
    const auto join = [&](float sum, float next) { return runsAlong(axis) ? sum + next : std::max(sum, next); };
    const float gaps = runsAlong(axis) && !sizes.empty() ? spacing * float(sizes.size() - 1) : 0;
    LayoutSize sum{gaps, gaps, 0};
    for (const LayoutSize& size : sizes)
        sum = {join(sum.minimum, size.minimum), join(sum.preferred, size.preferred), join(sum.flexible, size.flexible)};
    return sum;
}

LayoutSize StackLayout::layoutSize(int axis) {
    const LayoutSize sum = total(childSizes(arrangedChildren(), axis), axis);
    return {sum.minimum + padding.total()[axis], sum.preferred + padding.total()[axis], sum.flexible};
}

/// A child that keeps its own size is aligned within the room it is given.
void StackLayout::placeChild(UiRect& child, int axis, float start, float room) const {
    const float length = setsSizes(axis) ? room : child.rect().size()[axis];
    // The start runs from the top down, while an alignment.y of 1 means the top, so y is turned
    // round.
    placeAlong(child, axis, start + (room - length) * (axis == 0 ? alignment.x : 1 - alignment.y), length);
}

void StackLayout::arrangeChildren(int axis) {
    const std::vector<UiRect*> children = arrangedChildren();
    const std::vector<LayoutSize> sizes = childSizes(children, axis);
    const float room = rect().size()[axis] - padding.total()[axis];

    if (!runsAlong(axis)) {
        for (std::size_t index = 0; index < children.size(); ++index) {
            const LayoutSize& size = sizes[index];
            // Across the stack a flexible child fills the room, and another stops at its preferred
            // length.
            const float length = math::clamp(room, size.minimum, size.flexible > 0 ? room : size.preferred);
            placeChild(*children[index], axis, startOf(axis, length, padding, alignment), length);
        }
        return;
    }

    const LayoutSize sum = total(sizes, axis);
    // Children of 100 to 200 and 100 to 300 in a room of 350, without spacing, are halfway between
    // the sums of 200 and 500, and get 150 and 200.
    const float towardsPreferred = math::inverseLerp(sum.minimum, sum.preferred, room);
    const float spare = std::max(0.0f, room - sum.preferred);
    const float sparePerShare = sum.flexible > 0 ? spare / sum.flexible : 0;
    // Flexible children use up the spare room, so the stack then starts as if it were full.
    float start = startOf(axis, sum.flexible > 0 ? room : room - spare, padding, alignment);
    for (std::size_t index = 0; index < children.size(); ++index) {
        const LayoutSize& size = sizes[index];
        const float length = math::lerp(size.minimum, size.preferred, towardsPreferred) + size.flexible * sparePerShare;
        placeChild(*children[index], axis, start, length);
        start += length + spacing;
    }
}

} // namespace engine
