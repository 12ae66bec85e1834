#pragma once

#include "Step.h"

namespace drive {

/// The texts a player can see, in scene order.
std::vector<std::string> visibleTexts();

/// The screen point, from the bottom left, where a player would put a finger on `what`: "X,Y" in pixels from the top
/// left as in a picture, or else a whole visible text, an object's name or part of a text, tried in that order.
/// Throws StepFailed when it is hidden or covered.
Vec2 locate(const std::string& what);

} // namespace drive
