#pragma once

#include "engine/ui/Layout.h"

namespace engine {

/// Lines its children up in a row, left to right, or a column, top to bottom. It takes over their anchors.
class StackLayout : public Layout, public LayoutSource {
public:
    enum class Direction { Row, Column };

    Direction direction = Direction::Column;
    Insets padding;
    float spacing = 0;
    Vec2 alignment = anchor::kTopLeft; ///< Where the children gather when they leave room.
    bool setsWidths = true;            ///< Otherwise each child keeps its own.
    bool setsHeights = true;
    bool expandsWidths = false; ///< Every child takes a share of the room left over.
    bool expandsHeights = false;

    LayoutSize layoutSize(int axis) override;

protected:
    void arrangeChildren(int axis) override;

private:
    bool runsAlong(int axis) const { return (direction == Direction::Row) == (axis == 0); }
    bool setsSizes(int axis) const { return axis == 0 ? setsWidths : setsHeights; }
    std::vector<LayoutSize> childSizes(const std::vector<UiRect*>& children, int axis) const;
    LayoutSize total(const std::vector<LayoutSize>& sizes, int axis) const;
    void placeChild(UiRect& child, int axis, float start, float room) const;
};

} // namespace engine
