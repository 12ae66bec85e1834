#pragma once

#include "game/boot/language/Idioma.h"

#include <string>
#include <string_view>

namespace drive {

/// A game text quoted for a step as the player reads it in the chosen language, so that a command which taps a
/// button by its label plays in Spanish and English too.
inline std::string seen(std::string_view text) {
    return "\"" + KelsaIdioma::Idioma::T(std::string(text)) + "\"";
}

} // namespace drive
