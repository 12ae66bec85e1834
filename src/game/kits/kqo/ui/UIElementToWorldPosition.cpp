/*
 * Projects a world point through a camera and moves a screen element there, measured in its
 * parent's rectangle. The component does this late in each frame with its own camera, while the
 * static call uses the main one and can also hold the element inside the screen.
 */
#include "game/kits/kqo/ui/UIElementToWorldPosition.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/kits/kqo/core/KqoMath.h"

namespace KqoTPS::UI {

namespace {

void place(SceneObject& element, const Camera& camera, Vec3 point) {
    const Ref<UiRect> rect = element.get<UiRect>();
    const Ref<UiRect> frame = rect ? rect->parentRect() : nullptr;
    if (!frame) return;
    const Vec3 s = camera.worldToScreen(point);
    const bool ahead = s.z > 0 && s.isFinite();
    // The children are switched rather than the element, which stays active while its point is
    // behind the camera.
    for (int i = 0; i < element.transform()->childCount(); ++i)
        element.transform()->child(i)->object()->setActive(ahead);
    if (!ahead) return;
    const std::optional<Vec2> local = frame->fromScreen(s.xy());
    if (!local) return;
    const Rect box = frame->rect();
    // A position counts from the anchor: with a frame from -400 to 400 and an anchor of 0.5, the
    // anchor lies at 0; with an anchor of 0 it lies at -400, and a local x of 100 becomes 500.
    const Vec2 anchor = box.min() + Vec2{box.width, box.height} * rect->anchorMin();
    const Vec2 at = *local - anchor;
    if ((rect->position() - at).lengthSquared() >= KqoMath::kEqualitySquared) rect->setPosition(at);
}

} // namespace

void UIElementToWorldPosition::SetUIWorldPosition(SceneObject& UIElement, Vec3 position, Vec3 offset,
                                                  bool ClampOffscreen, float OffScreenOffset) {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return;
    place(UIElement, *camera, position + offset);
    if (!ClampOffscreen) return;
    const Ref<UiRect> rect = UIElement.get<UiRect>();
    const Ref<UiRect> parent = rect ? rect->parentRect() : nullptr;
    const Ref<UiRect> frame = parent ? parent->parentRect() : nullptr;
    if (!frame) return;
    // A 1920 by 1080 frame with an offset of 40 allows x within 920 and y within 500 of zero.
    const Vec2 half = Vec2{frame->width(), frame->height()} / 2 - Vec2{OffScreenOffset, OffScreenOffset};
    const Vec2 local = rect->position();
    rect->setPosition({math::clamp(local.x, -half.x, half.x), math::clamp(local.y, -half.y, half.y)});
}

void UIElementToWorldPosition::onLateUpdate() {
    if (!cam) return;
    place(*object(), *cam, WorldPosition + Offset);
}

} // namespace KqoTPS::UI
