/*
 * Eases the scale and label colours of controls when they are hovered, pressed, selected or
 * disabled. The owner scans its children and puts a handler on each targeted control. Pointer and
 * selection events set flags on the handler, and Evaluate turns the flags into a target scale and
 * registers the handler with the owner if anything has to move. The owner's update ticks the
 * registered handlers and drops each one when its Tick returns false. A handler's `registered`
 * flag keeps Evaluate from registering it again meanwhile.
 */
#include "game/car/ui/theme/Vekt_UI_ButtonTransition.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Toggle.h"
#include "game/car/ui/dashboard/Vekt_UI_Widgets.h"

namespace {

bool near(float a, float b, float tolerance) {
    return math::abs(a - b) <= tolerance;
}

// Alpha counts as well, so a label that differs only in its disabled dimming is still seen as
// moving.
bool sameColor(Color a, Color b, float tolerance) {
    return near(a.r, b.r, tolerance) && near(a.g, b.g, tolerance) && near(a.b, b.b, tolerance) &&
           near(a.a, b.a, tolerance);
}

} // namespace

void Vekt_UI_ButtonTransition::onCreate() {
    selectableBuffer.reserve(256);
    allHandlers.reserve(160);
    activeHandlers.reserve(16);
    Refresh();
}

// Controls without a target graphic, or with a Vekt_UI_ButtonTextHighlighter, are refused whatever
// the include flags say. Each type test returns at once, so a button refused by includeButtons is
// not let in again by includeOtherSelectables.
bool Vekt_UI_ButtonTransition::IsTargeted(const Control& selectable) const {
    if (!selectable.target() || selectable.get<Vekt_UI_ButtonTextHighlighter>()) return false;
    if (dynamic_cast<const Button*>(&selectable)) return includeButtons;
    if (dynamic_cast<const Toggle*>(&selectable)) return includeToggles;
    return includeOtherSelectables;
}

void Vekt_UI_ButtonTransition::Refresh() {
    selectableBuffer.clear();
    for (const Ref<Control>& control : getAllInChildren<Control>(Inactive::Include))
        selectableBuffer.push_back(control);
    for (const Ref<Control>& control : selectableBuffer) {
        // Passing over controls that already have a handler makes a rescan cheap to repeat: it
        // adds only what has appeared since.
        if (!IsTargeted(*control) || control->get<Vekt_UI_ButtonTransitionHandler>()) continue;
        const Ref<Vekt_UI_ButtonTransitionHandler> handler = control->object()->add<Vekt_UI_ButtonTransitionHandler>();
        handler->Initialize(Ref<Vekt_UI_ButtonTransition>(this), control);
        allHandlers.push_back(handler);
    }
    // Counted from this scan, so calling Refresh by hand also puts off the next automatic one.
    nextRescanTime = Time::unscaledNow() + rescanInterval;
}

void Vekt_UI_ButtonTransition::ResampleLabelColors() {
    for (const Ref<Vekt_UI_ButtonTransitionHandler>& handler : allHandlers)
        if (handler) handler->ResampleLabelColors();
}

void Vekt_UI_ButtonTransition::Register(const Ref<Vekt_UI_ButtonTransitionHandler>& handler) {
    // A second entry would tick the handler twice a frame and make it ease too fast.
    if (std::ranges::find(activeHandlers, handler) == activeHandlers.end()) activeHandlers.push_back(handler);
}

void Vekt_UI_ButtonTransition::Unregister(const Ref<Vekt_UI_ButtonTransitionHandler>& handler) {
    std::erase(activeHandlers, handler);
}

void Vekt_UI_ButtonTransition::onUpdate() {
    // Runs before the active loop, so a handler that WatchInteractable registers here gets its
    // first Tick in the same frame. Going backwards lets a dead entry be erased without skipping
    // its neighbour.
    for (size_t i = allHandlers.size(); i-- > 0;) {
        const Ref<Vekt_UI_ButtonTransitionHandler> handler = (allHandlers)[i];
        if (!handler)
            allHandlers.erase(allHandlers.begin() + std::ptrdiff_t(i));
        else
            handler->WatchInteractable();
    }
    const float dt = Time::unscaledDelta();
    for (size_t i = activeHandlers.size(); i-- > 0;) {
        // Unregister erases from this list directly, so the index is checked again in case the
        // list shrank during an earlier Tick.
        if (i >= activeHandlers.size()) continue;
        const Ref<Vekt_UI_ButtonTransitionHandler> handler = (activeHandlers)[i];
        if (!handler || !handler->Tick(dt)) activeHandlers.erase(activeHandlers.begin() + std::ptrdiff_t(i));
    }
    if (autoRescan && Time::unscaledNow() >= nextRescanTime) Refresh();
}

void Vekt_UI_ButtonTransition::onDisable() {
    for (const Ref<Vekt_UI_ButtonTransitionHandler>& handler : activeHandlers)
        if (handler) handler->ForceSettle();
    activeHandlers.clear();
}

