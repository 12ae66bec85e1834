#pragma once

#include "engine/core/Event.h"
#include "engine/input/Binding.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ActionSet;

/// Something the player can do, read from whichever of its bindings is pushed furthest. Starts disabled.
class InputAction {
public:
    enum class Kind {
        Button, ///< Active from half way; performed once a press.
        Value   ///< Active when not zero; performed on every change.
    };

    InputAction(ActionSet& set, std::string map, std::string name, Kind kind);

    Event<> started;
    Event<> performed;
    Event<> canceled;

    const std::string& map() const { return m_map; }
    const std::string& name() const { return m_name; }
    ActionSet& set() const { return m_set; }

    InputAction& bind(std::string path);
    InputAction& bind(Binding binding);
    InputAction& bindAxis(std::string negative, std::string positive);
    InputAction& bindVector(std::string up, std::string down, std::string left, std::string right);

    std::span<const Binding> bindings() const { return m_bindings; }
    /// -1 when no binding has that id.
    int bindingIndex(std::string_view id) const;
    /// "W", or "A/D" for a composite.
    std::string bindingDisplayName(int index) const;
    /// No path puts the default back.
    void setOverride(int index, std::optional<std::string> path);
    /// How many controls can drive it under the set's mask.
    int controlCount() const;

    bool enabled() const { return m_enabled; }
    /// Disabling an active action cancels it.
    void setEnabled(bool enabled);

    float value() const { return m_value.x; }
    Vec2 vector() const { return m_value; }
    bool held() const { return m_held; }
    bool pressed() const { return m_held && !m_wasHeld; }
    bool released() const { return !m_held && m_wasHeld; }
    bool performedThisFrame() const { return m_performedThisFrame; }

private:
    friend class ActionSet;

    /// What a binding has resolved to, and since when it is pushed.
    struct Source {
        std::optional<InputControl> control;
        float heldSeconds = 0;
    };

    void update(float deltaTime);
    void changeValue(Vec2 value);
    bool isActive(Vec2 value) const;
    bool listensTo(std::size_t index) const;
    Vec2 readControl(std::size_t index) const;
    Vec2 readComposite(std::size_t index) const;
    Vec2 readBinding(std::size_t index, float deltaTime);
    Vec2 readBindings(float deltaTime);

    ActionSet& m_set;
    std::string m_map;
    std::string m_name;
    Kind m_kind;
    std::vector<Binding> m_bindings;
    std::vector<Source> m_sources;
    Vec2 m_value;
    bool m_enabled = false;
    bool m_awaitingRelease = false;
    bool m_held = false;
    bool m_wasHeld = false;
    bool m_performedThisFrame = false;
};

} // namespace engine
