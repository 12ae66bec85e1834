#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// One information line of the jet ski's, for looking into it by hand; nothing in the game calls it.
class LogDoJet {
public:
    static void Linha(std::string_view texto) { Log::info("{}", texto); }
};

} // namespace KelsaJet