// The order matters: CollectLabels compares against `selectable`, and Evaluate needs the owner as
// well as the label colours.
void Vekt_UI_ButtonTransitionHandler::Initialize(const Ref<Vekt_UI_ButtonTransition>& by, const Ref<Control>& control) {
    owner = by;
    selectable = control;
    baseScale = transform()->localScale();
    currentMultiplier = targetMultiplier = 1;
    lastInteractable = Interactable();
    CollectLabels();
    Evaluate();
}

bool Vekt_UI_ButtonTransitionHandler::Interactable() const {
    return selectable && selectable->interactable();
}

// A label belongs to the nearest control above it, so the labels of a button nested inside another
// control are left to that button. A label that is itself the control's target graphic is left out
// too.
bool Vekt_UI_ButtonTransitionHandler::IsOwnLabel(const Label& label) const {
    if (selectable && label.object() == selectable->target()->object() && label.get<Graphic>() == selectable->target())
        return false;
    return label.getInParent<Control>(Inactive::Include) == selectable;
}

void Vekt_UI_ButtonTransitionHandler::CollectLabels() {
    labels.clear();
    for (const Ref<Label>& label : getAllInChildren<Label>(Inactive::Include))
        if (IsOwnLabel(*label)) labels.push_back(label);
    ResampleLabelColors();
}

// Takes the colours shown at the moment of the call as the new base, so call it while no tint is
// on the labels. A destroyed label still gets a white entry, which keeps the indices of the three
// lists in step.
void Vekt_UI_ButtonTransitionHandler::ResampleLabelColors() {
    labelBaseColors.clear();
    for (const Ref<Label>& label : labels) labelBaseColors.push_back(label ? label->color() : Color::white());
    labelCurrentColors = labelBaseColors;
}

Color Vekt_UI_ButtonTransitionHandler::ResolveLabelColor(Color base) const {
    if (!owner || !owner->tintLabels) return base;
    if (!Interactable()) {
        if (owner->dimLabelsWhenDisabled) base.a *= owner->disabledLabelAlpha;
        return base;
    }
    if (!pressing && !hovering && !selected) return base;
    if (owner->labelTintMode == Vekt_UI_ButtonTransition::LabelTintMode::BlendToColor) {
        const Color to = pressing ? owner->pressLabelColor : owner->hoverLabelColor;
        const float share = math::clamp01(pressing ? owner->pressLabelBlend : owner->hoverLabelBlend);
        return {base.r + (to.r - base.r) * share, base.g + (to.g - base.g) * share, base.b + (to.b - base.b) * share,
                base.a};
    }
    const float gain = pressing ? owner->pressLabelBrightness : owner->hoverLabelBrightness;
    return {math::clamp01(base.r * gain), math::clamp01(base.g * gain), math::clamp01(base.b * gain), base.a};
}

// Call this after any change to the flags. It only picks the target and registers; the visible
// change comes from Tick. Since IsSettled compares label colours too, a change of tint alone is
// enough to register.
void Vekt_UI_ButtonTransitionHandler::Evaluate() {
    if (!owner)
        targetMultiplier = 1;
    else if (!Interactable())
        targetMultiplier = 1;
    else if (pressing)
        targetMultiplier = owner->pressScale;
    else if (hovering || selected)
        targetMultiplier = owner->hoverScale;
    else
        targetMultiplier = 1;
    if (!registered && !IsSettled() && owner) {
        registered = true;
        owner->Register(Ref<Vekt_UI_ButtonTransitionHandler>(this));
    }
}

bool Vekt_UI_ButtonTransitionHandler::IsSettled() const {
    const float magnitude = std::max(math::abs(currentMultiplier), math::abs(targetMultiplier));
    // Relative to the larger multiplier: about 0.000001 near a scale of 1. That is far tighter
    // than the snap in Tick, which is what brings the scale within it.
    const float tolerance = std::max(1e-6f * magnitude, 8 * std::numeric_limits<float>::epsilon() * magnitude);
    if (!near(currentMultiplier, targetMultiplier, tolerance)) return false;
    for (size_t i = 0; i < labels.size() && i < labelBaseColors.size() && i < labelCurrentColors.size(); ++i)
        if (!sameColor(labelCurrentColors[i], ResolveLabelColor(labelBaseColors[i]), 0.002f)) return false;
    return true;
}

void Vekt_UI_ButtonTransitionHandler::ApplyScale() {
    // Close to 1 the base scale is written back exactly, so no rounding remainder stays on a
    // control at rest.
    transform()->setLocalScale(near(currentMultiplier, 1, 5e-4f) ? baseScale : baseScale * currentMultiplier);
}

