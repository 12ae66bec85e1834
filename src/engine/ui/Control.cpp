/*
 * Records presses and hovering from pointer callbacks, and fades the target graphic towards the
 * tint that fits the state. The callbacks leave the tint alone; onLateUpdate() asks wantedTint()
 * and does the fading. Disabling forgets the state and turns the graphic white.
 */
#include "engine/ui/Control.h"

#include "engine/Core.h"
#include "engine/scene/detail/KeptSearch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/UiGroup.h"

namespace engine {
namespace {

Static<KeptSearch<UiGroup>> s_groups;

/// The group nearest at or above it: each control asks every frame, through every ancestor.
Ref<UiGroup> groupFrom(const Transform& from) {
    return s_groups.find(from, [&] { return from.getInParent<UiGroup>(Inactive::Include); });
}

} // namespace

// Climbs from group to group. An enabled group that is not interactable refuses at once, an
// enabled one that ignores its parents ends the climb, and a disabled one is passed over.
bool Control::usable() const {
    if (!m_interactable || !isActiveAndEnabled()) return false;
    for (Ref<UiGroup> group = groupFrom(*transform()); group;) {
        if (group->enabled()) {
            if (!group->interactable()) return false;
            if (group->ignoresParents()) break;
        }
        const Ref<Transform> above = group->transform()->parent();
        group = above ? groupFrom(*above) : nullptr;
    }
    return true;
}

Ref<Graphic> Control::target() const {
    return m_target ? m_target : get<Graphic>();
}

void Control::setTarget(Ref<Graphic> graphic) {
    if (const Ref<Graphic> old = target()) old->setTint(Color::white());
    m_target = graphic;
}

void Control::onPress(PointerEvent& event) {
    if (!event.primary()) return;
    ++*m_presses;
    if (usable()) Pointers::select(object());
}

void Control::onRelease(PointerEvent& event) {
    // Stops at zero, because onDisable() may have cleared the count between a press and its
    // release.
    if (event.primary()) m_presses = std::max(0, *m_presses - 1);
}

void Control::onPointerEnter(PointerEvent&) {
    m_hovered = true;
}

void Control::onPointerExit(PointerEvent&) {
    m_hovered = false;
}

Color Control::wantedTint() const {
    if (!usable()) return tints.disabled;
    if (pressed()) return tints.pressed;
    if (Pointers::selected() == object()) return tints.selected;
    return *m_hovered ? tints.hovered : tints.normal;
}

void Control::onLateUpdate() {
    const Ref<Graphic> graphic = target();
    if (!graphic) return;
    if (const Color wanted = wantedTint(); wanted != m_fadeTo) {
        // Starts from the tint shown now, so a change of state in mid-fade does not jump.
        m_fadeFrom = graphic->tint();
        m_fadeTo = wanted;
        m_fadeProgress = 0;
    }
    // The first update after being shown skips the fade. Zero fadeSeconds must too, as the next
    // line divides by it; at 0.1, a frame of 0.025 s adds a quarter.
    const bool atOnce = std::exchange(m_justShown, false) || tints.fadeSeconds <= 0;
    m_fadeProgress = atOnce ? 1 : std::min(1.0f, m_fadeProgress + Time::unscaledDelta() / tints.fadeSeconds);
    graphic->setTint(m_fadeProgress < 1 ? lerp(m_fadeFrom, m_fadeTo, m_fadeProgress) : m_fadeTo);
}

void Control::onDisable() {
    m_presses = 0;
    m_hovered = false;
    m_justShown = true;
    if (Pointers::selected() == object()) Pointers::select(nullptr);
    if (const Ref<Graphic> graphic = target()) graphic->setTint(Color::white());
}

} // namespace engine
