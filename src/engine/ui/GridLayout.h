#pragma once

#include "engine/ui/Layout.h"

namespace engine {

/// Puts its children in equal cells, row by row from the top-left. It takes over their anchors and sizes.
class GridLayout : public Layout, public LayoutSource {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Insets padding;
    Vec2 alignment = anchor::kTopLeft;
    int columns = 0; ///< 0 takes as many as fit.

    LayoutSize layoutSize(int axis) override;

protected:
    void arrangeChildren(int axis) override;

private:
    int columnCount() const;
    Vec2 blockSize(int cells, int columnsUsed) const;
};

} // namespace engine
