#pragma once

#include "Step.h"

namespace engine {
class UiRect;
}

namespace drive {

/// The texts a player can see, in scene order.
std::vector<std::string> visibleTexts();

/// The visible texts whose letters spill out of their box, each with where it is and how big, and unless `boxesOnly`
/// those that the screen's edge cuts.
std::vector<std::string> overflowingTexts(bool boxesOnly = false);

/// Whether `what` is in a text shown: any of its alternatives split at "|", and with `wholeWords` only where it begins
/// and ends at a word's edge, as the game puts a translated entry into a longer text.
bool showsText(std::string_view shown, std::string_view what);
/// Whether the texts of a script are whole entries put into another language, matched only at words' edges.
void matchWholeWords(bool on);

/// The screen point, from the bottom left, where a player would put a finger on `what`: "X,Y" in pixels from the top
/// left as in a picture, or else a whole visible text, an object's name or part of a text, tried in that order.
/// Throws StepFailed when it is hidden or covered. `found`, when given, is set to the widget found (none for a point).
Vec2 locate(const std::string& what, Ref<UiRect>* found = nullptr);

} // namespace drive
