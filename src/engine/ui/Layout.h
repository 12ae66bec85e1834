#pragma once

#include "engine/ui/LayoutSource.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace engine {

/// A component that sizes its own rectangle or arranges its children. Layouts run after the late update of every
/// frame, whether or not anything is drawn; they write only what differs.
class Layout : public Widget {
public:
    /// Lays out everything at and below `root` now, for code that must read the result at once.
    static void settle(const SceneEntity* root);
    static void settleAll();

    /// What a widget asks for: its `LayoutHint` first, then the largest answer of its other components.
    static LayoutSize sizeOf(const UiRect& widget, int axis);

protected:
    virtual void sizeSelf(int /*axis*/) {}
    virtual void arrangeChildren(int /*axis*/) {}

    /// The active children that do not opt out.
    std::vector<UiRect*> arrangedChildren() const;
    // Starts are measured from the left edge or the top one.
    static void placeAlong(UiRect& child, int axis, float start, float length);
    float startOf(int axis, float length, Insets padding, Vec2 alignment) const;

private:
    static void settleAxis(const Transform& object, int axis);
};

/// Overrides what a widget asks of the layout around it. Negative values are left alone.
class LayoutHint : public Widget {
public:
    LayoutSize width;
    LayoutSize height;
    bool ignored = false; ///< The parent's layout leaves it where it is.
};

/// Sizes its rectangle to what the object's text, picture or layout asks for.
class FitContent : public Layout {
public:
    enum class Fit { Free, Minimum, Preferred };

    Fit width = Fit::Free;
    Fit height = Fit::Free;

protected:
    void sizeSelf(int axis) override;
};

/// Keeps its rectangle's width over its height.
class FitAspect : public Layout {
public:
    enum class Mode { HeightFromWidth, WidthFromHeight, InsideParent, CoverParent };

    Mode mode = Mode::InsideParent;
    float ratio = 1;

protected:
    void sizeSelf(int axis) override;
};

} // namespace engine
