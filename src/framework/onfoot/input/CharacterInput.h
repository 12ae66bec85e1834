#pragma once

#include "engine/Prelude.h"

namespace onfoot {

enum class LookMode {
    Smoothed, ///< From the axes "Mouse X" and "Mouse Y".
    Manual    ///< From `addLook`.
};

/// Where a character's controls come from, by name: the axes "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Look X"
/// and "Look Y", and the buttons "Jump", "Run", "Crouch", "Action" and "Use". This base reports nothing. While disabled
/// it is not read.
class CharacterInput : public Behaviour {
public:
    /// The sensitivity at which manual look turns by exactly the degrees given.
    static constexpr float kStandardSensitivity = 1.625f;

    LookMode lookMode = LookMode::Smoothed;
    float lookSensitivity = kStandardSensitivity;

    virtual float axis(std::string_view name) const { return 0; }
    virtual float rawAxis(std::string_view name) const { return 0; }
    virtual bool held(std::string_view name) const { return false; }
    virtual bool pressed(std::string_view name) const { return false; }
    virtual bool released(std::string_view name) const { return false; }

    /// Degrees right and up, kept until the camera takes them. May be called at any rate.
    void addLook(Vec2 degrees) { m_pendingLook += degrees; }
    /// This frame's turn, in degrees right and up. The stick axes "Look X" and "Look Y" count in both modes.
    Vec2 takeLook();

    /// While set, the pointer is locked and hidden: at once, and whenever the window regains focus. Off at first.
    bool locksPointer() const { return m_locksPointer; }
    void setLocksPointer(bool locks);

    void onFocus(bool focused);

private:
    Vec2 m_pendingLook;
    Vec2 m_smoothedLook;
    bool m_locksPointer = false;
};

} // namespace onfoot
