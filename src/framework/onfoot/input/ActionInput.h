#pragma once

#include "framework/onfoot/input/CharacterInput.h"

namespace engine {
class ActionSet;
} // namespace engine

namespace onfoot {

/// A character's controls on keyboard, mouse and gamepad, the virtual one of the on-screen sticks included. A subclass
/// that declares an enable or disable hook calls the one here.
class ActionInput : public CharacterInput {
public:
    static constexpr const char* kMap = "Gameplay";

    /// One action for each name that `CharacterInput` lists, in the groups "Keyboard" and "Gamepad".
    ActionSet& actions() const;

    float axis(std::string_view name) const override { return rawAxis(name); }
    float rawAxis(std::string_view name) const override;
    bool held(std::string_view name) const override;
    bool pressed(std::string_view name) const override;
    bool released(std::string_view name) const override;

    void onEnable();
    void onDisable();

private:
    mutable Transient<Asset<ActionSet>> m_actions;
};

} // namespace onfoot