bool Vekt_UI_ButtonTransitionHandler::Tick(float dt) {
    if (!owner || !object()->activeInHierarchy() || !enabled()) {
        registered = false;
        return false;
    }
    // An exponential ease, so the share covered depends on elapsed time and not on the frame rate.
    // With a duration of 0.08 the time constant is 0.028 s: a frame of 1/60 s covers about 45% of
    // the gap, and the full duration about 94%. The floor of 0.0001 avoids dividing by zero when
    // the duration is 0.
    const float k = math::clamp01(1 - std::exp(-dt / std::max(owner->duration * 0.35f, 1e-4f)));
    currentMultiplier += (targetMultiplier - currentMultiplier) * k;
    // The ease only closes in on its target, so the last bit is snapped; otherwise the handler
    // would stay on the active list longer with no visible change.
    if (near(currentMultiplier, targetMultiplier, 5e-4f)) currentMultiplier = targetMultiplier;
    ApplyScale();
    for (size_t i = 0; i < labels.size() && i < labelBaseColors.size() && i < labelCurrentColors.size(); ++i) {
        const Color want = ResolveLabelColor(labelBaseColors[i]);
        Color& now = labelCurrentColors[i];
        now = {now.r + (want.r - now.r) * k, now.g + (want.g - now.g) * k, now.b + (want.b - now.b) * k,
               now.a + (want.a - now.a) * k};
        if (sameColor(now, want, snapThreshold)) now = want;
        if (labels[i]) labels[i]->setColor(now);
    }
    if (IsSettled()) {
        registered = false;
        return false;
    }
    return true;
}

// Interactable is polled, so the owner calls this every update. Losing it clears hover and press,
// and a control enabled again then needs a new pointer event to light up; `selected` is kept.
void Vekt_UI_ButtonTransitionHandler::WatchInteractable() {
    if (!object()->activeInHierarchy() || !enabled()) return;
    const bool now = Interactable();
    if (now != lastInteractable) {
        lastInteractable = now;
        if (!now) hovering = pressing = false;
    }
    Evaluate();
}

// Uses the target from the last Evaluate for the scale, but resolves the label colours afresh from
// the current flags.
void Vekt_UI_ButtonTransitionHandler::SnapToCurrentState() {
    currentMultiplier = targetMultiplier;
    ApplyScale();
    for (size_t i = 0; i < labels.size() && i < labelBaseColors.size() && i < labelCurrentColors.size(); ++i) {
        labelCurrentColors[i] = ResolveLabelColor(labelBaseColors[i]);
        if (labels[i]) labels[i]->setColor(labelCurrentColors[i]);
    }
}

// Writes the base look straight to the control, since a handler being disabled gets no further
// Tick to ease it back.
void Vekt_UI_ButtonTransitionHandler::ForceSettle() {
    hovering = pressing = selected = false;
    currentMultiplier = targetMultiplier = 1;
    transform()->setLocalScale(baseScale);
    for (size_t i = 0; i < labels.size() && i < labelBaseColors.size() && i < labelCurrentColors.size(); ++i) {
        labelCurrentColors[i] = labelBaseColors[i];
        if (labels[i]) labels[i]->setColor(labelBaseColors[i]);
    }
}

void Vekt_UI_ButtonTransitionHandler::onPointerEnter(PointerEvent&) {
    hovering = true;
    Evaluate();
}

// Leaving also ends the press, so dragging back in with the button held shows the hover look, not
// the pressed one.
void Vekt_UI_ButtonTransitionHandler::onPointerExit(PointerEvent&) {
    hovering = pressing = false;
    Evaluate();
}

void Vekt_UI_ButtonTransitionHandler::onPress(PointerEvent& event) {
    if (!event.primary()) return;
    pressing = true;
    Evaluate();
}

void Vekt_UI_ButtonTransitionHandler::onRelease(PointerEvent& event) {
    if (!event.primary()) return;
    pressing = false;
    Evaluate();
}

// A control that stays selected keeps the hover look after the pointer has gone, so a click on a
// button or toggle lets go of the selection. It does so only if this object holds it, leaving a
// selection that has moved elsewhere alone.
void Vekt_UI_ButtonTransitionHandler::onClick(PointerEvent& event) {
    if (!event.primary() || !owner || !owner->deselectOnPointerClick || !selectable) return;
    if (!dynamic_cast<Button*>(selectable.get()) && !dynamic_cast<Toggle*>(selectable.get())) return;
    if (Pointers::selected() == object()) Pointers::select(nullptr);
}

void Vekt_UI_ButtonTransitionHandler::OnSelect() {
    selected = true;
    Evaluate();
}

void Vekt_UI_ButtonTransitionHandler::OnDeselect() {
    selected = false;
    Evaluate();
}

void Vekt_UI_ButtonTransitionHandler::onEnable() {
    lastInteractable = Interactable();
    SnapToCurrentState();
    Evaluate();
}

// Clearing `registered` along with the list entry lets the next Evaluate register the handler
// again.
void Vekt_UI_ButtonTransitionHandler::onDisable() {
    if (owner) owner->Unregister(Ref<Vekt_UI_ButtonTransitionHandler>(this));
    registered = false;
    ForceSettle();
}
