/*
 * Runs the rebinding of one action's binding and keeps the row's labels in step with it.
 * StartInteractiveRebind finds the binding by its id and calls Rebind, which disables the action,
 * shows the prompt and starts a Rebinding operation. The operation reports to Finish, which
 * enables the action again, refreshes the text and, for a composite, goes on to the next part.
 * Outside changes to the bindings arrive through the set's bindingsChanged event, which Watch
 * attaches to and leaves.
 */
#include "game/car/input/rebinding/Vekt_UI_RebindInput.h"

#include "engine/input/ActionSet.h"
#include "engine/input/Rebinding.h"
#include "engine/ui/Label.h"

// Nothing in this file is translated: no screen of the game shows these rows.

namespace {

const char* nameOf(ControlKind kind) {
    // The order must follow the enum's values. A value past the end makes at() throw.
    constexpr std::array kNames{"Button", "Axis", "Vector"};
    return kNames.at(size_t(kind));
}

const char* nameOf(InputDevice device) {
    constexpr std::array kNames{"Keyboard", "Mouse", "Gamepad"};
    return kNames.at(size_t(device));
}

} // namespace

void Vekt_UI_RebindInput::SetActionReference(InputAction* action) {
    // Finish works on m_Action, so a running rebind has to end while that is still the action it
    // disabled. Watch(false) likewise has to come before m_actions changes, to leave the old set.
    if (m_RebindOperation) m_RebindOperation->cancel();
    Watch(false);
    m_Action = action;
    m_actions = action ? &action->set() : nullptr;
    Watch(isActiveAndEnabled());
    UpdateActionLabel();
    UpdateBindingDisplay();
}

void Vekt_UI_RebindInput::SetBindingId(std::string id) {
    m_BindingId = std::move(id);
    UpdateBindingDisplay();
}

void Vekt_UI_RebindInput::SetActionLabel(Ref<Label> label) {
    m_ActionLabel = label;
    UpdateActionLabel();
}

void Vekt_UI_RebindInput::SetBindingText(Ref<Label> label) {
    m_BindingText = label;
    UpdateBindingDisplay();
}

void Vekt_UI_RebindInput::Watch(bool watching) {
    if (!m_actions) return;
    // Removing first means that a second Watch(true) does not leave two listeners.
    m_actions->bindingsChanged.remove(this, &Vekt_UI_RebindInput::UpdateBindingDisplay);
    if (watching) m_actions->bindingsChanged.add(this, &Vekt_UI_RebindInput::UpdateBindingDisplay);
}

void Vekt_UI_RebindInput::onDisable() {
    if (m_RebindOperation) m_Action->setEnabled(true); // Else its key would stay dead.
    m_RebindOperation.reset();
    Watch(false);
}

std::optional<int> Vekt_UI_RebindInput::ResolveActionAndBinding() const {
    if (!m_Action || m_BindingId.empty()) return std::nullopt;
    if (const int index = m_Action->bindingIndex(m_BindingId); index >= 0) return index;
    Log::error("Cannot find binding with ID '{}' on '{}/{}'", m_BindingId, m_Action->map(), m_Action->name());
    return std::nullopt;
}

bool Vekt_UI_RebindInput::IsPart(int index) const {
    // Callers ask about the index after a binding, which may lie past the last one. Only that
    // upper end is checked, so the index must not be negative.
    return index < int(m_Action->bindings().size()) && m_Action->bindings()[index].isPart();
}

void Vekt_UI_RebindInput::UpdateActionLabel() {
    if (m_ActionLabel) m_ActionLabel->setText(m_Action ? m_Action->name() : "");
}

void Vekt_UI_RebindInput::UpdateBindingDisplay() {
    std::string shown, device, path;
    // Looks the id up directly, not through ResolveActionAndBinding, so that a row still being set
    // up shows empty text and logs no error.
    if (const int index = m_Action ? m_Action->bindingIndex(m_BindingId) : -1; index >= 0) {
        shown = m_Action->bindingDisplayName(index);
        path = m_Action->bindings()[index].effectivePath();
        if (const std::optional<InputControl> control = InputControl::find(path)) device = nameOf(control->device());
    }
    if (m_BindingText) m_BindingText->setText(shown);
    updateBindingUIEvent.raise(this, shown, device, path);
}

void Vekt_UI_RebindInput::StartInteractiveRebind() {
    const std::optional<int> index = ResolveActionAndBinding();
    if (!index) return;
    const bool hasParts = m_Action->bindings()[*index].isComposite() && IsPart(*index + 1);
    Rebind(hasParts ? *index + 1 : *index, hasParts);
}

void Vekt_UI_RebindInput::ResetToDefault() {
    const std::optional<int> index = ResolveActionAndBinding();
    if (!index) return;
    if (m_Action->bindings()[*index].isComposite()) {
        // A composite's parts follow it directly: with the composite at 2 and parts at 3 to 6, the
        // loop clears 3 to 6 and stops at 7.
        for (int part = *index + 1; IsPart(part); ++part) m_Action->setOverride(part, std::nullopt);
    } else {
        m_Action->setOverride(*index, std::nullopt);
    }
    UpdateBindingDisplay();
}

void Vekt_UI_RebindInput::Rebind(int index, bool allParts) {
    if (m_RebindOperation) m_RebindOperation->cancel();
    m_Action->setEnabled(false);
    const auto operation = std::make_shared<Rebinding>(*m_Action, index);
    operation->finished.add(this, [this, index, allParts](bool chosen) { Finish(chosen, index, allParts); });
    m_RebindOperation = operation;
    Prompt(index);
    // Listeners get the operation before it starts, so they can still adjust it. Prompt needs
    // m_RebindOperation to be set already, as it reads the expected kind from it.
    startRebindEvent.raise(this, *operation);
    operation->start();
}

void Vekt_UI_RebindInput::Prompt(int index) {
    if (rebindOverlay) rebindOverlay->setActive(true);
    if (rebindPrompt) {
        const std::string part = IsPart(index) ? "Binding '" + m_Action->bindings()[index].part + "'. " : "";
        rebindPrompt->setText(part + "Waiting for " + nameOf(m_RebindOperation->expectedKind()) + " input...");
    }
    // The binding's own label is borrowed only when there is no overlay, prompt or listener.
    // Finish restores its text through UpdateBindingDisplay.
    const bool nothingElseTells = !rebindOverlay && !rebindPrompt && startRebindEvent.empty();
    if (nothingElseTells && m_BindingText) m_BindingText->setText("<Waiting...>");
}

void Vekt_UI_RebindInput::Finish(bool chosen, int index, bool allParts) {
    // Keeps the operation alive while the stop listeners use it, even if one of them replaces the
    // member.
    const std::shared_ptr<Rebinding> operation = m_RebindOperation;
    m_Action->setEnabled(true);
    if (chosen) {
        if (rebindOverlay) rebindOverlay->setActive(false);
        stopRebindEvent.raise(this, *operation);
    } else {
        stopRebindEvent.raise(this, *operation);
        if (rebindOverlay) rebindOverlay->setActive(false);
    }
    UpdateBindingDisplay();
    // A stop listener may have started another.
    if (m_RebindOperation == operation) m_RebindOperation.reset();
    // For parts 3 to 6, each choice starts the next index until IsPart(7) is false. A cancel ends
    // the chain, and the parts chosen before it are not undone here.
    if (chosen && allParts && IsPart(index + 1)) Rebind(index + 1, true);
}
