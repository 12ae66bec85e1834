#pragma once

#include "engine/math/Color.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Widget.h"

namespace engine {

class Graphic;

/// What a control multiplies its target's colour by in each state.
struct ControlTints {
    Color normal{1, 1, 1, 1};
    Color hovered{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeSeconds = 0.1f; ///< Unscaled.

    /// For a control that never changes its look.
    static ControlTints none() {
        const Color white{1, 1, 1, 1};
        return {white, white, white, white, white, 0};
    }
};

/// The base of buttons, sliders and the like: can be switched off, and tints a graphic to show its state.
/// Controls are worked by pointers only; there is no moving between them with keys.
class Control : public Widget, public PressListener, public HoverListener {
public:
    static constexpr int kOrder = 30000; // After the game has switched it on or off for this frame.

    ControlTints tints;

    /// Its own switch.
    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable) { m_interactable = interactable; }
    /// Enabled, interactable and in no group that is not.
    bool usable() const;
    bool pressed() const { return *m_presses > 0; }

    /// The graphic that is tinted: the one on its own object unless set.
    Ref<Graphic> target() const;
    void setTarget(Ref<Graphic> target);

    void onPress(PointerEvent& event) override;
    void onRelease(PointerEvent& event) override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;

    void onLateUpdate();
    void onDisable();

private:
    Color wantedTint() const;

    Ref<Graphic> m_target;
    Color m_fadeFrom{1, 1, 1, 1};
    Color m_fadeTo{1, 1, 1, 1};
    float m_fadeProgress = 1;
    Transient<int> m_presses;
    Transient<bool> m_hovered;
    bool m_interactable = true;
    bool m_justShown = true;
};

} // namespace engine
