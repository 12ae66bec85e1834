#pragma once

#include "engine/Prelude.h"

namespace KelsaGuincho {

/// Runs one call into another area; an exception is logged as a warning, after `aviso`, and the caller goes on.
/// False when it threw.
inline bool Guardado(std::string_view aviso, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (...) {
        Log::warning("{} ({})", aviso, Log::exceptionMessage());
        return false;
    }
}

} // namespace KelsaGuincho
