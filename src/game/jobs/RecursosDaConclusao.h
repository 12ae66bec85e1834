#pragma once

#include "engine/Prelude.h"

namespace engine {
class Font;
}

namespace KelsaTrabalhos {

/// What the job-completion screen looks and sounds like.
class RecursosDaConclusao : public Resource {
public:
    static Asset<Font> Fonte();
};

} // namespace KelsaTrabalhos
