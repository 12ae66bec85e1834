#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/Placement.h"

#include <array>
#include <optional>

namespace engine {

class Camera;
class Canvas;

/// A widget's rectangle. It keeps the x and y of its object's local position on its pivot; depth, rotation and scale
/// stay the transform's own. Moving the transform moves `position`. Every write takes effect at once, children
/// included.
class UiRect : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    Placement placement() const;
    void place(const Placement& placement);
    /// Fills the parent, less a margin.
    void stretch(Insets margin = {}) { place(Placement::fill(margin)); }

    // These keep the other fields of the placement, so the rectangle may move.
    Vec2 anchorMin() const { return m_placement.anchorMin; }
    Vec2 anchorMax() const { return m_placement.anchorMax; }
    void setAnchors(Vec2 min, Vec2 max);
    void setAnchor(Vec2 point) { setAnchors(point, point); }
    Vec2 pivot() const { return m_placement.pivot; }
    void setPivot(Vec2 pivot) { setField(&Placement::pivot, pivot); }
    /// The anchored position.
    Vec2 position() const { return placement().position; }
    void setPosition(Vec2 position) { setField(&Placement::position, position); }
    /// The size beyond the anchors' span; `rect` has the real one.
    Vec2 size() const { return m_placement.size; }
    void setSize(Vec2 size) { setField(&Placement::size, size); }

    /// The bottom-left corner from the lower anchor, and the top-right corner from the upper one.
    Vec2 lowerOffset() const;
    Vec2 upperOffset() const;
    void setOffsets(Vec2 lower, Vec2 upper);

    /// In its own space, whose origin is the pivot.
    Rect rect() const { return m_rect; }
    float width() const { return m_rect.width; }
    float height() const { return m_rect.height; }
    /// The real size along one axis (0 or 1), whatever the anchors.
    void setExtent(int axis, float length);
    void setWidth(float width) { setExtent(0, width); }
    void setHeight(float height) { setExtent(1, height); }

    /// Bottom-left, top-left, top-right, bottom-right. Under an overlay canvas, world units are screen pixels.
    std::array<Vec3, 4> worldCorners() const;
    /// The box around it on the screen, in pixels.
    Rect screenRect() const;
    Vec2 toScreen(Vec2 localPoint) const;
    /// Nothing when the point misses the plane of a world canvas, or the widget is scaled to nothing.
    std::optional<Vec2> fromScreen(Vec2 screenPoint) const;
    /// Through that camera; null for an overlay.
    std::optional<Vec2> fromScreen(Vec2 screenPoint, const Camera* camera) const;
    bool containsScreenPoint(Vec2 screenPoint) const;

    /// Null when the parent object has no rectangle.
    Ref<UiRect> parentRect() const;
    /// The nearest canvas at or above it, and the topmost; null when there is none.
    Ref<Canvas> canvas() const;
    Ref<Canvas> rootCanvas() const;

    void onCreate() { follow(); }
    void onParentChanged() { follow(); }

private:
    Rect parentArea() const;
    void follow() { place(placement()); }
    void setField(Vec2 Placement::*field, Vec2 value);

    Placement m_placement;
    Rect m_rect{-50, -50, 100, 100};
    Vec2 m_writtenPosition; ///< The local position last written, to tell when someone else has moved the transform.
    Ref<Transform> m_writtenUnder;
    bool m_placed = false;
};

} // namespace engine
