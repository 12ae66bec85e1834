#pragma once

#include <string>

namespace KelsaBoot {

/// Logs the game's memory at every scene load and system warning, and asks for some to be freed when it runs low.
class VigiaDeMemoria {
public:
    /// One line, from counters alone: cheap enough to end any log line with.
    static std::string Resumo();
    /// Low-memory signals so far.
    static int Avisos();
    /// Real time of the last low-memory warning; -1 before any.
    static float UltimoAvisoEm();

    static void Armar();
};

} // namespace KelsaBoot
