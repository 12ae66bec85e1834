/*
 * Lays children out in equal cells, one axis at a time. Measuring and arranging share
 * `columnCount` and `blockSize`, so they agree on where rows break.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

namespace engine {

int GridLayout::columnCount() const {
    if (columns > 0) return columns;
    constexpr float kSlack = 0.01f;
    const float room = rect().width - padding.total().x;
    // Three columns have only two gaps, hence the extra spacing: room of 320, cells of 100 and
    // gaps of 10 give 330.01 / 110, so 3. The slack absorbs rounding when the cells fit exactly.
    return std::max(1, math::floorToInt((room + spacing.x + kSlack) / (cellSize.x + spacing.x)));
}

Vec2 GridLayout::blockSize(int cells, int columnsUsed) const {
    if (cells == 0) return {};
    // Rows are rounded up: 7 cells in 3 columns take 6 / 3 + 1 = 3.
    const Vec2 counts(std::min(cells, columnsUsed), (cells - 1) / columnsUsed + 1);
    return counts * (cellSize + spacing) - spacing;
}

LayoutSize GridLayout::layoutSize(int axis) {
    const float length = (blockSize(int(arrangedChildren().size()), columnCount()) + padding.total())[axis];
    return {axis == 0 && columns == 0 ? cellSize.x + padding.total().x : length, length};
}

void GridLayout::arrangeChildren(int axis) {
    const std::vector<UiRect*> children = arrangedChildren();
    const int across = columnCount();
    const float start = startOf(axis, blockSize(int(children.size()), across)[axis], padding, alignment);
    for (int index = 0; index < int(children.size()); ++index) {
        const int cell = axis == 0 ? index % across : index / across;
        placeAlong(*children[index], axis, start + float(cell) * (cellSize + spacing)[axis], cellSize[axis]);
    }
}

} // namespace engine
