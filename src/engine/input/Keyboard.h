#pragma once

#include "engine/input/Key.h"

#include <string>

namespace engine {

/// The keyboard as it was at the start of this frame. A tap within one frame is both pressed and released.
class Keyboard {
public:
    static bool held(Key key);
    static bool pressed(Key key);
    static bool released(Key key);
    /// Some key went down this frame.
    static bool anyPressed();
    /// Pressed, or repeated by the system while held.
    static bool repeated(Key key);
    /// Takes this frame's press of the key, so that what lies underneath does not act on it as well.
    static void consume(Key key);
    static bool shiftHeld() { return held(Key::LeftShift) || held(Key::RightShift); }
    static bool ctrlHeld() { return held(Key::LeftCtrl) || held(Key::RightCtrl); }

    /// What was typed this frame, in UTF-8.
    static const std::string& typedText();
    /// Asks for typed text, which on a phone brings up the on-screen keyboard.
    static void setTyping(bool typing);
};

} // namespace engine
