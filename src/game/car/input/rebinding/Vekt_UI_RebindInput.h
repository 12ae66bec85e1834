#pragma once

#include "game/car/ui/Vekt_UIComponent.h"

namespace engine {
class ActionSet;
class InputAction;
class Label;
class Rebinding;
} // namespace engine

/// One row of a key-binding screen: shows one binding of an action, and lets the player choose another control.
class Vekt_UI_RebindInput : public Vekt_UIComponent {
public:
    using Row = Ref<Vekt_UI_RebindInput>;

    /// Both are optional, and show while it waits for a control.
    Ref<SceneObject> rebindOverlay;
    Ref<Label> rebindPrompt;

    /// With the text shown, the device's name and the control's path.
    Event<Row, const std::string&, const std::string&, const std::string&> updateBindingUIEvent;
    Event<Row, Rebinding&> startRebindEvent;
    /// Completed or cancelled.
    Event<Row, Rebinding&> stopRebindEvent;

    InputAction* actionReference() const { return m_Action; }
    /// The action's set must be an asset; the row keeps it alive.
    void SetActionReference(InputAction* action);
    const std::string& bindingId() const { return m_BindingId; }
    void SetBindingId(std::string id);
    Ref<Label> actionLabel() const { return m_ActionLabel; }
    void SetActionLabel(Ref<Label> label);
    Ref<Label> bindingText() const { return m_BindingText; }
    void SetBindingText(Ref<Label> label);
    Rebinding* ongoingRebind() const { return m_RebindOperation.get(); }

    /// The binding's index in the action. An id that matches none is logged.
    std::optional<int> ResolveActionAndBinding() const;
    void UpdateActionLabel();
    void UpdateBindingDisplay();
    /// A composite is rebound part by part.
    void StartInteractiveRebind();
    void ResetToDefault();

    void onEnable() { Watch(true); }
    void onDisable();

private:
    bool IsPart(int index) const;
    void Watch(bool watching);
    void Rebind(int index, bool allParts);
    void Prompt(int index);
    void Finish(bool chosen, int index, bool allParts);

    Asset<ActionSet> m_actions;
    InputAction* m_Action = nullptr;
    std::string m_BindingId;
    Ref<Label> m_ActionLabel;
    Ref<Label> m_BindingText;
    Transient<std::shared_ptr<Rebinding>> m_RebindOperation;
};
