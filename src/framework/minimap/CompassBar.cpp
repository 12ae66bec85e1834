/*
 * Follows the player's heading and, when it changes, slides, fades or hides each mark by its angle
 * from that heading.
 */
#include "framework/minimap/CompassBar.h"

#include "engine/ui/UiGroup.h"
#include "framework/minimap/HalvikMarksSystem.h"

namespace minimap {
namespace {

constexpr float kFadeDegrees = 18;

} // namespace

void CompassBar::addMark(Ref<UiRect> mark, float bearing) {
    const Ref<UiGroup> group = mark->getOrAdd<UiGroup>();
    group->setOpacity(0);
    m_marks.push_back({mark, group, bearing});
}

float CompassBar::offsetOf(float bearing) const {
    if (std::isnan(m_heading)) return 0;
    return math::clamp(math::deltaAngle(m_heading, bearing) / span, -0.5f, 0.5f) * rect().width;
}

void CompassBar::onLateUpdate() {
    const Ref<HalvikMarksSystem> system = HalvikMarksSystem::Instance();
    if (!system || !system->PlayerController()) return;
    const float heading = system->PlayerController()->eulerAngles().y;
    // The heading starts as NaN, which equals nothing, so the first frame with a player always
    // lays out the marks.
    if (std::exchange(m_heading, heading) == heading) return;
    for (const Mark& mark : m_marks) {
        // With a span of 150, a mark 60 degrees off is 15 from the end: opacity 15/18, at 0.4 of
        // the width from the centre.
        const float fromTheEnd = span / 2 - math::abs(math::deltaAngle(heading, mark.bearing));
        mark.rect->object()->setActive(fromTheEnd > 0);
        if (fromTheEnd <= 0) continue;
        if (mark.group) mark.group->setOpacity(fromTheEnd / kFadeDegrees);
        mark.rect->setPosition({offsetOf(mark.bearing), mark.rect->position().y});
    }
}

} // namespace minimap
