#pragma once

#include <string>

/// Presentation notes for the settings editor on the package's fields. The game never reads them: they only say how
/// an editor would lay the settings out.
namespace KqoTPSEditor::KqoHeader {

/// A section's title.
struct KqoHeader {
    std::string text;
};

struct KqoSubHeader {
    std::string text;
};

/// The setting is read-only, or hidden, depending on another boolean setting.
struct KqoReadOnly {
    std::string ConditionPropertyName;
    bool Inverse = false;
    bool DisableOnFalse = false;
};

/// A button that runs a method of a class.
struct KqoButton {
    std::string labelText;
    std::string classType;
    std::string methodName;
};

} // namespace KqoTPSEditor::KqoHeader
