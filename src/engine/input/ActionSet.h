#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/input/InputAction.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Actions grouped in named maps. Every live set is updated at the start of the frame.
///
///     set.addValue("Vehicle", "Steering").bindAxis("<Keyboard>/a", "<Keyboard>/d").bind("<Gamepad>/leftStick/x");
class ActionSet : public Resource {
public:
    ActionSet();
    ~ActionSet() override;
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;

    /// An override or the mask changed.
    Event<> bindingsChanged;

    InputAction& addButton(std::string map, std::string name);
    InputAction& addValue(std::string map, std::string name);

    InputAction* find(std::string_view name);
    InputAction* find(std::string_view map, std::string_view name);
    bool hasMap(std::string_view map) const;
    std::deque<InputAction>& actions() { return m_actions; }

    /// Whether any action is enabled.
    bool enabled() const;
    void setEnabled(bool enabled);
    void setMapEnabled(std::string_view map, bool enabled);

    /// The binding groups that count, joined by ";" ("Keyboard;Gamepad"); empty lets all count. Mouse bindings are in
    /// the group "Keyboard" unless they say otherwise.
    const std::string& mask() const { return m_mask; }
    void setMask(std::string groups);
    bool allows(const Binding& binding) const;
    /// Silences one device whatever the mask says.
    void setDeviceEnabled(InputDevice device, bool enabled);
    bool deviceEnabled(InputDevice device) const;

    /// A scheme is a mask of one group. Empty until one is chosen.
    const std::string& scheme() const { return m_scheme; }
    void setScheme(std::string scheme);
    /// When on, using a device switches to its scheme, "Keyboard" or "Gamepad". Off at first.
    bool switchesScheme() const { return m_switchesScheme; }
    void setSwitchesScheme(bool switches) { m_switchesScheme = switches; }

    /// The player's overrides as JSON.
    std::string saveOverrides() const;
    /// Replaces all overrides. Damaged text gives a warning and changes nothing.
    bool loadOverrides(std::string_view json);

    static void updateAll(float deltaTime);

private:
    void followDevice();

    std::deque<InputAction> m_actions;
    std::string m_mask;
    std::string m_scheme;
    unsigned m_silencedDevices = 0;
    bool m_switchesScheme = false;
};

} // namespace engine
