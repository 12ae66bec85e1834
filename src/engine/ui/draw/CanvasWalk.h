#pragma once

#include "engine/math/Mat4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Masks.h"
#include "engine/ui/UiGroup.h"

#include <optional>

namespace engine::ui {

/// The enabled components of one object that decide how it and its children are drawn and touched.
struct Parts {
    explicit Parts(const SceneEntity& object);

    Graphic* graphic;
    UiGroup* group;
    RectClip* clip;
    SpriteMask* mask;
    Canvas* canvas; ///< Enabled or not.

    bool drawsGraphic() const { return graphic && (!mask || mask->showsPicture()); }
    bool touchableUnder(bool parentTouchable) const {
        return group ? (group->ignoresParents() || parentTouchable) && group->touchable() : parentTouchable;
    }
    /// The part of its rectangle that its children are kept to, if any.
    std::optional<Rect> window() const;
};

/// What a widget inherits from the objects above it. Positions are in the root canvas's space.
struct Inherited {
    static constexpr float kUnbounded = 1e6f;
    static constexpr Rect kNoClip{-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded};

    Mat4 toCanvas;
    Rect clip = kNoClip;
    float opacity = 1;
    bool touchable = true;

    /// As it applies to the object itself; nothing when it is on no canvas, or under a disabled one.
    static std::optional<Inherited> at(const Transform& object);

    /// From the state that its parent hands down to the one for this child.
    void enter(const Transform& child, const Parts& parts);
    /// From an object's own state to the one it hands down.
    void confineChildren(const Parts& parts);
    Rect boxOf(Rect local) const;
};

/// Whether a walk through the canvas above must leave this child and all below it alone.
bool isLeftOut(const Parts& child);

} // namespace engine::ui
