/*
 * Holds the shared look and the per-control state of the transition. The owner carries the tuning
 * values, which handlers read through their `owner` reference whenever they evaluate or tick, so
 * edits at run time need no copying. Each handler keeps its own flags, multipliers and label
 * colours.
 */
#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class Control;
class Label;
} // namespace engine

class Vekt_UI_ButtonTransitionHandler;

/// Gives every button and toggle under it a short scale and a label tint on hover, press and selection. Only the
/// controls in motion are ticked.
class Vekt_UI_ButtonTransition : public Vekt_UIComponent {
public:
    enum class LabelTintMode { Brightness, BlendToColor };

    // The scales multiply the control's base scale. `duration` sets the pace in seconds, not an
    // exact end: the ease is about 94% done when it has passed.
    float hoverScale = 1.02f, pressScale = 0.97f, duration = 0.08f;
    bool tintLabels = true;
    LabelTintMode labelTintMode = LabelTintMode::Brightness;
    float hoverLabelBrightness = 1.3f, pressLabelBrightness = 0.75f;
    Color hoverLabelColor{1, 1, 1, 1};
    // A share from 0 (base colour) to 1 (hoverLabelColor), used only in BlendToColor mode.
    float hoverLabelBlend = 0.5f;
    Color pressLabelColor{1, 0.706f, 0.227f, 1};
    float pressLabelBlend = 0.6f;
    bool dimLabelsWhenDisabled = true;
    // Multiplies the label's own alpha, so 0.8 becomes 0.36.
    float disabledLabelAlpha = 0.45f;
    bool includeButtons = true, includeToggles = true, includeOtherSelectables = false;
    bool deselectOnPointerClick = true;
    bool autoRescan = true;
    float rescanInterval = 2; ///< s

    void Refresh();
    void ResampleLabelColors();
    void Register(const Ref<Vekt_UI_ButtonTransitionHandler>& handler);
    void Unregister(const Ref<Vekt_UI_ButtonTransitionHandler>& handler);
    bool IsTargeted(const Control& selectable) const;

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    Transient<std::vector<Ref<Control>>> selectableBuffer;
    // Includes handlers at rest, because their interactable state has to be watched;
    // `activeHandlers` is the part in motion.
    Transient<std::vector<Ref<Vekt_UI_ButtonTransitionHandler>>> allHandlers;
    Transient<std::vector<Ref<Vekt_UI_ButtonTransitionHandler>>> activeHandlers;
    float nextRescanTime = 0;
};

/// Added to each control that the owner animates.
class Vekt_UI_ButtonTransitionHandler : public Behaviour,
                                        public HoverListener,
                                        public PressListener,
                                        public ClickListener {
public:
    // IsSettled has the same 0.002 written in. A smaller value here would let a handler stop with
    // its labels slightly off their colour.
    static constexpr float snapThreshold = 0.002f;

    Ref<Vekt_UI_ButtonTransition> owner;
    Ref<Control> selectable;
    Vec3 baseScale = Vec3::one();
    std::vector<Ref<Label>> labels;
    // Both run parallel to `labels`, index for index.
    std::vector<Color> labelBaseColors, labelCurrentColors;
    float currentMultiplier = 1, targetMultiplier = 1;
    bool hovering = false, pressing = false, selected = false;
    bool lastInteractable = true;
    bool registered = false;

    void Initialize(const Ref<Vekt_UI_ButtonTransition>& by, const Ref<Control>& control);
    void WatchInteractable();
    /// True while it still moves.
    bool Tick(float dt);
    void Evaluate();
    void ForceSettle();
    void SnapToCurrentState();
    void ResampleLabelColors();
    void CollectLabels();
    bool IsOwnLabel(const Label& label) const;
    bool IsSettled() const;
    Color ResolveLabelColor(Color base) const;

    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;
    void onPress(PointerEvent& event) override;
    void onRelease(PointerEvent& event) override;
    void onClick(PointerEvent& event) override;
    void OnSelect();
    void OnDeselect();

    void onEnable();
    void onDisable();

private:
    bool Interactable() const;
    void ApplyScale();
};
