#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Empties every character's hands on each scene load. Only the lumberjack's job hands out the axe.
class SemArmas {
public:
    static void NoBoot();
    static void Comecar();
    static void Desarmar();

private:
    static void AoCarregarCena(Scene, LoadMode) { Desarmar(); }
};

} // namespace KelsaPersonagem
