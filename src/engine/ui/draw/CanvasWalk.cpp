/*
 * Works out what an object inherits by recursing up to its root canvas and applying each level on
 * the way back down. At each level the parent's window narrows the clip, then the child's own
 * transform and group are applied. A disabled canvas, or no root canvas above, ends the recursion
 * with nothing.
 */
#include "engine/ui/draw/CanvasWalk.h"

#include "engine/scene/SceneObject.h"

namespace engine::ui {
namespace {

template <class T> T* enabledOn(const SceneEntity& object) {
    T* component = object.get<T>();
    return component && component->enabled() ? component : nullptr;
}

void applyGroup(Inherited& state, const Parts& parts) {
    if (parts.group) state.opacity = (parts.group->ignoresParents() ? 1 : state.opacity) * parts.group->opacity();
    state.touchable = parts.touchableUnder(state.touchable);
}

} // namespace

// The mask test reads `graphic`, so that member has to stay declared before `mask`.
Parts::Parts(const SceneEntity& object)
    : graphic(enabledOn<Graphic>(object)), group(enabledOn<UiGroup>(object)), clip(enabledOn<RectClip>(object)),
      mask(graphic ? enabledOn<SpriteMask>(object) : nullptr), canvas(object.get<Canvas>()) {}

std::optional<Rect> Parts::window() const {
    if (clip) return clip->padding().shrink(clip->rect());
    return mask ? std::optional(mask->rect()) : std::nullopt;
}

bool isLeftOut(const Parts& child) {
    return child.canvas && (!child.canvas->enabled() || child.canvas->isDrawnApart());
}

std::optional<Inherited> Inherited::at(const Transform& object) {
    const Parts parts(object);
    if (parts.canvas && !parts.canvas->enabled()) return std::nullopt;
    if (parts.canvas && parts.canvas->isRoot()) {
        Inherited state;
        applyGroup(state, parts);
        return state;
    }
    const Ref<Transform> parent = object.parent();
    auto state = parent ? at(*parent) : std::nullopt;
    if (!state) return state;
    // Must come before `enter`: the parent's window is in the parent's space, and `toCanvas` still
    // maps from there.
    state->confineChildren(Parts(*parent));
    state->enter(object, parts);
    if (parts.canvas && parts.canvas->isDrawnApart()) state->clip = kNoClip;
    return state;
}

void Inherited::enter(const Transform& child, const Parts& parts) {
    toCanvas = toCanvas * Mat4::trs(child.localPosition(), child.localRotation(), child.localScale());
    applyGroup(*this, parts);
}

void Inherited::confineChildren(const Parts& parts) {
    const auto window = parts.window();
    if (!window) return;
    const Rect box = boxOf(*window);
    // A box outside the clip leaves an empty one, not a negative width: 0 to 100 against 150 to
    // 200 gives 150 to 150.
    const Vec2 low = maxEach(clip.min(), box.min());
    clip = Rect::fromMinMax(low, maxEach(low, minEach(clip.max(), box.max())));
}

Rect Inherited::boxOf(Rect local) const {
    return boxAround(local, [&](Vec2 corner) { return toCanvas.transformPoint(Vec3(corner)).xy(); });
}

} // namespace engine::ui
