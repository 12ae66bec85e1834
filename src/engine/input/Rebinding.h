#pragma once

#include "engine/core/Event.h"
#include "engine/input/InputControl.h"

#include <vector>

namespace engine {

class InputAction;

/// Waits for the player to push a control and makes it the override of one binding. Escape cancels; destroying it
/// stops it silently, which a listener may do. The action must outlive it.
class Rebinding {
public:
    Rebinding(InputAction& action, int bindingIndex);
    ~Rebinding();
    Rebinding(const Rebinding&) = delete;
    Rebinding& operator=(const Rebinding&) = delete;

    /// Raised once: true when a control was chosen, false when cancelled.
    Event<bool> finished;

    /// The kind of control that fits the binding.
    ControlKind expectedKind() const { return m_expected; }
    bool running() const;
    /// Controls that are already pushed count only once they have been let go.
    void start();
    void cancel();

    static void updateAll();

private:
    void update();
    void finish(bool chosen);

    InputAction& m_action;
    int m_bindingIndex;
    ControlKind m_expected = ControlKind::Button;
    std::vector<InputControl> m_alreadyPushed;
};

} // namespace engine
