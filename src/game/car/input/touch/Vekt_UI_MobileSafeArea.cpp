/*
 * Anchors a rectangle to the safe area's fractions of the window, again whenever either changes.
 * An early return leaves the remembered values alone, so a later update can retry.
 */
#include "game/car/input/touch/Vekt_UI_MobileSafeArea.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiRect.h"

void Vekt_UI_MobileSafeArea::onUpdate() {
    if (Device::current().safeArea() != lastSafeArea || Window::size() != lastScreenSize) Apply();
}

void Vekt_UI_MobileSafeArea::Apply() {
    const Ref<UiRect> rect = get<UiRect>();
    const Vec2 screen = Window::size();
    if (!rect || screen.x < 1 || screen.y < 1) return;
    // Taken once, before the first change, so repeated calls start from the authored offsets.
    if (!authoredOffsets) authoredOffsets = {rect->lowerOffset(), rect->upperOffset()};

    const Rect reported = Device::current().safeArea();
    const Rect safe = reported.width > 0 && reported.height > 0 ? reported : Rect({}, screen);
    Vec2 low = Vec2::zero(), high = Vec2::one();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? applyHorizontal : applyVertical)) continue;
        // Leaves at least one pixel between the edges: an area of 100 allows at most 49.5 a side.
        const float padding = math::clamp(extraPadding, 0, math::max((safe.size()[axis] - 1) / 2, 0));
        low[axis] = math::clamp01((safe.min()[axis] + padding) / screen[axis]);
        high[axis] = math::clamp01((safe.max()[axis] - padding) / screen[axis]);
        if (low[axis] >= high[axis]) return;
    }
    rect->setAnchors(low, high);
    rect->setOffsets(authoredOffsets->lower, authoredOffsets->upper);
    lastSafeArea = reported;
    lastScreenSize = screen;
}
