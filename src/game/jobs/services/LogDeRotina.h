#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The jobs' routine log lines.
class LogDeRotina {
public:
    static void Info(std::string_view texto) { Log::info(texto); }
};

} // namespace KelsaTrabalhos
