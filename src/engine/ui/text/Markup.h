#pragma once

#include "engine/math/Color.h"
#include "engine/ui/TextStyle.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A size as a tag gives it, which can be worked out only once the text's own size is known.
struct TagSize {
    float factor = 1;
    float extra = 0;

    float resolve(float textSize) const { return textSize * factor + extra; }
};

/// One character with the tags around it applied.
struct StyledCharacter {
    char32_t code = 0;
    bool bold = false;
    bool italic = false;
    TagSize size;
    std::optional<Color32> color;
};

/// Reads <b>, <i>, <br>, <color=#RGB, #RRGGBB, #RRGGBBAA or a name> and <size=20, +4, -4 or 70%>. A tag left open
/// lasts to the end; anything that is not a valid tag is shown as written, and bad UTF-8 as the replacement character.
std::vector<StyledCharacter> parseMarkup(std::string_view text, const TextStyle& style);

} // namespace engine
