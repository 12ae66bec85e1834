#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The outfit pieces and accessories a character can wear over his base body.
class PecasDoBase {
public:
    /// Whether an object of that name is a worn outfit piece or accessory; false for an empty name.
    static bool EhPeca(std::string_view nomeDoObjeto);
};

} // namespace KelsaPersonagem
