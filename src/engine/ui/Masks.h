#pragma once

#include "engine/ui/Widget.h"

namespace engine {

/// Hides, and keeps pointers from, whatever its descendants have outside its rectangle. Costs no draw call.
/// The rectangle is taken upright in the canvas; use a `SpriteMask` for one that turns.
class RectClip : public Widget {
public:
    Insets padding() const { return m_padding; }
    void setPadding(Insets padding) { m_padding = padding; }

private:
    Insets m_padding;
};

/// Shows its descendants only where its object's `Picture` is opaque, with soft edges; the picture's colour does not
/// matter. Pointers are kept to its rectangle. Of nested masks, the three innermost keep their shape and the others act
/// as rectangles.
class SpriteMask : public Widget {
public:
    /// Whether the picture itself is drawn too. On at first.
    bool showsPicture() const { return m_showsPicture; }
    void setShowsPicture(bool shows) { m_showsPicture = shows; }

private:
    bool m_showsPicture = true;
};

} // namespace engine
