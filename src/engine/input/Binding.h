#pragma once

#include "engine/input/InputControl.h"

#include <optional>
#include <string>

namespace engine {

/// Ties a control to an action. A composite has no control of its own: it combines the parts that follow it.
struct Binding {
    enum class Composite {
        None,
        Axis,  ///< Parts "Negative" and "Positive".
        Vector ///< Parts "Up", "Down", "Left" and "Right"; at most 1 long.
    };

    std::string id{};    ///< Names the binding in saved overrides; made from its action and place when left empty.
    std::string path{};  ///< See `InputControl`.
    std::string group{}; ///< The scheme it belongs to; its device's name when left empty.
    std::string part{};  ///< Its role in the composite before it, or empty.
    Composite composite = Composite::None;

    Vec2 scale{1, 1};
    float deadBelow = 0;   ///< With `fullAbove` set, lengths between the two are stretched to 0..1.
    float fullAbove = 0;   ///< 0 leaves the value as it is.
    float holdSeconds = 0; ///< Counts only once it has been held this long.

    std::optional<std::string> overridePath{}; ///< The player's choice.

    bool isComposite() const { return composite != Composite::None; }
    bool isPart() const { return !part.empty(); }
    const std::string& effectivePath() const { return overridePath ? *overridePath : path; }
};

} // namespace engine
