/*
 * Resource that gives the emote panel the font for its labels.
 */
#pragma once

#include "engine/Prelude.h"

namespace engine {
class Font;
}

namespace KelsaEmotes {

struct AparenciaDosEmotes : Resource {
    static constexpr const char* NoResources = "AparenciaDosEmotes";

    Asset<Font> Fonte;
};

} // namespace KelsaEmotes
